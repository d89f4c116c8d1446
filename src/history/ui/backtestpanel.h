#pragma once
// The 回测 part of the 走势分析 view: the recipe editor (recipeeditor.h), a
// window, and the result of the core's backtest as a summary, a strip of
// 对/错 per draw (newest at the bottom) and a table (backtestresult.h). Long
// runs go to the background with a progress bar.
#include "analysis/backtest.h"
#include "history/drawrecord.h"
#include "history/ui/backtestresult.h"
#include "widgets/page.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTableView;

namespace numpick {
class AppShell;
class BackgroundWork;
} // namespace numpick

namespace numpick::analysis {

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

signals:
    void finished();
    // "复制到备忘录": the report, for the memo.
    void handOff(HandOff kind, const QString& text);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showResult(Result<BacktestResult> outcome);
    void setBusy(bool busy);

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
    QLabel* summary_ = nullptr;
    QScrollArea* stripArea_ = nullptr;
    ResultStrip* strip_ = nullptr;
    BacktestModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* toMemo_ = nullptr;

    BackgroundWork* worker_ = nullptr;
};

} // namespace numpick::analysis
