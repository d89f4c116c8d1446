#pragma once
// The one window of the program: painted title bar, nine navigation buttons
// with their caption label, and the page area whose tabs are hidden.
#include "widgets/appshell.h"
#include "widgets/page.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class QStackedWidget;
class QAbstractButton;

namespace numpick {

class ForecastPage;
class MemoPage;
class NavButton;
class PickingPage;
class UpdatePage;

struct NavEntry {
    int x;
    const char16_t* caption;
    const char16_t* pageName;
};
// Navigation buttons in order: x, caption, page name (page index = order).
extern const std::array<NavEntry, 9> kNavTable;

class MainWindow : public QWidget, public AppShell {
    Q_OBJECT
public:
    explicit MainWindow(ProgramDir dir, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Run once after the window is created; each step in its fixed order.
    void startUp();
    // True when the user cancelled the close (or the memo could not be
    // saved after the user asked for it, so the edits are not lost).
    bool closeRequest();
    // The memo box's modified flag and its save, as the close question
    // needs them.
    bool memoModified() const;
    bool saveMemo();

    // AppShell
    const ProgramDir& programDir() const override { return dir_; }
    const CategoryCatalogue& catalogue() const override;
    const SettingsState& settings() const override { return settings_; }
    SettingsState& mutableSettings() override { return settings_; }
    QString titleText() const override { return windowTitle(); }
    QWidget* mainWidget() override { return this; }
    void selectPage(int page) override;
    void showPage(int page) override;
    NumberSet struckNumbers() const override;
    void suspendAlwaysOnTop() override;
    void restoreAlwaysOnTop() override;
    ThemeStyle currentLook() const { return look_; }

    // A page's hand-off, delivered to the page that receives it.
    void deliver(HandOff kind, const QString& text);
    // A setting changed in the window's state: the window follows it, then
    // every built page hears of it.
    void settingChanged(SettingId id);

    void setAlwaysOnTop(bool on);
    void hoverNav(int index);
    void refreshNavCaption();
    void setNavigationEnabled(bool on) override;

    // Pages record the first load of their web panels here.
    bool isOpened(const QString& pageName) const override;
    void markOpened(const QString& pageName) override;
    SiteUrl publisherUrl(const QString& path) const override;
    const QString& openedPages() const { return openedPages_; }

    QStackedWidget* pageArea() const { return pages_; }
    // Pages other than the picking page are built when first needed (or
    // right after the first paint); asking for one builds it.
    Page* page(int index) const;
    bool isPageBuilt(int index) const { return built_[size_t(index)] != nullptr; }
    PickingPage* pickingPage() const { return picking_; }
    ForecastPage* forecastPage() const;
    MemoPage* memoPage() const;
    NavButton* navButton(int index) const { return nav_[size_t(index)]; }
    QLabel* navCaption() const { return navCaption_; }
    int pressedNavButton() const;
    QTimer* panelRefreshTimer() { return &panelTimer_; }
    QTimer* updateCheckTimer() { return &updateTimer_; }
    const QStringList& startupTrace() const { return startupTrace_; }
    UpdatePage* updatePage() const;
    // With a deferred start the steps after LoadSettings, and the pages
    // not shown first, wait until the window has painted once.
    void setDeferredStart(bool on) { deferredStart_ = on; }
    // Start-up timing: after the first paint nothing more is built or
    // loaded, so the process can end with exactly what that paint needed.
    void setStopAfterFirstPaint(bool on) { stopAfterFirstPaint_ = on; }

    // UpdateCheck, run by the first tick of the update-check timer.
    void updateCheck();

signals:
    // The 100 ms panel refresh tick.
    void panelTick();
    // The first paint has reached the screen.
    void firstPainted();
    // A verified update is in place and the close question (if any) was
    // answered: the window is to be destroyed, and its destruction swaps
    // the executable.
    void updateDownloaded();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    void buildFrame();
    void buildPages();
    void loadSettingsStep();
    void pressNav(int index);
    void applyLook(ThemeStyle look);
    void tellPages(SettingId id);
    void catalogueChanged();
    void finishUpdate();

    ProgramDir dir_;
    SettingsState settings_;
    ThemeStyle look_ = ThemeStyle::Standard;
    QStackedWidget* pages_ = nullptr;
    PickingPage* picking_ = nullptr;
    MemoPage* memo_ = nullptr;
    ForecastPage* forecast_ = nullptr;
    UpdatePage* update_ = nullptr;
    std::array<NavButton*, 9> nav_{};
    QLabel* navCaption_ = nullptr;
    QAbstractButton* minimiseButton_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
    QTimer panelTimer_;
    QTimer updateTimer_;
    QString openedPages_;
    QStringList startupTrace_;
    QPoint dragOffset_;
    bool dragging_ = false;
    bool painted_ = false;
    void buildPage(int index);
    void finishStartUp();
    mutable std::array<Page*, PageCount> built_{};
    bool deferredStart_ = false;
    bool startPending_ = false;
    bool stopAfterFirstPaint_ = false;
    bool destroying_ = false;
};

} // namespace numpick
