/*
 * Lets the player enter bets, settles them against the drawn history with the odds on file, and
 * shows bets, units, totals and odds. bets_ is the bets of the file (book_) followed by those not
 * yet written (unsaved_), and the table rows reach it through shown_. Whatever changes the bets,
 * the odds or the draws must be followed by settle(), which rebuilds bets_, settled_ and
 * firstUnit_ and then refills the widgets. Changes to bets read the file again first, so that
 * lines written elsewhere are not lost. Odds are written to their file and read back before they
 * count.
 */
#include "history/ui/betsview.h"

#include "bets/entry.h"
#include "bets/probability.h"
#include "history/ui/betsmodels.h"
#include "history/ui/parts.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <array>
#include <span>

namespace numpick::bets {
namespace {

constexpr int kMessageTime = 5000;
// A failure stays longer: the player has to act on it.
constexpr int kFailureTime = 15000;

// As on the price boards players know: red for money won, green for money
// lost.
const QColor kWinColour(192, 0, 0);
const QColor kLossColour(0, 128, 0);
const QColor kUnsavedColour(160, 96, 0);

// Wins first, then 和 and 未中: how a bet of several units came out.
constexpr std::array kSummaryOrder = {Outcome::First,  Outcome::Second,     Outcome::Third,   Outcome::Fourth,
                                      Outcome::Fifth,  Outcome::Sixth,      Outcome::Seventh, Outcome::WonThree,
                                      Outcome::WonTwo, Outcome::WonSpecial, Outcome::Won,     Outcome::Tie,
                                      Outcome::Lost};

QString resultText(std::span<const SettledUnit> units)
{
    // The first unit speaks for the rest: the units come from one bet and so wait for the same
    // issue.
    if (units.empty() || units.front().outcome == Outcome::Pending)
        return qs(outcomeText(Outcome::Pending));
    if (units.size() == 1)
        return qs(outcomeText(units.front().outcome));
    QStringList parts;
    // Counts the units per outcome and leaves out those with none. One tie and two losses read 和1
    // 未中2.
    for (Outcome o : kSummaryOrder) {
        const auto n = std::count_if(units.begin(), units.end(), [o](const SettledUnit& u) { return u.outcome == o; });
        if (n > 0)
            parts << QStringLiteral("%1%2").arg(qs(outcomeText(o))).arg(n);
    }
    return parts.join(QLatin1Char(' '));
}

QColor netColour(long long cents)
{
    // Zero gives an invalid colour, which the model turns into the normal text colour.
    return cents > 0 ? kWinColour : cents < 0 ? kLossColour : QColor();
}

QTableView* betTable(QWidget* parent, const QString& name, QAbstractItemModel* model, QRect where,
                     std::initializer_list<int> widths, int stretched)
{
    QTableView* view = analysis::readOnlyTable(parent, name, model);
    view->setGeometry(where);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    QHeaderView* header = view->horizontalHeader();
    int column = 0;
    // Widths go to the columns in order, and the stretched column ignores its own, which is why
    // callers pass 0 there. With {60, 56, 0, 52} and stretched 2, the third column takes the space
    // that is left. The model must already have these columns, since the header can only set
    // sections that exist.
    for (int w : widths) {
        if (column == stretched) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        } else {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, w);
        }
        ++column;
    }
    return view;
}

} // namespace

BetsView::BetsView(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("G我的投注"));
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("我的投注"), this);
    title->setGeometry(16, 8, 84, 30);
    QFont titleFont = heiFont(12);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* issueLabel = new QLabel(QStringLiteral("期数："), this);
    issueLabel->setGeometry(104, 8, 40, 30);
    issueFilter_ = new QComboBox(this);
    issueFilter_->setObjectName(QStringLiteral("G下拉框_投注期数"));
    issueFilter_->setGeometry(144, 10, 100, 26);
    auto* playLabel = new QLabel(QStringLiteral("玩法："), this);
    playLabel->setGeometry(256, 8, 40, 30);
    playFilter_ = new QComboBox(this);
    playFilter_->setObjectName(QStringLiteral("G下拉框_投注玩法"));
    playFilter_->setGeometry(296, 10, 96, 26);
    // The data -1 stands for no filter; fillBets compares plays only when the value is 0 or more.
    playFilter_->addItem(QStringLiteral("全部"), -1);
    for (const PlayDef& def : kPlays)
        playFilter_->addItem(qs(def.name), int(def.play));

    back_ = placed<QPushButton>(this, QStringLiteral("返回开奖记录"), QStringLiteral("G按钮_投注返回开奖记录"),
                                QRect(828, 8, 120, 30));

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("G编辑框_投注"));
    input_->setGeometry(16, 44, 440, 28);
    add_ = placed<QPushButton>(this, QStringLiteral("添加"), QStringLiteral("G按钮_添加投注"), QRect(462, 44, 60, 28));
    delete_ =
        placed<QPushButton>(this, QStringLiteral("删除"), QStringLiteral("G按钮_删除投注"), QRect(528, 44, 60, 28));

    betsModel_ = new TextRowsModel({QStringLiteral("期数"), QStringLiteral("玩法"), QStringLiteral("选择"),
                                    QStringLiteral("每注"), QStringLiteral("注数"), QStringLiteral("结果"),
                                    QStringLiteral("返还"), QStringLiteral("盈亏")},
                                   this);
    betsTable_ = betTable(this, QStringLiteral("G表格_投注"), betsModel_, QRect(16, 78, 572, 290),
                          {60, 56, 0, 52, 40, 112, 64, 64}, 2);
    unitsModel_ = new TextRowsModel({QStringLiteral("期数"), QStringLiteral("玩法"), QStringLiteral("选择"),
                                     QStringLiteral("金额"), QStringLiteral("结果"), QStringLiteral("返还"),
                                     QStringLiteral("盈亏")},
                                    this);
    unitsTable_ = betTable(this, QStringLiteral("G表格_投注明细"), unitsModel_, QRect(16, 374, 572, 190),
                           {60, 56, 0, 64, 56, 68, 68}, 2);
    unitsTable_->setSelectionMode(QAbstractItemView::NoSelection);

    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("G标签_投注合计"));
    totals_->setGeometry(16, 570, 572, 28);
    QFont totalsFont = totals_->font();
    totalsFont.setBold(true);
    totals_->setFont(totalsFont);

    hint_ = new HintLabel(this);
    hint_->setObjectName(QStringLiteral("G标签_我的投注提示"));
    hint_->setGeometry(16, 602, 572, 34);

    auto* oddsGroup = placed<QGroupBox>(this, QStringLiteral("赔率（每 1 元的返还，含本金）"),
                                        QStringLiteral("G分组框_赔率"), QRect(598, 44, 350, 592));
    // The odds of the words without odds of their own, beside the table.
    const auto defaultOdds = [this, oddsGroup](std::u16string_view key, const QString& name, int x, int labelWidth,
                                               int width, const QString& tip) {
        auto* label = new QLabel(qs(key) + QStringLiteral("："), oddsGroup);
        label->setGeometry(x, 24, labelWidth, 26);
        auto* box = new QLineEdit(oddsGroup);
        box->setObjectName(name);
        box->setGeometry(x + labelWidth, 24, width, 26);
        box->setToolTip(tip);
        // editingFinished also comes when the box merely loses focus. The comparison keeps that
        // from writing the file again with the same odds. The function keeps key as a view, so the
        // characters behind it must live as long as the box.
        connect(box, &QLineEdit::editingFinished, this, [this, box, key] {
            const auto odds = odds_.find(key);
            if (box->text().trimmed() != (odds ? qs(oddsText(*odds)) : QString()))
                editOdds(qs(key), box->text());
        });
        return box;
    };
    wordOdds_ = defaultOdds(kWordOddsKey, QStringLiteral("G编辑框_特码属性赔率"), 10, 66, 70,
                            QStringLiteral("特码押属性词（红、单、鼠……）没有单独赔率时的赔率"));
    anyOfSevenOdds_ = defaultOdds(playName(Play::AnyOfSeven), QStringLiteral("G编辑框_平特赔率"), 156, 40, 64,
                                  QStringLiteral("平特的生肖、尾数没有单独赔率时的赔率"));
    tieOn49_ = new QCheckBox(QStringLiteral("49和局"), oddsGroup);
    tieOn49_->setObjectName(QStringLiteral("G选择框_49和局"));
    tieOn49_->setGeometry(270, 24, 72, 26);
    tieOn49_->setToolTip(QStringLiteral("特码为 49 时，单双、大小等属性退回本金"));

    oddsModel_ = new OddsModel(this);
    oddsTable_ =
        betTable(oddsGroup, QStringLiteral("G表格_赔率"), oddsModel_, QRect(10, 56, 330, 440), {0, 44, 64, 60, 64}, 0);
    // Set after betTable, whose tables come from readOnlyTable; this is the one table of the page
    // where typing starts an edit.
    oddsTable_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    oddsTable_->setSelectionBehavior(QAbstractItemView::SelectItems);

    auto* note = new QLabel(qs(kLongRunNote), oddsGroup);
    note->setObjectName(QStringLiteral("G标签_长期亏损"));
    note->setGeometry(10, 502, 330, 80);
    note->setWordWrap(true);
    QFont noteFont = heiFont(10);
    noteFont.setBold(true);
    note->setFont(noteFont);

    connect(back_, &QPushButton::clicked, this, &BetsView::backRequested);
    connect(add_, &QPushButton::clicked, this, &BetsView::addTypedBet);
    connect(input_, &QLineEdit::returnPressed, this, &BetsView::addTypedBet);
    connect(delete_, &QPushButton::clicked, this, &BetsView::deleteSelectedBet);
    // A filter changes only which bets are shown, so the rows are refilled without settling again.
    connect(issueFilter_, &QComboBox::currentIndexChanged, this, [this] { fillBets(); });
    connect(playFilter_, &QComboBox::currentIndexChanged, this, [this] { fillBets(); });
    // The selection model belongs to the model now set on the table. Giving the table another
    // model would replace it and leave this connection behind.
    connect(betsTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { fillUnits(); });
    // Queued: the edit is saved and the table set anew once the editor has
    // let go of its cell.
    connect(oddsModel_, &OddsModel::oddsEdited, this, &BetsView::editOdds, Qt::QueuedConnection);
    // toggled also comes from setChecked in code, so fillOdds has to block it or every refill
    // would write the file.
    connect(tieOn49_, &QCheckBox::toggled, this,
            [this](bool on) { editOdds(qs(kTieKey), on ? QStringLiteral("1") : QStringLiteral("0")); });

    // New draws can decide pending bets, so they are settled again, with the book and the odds as
    // last read.
    subscription_ = shell_.history().subscribe([this](const history::HistoryChange&) { settle(); });
    // Last, because settle() fills nearly every widget made above.
    reload();
}

// Reads the draws, the bets and the odds, each on its own: one that fails does not keep the others
// from being shown. The messages are gathered and appear together at the end.
void BetsView::reload()
{
    QStringList problems;
    if (auto loaded = shell_.history().loadOrEmpty(); !loaded)
        problems << qs(loaded.error().message);
    if (!readBook())
        problems << bookError_;
    if (auto odds = readOddsFile(shell_.programDir().oddsFile())) {
        odds_ = std::move(*odds);
    } else {
        // Without a readable file no earlier odds are kept, so the page does not settle with
        // values the file no longer gives.
        odds_ = Odds();
        problems << qs(odds.error().message);
    }
    settle();
    if (!problems.isEmpty())
        showMessage(problems.join(QLatin1Char('\n')));
}

bool BetsView::readBook()
{
    auto loaded = loadBetBook(shell_.programDir().betsFile());
    if (!loaded) {
        // An unreadable file leaves no book at all. The page then shows only the unsaved bets, and
        // nobody can write an old copy over the file. bets_ still holds the former rows until the
        // caller runs settle().
        book_.reset();
        bookError_ = qs(loaded.error().message);
        return false;
    }
    book_ = std::move(*loaded);
    bookError_.clear();
    return true;
}

Result<void> BetsView::store(BetBook book)
{
    // Appended to the copy, so book_ and unsaved_ change only once the file is written. With 5
    // bets on file and 2 unsaved, success leaves 7 and 0, and failure leaves 5 and 2, ready for
    // another try. A caller must not put unsaved bets into the book itself, or they would be
    // written twice.
    book.append(unsaved_);
    auto saved = saveBetBook(shell_.programDir().betsFile(), book);
    if (saved) {
        book_ = std::move(book);
        unsaved_.clear();
    }
    return saved;
}

void BetsView::settle()
{
    const history::SharedHistory& draws = shell_.history().draws();
    bets_ = book_ ? book_->bets() : std::vector<Bet>();
    // The file's bets come first and in file order. So an index below the size of the book is also
    // the bet's place in the book, which deleting and the unsaved colour depend on.
    bets_.insert(bets_.end(), unsaved_.begin(), unsaved_.end());
    settled_ = settleBets(bets_, history::drawsOrEmpty(draws), odds_);
    // Makes firstUnit_[b] to firstUnit_[b + 1] the range of units of bet b; the extra entry closes
    // the last range. This needs the units of a bet to lie together, in the order of the bets. For
    // bets of 2, 0 and 3 units the array starts as 5 5 5 5.
    firstUnit_.assign(bets_.size() + 1, settled_.size());
    // Going backwards, the last write for a bet is its lowest unit. The example becomes 0 5 2 5.
    for (size_t u = settled_.size(); u-- > 0;)
        firstUnit_[settled_[u].bet] = u;
    // A bet without units takes the start of the next one, which gives it an empty range. The
    // example ends as 0 2 2 5, so bet 1 runs from 2 to 2.
    for (size_t b = bets_.size(); b-- > 0;)
        firstUnit_[b] = std::min(firstUnit_[b], firstUnit_[b + 1]);

    // With no draws, or no next issue to be had from them, a fixed issue stands in the sample
    // line.
    const std::u16string next =
        (draws ? nextBetIssue(*draws, appClock().now().year) : std::nullopt).value_or(u"2019016");
    input_->setPlaceholderText(QStringLiteral("期数 玩法 选择 每注金额，如：%1 特码 08,20 10").arg(qs(next)));
    // The filters go first, since fillBets reads the chosen issue from them.
    fillFilters();
    fillBets();
    fillOdds();
}

void BetsView::fillFilters()
{
    const QString chosen = issueFilter_->currentData().toString();
    std::vector<std::string> issues;
    for (const Bet& bet : bets_)
        issues.push_back(bet.issue);
    // Sorted as text from high to low, which puts later issues first when they have the same
    // number of digits. unique removes only neighbours, so it needs the sort.
    std::sort(issues.begin(), issues.end(), std::greater<>());
    issues.erase(std::unique(issues.begin(), issues.end()), issues.end());
    // Clearing and filling the box would call fillBets through its signal, with the list half
    // made. settle() calls it once afterwards.
    const QSignalBlocker quiet(issueFilter_);
    issueFilter_->clear();
    issueFilter_->addItem(QStringLiteral("全部"), QString());
    for (const std::string& issue : issues)
        issueFilter_->addItem(QString::fromStdString(issue), QString::fromStdString(issue));
    // If the last bet of the chosen issue is gone, findData gives -1 and the filter falls back to
    // 全部.
    issueFilter_->setCurrentIndex(std::max(0, issueFilter_->findData(chosen)));
}

void BetsView::fillBets()
{
    const int chosenRow = betsTable_->currentIndex().row();
    // Read before shown_ is cleared. The choice is kept as a place in bets_, not by content: after
    // a deletion, the bet that moved up into that place is chosen if the filters show it.
    const size_t chosen = chosenRow >= 0 && size_t(chosenRow) < shown_.size() ? shown_[size_t(chosenRow)] : SIZE_MAX;
    const QString issue = issueFilter_->currentData().toString();
    const int play = playFilter_->currentData().toInt();
    const size_t saved = book_ ? book_->bets().size() : 0;
    shown_.clear();
    std::vector<TextRow> rows;
    std::vector<SettledUnit> units;
    for (size_t b = 0; b < bets_.size(); ++b) {
        const Bet& bet = bets_[b];
        if ((!issue.isEmpty() && QString::fromStdString(bet.issue) != issue) || (play >= 0 && int(bet.play) != play))
            continue;
        shown_.push_back(b);
        // The range made in settle(): units from the first of this bet up to the first of the
        // next.
        const std::span<const SettledUnit> own(settled_.data() + firstUnit_[b], firstUnit_[b + 1] - firstUnit_[b]);
        units.insert(units.end(), own.begin(), own.end());
        const auto ledger = ledgerOf(own);
        // Return and profit are given only for a drawn bet with all its odds. If one winning unit
        // lacked odds, the sum would be too low, so a dash stands there.
        const bool known = ledger && ledger->drawn > 0 && ledger->missingOdds == 0;
        QString result = resultText(own);
        if (ledger && ledger->missingOdds > 0)
            result += QStringLiteral("（缺少赔率）");
        // The whole choice of the bet, put into the form of one unit so that unitText can write
        // it.
        const Unit whole{bet.numbers, bet.keyword};
        TextRow row{{QString::fromStdString(bet.issue)},
                    {qs(playName(bet.play))},
                    {qs(unitText(whole))},
                    {qs(moneyText(bet.stakeCents))},
                    {QString::number(unitCount(bet))},
                    {result, ledger && ledger->returnCents > 0 ? kWinColour : QColor()},
                    {known ? qs(moneyText(ledger->returnCents)) : QStringLiteral("-")},
                    {known ? qs(moneyText(ledger->netCents())) : QStringLiteral("-"),
                     known ? netColour(ledger->netCents()) : QColor()}};
        // Not in the file yet: a failed save, or a file that did not read.
        if (b >= saved)
            for (TextCell& cell : row)
                cell.colour = kUnsavedColour;
        rows.push_back(std::move(row));
    }
    // The reset forgets the current row without a signal, so the row is chosen again below.
    betsModel_->setRows(std::move(rows));
    // The chosen bet stays chosen; without one, the newest is.
    const auto again = std::find(shown_.begin(), shown_.end(), chosen);
    if (again != shown_.end())
        betsTable_->setCurrentIndex(betsModel_->index(int(again - shown_.begin()), 0));
    else if (!shown_.empty())
        betsTable_->setCurrentIndex(betsModel_->index(int(shown_.size()) - 1, 0));
    // Called outright, because with no row left there is no change of row to clear the units
    // table.
    fillUnits();

    // The totals cover the units that pass the filters, not the whole book. If they can't be added
    // up, the error takes the place of the figures.
    auto ledger = ledgerOf(units);
    if (!ledger) {
        totals_->setText(qs(ledger.error().message));
        return;
    }
    QString totals = QStringLiteral("投注 %1 条　注数 %2　已开奖 %3　金额 %4　返还 %5　盈亏 %6")
                         .arg(shown_.size())
                         .arg(ledger->units)
                         .arg(ledger->drawn)
                         .arg(qs(moneyText(ledger->stakeCents)), qs(moneyText(ledger->returnCents)),
                              qs(moneyText(ledger->netCents())));
    if (ledger->missingOdds > 0)
        totals += QStringLiteral("　缺少赔率 %1").arg(ledger->missingOdds);
    // Counts all unsaved bets, including those the filters hide.
    if (saved < bets_.size())
        totals += QStringLiteral("　未保存 %1 条").arg(bets_.size() - saved);
    totals_->setText(totals);
}

void BetsView::fillUnits()
{
    const int b = selectedBet();
    std::vector<TextRow> rows;
    if (b >= 0) {
        const Bet& bet = bets_[size_t(b)];
        // The same half-open range as in fillBets; a bet without units leaves the table empty.
        for (size_t u = firstUnit_[size_t(b)]; u < firstUnit_[size_t(b) + 1]; ++u) {
            const SettledUnit& s = settled_[u];
            const QColor result = isWin(s.outcome) ? kWinColour : QColor();
            // A unit without a return amount shows dashes and no colour. Otherwise the last column
            // is return less stake in cents: a stake of 1000 that returns nothing gives -1000, in
            // green.
            rows.push_back({{QString::fromStdString(bet.issue)},
                            {qs(playName(bet.play))},
                            {qs(unitText(s.unit))},
                            {qs(moneyText(s.stakeCents))},
                            {qs(outcomeText(s.outcome)), result},
                            {s.returnCents ? qs(moneyText(*s.returnCents)) : QStringLiteral("-")},
                            {s.returnCents ? qs(moneyText(*s.returnCents - s.stakeCents)) : QStringLiteral("-"),
                             s.returnCents ? netColour(*s.returnCents - s.stakeCents) : QColor()}});
        }
    }
    unitsModel_->setRows(std::move(rows));
}

void BetsView::fillOdds()
{
    // Setting the rows resets the table and would move it away from the line the player has just
    // edited.
    const int scrolled = oddsTable_->verticalScrollBar()->value();
    oddsModel_->setRows(probabilityTable(odds_, shell_.catalogue()), odds_);
    oddsTable_->verticalScrollBar()->setValue(scrolled);
    const auto text = [this](std::u16string_view key) {
        const auto odds = odds_.find(key);
        return odds ? qs(oddsText(*odds)) : QString();
    };
    // setText does not cause editingFinished, so these two boxes need no blocker.
    wordOdds_->setText(text(kWordOddsKey));
    anyOfSevenOdds_->setText(text(playName(Play::AnyOfSeven)));
    // Without this, showing the value from the file would go through toggled into editOdds and
    // write it back.
    const QSignalBlocker quiet(tieOn49_);
    tieOn49_->setChecked(odds_.tieOn49());
}

int BetsView::selectedBet() const
{
    const int row = betsTable_->currentIndex().row();
    // Turns the table row into an index of bets_, or -1 when no row is current. The index holds
    // only until the bets are next put together.
    return row >= 0 && size_t(row) < shown_.size() ? int(shown_[size_t(row)]) : -1;
}

void BetsView::showMessage(const QString& text, int milliseconds)
{
    hint_->showHint(text, milliseconds);
}

QStringList BetsView::unsavedParts() const
{
    QStringList parts;
    if (!unsaved_.empty())
        parts << QStringLiteral("我的投注（%1 条）").arg(unsaved_.size());
    return parts;
}

void BetsView::addBetLines(const QString& lines)
{
    // All or nothing: if the lines do not parse, none of them is added.
    auto book = BetBook::parse(u16(lines));
    if (!book) {
        showMessage(qs(book.error().message), kFailureTime);
        return;
    }
    addBets(book->bets());
}

void BetsView::addTypedBet()
{
    const QString line = input_->text().trimmed();
    if (line.isEmpty()) {
        showMessage(QStringLiteral("请输入一条投注：期数 玩法 选择 每注金额。"));
        return;
    }
    auto bet = parseBet(u16(line));
    if (!bet) {
        showMessage(qs(bet.error().message), kFailureTime);
        return;
    }
    // Only now: a line that did not parse stays in the box to be corrected.
    input_->clear();
    addBets({std::move(*bet)});
}

void BetsView::addBets(std::vector<Bet> added)
{
    // Counted before the bets are moved out of added below.
    long long units = 0;
    for (const Bet& bet : added)
        units += unitCount(bet);
    const size_t count = added.size();
    // The file as it is now, with whatever was written into it meanwhile.
    const bool read = readBook();
    // The bets join unsaved_ before anything is written, so they are kept whatever happens to the
    // file. store() appends them itself, which is why it is given the plain book. Earlier bets
    // that failed to save are written along with them.
    unsaved_.insert(unsaved_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    QString message;
    int time = kMessageTime;
    // A file that did not read is left alone: writing now would replace lines the player may still
    // want to repair.
    if (!read) {
        message = bookError_ + QStringLiteral("\n投注记录文件改正之前不会写入，新加的投注留在这里，没有丢失。");
        time = kFailureTime;
    } else if (auto saved = store(*book_); !saved) {
        message = qs(saved.error().message) + QStringLiteral("\n投注没有保存，留在这里，下次修改时再保存。");
        time = kFailureTime;
    } else {
        message = QStringLiteral("已加入 %1 条投注（%2 注），保存在投注记录.txt。").arg(count).arg(units);
    }
    // The new bets are the last rows: in view whatever the filters were.
    {
        // Blocked so that the bets are not filled in between, from a bets_ that does not hold the
        // new ones yet. The next settle() fills them once.
        const QSignalBlocker quietIssues(issueFilter_), quietPlays(playFilter_);
        issueFilter_->setCurrentIndex(0);
        playFilter_->setCurrentIndex(0);
    }
    // With no current row fillBets chooses the last one, which is the newest bet.
    betsTable_->setCurrentIndex({});
    settle();
    betsTable_->scrollToBottom();
    showMessage(message, time);
}

void BetsView::deleteSelectedBet()
{
    const int b = selectedBet();
    if (b < 0) {
        showMessage(QStringLiteral("请先在表格中选择要删除的投注。"));
        return;
    }
    // The text is taken now for the messages, since the bet is no longer in bets_ when they are
    // shown.
    const std::u16string line = betText(bets_[size_t(b)]);
    {
        const ModalGuard modal(shell_);
        if (askQuestion(this, QStringLiteral("删除投注"), QStringLiteral("删除这条投注？\n%1").arg(qs(line)),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    const size_t saved = book_ ? book_->bets().size() : 0;
    // An unsaved bet exists only in memory, so no file is touched. With 5 bets on file, index 6 is
    // the second unsaved one. Without a book saved is 0 and every row is of this kind, so beyond
    // this point book_ is set.
    if (size_t(b) >= saved) {
        unsaved_.erase(unsaved_.begin() + std::ptrdiff_t(size_t(b) - saved));
        settle();
        showMessage(QStringLiteral("已删除投注：%1").arg(qs(line)));
        return;
    }
    // The row points at a line of the file as it was read; a file changed
    // since then may hold another bet there.
    const std::u16string shown = book_->text();
    if (!readBook()) {
        settle();
        showMessage(bookError_, kFailureTime);
        return;
    }
    // The whole text is compared, because any line added or removed above could move the bet to
    // another index. The page takes over the new content and the player chooses again.
    if (book_->text() != shown) {
        settle();
        showMessage(QStringLiteral("投注记录.txt 已在别处修改，已重新读入，请再选择要删除的投注。"), kFailureTime);
        return;
    }
    // Removed from a copy, so after a failed save the bet is still in book_ and settle() shows it
    // again. A successful store also writes any unsaved bets.
    BetBook book = *book_;
    book.remove(size_t(b));
    auto stored = store(std::move(book));
    settle();
    showMessage(stored ? QStringLiteral("已删除投注：%1").arg(qs(line))
                       : qs(stored.error().message) + QStringLiteral("\n投注记录没有改变。"),
                stored ? kMessageTime : kFailureTime);
}

// True means that nothing is left unsaved, also when there was nothing to do. On false the bets
// stay in unsaved_, and the page has said why.
bool BetsView::saveUnsavedBets()
{
    if (unsaved_.empty())
        return true;
    // Read again first, so that the unsaved bets are added to the file's present lines and not to
    // an old copy.
    if (!readBook()) {
        settle();
        showMessage(bookError_, kFailureTime);
        return false;
    }
    auto stored = store(*book_);
    settle();
    showMessage(stored ? QStringLiteral("投注已保存在投注记录.txt。") : qs(stored.error().message),
                stored ? kMessageTime : kFailureTime);
    return stored.ok();
}

// The one way in for all odds: the table, the two boxes and the 49和局 choice. The value is written
// first, and odds_ changes only after the file has been read back. So what the page settles with
// is what the file says, including changes made there by hand.
void BetsView::editOdds(const QString& key, const QString& value)
{
    const std::filesystem::path file = shell_.programDir().oddsFile();
    auto written = writeOdds(file, {{u16(key), u16(value.trimmed())}});
    if (!written) {
        // odds_ has not changed, so this replaces the refused input in the boxes and the table.
        fillOdds(); // the value that holds
        showMessage(qs(written.error().message), kFailureTime);
        return;
    }
    auto odds = readOddsFile(file);
    // The former odds stay in use when the file can't be read back.
    if (!odds) {
        showMessage(qs(odds.error().message), kFailureTime);
        return;
    }
    odds_ = std::move(*odds);
    // New odds change the returns of bets already drawn, so everything is settled again; this also
    // refills the odds table.
    settle();
    showMessage(QStringLiteral("已保存在赔率.ini：%1=%2").arg(key, value.trimmed()));
}

} // namespace numpick::bets
