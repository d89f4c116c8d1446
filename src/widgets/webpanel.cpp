/*
 * Shows a web page, a note or a failure text in one panel, and puts off creating the browser until
 * it is needed. setAddress records the address and marks the panel as waiting; materialise then
 * creates the view if there is none and loads. It runs at once when views are enabled and the
 * window has painted, otherwise the panel joins a shared list that createWaitingViews works off
 * when the missing flag arrives. shows_ decides which of the widgets may be visible, and late
 * browser signals are checked against it.
 */
#include "widgets/webpanel.h"

#include "platform/system.h"

#include "net/siteurl.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace numpick {

namespace {

// Both flags are shared by all panels, and both must be true before a browser is created.
// g_windowPainted is never set back.
bool g_viewsEnabled = false;
bool g_windowPainted = false;
// A panel destroyed while it waits leaves a null QPointer here, so its destructor need not take it
// off the list.
QList<QPointer<WebPanel>>& waitingPanels()
{
    static QList<QPointer<WebPanel>> panels;
    return panels;
}

// Links that open a new window stay in the panel.
class PanelView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    // The engine opens the new window's page in the view returned here, which is this one.
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

// Tells the panel's own loads from the user's navigation. The address a
// pane shows is no sign: the engine rewrites hosts (http://1/ becomes
// http://0.0.0.1/) and servers redirect, and neither is the user leaving
// the publisher's page.
class PanelPage : public QWebEnginePage {
public:
    PanelPage(QObject* parent, std::function<void()> navigated)
        : QWebEnginePage(parent),
          navigated_(std::move(navigated))
    {
    }
    // Each of the panel's own loads is announced before it starts.
    void expectOwnLoad() { ++ownLoads_; }

protected:
    // Only watches and lets every request through. The panel's load() comes as a typed request and
    // uses up one announced load, 1 to 0; a link clicked afterwards has another type and is
    // reported through navigated_.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        // A blanked pane loads an empty document; frames inside a page are
        // part of it.
        if (!isMainFrame || !isWebAddress(url))
            return true;
        if (type == NavigationTypeTyped && ownLoads_ > 0) {
            --ownLoads_;
            return true;
        }
        // Server and page redirects, and a reload of the same page, leave the
        // user where the panel put them.
        if (type != NavigationTypeRedirect && type != NavigationTypeReload)
            navigated_();
        return true;
    }

private:
    std::function<void()> navigated_;
    // A count rather than a flag, since a second load can be announced before the first request
    // comes.
    int ownLoads_ = 0;
};

// Why a page did not load, for the program's own error page: the reasons
// a player meets by name, the rest by the browser's number.
QString loadFailureReason(const QWebEngineLoadingInfo& info)
{
    // The domain is checked first because it gives the number its meaning: 404 is an HTTP status,
    // while the browser's own errors are negative.
    const int code = info.errorCode();
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return code == 404   ? QStringLiteral("服务器上没有这个网页（HTTP 404）")
               : code >= 500 ? QStringLiteral("服务器出错（HTTP %1）").arg(code)
                             : QStringLiteral("服务器拒绝了这个网页（HTTP %1）").arg(code);
    // Takes -200 down to -299, so the -3xx errors still reach the switch.
    if (info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain || (code <= -200 && code > -300))
        return QStringLiteral("网站的安全证书无效");
    switch (code) {
    case -312: // ERR_UNSAFE_PORT
        return QStringLiteral("浏览器不允许打开端口 %1 上的网页").arg(info.url().port(80));
    case -105: // ERR_NAME_NOT_RESOLVED
    case -137: // ERR_NAME_RESOLUTION_FAILED
        return QStringLiteral("找不到服务器“%1”").arg(info.url().host());
    case -102: // ERR_CONNECTION_REFUSED
        return QStringLiteral("服务器拒绝连接");
    case -7: // ERR_TIMED_OUT
    case -118: // ERR_CONNECTION_TIMED_OUT
        return QStringLiteral("连接超时");
    case -106: // ERR_INTERNET_DISCONNECTED
        return QStringLiteral("网络没有连接");
    case -100: // ERR_CONNECTION_CLOSED
    case -101: // ERR_CONNECTION_RESET
        return QStringLiteral("连接被服务器断开");
    case -109: // ERR_ADDRESS_UNREACHABLE
        return QStringLiteral("无法到达服务器");
    case -130: // ERR_PROXY_CONNECTION_FAILED
        return QStringLiteral("无法连接代理服务器");
    case -324: // ERR_EMPTY_RESPONSE
        return QStringLiteral("服务器没有发回任何内容");
    case -310: // ERR_TOO_MANY_REDIRECTS
        return QStringLiteral("网页转向的次数太多");
    case -107: // ERR_SSL_PROTOCOL_ERROR
    case -113: // ERR_SSL_VERSION_OR_CIPHER_MISMATCH
        return QStringLiteral("无法与网站建立安全连接");
    default:
        return QStringLiteral("浏览器出错（错误 %1）").arg(code);
    }
}

} // namespace

// The two labels start hidden, and the view joins the same layout later. A hidden widget takes no
// room, so the one shown fills the panel. Both labels read rich text, so whatever goes into them
// must be escaped first.
WebPanel::WebPanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("WebPanelNote"));
    note_->setTextFormat(Qt::RichText);
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignCenter);
    note_->setMargin(12);
    note_->hide();
    layout->addWidget(note_);
    failure_ = new QLabel(this);
    failure_->setObjectName(QStringLiteral("WebPanelError"));
    failure_->setTextFormat(Qt::RichText);
    failure_->setWordWrap(true);
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setMargin(12);
    failure_->hide();
    layout->addWidget(failure_);
}

WebPanel::~WebPanel() = default;

void WebPanel::createWaitingViews()
{
    if (!g_viewsEnabled || !g_windowPainted)
        return;
    // The list is emptied before any panel loads, so a panel that has to wait again can be added
    // anew. One given an empty or refused address meanwhile is still listed, but its waiting_ is
    // false and it is passed over.
    const QList<QPointer<WebPanel>> panels = std::exchange(waitingPanels(), {});
    for (const QPointer<WebPanel>& p : panels)
        if (p && p->waiting_)
            p->materialise();
}

void WebPanel::setViewsEnabled(bool on)
{
    // Switching off keeps the views that exist; it only makes later addresses wait.
    g_viewsEnabled = on;
    createWaitingViews();
}

bool WebPanel::viewsEnabled()
{
    return g_viewsEnabled;
}

void WebPanel::windowPainted()
{
    g_windowPainted = true;
    createWaitingViews();
}

void WebPanel::prepareProcess()
{
    // A value already in the environment is kept; unset and empty count the same.
    if (runningAsRoot() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QT_LOGGING_RULES from the environment still wins over this.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

void WebPanel::setAddress(const QUrl& url)
{
    // Cleared on every call, so setPublisherPage has to set publisher_ after calling this.
    publisher_ = false;
    browsedAway_ = false;
    address_ = url;
    if (url.isEmpty()) {
        // Set before blankView, which shows or hides the view by it.
        shows_ = Shows::Nothing;
        waiting_ = false;
        note_->hide();
        failure_->hide();
        blankView();
        return;
    }
    if (!isWebAddress(url)) {
        waiting_ = false;
        showNote(QStringLiteral("只能打开以 http:// 或 https:// 开头的网址，“%1”没有打开。")
                     .arg(url.toString().toHtmlEscaped()));
        return;
    }
    shows_ = Shows::Page;
    note_->hide();
    failure_->hide();
    // Stays true until the load is issued, so that address() does not report the earlier page
    // meanwhile.
    waiting_ = true;
    if (g_viewsEnabled && g_windowPainted)
        materialise();
    else if (!waitingPanels().contains(this))
        waitingPanels().append(this);
}

// An error has no address to load, so that branch shows the note itself. publisher_ is set in both
// branches, which lets followPublisherPage replace the note once the setting is filled in.
void WebPanel::setPublisherPage(const SiteUrl& site)
{
    if (!site.error.isEmpty()) {
        address_ = QUrl();
        waiting_ = false;
        showNote(site.error.toHtmlEscaped());
        publisher_ = true;
        return;
    }
    setAddress(site.url);
    publisher_ = true;
}

void WebPanel::followPublisherPage(const SiteUrl& site)
{
    if (!publisher_ || (shows_ == Shows::Page && browsedAway_))
        return;
    // The same address is not loaded again, which would throw away the state of the open page.
    if (site.error.isEmpty() && shows_ == Shows::Page && site.url == address_)
        return;
    setPublisherPage(site);
}

QUrl WebPanel::address() const
{
    // The view is asked only when its page belongs to the current address; with a note, a waiting
    // address or an empty view, the stored address is the answer.
    if (view_ && shows_ == Shows::Page && !waiting_ && !view_->url().isEmpty())
        return view_->url();
    return address_;
}

QString WebPanel::noteText() const
{
    return shows_ == Shows::Note ? note_->text() : QString();
}

void WebPanel::showFailure(const QUrl& url, const QString& reason)
{
    // A failure may arrive after the panel was blanked or given a note, and must not cover that.
    if (!view_ || shows_ != Shows::Page)
        return;
    // One arg call fills both places, so a %2F in the address is not taken for a placeholder.
    QString html = QStringLiteral("<p style='color:#555'><b style='font-size:large'>无法访问此网站</b><br><br>"
                                  "网址 %1 没有打开：%2。")
                       .arg(url.toString().toHtmlEscaped(), reason.toHtmlEscaped());
    if (publisher_)
        html += QStringLiteral("<br>请检查“软件设置”页的“数据网站”。");
    failure_->setText(html + QStringLiteral("</p>"));
    view_->hide();
    failure_->show();
    failure_->raise();
}

void WebPanel::hideFailure()
{
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // whole panel is out of sight.
    if (failure_->isHidden())
        return;
    failure_->hide();
    if (view_ && shows_ == Shows::Page)
        view_->show();
}

// Takes HTML, so callers escape what they put in. shows_ changes before blankView so that the view
// is hidden.
void WebPanel::showNote(const QString& html)
{
    failure_->hide();
    shows_ = Shows::Note;
    blankView();
    note_->setText(QStringLiteral("<p style='color:#555'>%1</p>").arg(html));
    note_->show();
    note_->raise();
}

void WebPanel::blankView()
{
    if (!view_)
        return;
    // Stopping and loading an empty document ends the old page, which would otherwise run on
    // behind the note.
    view_->stop();
    view_->setHtml(QString());
    view_->setVisible(shows_ == Shows::Page);
}

void WebPanel::materialise()
{
    waiting_ = false;
    if (!view_) {
        view_ = new PanelView(this);
        view_->setObjectName(QStringLiteral("WebPanelView"));
        // The page is a child of the view, and the view of the panel, so the captured pointer does
        // not outlive its use. Navigation while no page is shown does not count as leaving.
        page_ = new PanelPage(view_, [this] { browsedAway_ = shows_ == Shows::Page; });
        view_->setPage(page_);
        layout()->addWidget(view_);
        // Blanking the view also ends in a loadFinished, which is no news to the panel's users and
        // is held back by shows_.
        connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (shows_ == Shows::Page)
                emit loadFinished(ok);
        });
        // Only where the browser puts its own error page up: a server's
        // page for a missing address (404 with a body) is the server's word
        // and stays.
        connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            // The browser's error page starts a load of its own; without the second test that
            // start would hide the failure text.
            if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus && !info.isErrorPage())
                hideFailure();
            else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.isErrorPage())
                showFailure(info.url(), loadFailureReason(info));
        });
    }
    // An earlier note, blank or failure may have left the view hidden.
    view_->show();
    // Announced before load(), or the request would count as the user's. The cast holds because
    // page_ is assigned only above, from a PanelPage.
    static_cast<PanelPage*>(page_)->expectOwnLoad();
    view_->load(address_);
}

} // namespace numpick
