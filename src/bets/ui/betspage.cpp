/*
 * Runs the bets page: it joins the input strip, the table of bets and the odds panel to the bet
 * store and the draw history. The controls are built on first use by open(), which also subscribes
 * to both sources; from then on a change in either one leads to settle(), which refreshes all
 * three parts. Bets that are typed, pasted or handed over from elsewhere all end in addBets(). The
 * store reports how each change went, and the page turns that into a hint, shown longer when the
 * player has to act.
 */
#include "bets/ui/betspage.h"

#include "bets/entry.h"
#include "bets/slip.h"
#include "bets/ui/betinput.h"
#include "bets/ui/betsmodels.h"
#include "bets/ui/betstable.h"
#include "bets/ui/oddspanel.h"
#include "bets/ui/slipdialog.h"
#include "history/drawentry.h"
#include "platform/clock.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QLabel>
#include <QPushButton>

namespace numpick::bets {

BetsPage::BetsPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("G我的投注"));
    setAutoFillBackground(true);
}

void BetsPage::build()
{
    auto* title = placed<QLabel>(this, QStringLiteral("我的投注"), {}, QRect(16, 8, 84, 30));
    QFont titleFont = heiFont(12);
    titleFont.setBold(true);
    title->setFont(titleFont);

    table_ = new BetsTable(shell_, this);
    auto* ledger =
        placed<QPushButton>(this, QStringLiteral("账本"), QStringLiteral("G按钮_投注账本"), QRect(736, 8, 86, 30));
    ledger->setToolTip(QStringLiteral("按期、周、月、年看投注的金额、返还、盈亏和期望返还，以及运气检验"));
    auto* back = placed<QPushButton>(this, QStringLiteral("返回开奖记录"), QStringLiteral("G按钮_投注返回开奖记录"),
                                     QRect(828, 8, 120, 30));
    input_ = new BetInput(shell_, this);
    hint_ = placed<HintLabel>(this, QStringLiteral("G标签_我的投注提示"), QRect(16, 602, 532, 34));
    odds_ = new OddsPanel(shell_, this);
    odds_->setGeometry(558, 44, 390, 592);

    connect(back, &QPushButton::clicked, this, [this] { emit handOff(HandOff::ShowHistory, {}); });
    connect(ledger, &QPushButton::clicked, this, [this] { emit handOff(HandOff::ShowLedger, {}); });
    connect(input_, &BetInput::addRequested, this, &BetsPage::addTypedBet);
    connect(input_, &BetInput::slipRequested, this, &BetsPage::pasteSlip);
    connect(input_, &BetInput::deleteRequested, this, &BetsPage::deleteSelectedBet);
    connect(input_, &BetInput::deleteBadLineRequested, this, &BetsPage::deleteBadLine);
    connect(input_, &BetInput::message, this, &BetsPage::showMessage);
    connect(odds_, &OddsPanel::message, this, &BetsPage::showMessage);
    showMadeControls(this);
}

// May be called any number of times; only the first has an effect. The controls have to exist
// before the subscriptions are made, because the callbacks go straight to settle(), which uses
// input_, table_ and odds_ unchecked.
void BetsPage::open()
{
    if (opened_)
        return;
    opened_ = true;
    build();
    subscription_ = shell_.history().subscribe([this](const history::HistoryChange&) { settle(); });
    betsSubscription_ = shell_.bets().subscribe([this](const BetChange&) { settle(); });
}

void BetsPage::receive(HandOff kind, const QString& text)
{
    if (kind != HandOff::ShowBets && kind != HandOff::AddBets)
        return;
    open();
    // The files are read again before lines are added, so the new bets join the current book. A
    // hint from the adding comes after one from the reload.
    reload();
    if (kind == HandOff::AddBets)
        addBetLines(text);
}

void BetsPage::settingChanged(SettingId id)
{
    // Until open() has run there is no table or hint to use, and nothing is lost by ignoring the
    // change: receive() reloads when the page is first shown.
    if (opened_ && id == SettingId::NewYear)
        reload();
}

void BetsPage::catalogueChanged()
{
    if (opened_)
        reload();
}

// Reads the draws and the bet store again and gathers every problem into one hint, since separate
// ones would follow each other at once. The parts are not refreshed from here: that happens
// through the subscriptions when a source announces a change.
void BetsPage::reload()
{
    QStringList problems;
    if (auto loaded = shell_.history().loadOrEmpty(); !loaded)
        problems << qs(loaded.error().message);
    BetStore& store = shell_.bets();
    store.reload();
    // Without a book the reason stands alone. With bad lines there is a book to show, and the
    // player is also told that it stays read-only until the line is dealt with.
    if (!store.book())
        problems << qs(store.readOnlyReason());
    else if (store.book()->hasBadLines())
        problems << qs(store.readOnlyReason()) + QStringLiteral("\n这一行改正或删除之前，投注记录只读，不会写入。");
    if (const auto& odds = store.oddsProblem())
        problems << qs(odds->message);
    // Asked last, after both loads, as a change announced by either one settles the table again.
    if (!table_->settleError().isEmpty())
        problems << table_->settleError();
    if (!problems.isEmpty())
        showMessage(problems.join(QLatin1Char('\n')), kFailureTime);
}

void BetsPage::settle()
{
    // The strip goes first: it switches between typing and the bad line by the store's present
    // state, then the rows and the odds are worked out anew.
    input_->follow();
    table_->settle();
    odds_->fill();
}

void BetsPage::showMessage(const QString& text, int milliseconds)
{
    hint_->showHint(text, milliseconds);
}

QStringList BetsPage::unsavedChanges() const
{
    // The lottery is named once there are several: the others' bets wait
    // too, and the window names them the same way.
    lottery::Lotteries& lotteries = shell_.lotteries();
    const std::u16string lottery = lotteries.size() > 1 ? lotteries.current().name : std::u16string();
    QStringList parts;
    for (const std::u16string& part : bets::unsavedParts(shell_.bets(), lottery))
        parts << qs(part);
    return parts;
}

QString BetsPage::unsavedNote() const
{
    return qs(bets::unsavedNote(shell_.bets()));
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
    // The issue a line without one is on, and the newest draw a
    // three-digit one follows, as the input line's example names them.
    SlipContext context;
    context.catalogue = &shell_.catalogue();
    if (const history::SharedHistory& draws = shell_.history().draws()) {
        // A newest issue that is not above zero is left out of the context, as if no draw were
        // known.
        if (const auto newest = history::newestIssue(*draws); newest && *newest > 0)
            context.newestDrawn = newest;
        context.issue = nextBetIssue(*draws, appClock().now().year);
    }
    auto bets = readBetLine(u16(line), context);
    if (!bets) {
        showMessage(qs(bets.error().message), kFailureTime);
        return;
    }
    // Reading can succeed and still give no bet; that gets the same hint as an empty input, and
    // the text stays.
    if (bets->empty()) {
        showMessage(QStringLiteral("请输入一条投注：期数 玩法 选择 每注金额。"));
        return;
    }
    // Cleared only once the line has been read. After an error the text is still there to be
    // corrected.
    input_->clear();
    addBets(std::move(*bets));
}

void BetsPage::pasteSlip()
{
    SlipDialog dialog(shell_, this);
    {
        // The guard lasts for the dialog only and is gone before the bets are added. The dialog
        // itself is declared outside the block because its bets are read after that.
        const ModalGuard modal(shell_);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    addBets(dialog.bets());
}

// The common end of all ways to add bets. A bet may stand for many units, so both numbers are
// reported: a bet of 3 units and one of 5 give 2 bets and 8 units.
void BetsPage::addBets(std::vector<Bet> added)
{
    long long units = 0;
    for (const Bet& bet : added)
        units += unitCount(bet);
    // Taken now, because the vector is moved into the store below and can't be counted after that.
    const size_t count = added.size();
    // The new bets are the last rows: in view whatever the filters were.
    table_->showAll();
    BetStore& store = shell_.bets();
    const BetChangeOutcome outcome = store.addBets(std::move(added));
    QString message = qs(outcome.reason);
    int time = kFailureTime;
    // Four endings: written; held because there is no readable book; held because of a bad line;
    // held because the write did not succeed. In the last three the bets stay in the store as
    // unsaved, and the message says so.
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
    table_->scrollToNewest();
    // Read after the store has changed, to cover the table's latest settlement. An error here
    // makes even a successful addition stay on view for the longer time.
    const QString& settleError = table_->settleError();
    if (!settleError.isEmpty())
        message += QLatin1Char('\n') + settleError;
    showMessage(message, settleError.isEmpty() ? time : kFailureTime);
}

void BetsPage::deleteSelectedBet()
{
    const int b = table_->selectedBet();
    if (b < 0) {
        showMessage(QStringLiteral("请先在表格中选择要删除的投注。"));
        return;
    }
    // The text is taken before anything is deleted: the question and the final message both show
    // it, and by then the row number may belong to another bet.
    const std::u16string line = betText(table_->bets()[size_t(b)]);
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
    // Only this status goes on past the switch. The code below then picks the explanation: no
    // book, a bad line that blocks writing, or a write that did not succeed.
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
    // A copy, since deleting the line changes the book it comes from, while its number is still
    // needed for the message.
    const BadLine bad = store.book()->badLines().front();
    {
        const ModalGuard modal(shell_);
        if (askQuestion(this, QStringLiteral("删除这一行"),
                        QStringLiteral("从投注记录.txt 删除第 %1 行？\n%2").arg(bad.line).arg(qs(bad.text)),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    // Counted before the deletion, which may let waiting bets be written as well. With 3 waiting
    // before and none after, the message adds that 3 were saved; if some still wait, it says
    // nothing about them.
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
    // Another line may be unreadable too. The deletion then counts as done, but the reason the
    // file is still read-only is added and the hint stays longer.
    const bool stillBad = store.book()->hasBadLines();
    if (stillBad)
        message += QLatin1Char('\n') + qs(store.readOnlyReason());
    showMessage(message, stillBad ? kFailureTime : kMessageTime);
}

// True means that nothing is left waiting, including when there was nothing to save, in which case
// the page is not built. False means that bets, odds or both could not be saved.
bool BetsPage::saveChanges()
{
    if (!shell_.bets().hasUnsavedChanges())
        return true;
    // A failure is said on the page.
    open();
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
    // While a bad line blocks the file, the note on what is waiting is shown; otherwise the
    // store's own reason for the failure.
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
    // The odds can be written and a problem with them still stand. The save counts as successful,
    // but the problem takes the place of the confirmation and stays longer.
    const auto& problem = store.oddsProblem();
    showMessage(problem ? qs(problem->message) : QStringLiteral("赔率已保存在赔率.ini。"),
                problem ? kFailureTime : kMessageTime);
    return true;
}

} // namespace numpick::bets
