#include "widgets/page.h"

#include <QLabel>

namespace numpick {

Page::Page(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setFixedSize(kWidth, kHeight);
    // Every page has its own full-size background under its controls.
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("PageBackground"));
    background->setGeometry(0, 0, kWidth, kHeight);
    background->lower();
}

} // namespace numpick
