#pragma once
// An embedded browser pane. The browser behind it is created only when the
// panel has a page to show and the window has painted once, so start-up
// costs what a plain window costs. Only http and https pages are opened;
// anything else, and a missing publisher address, shows a short built-in
// note instead. A page that does not load shows the program's own page
// saying why, in Chinese, where the browser would show its error page.
#include <QUrl>
#include <QWidget>

class QLabel;
class QWebEnginePage;
class QWebEngineView;

namespace numpick {

struct SiteUrl;

class WebPanel : public QWidget {
    Q_OBJECT
public:
    enum class Shows { Nothing, Page, Note };

    explicit WebPanel(QWidget* parent = nullptr);
    ~WebPanel() override;

    // An empty address blanks the panel.
    void setAddress(const QUrl& url);
    // A publisher page: its address, or the note saying which setting to fill in.
    void setPublisherPage(const SiteUrl& site);
    // The web site setting changed: a panel given a publisher page that
    // still shows the note, or still that page, takes the new address; one
    // the user has navigated away (followed a link, sent a form, gone back
    // or forward) or never given a publisher page, stays.
    void followPublisherPage(const SiteUrl& site);
    // The page shown now (after the user's own navigation), else the last
    // address given.
    QUrl address() const;

    Shows shows() const { return shows_; }
    QString noteText() const;
    QWebEngineView* view() const { return view_; }

    // Browsers are created only once the program enables them (the window
    // does, except for screenshots) and the window has been painted.
    static void setViewsEnabled(bool on);
    static bool viewsEnabled();
    static void windowPainted();

    // Before QApplication: as root the browser's sandbox cannot start, so it
    // is switched off then and only then; the browser's start-up dump is
    // silenced.
    static void prepareProcess();

signals:
    void loadFinished(bool ok);

private:
    static void createWaitingViews();
    void showNote(const QString& text);
    // The browser put its own error page up for the address.
    void showFailure(const QUrl& url, const QString& reason);
    void hideFailure();
    void materialise();
    void blankView();

    QUrl address_;
    Shows shows_ = Shows::Nothing;
    bool waiting_ = false; // an address is waiting for the browser
    bool publisher_ = false; // showing what setPublisherPage gave it
    bool browsedAway_ = false; // the user navigated from the address given
    QWebEngineView* view_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* failure_ = nullptr;
};

} // namespace numpick
