#include "widgets/page.h"

#include "widgets/controls.h"

#include <QLabel>

namespace numpick {

Page::Page(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setFixedSize(kWidth, kHeight);
    // Every page has its own full-size background under its controls.
    placed<QLabel>(this, QStringLiteral("PageBackground"), {0, 0, kWidth, kHeight})->lower();
}

} // namespace numpick
