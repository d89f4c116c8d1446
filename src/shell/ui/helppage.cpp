/*
 * Builds the help page from a web area and a read-only text box that share one rectangle, with the
 * built-in text filled in once at construction.
 */
#include "shell/ui/helppage.h"

#include "shell/helptext.h"
#include "shell/ui/qtext.h"

#include <QPlainTextEdit>

namespace numpick {

HelpPage::HelpPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_帮助"));
    web_ = new QWidget(this);
    web_->setObjectName(QStringLiteral("HelpWebArea"));
    web_->setGeometry(16, 16, 931, 611);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("HelpText"));
    text_->setGeometry(16, 16, 931, 611);
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setPlainText(displayText(builtInHelpText()));
}

// raise() only changes the stacking order among the page's children; web_ stays in place
// underneath.
void HelpPage::activated()
{
    // Without the on-line help the built-in text is in front.
    text_->raise();
}

} // namespace numpick
