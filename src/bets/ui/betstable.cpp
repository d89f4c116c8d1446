/*
 * Keeps the store's bets settled and on view: settle() copies them, builds the lookup of the
 * draws, refills the issue filter and starts the settling, and fillBets() then draws whatever is
 * ready. Bets of few units have their ledgers before fillBets() runs; larger amounts go to a
 * worker whose finishing callback calls fillBets() again. A generation number tells a finished run
 * whether its result still counts. A table row is not a bet index: shown_ maps one to the other,
 * while ledgers_ runs parallel to bets_ once it is filled.
 */
#include "bets/ui/betstable.h"

#include "bets/ui/betsmodels.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/backgroundwork.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"
#include "widgets/tables.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <array>

namespace numpick::bets {
namespace {

// Files of up to this many units settle at once, before the view is
// drawn again; more go to the background with a progress bar.
constexpr long long kInlineUnits = 200000;

// Wins first, then 和 and 未中: how a bet of several units came out.
constexpr std::array kSummaryOrder = {Outcome::First,  Outcome::Second,     Outcome::Third,   Outcome::Fourth,
                                      Outcome::Fifth,  Outcome::Sixth,      Outcome::Seventh, Outcome::WonThree,
                                      Outcome::WonTwo, Outcome::WonSpecial, Outcome::Won,     Outcome::Tie,
                                      Outcome::Lost};

// A bet of one unit shows the bare outcome; with more units, each outcome that occurred is
// followed by its count, so 1 Won and 2 Lost units give two parts, the win first.
QString resultText(const Ledger& ledger)
{
    if (ledger.drawn == 0)
        return qs(outcomeText(Outcome::Pending));
    QStringList parts;
    // Pending is not in kSummaryOrder, so undrawn units add nothing here; a bet without a drawn
    // unit has been answered above.
    for (Outcome o : kSummaryOrder) {
        const long long n = ledger.outcomes[size_t(o)];
        if (n > 0)
            parts << (ledger.units == 1 ? qs(outcomeText(o)) : QStringLiteral("%1%2").arg(qs(outcomeText(o))).arg(n));
    }
    return parts.join(QLatin1Char(' '));
}

// 金额 is every stake of the rows; what is not known yet is named beside
// it, and 返还 and 盈亏 say that they count the rest only.
QString totalsText(size_t bets, const Ledger& t)
{
    // While this list stays empty both bracketed additions below are left out, and the line holds
    // plain figures only.
    QStringList unknown;
    if (t.pendingStakeCents > 0)
        unknown << QStringLiteral("未开奖 %1").arg(qs(moneyText(t.pendingStakeCents)));
    if (t.missingOddsStakeCents > 0)
        unknown << QStringLiteral("缺少赔率 %1").arg(qs(moneyText(t.missingOddsStakeCents)));
    QString text = QStringLiteral("投注 %1 条　注数 %2　已开奖 %3　金额 %4")
                       .arg(bets)
                       .arg(t.units)
                       .arg(t.drawn)
                       .arg(qs(moneyText(t.stakeCents)));
    if (!unknown.isEmpty())
        text += QStringLiteral("（%1）").arg(unknown.join(QStringLiteral("，")));
    text += QStringLiteral("　返还 %1　盈亏 %2").arg(qs(moneyText(t.returnCents)), qs(moneyText(t.netCents())));
    if (!unknown.isEmpty())
        text += QStringLiteral("（只计结果已知的 %1）").arg(qs(moneyText(t.knownStakeCents())));
    return text;
}

// Zero gives an invalid QColor, which stands for no colour of its own.
QColor netColour(long long cents)
{
    return cents > 0 ? kWinColour : cents < 0 ? kLossColour : QColor();
}

// One bet or unit a row, chosen one at a time, the selection (column 2)
// taking the width the others leave.
void showBetRows(QTableView* table, QAbstractItemModel* model, std::initializer_list<int> widths)
{
    showReadOnly(table, model);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    setColumnWidths(table, widths, 2);
}

} // namespace

BetsTable::BetsTable(AppShell& shell, QWidget* page) : QObject(page), shell_(shell)
{
    placed<QLabel>(page, QStringLiteral("期数："), {}, QRect(104, 8, 40, 30));
    issueFilter_ = placed<QComboBox>(page, QStringLiteral("G下拉框_投注期数"), QRect(144, 10, 100, 26));
    placed<QLabel>(page, QStringLiteral("玩法："), {}, QRect(256, 8, 40, 30));
    playFilter_ = placed<QComboBox>(page, QStringLiteral("G下拉框_投注玩法"), QRect(296, 10, 96, 26));
    // fillBets() compares the play only when this data is 0 or more, so -1 lets every play
    // through.
    playFilter_->addItem(QStringLiteral("全部"), -1);
    for (const PlayDef& def : kPlays)
        playFilter_->addItem(qs(def.name), int(def.play));

    betsModel_ = new TextRowsModel({QStringLiteral("期数"), QStringLiteral("玩法"), QStringLiteral("选择"),
                                    QStringLiteral("每注"), QStringLiteral("注数"), QStringLiteral("结果"),
                                    QStringLiteral("返还"), QStringLiteral("盈亏")},
                                   this);
    betsTable_ = placed<QTableView>(page, QStringLiteral("G表格_投注"), QRect(16, 78, 532, 290));
    showBetRows(betsTable_, betsModel_, {60, 56, 0, 52, 40, 100, 60, 60});
    unitsModel_ = new UnitsModel(this);
    unitsTable_ = placed<QTableView>(page, QStringLiteral("G表格_投注明细"), QRect(16, 374, 532, 172));
    showBetRows(unitsTable_, unitsModel_, {60, 56, 0, 60, 48, 64, 64});
    // Overrides the single selection showBetRows() has just set: the units are only looked at, and
    // nothing here reads a chosen unit.
    unitsTable_->setSelectionMode(QAbstractItemView::NoSelection);

    // Two lines: what is not known yet is named beside the figures.
    totals_ = placed<QLabel>(page, QString(), QStringLiteral("G标签_投注合计"), QRect(16, 550, 532, 48));
    totals_->setWordWrap(true);
    QFont totalsFont = totals_->font();
    totalsFont.setBold(true);
    totals_->setFont(totalsFont);
    progress_ = placed<QProgressBar>(page, QStringLiteral("G进度条_结算"), QRect(16, 562, 532, 24));
    progress_->setFormat(QStringLiteral("正在结算 %v / %m 注"));
    progress_->hide();
    worker_ = new BackgroundWork(this);
    connect(worker_, &BackgroundWork::progressed, this, [this](std::uint64_t done) { progress_->setValue(int(done)); });

    // Connected after the play items went in: the first item added to an empty combo box changes
    // its index, and fillBets() would then have run before the tables and the worker existed.
    connect(issueFilter_, &QComboBox::currentIndexChanged, this, [this] { fillBets(); });
    connect(playFilter_, &QComboBox::currentIndexChanged, this, [this] { fillBets(); });
    // Setting a model gives the view a new selection model, so this has to come after
    // showBetRows().
    connect(betsTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { fillUnits(); });
}

// The order matters. The filters need the new bets_, and fillBets() comes last because
// startSettling() may already have filled ledgers_; if it has not, the rows show 结算中 until the
// worker is done. The copy in bets_ keeps the indexes in shown_ and ledgers_ meaningful even when
// the store changes before the next settle().
void BetsTable::settle()
{
    bets_ = shell_.bets().bets();
    draws_.emplace(history::drawsOrEmpty(shell_.history().draws()), shell_.settings().newYear);
    fillFilters();
    startSettling();
    fillBets();
}

// Refills nothing itself: the blockers keep the two index changes from running fillBets() on bets
// that are about to be replaced. With no current row, the fillBets() of the next settle() falls
// through to the last row.
void BetsTable::showAll()
{
    {
        const QSignalBlocker quietIssues(issueFilter_), quietPlays(playFilter_);
        issueFilter_->setCurrentIndex(0);
        playFilter_->setCurrentIndex(0);
    }
    betsTable_->setCurrentIndex({});
}

void BetsTable::scrollToNewest()
{
    betsTable_->scrollToBottom();
}

// Ends in one of three ways: an error text when the units cannot be counted, ledgers_ filled on
// return, or a background run. The caller draws the view afterwards in each case. Clearing
// ledgers_ first is what makes fillBets() treat the bets as not settled.
void BetsTable::startSettling()
{
    ledgers_.clear();
    settleError_.clear();
    settleAgain_ = false;
    // A result still to come is of bets or draws that are gone.
    ++generation_;
    worker_->cancel();
    const auto units = checkedUnitCount(bets_);
    if (!units) {
        settleError_ = qs(units.error().message) + QStringLiteral("，没有结算。");
        progress_->hide();
        totals_->show();
        return;
    }
    if (*units <= kInlineUnits) {
        // Up to and including 200000 units this runs to its end on the spot, so the fillBets()
        // that follows already has the results.
        ledgers_ = *settleEachBet(bets_, *draws_, shell_.bets().odds());
        progress_->hide();
        totals_->show();
        return;
    }
    progress_->setRange(0, int(*units));
    progress_->setValue(0);
    progress_->show();
    totals_->hide();
    // cancel() only asks, so the old run may still be busy here. Its finishing callback sees
    // settleAgain_ and starts over, and several changes in the meantime lead to a single new run.
    if (worker_->isRunning()) {
        // The one running stops soon; this one starts when it has.
        settleAgain_ = true;
        return;
    }
    // Shared by the two lambdas below: the work writes it and the finishing callback reads it, so
    // it has to outlive the work.
    auto result = std::make_shared<std::optional<std::vector<Ledger>>>();
    // Everything the work needs is captured by value, because settle() can replace bets_ and
    // draws_ while it runs. It builds its result from these copies and touches no member.
    worker_->start(
        [bets = bets_, draws = shell_.history().draws(), newYear = shell_.settings().newYear,
         odds = shell_.bets().odds(), result](WorkProgress& progress) {
            // Counts the units settled so far. Units 1 to 4095 answer true at once; unit 4096
            // reports, and that answer decides whether to go on. A run of 1000000 units reports
            // 244 times, the last time at 999424.
            std::uint64_t done = 0;
            *result =
                settleEachBet(bets, history::drawsOrEmpty(draws), newYear, odds, [&](const Bet&, const SettledUnit&) {
                    // A look at the shared counter now and then, not at each unit.
                    return ++done % 4096 != 0 || progress.report(done);
                });
        },
        [this, generation = generation_, result] {
            // The bets or draws changed after this run began, so its result is dropped. If
            // settleAgain_ is not set, the newer settling has already ended, at once or with an
            // error, and the view must stay as that left it.
            if (generation != generation_) {
                if (settleAgain_) {
                    settleAgain_ = false;
                    startSettling();
                    fillBets();
                }
                return;
            }
            progress_->hide();
            totals_->show();
            if (*result)
                ledgers_ = std::move(**result);
            fillBets();
        });
}

// Must run with the signals of the combo box blocked: clearing and filling it changes its index,
// and fillBets() would then pair the new bets_ with ledgers_ of the previous settling.
void BetsTable::fillFilters()
{
    const QString chosen = issueFilter_->currentData().toString();
    std::vector<std::string> issues;
    for (const Bet& bet : bets_)
        issues.push_back(bet.issue);
    // Descending by text, which also brings equal issues together as std::unique needs: 003, 005,
    // 003 becomes 005, 003.
    std::sort(issues.begin(), issues.end(), std::greater<>());
    issues.erase(std::unique(issues.begin(), issues.end()), issues.end());
    const QSignalBlocker quiet(issueFilter_);
    issueFilter_->clear();
    issueFilter_->addItem(QStringLiteral("全部"), QString());
    for (const std::string& issue : issues)
        issueFilter_->addItem(QString::fromStdString(issue), QString::fromStdString(issue));
    // findData() gives -1 when the chosen issue has no bets left; the filter then falls back to
    // 全部.
    issueFilter_->setCurrentIndex(std::max(0, issueFilter_->findData(chosen)));
}

// Rebuilds the rows, the choice, the units and the totals from bets_, the filters and whatever
// ledgers_ holds. It settles nothing, so a change of filter costs only the drawing.
void BetsTable::fillBets()
{
    const int chosenRow = betsTable_->currentIndex().row();
    // Read before shown_ is cleared. What is kept is the place in the store's order, not the row,
    // so the choice survives a change of filter; SIZE_MAX matches no bet.
    const size_t chosen = chosenRow >= 0 && size_t(chosenRow) < shown_.size() ? shown_[size_t(chosenRow)] : SIZE_MAX;
    const QString issue = issueFilter_->currentData().toString();
    const int play = playFilter_->currentData().toInt();
    // Bets from this index on are not in the file: with 10 bets and 8 saved, indexes 8 and 9 turn
    // brown and the totals name 2 unsaved.
    const size_t saved = shell_.bets().savedCount();
    // An empty ledgers_ means not settled, except when there are no bets either: 0 equals 0, and
    // the totals are then those of no bets.
    const bool settled = ledgers_.size() == bets_.size();
    shown_.clear();
    std::vector<TextRow> rows;
    std::vector<Ledger> ledgers;
    for (size_t b = 0; b < bets_.size(); ++b) {
        const Bet& bet = bets_[b];
        if ((!issue.isEmpty() && QString::fromStdString(bet.issue) != issue) || (play >= 0 && int(bet.play) != play))
            continue;
        shown_.push_back(b);
        QString result = settleError_.isEmpty() ? QStringLiteral("结算中") : QStringLiteral("-");
        bool known = false;
        long long returned = 0, net = 0;
        if (settled) {
            const Ledger& ledger = ledgers_[b];
            ledgers.push_back(ledger);
            result = resultText(ledger);
            if (ledger.missingOdds > 0)
                result += QStringLiteral("（缺少赔率）");
            // Return and net show only when they are final; otherwise the cells hold a dash. The
            // result cell goes by the return alone, so a bet with a win and a unit lacking odds
            // has the win colour beside two dashes.
            known = !ledger.tooLarge && ledger.drawn > 0 && ledger.missingOdds == 0;
            returned = ledger.returnCents;
            net = ledger.netCents();
        }
        // The cells follow the order of the headings given to betsModel_ in the constructor.
        TextRow row{{QString::fromStdString(bet.issue)},
                    {qs(playName(bet.play))},
                    {qs(selectionText(bet))},
                    {qs(moneyText(bet.stakeCents))},
                    {QString::number(unitCount(bet))},
                    {result, returned > 0 ? kWinColour : QColor()},
                    {known ? qs(moneyText(returned)) : QStringLiteral("-")},
                    {known ? qs(moneyText(net)) : QStringLiteral("-"), known ? netColour(net) : QColor()}};
        // Not in the file yet: a failed save, or a file that is not written.
        if (b >= saved)
            for (TextCell& cell : row)
                cell.colour = kUnsavedColour;
        rows.push_back(std::move(row));
    }
    betsModel_->setRows(std::move(rows));
    // The chosen bet stays chosen; without one, the newest is.
    const auto again = std::find(shown_.begin(), shown_.end(), chosen);
    if (again != shown_.end())
        betsTable_->setCurrentIndex(betsModel_->index(int(again - shown_.begin()), 0));
    else if (!shown_.empty())
        betsTable_->setCurrentIndex(betsModel_->index(int(shown_.size()) - 1, 0));
    // Called outright as well as through currentRowChanged: when the filters leave no row, no
    // current row is set above, and the units of the earlier bet have to go.
    fillUnits();

    QString totals;
    if (!settleError_.isEmpty()) {
        totals = settleError_;
    } else if (!settled) {
        totals = QStringLiteral("正在结算……");
    } else {
        // Sums the ledgers of the rows shown, so the figures follow the filters, whereas the
        // unsaved count below covers all of bets_.
        const Ledger total = totalOf(ledgers);
        totals = total.tooLarge ? qs(kTotalsTooLarge) : totalsText(shown_.size(), total);
    }
    if (saved < bets_.size())
        totals += QStringLiteral("　未保存 %1 条").arg(bets_.size() - saved);
    totals_->setText(totals);
}

void BetsTable::fillUnits()
{
    const int b = selectedBet();
    if (b < 0) {
        unitsModel_->setBet(std::nullopt, std::nullopt, shell_.bets().odds());
        return;
    }
    const Bet& bet = bets_[size_t(b)];
    unitsModel_->setBet(bet, draws_ ? draws_->find(bet.issue) : std::nullopt, shell_.bets().odds());
}

// With shown_ holding 2, 5, 9, row 1 gives bet 5. The upper bound is checked because fillBets()
// changes shown_ before the model gets its new rows.
int BetsTable::selectedBet() const
{
    const int row = betsTable_->currentIndex().row();
    return row >= 0 && size_t(row) < shown_.size() ? int(shown_[size_t(row)]) : -1;
}

} // namespace numpick::bets
