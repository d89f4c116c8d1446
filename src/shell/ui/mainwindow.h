#pragma once
// The one window of the program: painted title bar, the navigation buttons
// with their caption label, and the page area whose tabs are hidden. The
// pages come from the page table; the window knows them only as Page.
#include "shell/ui/pagetable.h"
#include "widgets/appshell.h"
#include "widgets/page.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class QStackedWidget;

namespace numpick {

class Navigation;
class TitleBar;

class MainWindow : public QWidget, public AppShell {
    Q_OBJECT
public:
    explicit MainWindow(ProgramDir dir, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Run once after the window is created; each step in its fixed order.
    void startUp();
    // True when the user cancelled the close (or a page's edits, the memo
    // or unsaved bets, could not be saved after the user asked for it, so
    // they are not lost).
    bool closeRequest();

    // AppShell
    const ProgramDir& programDir() const override { return dir_; }
    const CategoryCatalogue& catalogue() const override;
    const SettingsState& settings() const override { return settings_; }
    QString titleText() const override { return windowTitle(); }
    lottery::Lotteries& lotteries() override { return lotteries_; }
    Result<void> changeSettings(const SettingsChange& change) override;
    NumberSet ask(NumbersQuery query) const override;
    void suspendAlwaysOnTop() override;
    void restoreAlwaysOnTop() override;
    ThemeStyle currentLook() const { return look_; }

    // A page's hand-off, delivered to the page that receives it.
    void deliver(HandOff kind, const QString& text);

    void setAlwaysOnTop(bool on);
    Navigation& navigation() const { return *nav_; }
    void setNavigationEnabled(bool on);

    SiteUrl publisherUrl(const QString& path) const override;

    // As a click on the page's navigation button: press it, show the page
    // (or the view last shown under that button), move the focus and run
    // the page's first-visit or every-switch action.
    void selectPage(int index);
    // Shows a page and presses its navigation button (or that of the page
    // it is shown under) without the page's actions, as a hand-off does.
    void showPage(int index);
    void showPage(Page& page);

    QStackedWidget* pageArea() const { return pages_; }
    // Pages other than the first are built when first needed (or right
    // after the first paint); asking for one builds it.
    Page* page(int index) const;
    // The page of a type in the page table, built if need be.
    template <class P> P* pageOf() const { return static_cast<P*>(page(pageIndexOf(P::staticMetaObject))); }
    bool isPageBuilt(int index) const { return built_[size_t(index)] != nullptr; }

    QTimer* panelRefreshTimer() { return &panelTimer_; }
    QTimer* updateCheckTimer() { return &updateTimer_; }
    const QStringList& startupTrace() const { return startupTrace_; }
    // With a deferred start the steps after LoadSettings, and the pages
    // not shown first, wait until the window has painted once.
    void setDeferredStart(bool on) { deferredStart_ = on; }
    // Start-up timing: after the first paint nothing more is built or
    // loaded, so the process can end with exactly what that paint needed.
    void setStopAfterFirstPaint(bool on) { stopAfterFirstPaint_ = on; }

    // The first tick of the update-check timer: every page hears that the
    // window has settled.
    void updateCheck();
    // A page's request to end the program (a verified update): the close
    // question first; the page hears when the user kept the program.
    void quitFor(Page* page);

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
    void closeEvent(QCloseEvent*) override;

private:
    void buildFrame();
    void buildPages();
    void loadSettingsStep();
    void applyLook(ThemeStyle look);
    // What the window itself does when a key of the running settings
    // changed.
    void followSetting(SettingId id);
    void tellPages(SettingId id);
    void tellPages(WindowEvent event);
    void catalogueChanged();
    // The program's name, and the lottery in force's once there are several.
    void showTitle();
    // The close question's parts for what waits in the lotteries not in
    // force (the bets page speaks for the one in force), and their save.
    QStringList otherLotteriesUnsaved(QStringList& notes) const;
    std::optional<size_t> saveOtherLotteries();

    ProgramDir dir_;
    SettingsState settings_;
    lottery::Lotteries lotteries_;
    QString titleBarText_;
    ThemeStyle look_ = ThemeStyle::Standard;
    QStackedWidget* pages_ = nullptr;
    TitleBar* titleBar_ = nullptr;
    Navigation* nav_ = nullptr;
    QTimer panelTimer_;
    QTimer updateTimer_;
    QStringList startupTrace_;
    bool painted_ = false;
    void buildPage(int index);
    void finishStartUp();
    mutable std::vector<Page*> built_;
    // Per navigation button, the page last shown under it.
    std::vector<int> inFront_;
    bool deferredStart_ = false;
    bool startPending_ = false;
    bool stopAfterFirstPaint_ = false;
    bool destroying_ = false;
};

} // namespace numpick
