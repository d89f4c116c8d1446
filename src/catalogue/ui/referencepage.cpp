#include "catalogue/ui/referencepage.h"

#include "catalogue/reference.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"

#include <QPlainTextEdit>

namespace numpick {

ReferencePage::ReferencePage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_号码属性"));
    text_ = placed<QPlainTextEdit>(this, QStringLiteral("ReferenceText"), {16, 16, 932, 612});

    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text and its font are laid out on the first visit, not before the
    // window's first paint.
}

void ReferencePage::activated()
{
    if (!filled_)
        refresh();
}

void ReferencePage::showEvent(QShowEvent* e)
{
    if (!filled_)
        refresh();
    Page::showEvent(e);
}

void ReferencePage::refresh()
{
    if (!filled_)
        text_->setFont(songMonoFont(10.5));
    filled_ = true;
    text_->setPlainText(displayText(referenceText(shell_.catalogue())));
}

} // namespace numpick
