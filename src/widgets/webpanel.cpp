#include "widgets/webpanel.h"

#include "platform/system.h"

#include "net/siteurl.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace numpick {

namespace {

bool g_viewsEnabled = false;
bool g_windowPainted = false;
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
    int ownLoads_ = 0;
};

} // namespace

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
}

WebPanel::~WebPanel() = default;

void WebPanel::createWaitingViews()
{
    if (!g_viewsEnabled || !g_windowPainted)
        return;
    const QList<QPointer<WebPanel>> panels = std::exchange(waitingPanels(), {});
    for (const QPointer<WebPanel>& p : panels)
        if (p && p->waiting_)
            p->materialise();
}

void WebPanel::setViewsEnabled(bool on)
{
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
    if (runningAsRoot() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QT_LOGGING_RULES from the environment still wins over this.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

void WebPanel::setAddress(const QUrl& url)
{
    publisher_ = false;
    browsedAway_ = false;
    address_ = url;
    if (url.isEmpty()) {
        shows_ = Shows::Nothing;
        waiting_ = false;
        note_->hide();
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
    waiting_ = true;
    if (g_viewsEnabled && g_windowPainted)
        materialise();
    else if (!waitingPanels().contains(this))
        waitingPanels().append(this);
}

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
    if (site.error.isEmpty() && shows_ == Shows::Page && site.url == address_)
        return;
    setPublisherPage(site);
}

QUrl WebPanel::address() const
{
    if (view_ && shows_ == Shows::Page && !waiting_ && !view_->url().isEmpty())
        return view_->url();
    return address_;
}

QString WebPanel::noteText() const
{
    return shows_ == Shows::Note ? note_->text() : QString();
}

void WebPanel::showNote(const QString& html)
{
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
        page_ = new PanelPage(view_, [this] { browsedAway_ = shows_ == Shows::Page; });
        view_->setPage(page_);
        layout()->addWidget(view_);
        connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (shows_ == Shows::Page)
                emit loadFinished(ok);
        });
    }
    view_->show();
    static_cast<PanelPage*>(page_)->expectOwnLoad();
    view_->load(address_);
}

} // namespace numpick
