#pragma once
// The 回测 part of the 走势分析 view: the recipe editor (recipeeditor.h), a
// window, and the result of the core's backtest as a summary with its
// chance figure, a strip of 对/错 per draw (newest at the bottom) and a table
// (backtestresult.h). Long runs go to the background with a progress bar.
// "锁定下一期" writes down what the recipe strikes now for a draw still to
// come, under the name of a method, and "杀码记录" shows those records
// (killrecordview.h) over the result.
#include "analysis/backtest.h"
#include "analysis/killrecord.h"
#include "analysis/ui/backtestresult.h"
#include "history/drawrecord.h"
#include "widgets/page.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTableView;

namespace numpick {
class AppShell;
class BackgroundWork;
} // namespace numpick

namespace numpick::analysis {

class KillRecordView;
class RecipeEditor;

class BacktestPanel : public QWidget {
    Q_OBJECT
public:
    // More tested draws than this run on a worker thread.
    static constexpr int kBackgroundDraws = 20000;

    explicit BacktestPanel(AppShell& shell, QWidget* parent = nullptr);

    void setHistory(history::SharedHistory history, std::shared_ptr<const DrawSeries> series);
    // The recipe: the picking panel's struck Numbers as one kill step.
    void startFromPanel();
    QStringList steps() const;
    void run();
    bool running() const;
    // The last result; null before the first run and after a failed one.
    const std::shared_ptr<const BacktestResult>& result() const { return result_; }
    ResultStrip* strip() const { return strip_; }
    // The recipe, the window and the result as the command line prints it.
    QString reportText() const;
    void copyToMemo();
    // "锁定下一期": the recipe's kill for the issue of the box (empty: the one
    // after the newest draw) and the day of the date box, added to 杀码记录.txt
    // under the method of the name box (empty: 默认); the record view opens
    // with the outcome and that method.
    void lockNext();
    // "锁定其余方法" of the record view: each of the methods locked for that
    // issue and day with the steps of its newest record.
    void lockRest(std::vector<std::u16string> methods);

signals:
    void finished();
    // "复制到备忘录": the report, for the memo.
    void handOff(HandOff kind, const QString& text);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showResult(Result<BacktestResult> outcome);
    void setBusy(bool busy);
    Result<Recipe> currentRecipe() const;
    // The issue, day and method of the boxes; the time is now.
    Result<LockRequest> lockRequest() const;

    AppShell& shell_;
    history::SharedHistory history_;
    std::shared_ptr<const DrawSeries> series_;
    std::shared_ptr<const BacktestSeries> draws_;
    std::shared_ptr<const BacktestResult> result_;
    QString ranRecipe_; // the recipe and window of result_
    bool started_ = false;

    RecipeEditor* editor_ = nullptr;
    QComboBox* window_ = nullptr;
    QPushButton* run_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QWidget* results_ = nullptr; // what the run shows, hidden while the records are up
    QLabel* summary_ = nullptr;
    QLabel* chanceNote_ = nullptr;
    QScrollArea* stripArea_ = nullptr;
    ResultStrip* strip_ = nullptr;
    BacktestModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* toMemo_ = nullptr;
    QLineEdit* lockMethod_ = nullptr;
    QLineEdit* lockIssue_ = nullptr;
    QDateEdit* lockDate_ = nullptr;
    QPushButton* showRecords_ = nullptr;
    KillRecordView* records_ = nullptr;

    BackgroundWork* worker_ = nullptr;
};

} // namespace numpick::analysis
