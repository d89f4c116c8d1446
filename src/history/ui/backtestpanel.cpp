/*
 * Runs a recipe of picking steps against past draws and shows how often it was right. A run parses
 * the editor's steps, takes the draws from a cached BacktestSeries and calls runBacktest, either
 * at once or through the worker when many draws are tested. Both ways end in showResult, which
 * sets result_ and hands the same object to the summary, the strip and the table. setHistory drops
 * the cached series, so it has to come before the run that should see the new draws.
 */
#include "history/ui/backtestpanel.h"

#include "history/ui/parts.h"
#include "history/ui/recipeeditor.h"
#include "widgets/appshell.h"
#include "widgets/backgroundwork.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

namespace numpick::analysis {

BacktestPanel::BacktestPanel(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("G回测"));
    setAutoFillBackground(true);

    editor_ = new RecipeEditor(shell_, this);
    editor_->setGeometry(0, 0, 300, 470);

    auto* windowLabel = new QLabel(QStringLiteral("期数："), this);
    windowLabel->setGeometry(0, 476, 40, 28);
    window_ = windowBox(this, QStringLiteral("G下拉框_回测期数"), QRect(40, 477, 110, 26));
    run_ = placed<QPushButton>(this, QStringLiteral("开始回测"), QStringLiteral("G按钮_开始回测"),
                               QRect{160, 476, 140, 28});
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("G进度条_回测"));
    progress_->setGeometry(0, 512, 300, 20);
    progress_->hide();

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("G标签_回测结果"));
    summary_->setGeometry(310, 0, 622, 40);
    summary_->setWordWrap(true);

    stripArea_ = new QScrollArea(this);
    stripArea_->setObjectName(QStringLiteral("G滚动区_回测对错"));
    stripArea_->setGeometry(310, 44, 160, 506);
    stripArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stripArea_->setWidgetResizable(false);
    // Made without a parent because setWidget below gives it to the scroll area, which then
    // deletes it. Its 136 pixels leave room for the vertical bar inside the area's 160.
    strip_ = new ResultStrip;
    strip_->setObjectName(QStringLiteral("G图_回测对错"));
    strip_->resize(136, 1);
    stripArea_->setWidget(strip_);

    model_ = new BacktestModel(this);
    table_ = readOnlyTable(this, QStringLiteral("G表格_回测"), model_);
    table_->setGeometry(476, 44, 456, 506);

    toMemo_ = placed<QPushButton>(this, QStringLiteral("复制到备忘录"), QStringLiteral("G按钮_回测复制到备忘录"),
                                  QRect{310, 556, 160, 30});
    toMemo_->setEnabled(false);

    worker_ = new BackgroundWork(this);
    // With the panel as context the slot runs on the panel's thread, where widgets may be touched.
    connect(worker_, &BackgroundWork::progressed, this, [this](std::uint64_t done) { progress_->setValue(int(done)); });
    connect(run_, &QPushButton::clicked, this, &BacktestPanel::run);
    connect(toMemo_, &QPushButton::clicked, this, &BacktestPanel::copyToMemo);
}

bool BacktestPanel::running() const
{
    return worker_->isRunning();
}

void BacktestPanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The first time the part opens, the recipe is what the panel shows now.
    if (!started_) {
        started_ = true;
        startFromPanel();
    }
}

void BacktestPanel::setHistory(history::SharedHistory history, std::shared_ptr<const DrawSeries> series)
{
    history_ = std::move(history);
    series_ = std::move(series);
    // The next run builds the series again from the new draws. A job under way holds its own
    // pointer to the old one and finishes with that.
    draws_.reset();
}

void BacktestPanel::startFromPanel()
{
    editor_->startFromPanel();
}

QStringList BacktestPanel::steps() const
{
    return editor_->steps();
}

void BacktestPanel::run()
{
    // The button is disabled during a background run, but run() is public and can be called
    // without it.
    if (worker_->isRunning())
        return;
    std::vector<std::u16string> texts;
    for (const QString& s : steps())
        texts.push_back(u16(s));
    auto recipe = parseRecipe(texts, shell_.settings().catalogueYear);
    if (!recipe) {
        // A recipe that does not parse also clears the previous result, so no old figures stand
        // beside a new error.
        showResult(recipe.error());
        return;
    }
    // Built on the first run after setHistory and kept for later ones, so a change of recipe or
    // window does not convert the history again.
    if (!draws_)
        draws_ = std::make_shared<const BacktestSeries>(
            series_ && history_ ? BacktestSeries::fromSeries(*series_, *history_) : BacktestSeries());
    const int window = window_->currentData().toInt();
    ranRecipe_ = QStringLiteral("回测（%1）：%2").arg(window_->currentText(), steps().join(QLatin1Char(' ')));
    const size_t draws = draws_->size();
    // The first draw has none before it to judge from, so n draws give at most n - 1 tests. With
    // 100 draws, a window of 50 tests 50 and a window of 200 tests 99. The case below two draws
    // comes first because draws - 1 would wrap round at zero.
    const size_t tested = draws < 2 ? 0 : window == kAllDraws ? draws - 1 : std::min(draws - 1, size_t(window));
    // Exactly 20000 tested draws still run here and block the page until done; 20001 go to the
    // worker.
    if (tested <= size_t(kBackgroundDraws)) {
        showResult(runBacktest(*draws_, *recipe, window));
        return;
    }
    // A long run: the job has its own copies and touches nothing of the
    // page.
    auto outcome = std::make_shared<Result<BacktestResult>>(Error{});
    progress_->setRange(0, int(tested));
    progress_->setValue(0);
    setBusy(true);
    // The job writes into outcome and the second function reads it, so both hold the shared
    // pointer. The recipe is moved in and the series is shared as const, which leaves the page
    // free to change its own members meanwhile.
    worker_->start(
        [draws = draws_, r = std::move(*recipe), window, outcome](WorkProgress& progress) {
            *outcome = runBacktest(*draws, r, window, [&](size_t d, size_t) { return progress.report(d); });
        },
        [this, outcome] {
            setBusy(false);
            showResult(std::move(*outcome));
        });
}

void BacktestPanel::setBusy(bool busy)
{
    run_->setEnabled(!busy);
    progress_->setVisible(busy);
}

void BacktestPanel::showResult(Result<BacktestResult> outcome)
{
    if (!outcome) {
        result_.reset();
        summary_->setText(qs(outcome.error().message));
    } else {
        result_ = std::make_shared<const BacktestResult>(std::move(*outcome));
        const BacktestResult& r = *result_;
        summary_->setText(QStringLiteral("回测期数 %1，正确 %2，正确率 %3，基准 %4；最长连对 %5，最长连错 %6，当前 %7")
                              .arg(r.tested())
                              .arg(r.hits)
                              .arg(qs(percentText(r.rate())), qs(percentText(r.baseline)))
                              .arg(r.longestHits)
                              .arg(r.longestMisses)
                              .arg(qs(currentRunText(r))));
    }
    // After a failure result_ is null here, and the strip and the table are given that null as
    // well.
    strip_->setResult(result_);
    model_->setResult(result_);
    toMemo_->setEnabled(result_ != nullptr);
    // The newest draw at the bottom, in view.
    QTimer::singleShot(0, stripArea_, [area = stripArea_] {
        // Put off to the next turn of the event loop, so that maximum() is read after the strip's
        // new size has reached the scroll bar. The area is the timer's context: if it is destroyed
        // first, the call is dropped.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    });
    table_->scrollToBottom();
    emit finished();
}

QString BacktestPanel::reportText() const
{
    return result_ ? ranRecipe_ + QLatin1Char('\n') + qs(backtestText(*result_)) : QString();
}

void BacktestPanel::copyToMemo()
{
    if (result_)
        emit handOff(HandOff::AppendToMemo, reportText());
}

} // namespace numpick::analysis
