#include "bets/ui/betspage.h"

#include "bets/entry.h"
#include "bets/probability.h"
#include "bets/ui/betsmodels.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/backgroundwork.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"
#include "widgets/tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <array>
#include <set>

namespace numpick::bets {
namespace {

constexpr int kMessageTime = 5000;
// A failure stays longer: the player has to act on it.
constexpr int kFailureTime = 15000;

// Files of up to this many units settle at once, before the view is
// drawn again; more go to the background with a progress bar.
constexpr long long kInlineUnits = 200000;

// Wins first, then 和 and 未中: how a bet of several units came out.
constexpr std::array kSummaryOrder = {Outcome::First,  Outcome::Second,     Outcome::Third,   Outcome::Fourth,
                                      Outcome::Fifth,  Outcome::Sixth,      Outcome::Seventh, Outcome::WonThree,
                                      Outcome::WonTwo, Outcome::WonSpecial, Outcome::Won,     Outcome::Tie,
                                      Outcome::Lost};

QString resultText(const Ledger& ledger)
{
    if (ledger.drawn == 0)
        return qs(outcomeText(Outcome::Pending));
    QStringList parts;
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

QColor netColour(long long cents)
{
    return cents > 0 ? kWinColour : cents < 0 ? kLossColour : QColor();
}

QTableView* betTable(QWidget* parent, const QString& name, QAbstractItemModel* model, QRect where,
                     std::initializer_list<int> widths, int stretched)
{
    QTableView* view = readOnlyTable(parent, name, model);
    view->setGeometry(where);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    QHeaderView* header = view->horizontalHeader();
    int column = 0;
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

BetsPage::BetsPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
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
    // In the place of the input while the file has a line that does not
    // read: nothing is added to a file that is not written.
    badLine_ = new QLabel(this);
    badLine_->setObjectName(QStringLiteral("G标签_投注坏行"));
    badLine_->setGeometry(16, 44, 372, 28);
    badLine_->setStyleSheet(QStringLiteral("color: rgb(160, 96, 0)"));
    deleteBadLine_ = placed<QPushButton>(this, QStringLiteral("删除这一行"), QStringLiteral("G按钮_删除这一行"),
                                         QRect(392, 44, 92, 28));
    openLocation_ = placed<QPushButton>(this, QStringLiteral("打开文件位置"), QStringLiteral("G按钮_打开文件位置"),
                                        QRect(488, 44, 100, 28));
    for (QWidget* w : std::initializer_list<QWidget*>{badLine_, deleteBadLine_, openLocation_})
        w->hide();

    betsModel_ = new TextRowsModel({QStringLiteral("期数"), QStringLiteral("玩法"), QStringLiteral("选择"),
                                    QStringLiteral("每注"), QStringLiteral("注数"), QStringLiteral("结果"),
                                    QStringLiteral("返还"), QStringLiteral("盈亏")},
                                   this);
    betsTable_ = betTable(this, QStringLiteral("G表格_投注"), betsModel_, QRect(16, 78, 572, 290),
                          {60, 56, 0, 52, 40, 112, 64, 64}, 2);
    unitsModel_ = new UnitsModel(this);
    unitsTable_ = betTable(this, QStringLiteral("G表格_投注明细"), unitsModel_, QRect(16, 374, 572, 172),
                           {60, 56, 0, 64, 56, 68, 68}, 2);
    unitsTable_->setSelectionMode(QAbstractItemView::NoSelection);

    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("G标签_投注合计"));
    // Two lines: what is not known yet is named beside the figures.
    totals_->setGeometry(16, 550, 572, 48);
    totals_->setWordWrap(true);
    QFont totalsFont = totals_->font();
    totalsFont.setBold(true);
    totals_->setFont(totalsFont);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("G进度条_结算"));
    progress_->setGeometry(16, 562, 572, 24);
    progress_->setFormat(QStringLiteral("正在结算 %v / %m 注"));
    progress_->hide();
    worker_ = new BackgroundWork(this);
    connect(worker_, &BackgroundWork::progressed, this, [this](std::uint64_t done) { progress_->setValue(int(done)); });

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
        connect(box, &QLineEdit::editingFinished, this, [this, box, key] {
            const auto odds = shell_.bets().odds().find(key);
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

    connect(back_, &QPushButton::clicked, this, [this] { emit handOff(HandOff::ShowHistory, {}); });
    connect(add_, &QPushButton::clicked, this, &BetsPage::addTypedBet);
    connect(input_, &QLineEdit::returnPressed, this, &BetsPage::addTypedBet);
    connect(delete_, &QPushButton::clicked, this, &BetsPage::deleteSelectedBet);
    connect(deleteBadLine_, &QPushButton::clicked, this, &BetsPage::deleteBadLine);
    connect(openLocation_, &QPushButton::clicked, this, &BetsPage::openFileLocation);
    connect(issueFilter_, &QComboBox::currentIndexChanged, this, [this] { fillBets(); });
    connect(playFilter_, &QComboBox::currentIndexChanged, this, [this] { fillBets(); });
    connect(betsTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { fillUnits(); });
    // Queued: the edit is saved and the table set anew once the editor has
    // let go of its cell.
    connect(oddsModel_, &OddsModel::oddsEdited, this, &BetsPage::editOdds, Qt::QueuedConnection);
    connect(tieOn49_, &QCheckBox::toggled, this,
            [this](bool on) { editOdds(qs(kTieKey), on ? QStringLiteral("1") : QStringLiteral("0")); });
}

void BetsPage::open()
{
    if (opened_)
        return;
    opened_ = true;
    subscription_ = shell_.history().subscribe([this](const history::HistoryChange&) { settle(); });
    betsSubscription_ = shell_.bets().subscribe([this](const BetChange&) { settle(); });
}

void BetsPage::receive(HandOff kind, const QString& text)
{
    if (kind != HandOff::ShowBets && kind != HandOff::AddBets)
        return;
    open();
    reload();
    if (kind == HandOff::AddBets)
        addBetLines(text);
}

void BetsPage::settingChanged(SettingId id)
{
    if (opened_ && id == SettingId::NewYear)
        reload();
}

void BetsPage::catalogueChanged()
{
    if (opened_)
        reload();
}

void BetsPage::reload()
{
    QStringList problems;
    if (auto loaded = shell_.history().loadOrEmpty(); !loaded)
        problems << qs(loaded.error().message);
    BetStore& store = shell_.bets();
    store.reload();
    if (!store.book())
        problems << qs(store.readOnlyReason());
    else if (store.book()->hasBadLines())
        problems << qs(store.readOnlyReason()) + QStringLiteral("\n这一行改正或删除之前，投注记录只读，不会写入。");
    if (const auto& odds = store.oddsProblem())
        problems << qs(odds->message);
    if (!settleError_.isEmpty())
        problems << settleError_;
    if (!problems.isEmpty())
        showMessage(problems.join(QLatin1Char('\n')), kFailureTime);
}

QString BetsPage::unsavedNote() const
{
    const BetStore& store = shell_.bets();
    const size_t waiting = store.unsavedBets().size();
    if (waiting == 0)
        return {};
    if (store.book() && store.book()->hasBadLines())
        return qs(store.readOnlyReason()) +
               QStringLiteral("\n这一行改正或删除之前，新加的 %1 条投注不能保存。").arg(waiting);
    if (!store.book())
        return qs(store.readOnlyReason()) +
               QStringLiteral("\n投注记录文件改正之前，新加的 %1 条投注不能保存。").arg(waiting);
    return {};
}

void BetsPage::settle()
{
    const history::SharedHistory& draws = shell_.history().draws();
    bets_ = shell_.bets().bets();
    draws_.emplace(history::drawsOrEmpty(draws), shell_.settings().newYear);

    const std::u16string next =
        (draws ? nextBetIssue(*draws, appClock().now().year) : std::nullopt).value_or(u"2019016");
    input_->setPlaceholderText(QStringLiteral("期数 玩法 选择 每注金额，如：%1 特码 08,20 10").arg(qs(next)));
    showBadLine();
    fillFilters();
    startSettling();
    fillBets();
    fillOdds();
}

void BetsPage::startSettling()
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
        ledgers_ = *settleEachBet(bets_, *draws_, shell_.bets().odds());
        progress_->hide();
        totals_->show();
        return;
    }
    progress_->setRange(0, int(*units));
    progress_->setValue(0);
    progress_->show();
    totals_->hide();
    if (worker_->isRunning()) {
        // The one running stops soon; this one starts when it has.
        settleAgain_ = true;
        return;
    }
    auto result = std::make_shared<std::optional<std::vector<Ledger>>>();
    worker_->start(
        [bets = bets_, draws = shell_.history().draws(), newYear = shell_.settings().newYear,
         odds = shell_.bets().odds(), result](WorkProgress& progress) {
            std::uint64_t done = 0;
            *result =
                settleEachBet(bets, history::drawsOrEmpty(draws), newYear, odds, [&](const Bet&, const SettledUnit&) {
                    // A look at the shared counter now and then, not at each unit.
                    return ++done % 4096 != 0 || progress.report(done);
                });
        },
        [this, generation = generation_, result] {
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

void BetsPage::showBadLine()
{
    const std::optional<BetBook>& book = shell_.bets().book();
    const bool bad = book && book->hasBadLines();
    for (QWidget* w : std::initializer_list<QWidget*>{input_, add_, delete_})
        w->setVisible(!bad);
    for (QWidget* w : std::initializer_list<QWidget*>{badLine_, deleteBadLine_, openLocation_})
        w->setVisible(bad);
    if (!bad)
        return;
    const std::vector<BadLine> lines = book->badLines();
    badLine_->setText(lines.size() == 1
                          ? QStringLiteral("投注记录.txt 第 %1 行读不懂，改正或删除之前只读。").arg(lines.front().line)
                          : QStringLiteral("投注记录.txt 第 %1 行等 %2 行读不懂，改正或删除之前只读。")
                                .arg(lines.front().line)
                                .arg(lines.size()));
    badLine_->setToolTip(qs(lines.front().message) + QStringLiteral("\n") + qs(lines.front().text));
}

void BetsPage::fillFilters()
{
    const QString chosen = issueFilter_->currentData().toString();
    std::vector<std::string> issues;
    for (const Bet& bet : bets_)
        issues.push_back(bet.issue);
    std::sort(issues.begin(), issues.end(), std::greater<>());
    issues.erase(std::unique(issues.begin(), issues.end()), issues.end());
    const QSignalBlocker quiet(issueFilter_);
    issueFilter_->clear();
    issueFilter_->addItem(QStringLiteral("全部"), QString());
    for (const std::string& issue : issues)
        issueFilter_->addItem(QString::fromStdString(issue), QString::fromStdString(issue));
    issueFilter_->setCurrentIndex(std::max(0, issueFilter_->findData(chosen)));
}

void BetsPage::fillBets()
{
    const int chosenRow = betsTable_->currentIndex().row();
    const size_t chosen = chosenRow >= 0 && size_t(chosenRow) < shown_.size() ? shown_[size_t(chosenRow)] : SIZE_MAX;
    const QString issue = issueFilter_->currentData().toString();
    const int play = playFilter_->currentData().toInt();
    const size_t saved = shell_.bets().savedCount();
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
            known = !ledger.tooLarge && ledger.drawn > 0 && ledger.missingOdds == 0;
            returned = ledger.returnCents;
            net = ledger.netCents();
        }
        const Unit whole{bet.numbers, bet.keyword};
        TextRow row{{QString::fromStdString(bet.issue)},
                    {qs(playName(bet.play))},
                    {qs(unitText(whole))},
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
    fillUnits();

    QString totals;
    if (!settleError_.isEmpty()) {
        totals = settleError_;
    } else if (!settled) {
        totals = QStringLiteral("正在结算……");
    } else {
        const Ledger total = totalOf(ledgers);
        totals = total.tooLarge ? qs(kTotalsTooLarge) : totalsText(shown_.size(), total);
    }
    if (saved < bets_.size())
        totals += QStringLiteral("　未保存 %1 条").arg(bets_.size() - saved);
    totals_->setText(totals);
}

void BetsPage::fillUnits()
{
    const int b = selectedBet();
    if (b < 0) {
        unitsModel_->setBet(std::nullopt, std::nullopt, shell_.bets().odds());
        return;
    }
    const Bet& bet = bets_[size_t(b)];
    unitsModel_->setBet(bet, draws_ ? draws_->find(bet.issue) : std::nullopt, shell_.bets().odds());
}

void BetsPage::fillOdds()
{
    const Odds& inForce = shell_.bets().odds();
    std::set<std::u16string> unsaved;
    for (const auto& [key, value] : shell_.bets().unsavedOdds())
        unsaved.insert(key);
    const int scrolled = oddsTable_->verticalScrollBar()->value();
    oddsModel_->setRows(probabilityTable(inForce, shell_.catalogue()), inForce, unsaved);
    oddsTable_->verticalScrollBar()->setValue(scrolled);
    const auto text = [&inForce](std::u16string_view key) {
        const auto odds = inForce.find(key);
        return odds ? qs(oddsText(*odds)) : QString();
    };
    // Odds not written yet in the colour of the bets not written yet.
    const auto mark = [&unsaved](QWidget* w, std::u16string_view key) {
        w->setStyleSheet(unsaved.contains(std::u16string(key)) ? QStringLiteral("color: rgb(160, 96, 0)") : QString());
    };
    wordOdds_->setText(text(kWordOddsKey));
    mark(wordOdds_, kWordOddsKey);
    anyOfSevenOdds_->setText(text(playName(Play::AnyOfSeven)));
    mark(anyOfSevenOdds_, playName(Play::AnyOfSeven));
    const QSignalBlocker quiet(tieOn49_);
    tieOn49_->setChecked(inForce.tieOn49());
    mark(tieOn49_, kTieKey);
}

int BetsPage::selectedBet() const
{
    const int row = betsTable_->currentIndex().row();
    return row >= 0 && size_t(row) < shown_.size() ? int(shown_[size_t(row)]) : -1;
}

void BetsPage::showMessage(const QString& text, int milliseconds)
{
    hint_->showHint(text, milliseconds);
}

QStringList BetsPage::unsavedChanges() const
{
    const BetStore& store = shell_.bets();
    QStringList parts;
    if (!store.unsavedBets().empty())
        parts << QStringLiteral("我的投注（%1 条）").arg(store.unsavedBets().size());
    if (!store.unsavedOdds().empty())
        parts << QStringLiteral("赔率");
    return parts;
}

void BetsPage::addBetLines(const QString& lines)
{
    auto book = BetBook::parse(u16(lines));
    if (!book) {
        showMessage(qs(book.error().message), kFailureTime);
        return;
    }
    addBets(book->bets());
}

void BetsPage::addTypedBet()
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
    input_->clear();
    addBets({std::move(*bet)});
}

void BetsPage::addBets(std::vector<Bet> added)
{
    long long units = 0;
    for (const Bet& bet : added)
        units += unitCount(bet);
    const size_t count = added.size();
    // The new bets are the last rows: in view whatever the filters were.
    {
        const QSignalBlocker quietIssues(issueFilter_), quietPlays(playFilter_);
        issueFilter_->setCurrentIndex(0);
        playFilter_->setCurrentIndex(0);
    }
    betsTable_->setCurrentIndex({});
    BetStore& store = shell_.bets();
    const BetChangeOutcome outcome = store.addBets(std::move(added));
    QString message = qs(outcome.reason);
    int time = kFailureTime;
    if (outcome.done()) {
        message = QStringLiteral("已加入 %1 条投注（%2 注），保存在投注记录.txt。").arg(count).arg(units);
        time = kMessageTime;
    } else if (!store.book()) {
        message += QStringLiteral("\n投注记录文件改正之前不会写入，新加的投注留在这里，没有丢失。");
    } else if (store.book()->hasBadLines()) {
        message += QStringLiteral("\n这一行改正或删除之前投注记录不会写入，新加的投注留在这里，没有丢失。");
    } else {
        message += QStringLiteral("\n投注没有保存，留在这里，下次修改时再保存。");
    }
    betsTable_->scrollToBottom();
    if (!settleError_.isEmpty())
        message += QLatin1Char('\n') + settleError_;
    showMessage(message, settleError_.isEmpty() ? time : kFailureTime);
}

void BetsPage::deleteSelectedBet()
{
    const int b = selectedBet();
    if (b < 0) {
        showMessage(QStringLiteral("请先在表格中选择要删除的投注。"));
        return;
    }
    const std::u16string line = betText(bets_[size_t(b)]);
    {
        const ModalGuard modal(shell_);
        if (askQuestion(this, QStringLiteral("删除投注"), QStringLiteral("删除这条投注？\n%1").arg(qs(line)),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    BetStore& store = shell_.bets();
    const BetChangeOutcome outcome = store.deleteBet(size_t(b));
    const QString reason = qs(outcome.reason);
    switch (outcome.status) {
    case BetChangeStatus::Done:
        showMessage(QStringLiteral("已删除投注：%1").arg(qs(line)));
        return;
    case BetChangeStatus::ChangedElsewhere:
        showMessage(reason + QStringLiteral("，请再选择要删除的投注。"), kFailureTime);
        return;
    case BetChangeStatus::Refused:
        showMessage(reason, kFailureTime);
        return;
    case BetChangeStatus::Unwritten:
        break;
    }
    if (!store.book())
        showMessage(reason, kFailureTime);
    else if (store.book()->hasBadLines())
        showMessage(reason + QStringLiteral("\n这一行改正或删除之前投注记录不会写入。"), kFailureTime);
    else
        showMessage(reason + QStringLiteral("\n投注记录没有改变。"), kFailureTime);
}

void BetsPage::deleteBadLine()
{
    BetStore& store = shell_.bets();
    if (!store.book() || !store.book()->hasBadLines())
        return;
    const BadLine bad = store.book()->badLines().front();
    {
        const ModalGuard modal(shell_);
        if (askQuestion(this, QStringLiteral("删除这一行"),
                        QStringLiteral("从投注记录.txt 删除第 %1 行？\n%2").arg(bad.line).arg(qs(bad.text)),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    const size_t waiting = store.unsavedBets().size();
    const BetChangeOutcome outcome = store.deleteBadLine(bad.line);
    const QString reason = qs(outcome.reason);
    if (outcome.status == BetChangeStatus::ChangedElsewhere) {
        showMessage(reason + QStringLiteral("。"), kFailureTime);
        return;
    }
    if (!outcome.done()) {
        showMessage(store.book() ? reason + QStringLiteral("\n投注记录没有改变。") : reason, kFailureTime);
        return;
    }
    QString message = QStringLiteral("已从投注记录.txt 删除第 %1 行。").arg(bad.line);
    if (waiting > 0 && store.unsavedBets().empty())
        message += QStringLiteral("新加的 %1 条投注已保存。").arg(waiting);
    const bool stillBad = store.book()->hasBadLines();
    if (stillBad)
        message += QLatin1Char('\n') + qs(store.readOnlyReason());
    showMessage(message, stillBad ? kFailureTime : kMessageTime);
}

void BetsPage::openFileLocation()
{
    const QString dir = qs(pathToU16(shell_.programDir().path()));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
        showMessage(QStringLiteral("无法打开文件夹：%1").arg(dir), kFailureTime);
}

bool BetsPage::saveChanges()
{
    // Both, whichever fails.
    const bool bets = saveUnsavedBets();
    const bool odds = saveUnsavedOdds();
    return bets && odds;
}

bool BetsPage::saveUnsavedBets()
{
    BetStore& store = shell_.bets();
    if (store.unsavedBets().empty())
        return true;
    const BetChangeOutcome outcome = store.saveUnsavedBets();
    if (outcome.done()) {
        showMessage(QStringLiteral("投注已保存在投注记录.txt。"), kMessageTime);
        return true;
    }
    showMessage(store.book() && store.book()->hasBadLines() ? unsavedNote() : qs(outcome.reason), kFailureTime);
    return false;
}

bool BetsPage::saveUnsavedOdds()
{
    BetStore& store = shell_.bets();
    if (store.unsavedOdds().empty())
        return true;
    const BetChangeOutcome outcome = store.saveUnsavedOdds();
    if (!outcome.done()) {
        showMessage(qs(outcome.reason) + QStringLiteral("\n赔率没有保存，留在这里。"), kFailureTime);
        return false;
    }
    const auto& problem = store.oddsProblem();
    showMessage(problem ? qs(problem->message) : QStringLiteral("赔率已保存在赔率.ini。"),
                problem ? kFailureTime : kMessageTime);
    return true;
}

void BetsPage::editOdds(const QString& key, const QString& value)
{
    BetStore& store = shell_.bets();
    const BetChangeOutcome outcome = store.editOdds(u16(key), u16(value.trimmed()));
    if (outcome.status == BetChangeStatus::Refused) {
        fillOdds(); // the value that holds
        showMessage(qs(outcome.reason), kFailureTime);
        return;
    }
    QString message = outcome.done()
                          ? QStringLiteral("已保存在赔率.ini：%1=%2").arg(key, value.trimmed())
                          : qs(outcome.reason) + QStringLiteral("\n赔率没有保存，留在这里（棕色），下次修改或"
                                                                "关闭程序时再保存。");
    const auto& problem = store.oddsProblem();
    if (problem)
        message += QLatin1Char('\n') + qs(problem->message);
    showMessage(message, outcome.done() && !problem ? kMessageTime : kFailureTime);
}

} // namespace numpick::bets
