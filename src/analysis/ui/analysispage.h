#pragma once
// 走势分析: the analysis of the loaded history over a window of recent draws,
// a page without a navigation button that the 开奖记录 page opens
// (HandOff::ShowAnalysis); "返回开奖记录" hands back. Tables of the
// per-Number and per-Category figures (sortable; right-click hands the
// selected Numbers to the picking panel), the hot and cold Numbers, the
// counts as a bar chart and the special numbers of the window as a trend
// strip; the 回测 part over them (backtestpanel.h). The page is made, and
// follows the history store, from its first opening on; before it, it has
// no controls.
#include "analysis/analysis.h"
#include "history/drawrecord.h"
#include "history/store.h"
#include "platform/result.h"
#include "widgets/page.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace numpick {
class HintLabel;
}

namespace numpick::analysis {

class BacktestPanel;
class CountChart;
class DrawStatsTab;
class FiguresModel;
class HotColdStrip;
class TrendStrip;

class AnalysisPage : public Page {
    Q_OBJECT
public:
    explicit AnalysisPage(AppShell& shell, QWidget* parent = nullptr);

    // ShowAnalysis: the first time, the loaded draws are analysed and
    // followed from then on.
    void receive(HandOff kind, const QString& text) override;
    // 生肖换年: the animals of the seven numbers follow it.
    void settingChanged(SettingId id) override;

    // A new history (or none) is analysed at once with the current choices.
    void setHistory(history::SharedHistory history);
    // kWindows[index]; Mode.
    void setWindowIndex(int index);
    void setMode(Mode mode);
    const Analysis& analysis() const { return analysis_; }

    // The right-click menu of a table; its one action hands the Numbers of
    // the selected rows to the picking panel.
    QMenu* createTableMenu(QTableView* table, QWidget* parent);
    // The Numbers of the selected rows: the Number itself, or the Numbers a
    // Category stands for in the catalogue year of the settings.
    NumberSet selectedNumbers(QTableView* table) const;
    void showSelectionInPanel(QTableView* table);

    QTableView* numberTable() const { return numberTable_; }
    QTableView* categoryTable() const { return categoryTable_; }
    FiguresModel* numberModel() const { return numberModel_; }
    FiguresModel* categoryModel() const { return categoryModel_; }
    CountChart* countChart() const { return countChart_; }
    TrendStrip* trendStrip() const { return trend_; }
    HotColdStrip* hotCold() const { return hotCold_; }
    QLabel* summary() const { return summary_; }
    BacktestPanel* backtestPanel() const { return backtest_; }
    DrawStatsTab* drawStats() const { return drawStats_; }

    // "导出图片": what the view shows of its charts, top to bottom.
    std::vector<QWidget*> exportedParts() const;
    // Saves them as one PNG, at most kMaxPictureHeight tall, and says so in
    // the hint (and how many of the newest draws it holds when the strips
    // had to be cut); the button asks for the path first, in the program
    // directory.
    Result<void> exportPicture(const QString& path);
    void chooseExportFile();
    QString exportStartPath() const;

private:
    void build();
    void recompute();
    QTableView* makeTable(const QString& name, FiguresModel* model, QSortFilterProxyModel*& proxy);

    bool opened_ = false;
    history::SharedHistory history_;
    std::shared_ptr<const DrawSeries> series_;
    Analysis analysis_;

    QComboBox* window_ = nullptr;
    QRadioButton* specialMode_ = nullptr;
    QRadioButton* sevenMode_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* export_ = nullptr;
    HintLabel* exportHint_ = nullptr;
    DrawStatsTab* drawStats_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    FiguresModel* numberModel_ = nullptr;
    FiguresModel* categoryModel_ = nullptr;
    QSortFilterProxyModel* numberProxy_ = nullptr;
    QSortFilterProxyModel* categoryProxy_ = nullptr;
    QTableView* numberTable_ = nullptr;
    QTableView* categoryTable_ = nullptr;
    FiguresModel* animalTailModel_ = nullptr;
    QSortFilterProxyModel* animalTailProxy_ = nullptr;
    QTableView* animalTailTable_ = nullptr;
    int animalTailTab_ = -1;
    HotColdStrip* hotCold_ = nullptr;
    CountChart* countChart_ = nullptr;
    QScrollArea* trendArea_ = nullptr;
    TrendStrip* trend_ = nullptr;
    BacktestPanel* backtest_ = nullptr; // 回测, over the tables and charts while its button is down
    history::HistorySubscription subscription_;
};

} // namespace numpick::analysis
