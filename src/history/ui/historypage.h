#pragma once
// 开奖记录: the draw history grid, the query grid on top of it, the
// query group and the grid font settings; beside them the group 录入与CSV and
// the refresh group (csvpanel.h, refreshpanel.h), and buttons that bring the
// 走势分析 page or the 我的投注 page in front of it all (a hand-off: those
// are pages of their own). The grid shows the history store's draws and
// follows every change to them; its right-click menu enters, corrects and
// deletes draws (drawdialog.h).
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"
#include "history/store.h"
#include "platform/result.h"
#include "widgets/page.h"

#include <QColor>

class QLabel;
class QMenu;

namespace numpick {
class HintLabel;
} // namespace numpick

namespace numpick::history {

class CsvPanel;
class HistoryGrids;
class LotteryStrip;
class LookGroup;
class QueryGroup;
class RefreshPanel;

class HistoryPage : public Page {
    Q_OBJECT
public:
    explicit HistoryPage(AppShell& shell, QWidget* parent = nullptr);

    // Every switch to the page: the missing-file message, or the first load,
    // or nothing when the grid already holds draws.
    void activated() override;
    void startUpStep(StartUpStep step) override;
    // ShowHistory ("返回开奖记录" of a view): the grid loaded as on a visit,
    // for a view opened from elsewhere.
    void receive(HandOff kind, const QString& text) override;
    // 生肖换年: the convention line follows. The lotteries' list and the one
    // in force: the strip, and the grid as on a visit.
    void settingChanged(SettingId id) override;

    // The steps the page is made of.
    void fillGrid();
    void setUpHeaders();
    void applyDisplaySettings();
    void resetMainGrid();
    void showMessage(const QString& text, int milliseconds = 5000);
    // The same, painted at once: a long file operation follows.
    void showMessageNow(const QString& text, int milliseconds);
    // Column 1 of the main grid's last row, empty without rows.
    QString lastGridIssueCode() const;

    // "查  询" and Enter in the input box.
    void runQuery();
    // "取消查询": the main grid in front again, the results kept behind it.
    void cancelQuery();
    // The colour picker's choice, applied to both grids and not saved.
    void pickColour(const QColor& colour);
    // The size box's arrows.
    void stepFontSize(int steps);
    // "保存": the colour and size into the settings file.
    void saveDisplaySettings();

    // Whether the query grid is in front of the main grid.
    bool queryInFront() const;

    // The main grid's right-click menu on a row: 录入开奖…, and for a draw
    // 修改这一期… and 删除这一期…, each through the history store; none
    // while an import or a refresh may replace the file.
    QMenu* createGridMenu(int row, QWidget* parent);

private:
    // The colour and size of the grid font: the group shows them, the grids
    // are drawn in them.
    void applyLook(const QColor& colour, int size);
    // Fill, headers and display settings, as after every load.
    void showWholeHistory();
    // The missing-file message, or the first load, or nothing when the grid
    // already holds draws.
    void loadOnVisit();
    // The store's draws changed: a first load or a refresh extends the
    // grid, any other change rebuilds it.
    void historyChanged(const HistoryChange& change);
    // The line under the grid while the draws' stored zodiacs follow the
    // other new year convention, with the offer to switch to it.
    void showConventionLine();
    void switchNewYear(NewYear rule);
    // The grid above whichever lines show under it: the convention line
    // and the lotteries' strip.
    void placeLines();
    // The strip's summaries read again: on a visit, or while the page shows.
    void refreshStrip(bool visiting = false);
    void switchLottery(int index);

    HistoryGrids* grids_ = nullptr;
    QueryGroup* queries_ = nullptr;
    LookGroup* look_ = nullptr;
    CsvPanel* csv_ = nullptr;
    RefreshPanel* refresh_ = nullptr;
    HintLabel* hint_ = nullptr;
    QLabel* conventionLine_ = nullptr;
    LotteryStrip* strip_ = nullptr;
    bool fillingStrip_ = false;
    bool csvBusy_ = false;
    bool refreshBusy_ = false;
    // The grid has been filled and set up at least once since it was last
    // emptied.
    bool gridShown_ = false;
    HistorySubscription subscription_;
    Subscription betsSubscription_;
};

} // namespace numpick::history
