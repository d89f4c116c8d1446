#include "help/ui/helppage.h"

#include "help/helptext.h"
#include "net/networkcheck.h"
#include "net/siteurl.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"
#include "widgets/webpanel.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace numpick {

HelpPage::HelpPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_帮助"));
    web_ = placed<WebPanel>(this, QStringLiteral("HelpWebPanel"), {16, 16, 931, 611});
    text_ = placed<QPlainTextEdit>(this, QStringLiteral("HelpText"), {16, 16, 931, 611});

    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void HelpPage::fillText()
{
    // Laid out on the first visit rather than before the window's first paint.
    if (text_->document()->isEmpty())
        text_->setPlainText(displayText(builtInHelpText()));
}

void HelpPage::showEvent(QShowEvent* e)
{
    fillText();
    Page::showEvent(e);
}

SiteUrl HelpPage::helpUrl() const
{
    return shell_.publisherUrl(QStringLiteral("/soft/help.html#xhzl"));
}

void HelpPage::activated()
{
    fillText();
    const SiteUrl site = helpUrl();
    // Without a web site to ask, or offline, the built-in text is in front;
    // the panel keeps whatever it showed behind it.
    if (!site.error.isEmpty() || !isNetworkConnected()) {
        text_->raise();
        return;
    }
    web_->raise();
    if (!webPointed_) {
        web_->setPublisherPage(site);
        webPointed_ = true;
    }
}

void HelpPage::settingChanged(SettingId id)
{
    if (id != SettingId::SiteUrl)
        return;
    // Only a panel that was given the help follows; one never pointed (not
    // visited yet, or visited offline) loads the new site at the next visit.
    const SiteUrl site = helpUrl();
    web_->followPublisherPage(site);
    if (!site.error.isEmpty())
        text_->raise();
}

} // namespace numpick
