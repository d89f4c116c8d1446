/*
 * Runs a recipe of kill steps over the loaded draws and locks what it strikes for a coming draw. A
 * run reads the steps from the editor, parses them under the current settings, and tests them in
 * place or on a worker thread. Both ways end in showResult, which hands one shared result to the
 * summary, the strip and the table. Locking parses the same steps but goes to the kill record
 * store, and its outcome is shown in the record view. That view and the result area share one
 * place, and the checkable records button decides which of them is visible.
 */
#include "analysis/ui/backtestpanel.h"

#include "analysis/killrecord.h"
#include "analysis/killrecordstore.h"
#include "analysis/ui/killrecordview.h"
#include "analysis/ui/parts.h"
#include "analysis/ui/recipeeditor.h"
#include "history/drawentry.h"
#include "history/historyedit.h"
#include "platform/clock.h"
#include "widgets/appshell.h"
#include "widgets/backgroundwork.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"
#include "widgets/tables.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace numpick::analysis {

BacktestPanel::BacktestPanel(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("G回测"));
    setAutoFillBackground(true);

    // The left column: the recipe, then running it, then locking it.
    editor_ = new RecipeEditor(shell_, this);
    editor_->setGeometry(0, 0, 300, 408);

    placed<QLabel>(this, QStringLiteral("期数："), {}, QRect(0, 414, 40, 28));
    window_ = placed<QComboBox>(this, QStringLiteral("G下拉框_回测期数"), QRect(40, 415, 110, 26));
    offerWindows(window_);
    run_ = placed<QPushButton>(this, QStringLiteral("开始回测"), QStringLiteral("G按钮_开始回测"),
                               QRect{160, 414, 140, 28});
    progress_ = placed<QProgressBar>(this, QStringLiteral("G进度条_回测"), QRect(0, 448, 300, 20));
    progress_->hide();

    placed<QLabel>(this, QStringLiteral("方法："), {}, QRect(0, 474, 40, 26));
    lockMethod_ = placed<QLineEdit>(this, QStringLiteral("G编辑框_锁定方法"), QRect(40, 474, 260, 26));
    lockMethod_->setPlaceholderText(qs(kDefaultMethod));
    lockMethod_->setToolTip(QStringLiteral("锁定在哪种方法名下：每种方法每期锁定一次，各记各的对错；不填就是“默认”"));

    placed<QLabel>(this, QStringLiteral("锁定期数："), {}, QRect(0, 506, 66, 26));
    lockIssue_ = placed<QLineEdit>(this, QStringLiteral("G编辑框_锁定期数"), QRect(66, 506, 78, 26));
    lockIssue_->setMaxLength(7);
    lockIssue_->setPlaceholderText(QStringLiteral("下一期"));
    lockIssue_->setToolTip(QStringLiteral("要锁定的期数，7 位数字；不填就是最新一期的下一期"));
    placed<QLabel>(this, QStringLiteral("日期："), {}, QRect(150, 506, 40, 26));
    lockDate_ = placed<QDateEdit>(this, QStringLiteral("G日期框_锁定开奖日期"), QRect(190, 506, 110, 26));
    lockDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    lockDate_->setCalendarPopup(true);
    lockDate_->setDateRange(QDate(kFirstForecastDate.year, kFirstForecastDate.month, kFirstForecastDate.day),
                            QDate(kLastForecastDate.year, kLastForecastDate.month, kLastForecastDate.day));
    const DateTime today = appClock().now();
    lockDate_->setDate(QDate(today.year, today.month, today.day));
    lockDate_->setToolTip(QStringLiteral("那一期的开奖日期：上期生肖和分析预测的步骤按这一天计算"));
    auto* lock = placed<QPushButton>(this, QStringLiteral("锁定下一期"), QStringLiteral("G按钮_锁定下一期"),
                                     QRect{0, 538, 148, 28});
    lock->setToolTip(QStringLiteral("开奖前把这些步骤现在杀的号码记下来，开奖后在杀码记录里看对错"));
    showRecords_ = placed<QPushButton>(this, QStringLiteral("杀码记录"), QStringLiteral("G按钮_杀码记录"),
                                       QRect{152, 538, 148, 28});
    showRecords_->setCheckable(true);

    // The right side: the result, or the records in its place.
    results_ = placed<QWidget>(this, QStringLiteral("G回测结果区"), QRect(310, 0, 622, 590));
    summary_ = placed<QLabel>(results_, QString(), QStringLiteral("G标签_回测结果"), QRect(0, 0, 622, 40));
    summary_->setWordWrap(true);
    chanceNote_ =
        placed<QLabel>(results_, qs(kChanceNote), QStringLiteral("G标签_回测机会提示"), QRect(0, 40, 622, 36));
    chanceNote_->setWordWrap(true);
    chanceNote_->setStyleSheet(QStringLiteral("color: rgb(96,96,96);"));
    chanceNote_->hide();

    stripArea_ = placed<QScrollArea>(results_, QStringLiteral("G滚动区_回测对错"), QRect(0, 80, 160, 470));
    stripArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The strip sets its own height in ResultStrip::setResult, one fixed-height row per draw. If
    // the area resized its widget to fit, that height would be lost and there would be nothing to
    // scroll.
    stripArea_->setWidgetResizable(false);
    strip_ = new ResultStrip;
    strip_->setObjectName(QStringLiteral("G图_回测对错"));
    strip_->resize(136, 1);
    // The strip is made without a parent; setWidget gives it to the scroll area, which deletes it.
    stripArea_->setWidget(strip_);

    model_ = new BacktestModel(this);
    table_ = placed<QTableView>(results_, QStringLiteral("G表格_回测"), QRect(166, 80, 456, 470));
    showReadOnly(table_, model_);

    toMemo_ = placed<QPushButton>(results_, QStringLiteral("复制到备忘录"), QStringLiteral("G按钮_回测复制到备忘录"),
                                  QRect{0, 556, 160, 30});
    toMemo_->setEnabled(false);

    records_ = new KillRecordView(shell_, this);
    // Same rectangle as the result area, so that the two can swap places. It starts hidden because
    // the records button starts unchecked.
    records_->setGeometry(results_->geometry());
    records_->hide();
    // The view lists the methods locked for the issue a lock takes now.
    auto target = [this] { records_->setLockTarget(lockRequest()); };
    connect(lockIssue_, &QLineEdit::textChanged, this, target);
    connect(lockDate_, &QDateEdit::dateChanged, this, target);
    // Called once by hand, so that the view has a target before either box is edited. An issue
    // that does not parse reaches the view as the error of the Result.
    target();
    connect(records_, &KillRecordView::lockRestRequested, this, &BacktestPanel::lockRest);

    worker_ = new BackgroundWork(this);
    connect(worker_, &BackgroundWork::progressed, this, [this](std::uint64_t done) { progress_->setValue(int(done)); });
    connect(run_, &QPushButton::clicked, this, &BacktestPanel::run);
    connect(toMemo_, &QPushButton::clicked, this, &BacktestPanel::copyToMemo);
    connect(lock, &QPushButton::clicked, this, &BacktestPanel::lockNext);
    // The only place that swaps the two areas. Code that wants the records up checks the button,
    // as lockNext does, so that button and view cannot disagree.
    connect(showRecords_, &QPushButton::toggled, this, [this](bool on) {
        results_->setVisible(!on);
        records_->setVisible(on);
    });
}

bool BacktestPanel::running() const
{
    return worker_->isRunning();
}

// Later showings leave the recipe as the editor has it, so hiding and reopening the part does not
// overwrite the user's steps.
void BacktestPanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The first time the part opens, the recipe is what the panel shows now.
    if (!started_) {
        started_ = true;
        startFromPanel();
    }
}

// Drops the prepared series, which the next run builds again from the new history. The result on
// view stays until that run. A job still at work is not disturbed, because it holds its own shared
// pointer to the old series.
void BacktestPanel::setHistory(history::SharedHistory history, std::shared_ptr<const DrawSeries> series)
{
    history_ = std::move(history);
    series_ = std::move(series);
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
    // The button is disabled during a long run, but run() is public and can be called without it.
    if (worker_->isRunning())
        return;
    auto recipe = currentRecipe();
    if (!recipe) {
        showResult(recipe.error());
        return;
    }
    // Built on the first run after a change of history and kept for later runs. Without a history
    // the series is empty, and the backtest still runs and reports on it.
    if (!draws_)
        draws_ = std::make_shared<const BacktestSeries>(
            series_ && history_ ? BacktestSeries::fromSeries(*series_, *history_) : BacktestSeries());
    const int window = window_->currentData().toInt();
    // The two-argument arg() replaces both places in one pass, so a percent sign and digit inside
    // the recipe text would not be taken for a place marker.
    ranRecipe_ = QStringLiteral("回测（%1）：%2").arg(window_->currentText(), qs(recipeText(*recipe)));
    const size_t draws = draws_->size();
    // How many draws the run will test: one fewer than are loaded, or the window if that is
    // smaller. With 101 draws, a window of 50 gives 50 and the window of all draws gives 100. The
    // check for fewer than 2 comes first because draws - 1 would wrap around on an empty series,
    // size_t being unsigned.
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
    // The job writes its result into outcome and the second function reads it once the job is
    // done. Both hold the shared pointer, so the storage outlives this call. The recipe is moved
    // into the job and must not be used here afterwards.
    worker_->start(
        [draws = draws_, r = std::move(*recipe), window, outcome](WorkProgress& progress) {
            *outcome = runBacktest(*draws, r, window, [&](size_t d, size_t) { return progress.report(d); });
        },
        [this, outcome] {
            setBusy(false);
            showResult(std::move(*outcome));
        });
}

// Turns the editor's steps into a recipe, or into the error of a step that does not parse. The
// catalogue year is needed for parsing, while the new year setting is put on the finished recipe.
// lockRest has to do the same two things for the steps of a record.
Result<Recipe> BacktestPanel::currentRecipe() const
{
    std::vector<std::u16string> texts;
    for (const QString& s : steps())
        texts.push_back(u16(s));
    auto recipe = parseRecipe(texts, shell_.settings().catalogueYear);
    if (recipe)
        recipe->newYear = shell_.settings().newYear;
    return recipe;
}

void BacktestPanel::setBusy(bool busy)
{
    run_->setEnabled(!busy);
    progress_->setVisible(busy);
}

// Every run ends here, failed or not. A failure clears result_, which empties the strip and the
// table and disables the memo button, so no older figures stay beside the error text.
void BacktestPanel::showResult(Result<BacktestResult> outcome)
{
    if (!outcome) {
        result_.reset();
        summary_->setText(qs(outcome.error().message));
    } else {
        result_ = std::make_shared<const BacktestResult>(std::move(*outcome));
        const BacktestResult& r = *result_;
        summary_->setText(QStringLiteral("回测期数 %1，正确 %2，正确率 %3，基准 %4；最长连对 %5，最长连错 %6，当前 %7\n"
                                         "%8")
                              .arg(r.tested())
                              .arg(r.hits)
                              .arg(qs(percentText(r.rate())), qs(percentText(r.baseline)))
                              .arg(r.longestHits)
                              .arg(r.longestMisses)
                              .arg(qs(currentRunText(r)), qs(chanceSummary(r.chance))));
    }
    // A figure of chance is read with what it cannot tell.
    chanceNote_->setVisible(result_ != nullptr);
    strip_->setResult(result_);
    model_->setResult(result_);
    toMemo_->setEnabled(result_ != nullptr);
    // The newest draw at the bottom, in view.
    QTimer::singleShot(0, stripArea_, [area = stripArea_] {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    });
    table_->scrollToBottom();
    emit finished();
}

QString BacktestPanel::reportText() const
{
    return result_ ? ranRecipe_ + QLatin1Char('\n') + qs(backtestText(*result_)) : QString();
}

// An empty issue or method box leaves that field at the default of LockRequest. Blanks alone count
// as empty, but a typed method name is passed on untrimmed. The time is read at each call, so a
// request should be made when it is needed and not kept.
Result<LockRequest> BacktestPanel::lockRequest() const
{
    LockRequest request;
    if (const QString typed = lockIssue_->text().trimmed(); !typed.isEmpty()) {
        auto issue = history::parseIssue(u16(typed));
        if (!issue)
            return issue.error();
        request.issueCode = history::issueValue(*issue);
    }
    const QDate day = lockDate_->date();
    request.drawDate = CivilDate{day.year(), day.month(), day.day()};
    request.now = appClock().now();
    if (const QString typed = lockMethod_->text(); !typed.trimmed().isEmpty())
        request.method = u16(typed);
    return request;
}

namespace {

QString struckText(const KillRecord& r)
{
    return r.struck.empty() ? QStringLiteral("没有杀码")
                            : QStringLiteral("杀 %1（共%2码）").arg(qs(r.struck.text())).arg(r.struck.size());
}

} // namespace

void BacktestPanel::lockNext()
{
    // Brings the records up first, so that a refusal is seen as well as a success.
    showRecords_->setChecked(true);
    // For refusals before the store is reached: its lock would have read the file again, so here
    // the view is refreshed by hand.
    auto refused = [this](std::u16string_view message) {
        records_->refresh();
        records_->showMessage(qs(message), true);
    };
    auto recipe = currentRecipe();
    if (!recipe)
        return refused(recipe.error().message);
    auto request = lockRequest();
    if (!request)
        return refused(request.error().message);
    // The store reads the file again and shows what it holds now, whatever
    // the outcome.
    auto locked = shell_.killRecords().lock(history::drawsOrEmpty(history_), *recipe, *request);
    if (!locked)
        return records_->showMessage(qs(locked.error().message), true);
    const KillRecord& r = locked->record;
    records_->selectMethod(qs(r.method));
    const QString issue = qs(issueText(r.issueCode));
    records_->showMessage(
        locked->alreadyLocked
            ? QStringLiteral("方法“%1”的第 %2 期已经锁定过同样的号码：%3。").arg(qs(r.method), issue, struckText(r))
            : QStringLiteral("方法“%1”的第 %2 期已锁定：%3。").arg(qs(r.method), issue, struckText(r)),
        false);
}

// The methods are a copy: each lock changes the view's list of them.
void BacktestPanel::lockRest(std::vector<std::u16string> methods)
{
    // One request serves the whole round: issue, day and time stay the same and only the method
    // changes.
    auto request = lockRequest();
    if (!request)
        return records_->showMessage(qs(request.error().message), true);
    QStringList done, failed;
    for (const std::u16string& method : methods) {
        // Each method again with the steps it was last locked with, read
        // as the recipe of the part is.
        const SharedKillRecords records = shell_.killRecords().records();
        // Points into records, so that handle has to live as long as newest is used. The records
        // are fetched anew for each method because every lock may change them. A method without a
        // record is passed over and appears in neither list.
        const KillRecord* newest = records ? newestRecordOf(*records, method) : nullptr;
        if (!newest)
            continue;
        // The steps are carried over, not the struck Numbers: read under today's settings, they
        // may strike others than they did in the old record.
        auto recipe = parseRecipe(newest->steps, shell_.settings().catalogueYear);
        if (recipe)
            recipe->newYear = shell_.settings().newYear;
        request->method = method;
        auto locked = recipe ? shell_.killRecords().lock(history::drawsOrEmpty(history_), *recipe, *request)
                             : Result<Locked>(recipe.error());
        if (locked)
            done << QStringLiteral("%1 %2").arg(qs(method), struckText(locked->record));
        else
            failed << QStringLiteral("%1：%2").arg(qs(method), qs(locked.error().message));
    }
    // One failure marks the whole message as an error, but the methods locked before or after it
    // stay locked and are named first.
    if (failed.isEmpty())
        records_->showMessage(QStringLiteral("已锁定：%1。").arg(done.join(QStringLiteral("；"))), false);
    else
        records_->showMessage(
            (done.isEmpty() ? QString() : QStringLiteral("已锁定：%1。").arg(done.join(QStringLiteral("；")))) +
                QStringLiteral("没有锁定：%1").arg(failed.join(QStringLiteral("；"))),
            true);
}

void BacktestPanel::copyToMemo()
{
    if (result_)
        emit handOff(HandOff::AppendToMemo, reportText());
}

} // namespace numpick::analysis
