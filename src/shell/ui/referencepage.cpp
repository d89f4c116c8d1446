/*
 * Shows the reference text made from the shell's catalogue in a read-only box without line
 * wrapping.
 */
#include "shell/ui/referencepage.h"

#include "catalogue/reference.h"
#include "shell/ui/appshell.h"
#include "shell/ui/fonts.h"
#include "shell/ui/qtext.h"

#include <QPlainTextEdit>

namespace numpick {

ReferencePage::ReferencePage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_号码属性"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("ReferenceText"));
    text_->setGeometry(16, 16, 932, 612);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(songFont(10.5));
    // Comes last because refresh() writes into text_.
    refresh();
}

void ReferencePage::refresh()
{
    // Replaces the whole text, built anew from the catalogue the shell returns at this moment.
    text_->setPlainText(displayText(referenceText(shell_.catalogue())));
}

} // namespace numpick
