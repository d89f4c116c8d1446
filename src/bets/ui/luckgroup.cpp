/*
 * Runs the luck check of the ledger page from a group box: takes the run count, starts the work on
 * a BackgroundWork and puts its progress and result into the labels. start() copies what the check
 * needs out of the shell, and the work leaves its result in a shared slot that the closing
 * callback reads. generation_ ties a result to the stores it was made from: invalidate() raises
 * it, and a callback holding an older number writes nothing. cancel() leaves it alone, so a
 * cancelled check still reports its reason.
 */
#include "bets/ui/luckgroup.h"

#include "bets/luck.h"
#include "bets/ui/betsmodels.h"
#include "money/money.h"
#include "widgets/appshell.h"
#include "widgets/backgroundwork.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace numpick::bets {
namespace {

// The progress bar counts in thousandths of the work.
constexpr int kProgressSteps = 1000;

// %1 stands twice in the text, and the first arg call fills both places with the percentile. Each
// later call fills the lowest numbers left: runs goes to %3, units to %4, then the last five texts
// to %5 to %9. Adding a place means renumbering in that order.
QString resultText(const LuckCheck& check)
{
    // An empty reading means there was nothing to check, so no figures are shown for it.
    if (check.reading().empty())
        return qs(kNothingToCheck) + QStringLiteral("。");
    const QString percentile = qs(hundredthsPercentText(check.percentile()));
    return QStringLiteral("运气：%1（± %2）\n"
                          "在 %3 次随机开奖中，同样的 %4 注返还少于实际返还 %5 的占 %1（一样多的算一半）。\n"
                          "庄家优势：%6（金额 %7 − 期望返还 %8）\n"
                          "结论：%9")
        .arg(percentile, qs(hundredthsPercentText(check.standardError())))
        .arg(check.runs)
        .arg(check.units)
        .arg(qs(moneyText(check.actualReturnCents)), qs(moneyText(check.houseEdgeCents())),
             qs(moneyText(check.stakeCents)), qs(moneyText(check.expectedReturn.rounded())), qs(check.reading()));
}

} // namespace

LuckGroup::LuckGroup(AppShell& shell, QWidget* parent) : QGroupBox(QStringLiteral("运气检验"), parent), shell_(shell)
{
    setObjectName(QStringLiteral("G分组_运气检验"));
    placed<QLabel>(this, QStringLiteral("随机开奖次数："), {}, QRect(12, 24, 96, 28));
    runs_ = placed<QSpinBox>(this, QStringLiteral("G数字框_运气次数"), QRect(108, 25, 96, 26));
    // Before setValue: a spin box starts with the range 0 to 99 and would clamp a larger default.
    runs_->setRange(100, int(kMaxLuckRuns));
    runs_->setSingleStep(1000);
    runs_->setValue(int(kDefaultLuckRuns));
    runs_->setToolTip(QStringLiteral("每期重抽这么多次；次数越多，± 越小，用时越长。"));
    start_ = placed<QPushButton>(this, QStringLiteral("开始检验"), QStringLiteral("G按钮_运气检验"),
                                 QRect(214, 24, 156, 28));
    progress_ = placed<QProgressBar>(this, QStringLiteral("G进度条_运气检验"), QRect(12, 58, 270, 24));
    progress_->setRange(0, kProgressSteps);
    progress_->setFormat(QStringLiteral("正在检验 %p%"));
    cancel_ =
        placed<QPushButton>(this, QStringLiteral("取消"), QStringLiteral("G按钮_取消运气检验"), QRect(290, 56, 80, 28));
    result_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_运气结果"), QRect(12, 90, 358, 124));
    result_->setWordWrap(true);
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* note = placed<QLabel>(this,
                                QStringLiteral("每期的七个号码按公平开奖随机重抽，同样的投注同样结算，看实际返还排在"
                                               "哪里：低于 5% 为差于随机结果，高于 95% 为好于随机结果。"
                                               "这只是概率，不是预测。"),
                                QStringLiteral("G标签_运气说明"), QRect(12, 216, 358, 60));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    progress_->hide();
    cancel_->hide();
    worker_ = new BackgroundWork(this);
    // The work reports in kProgressSteps, the range of the bar, so the count goes in unscaled.
    connect(worker_, &BackgroundWork::progressed, this, [this](std::uint64_t done) { progress_->setValue(int(done)); });
    connect(start_, &QPushButton::clicked, this, &LuckGroup::start);
    connect(cancel_, &QPushButton::clicked, this, &LuckGroup::cancel);
}

bool LuckGroup::running() const
{
    return worker_->isRunning();
}

void LuckGroup::setBusy(bool busy)
{
    start_->setEnabled(!busy);
    runs_->setEnabled(!busy);
    progress_->setVisible(busy);
    cancel_->setVisible(busy);
}

void LuckGroup::start()
{
    // The button is disabled during a check, but start() is public and can be called without it.
    if (worker_->isRunning())
        return;
    // Counted before anything on screen changes: on an error the player gets the message, and the
    // result shown before stays.
    const auto units = checkedUnitCount(shell_.bets().bets());
    if (!units) {
        emit message(qs(units.error().message) + QStringLiteral("，没有检验。"), kFailureTime);
        return;
    }
    result_->setText(QStringLiteral("正在检验……"));
    progress_->setValue(0);
    setBusy(true);
    // Shared by both callbacks below, so it lives until the later of them is gone. It stays empty
    // if the work never assigns to it.
    auto result = std::make_shared<std::optional<Result<LuckCheck>>>();
    const LuckOptions options{runs_->value(), kDefaultLuckSeed};
    // Everything the work reads is captured by value, not through this or shell_. The player can
    // go on editing bets and odds meanwhile.
    worker_->start(
        [bets = shell_.bets().bets(), draws = shell_.history().draws(), newYear = shell_.settings().newYear,
         odds = shell_.bets().odds(), options, result](WorkProgress& progress) {
            const DrawLookup lookup(history::drawsOrEmpty(draws), newYear);
            *result = checkLuck(bets, lookup, odds, options, [&](long long done, long long total) {
                // Thousandths of the work: 3 done of 8 gives 3 * 1000 / 8 = 375. A total of 0
                // reports 0 instead of dividing by it.
                return progress.report(std::uint64_t(total > 0 ? done * kProgressSteps / total : 0));
            });
        },
        [this, generation = generation_, result] {
            // Before the generation test, since the controls must come back even when the result
            // is dropped.
            setBusy(false);
            if (generation != generation_)
                return;
            // Two ways to have no check: an empty slot, shown as cancelled, or an error from
            // checkLuck, shown in its own words.
            if (!*result || !**result) {
                const QString reason = *result ? qs((*result)->error().message) : qs(kLuckCancelled);
                result_->setText(reason);
                return;
            }
            result_->setText(resultText(***result));
        });
}

void LuckGroup::cancel()
{
    worker_->cancel();
}

void LuckGroup::invalidate()
{
    // Raised first, so that the closing callback of a check still running cannot overwrite the
    // text set below. With no check running and no text shown there is nothing to take back, and
    // the label stays empty.
    ++generation_;
    if (worker_->isRunning()) {
        worker_->cancel();
        result_->setText(QStringLiteral("投注或开奖记录变了，检验已停止，请重新检验。"));
    } else if (!result_->text().isEmpty()) {
        result_->setText(QStringLiteral("投注或开奖记录变了，请重新检验。"));
    }
}

} // namespace numpick::bets
