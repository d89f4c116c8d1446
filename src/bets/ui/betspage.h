#pragma once
// 我的投注: the bets of the bet store (投注记录.txt and those not written yet)
// settled against the history store's draws, a page without a navigation
// button that the 开奖记录 page opens (HandOff::ShowBets) and that bets from
// other pages open (HandOff::AddBets); "返回开奖记录" hands back, "账本" opens
// their ledger (HandOff::ShowLedger, ledgerpage.h). The bets
// with their result, return and net (filtered by issue and play) and the
// units of the chosen bet, the totals, a line to add a bet and a button to
// delete one; beside them the player's odds, edited in place, with the
// chance and the expected return of every play. Every change to the draws
// or to the bets settles the bets again, so a new draw settles the open
// ones at once; a file of many units is settled in the background, with a
// progress bar.
//
// Bets and odds the store could not write (a full disk, a read-only
// directory, a file with a line that does not read) show in brown and in
// the window's close question, never lost. A 投注记录.txt with a line that
// does not read shows its other bets and is not written until that line is
// mended or removed (删除这一行).
#include "bets/bet.h"
#include "bets/store.h"
#include "history/store.h"
#include "widgets/page.h"

#include <QStringList>

#include <vector>

namespace numpick {
class HintLabel;
} // namespace numpick

namespace numpick::bets {

class BetInput;
class BetsTable;
class OddsPanel;

class BetsPage : public Page {
    Q_OBJECT
public:
    explicit BetsPage(AppShell& shell, QWidget* parent = nullptr);

    // ShowBets: the bets and odds read again, as they may have changed
    // outside the program; AddBets: the same, and the bet lines added.
    void receive(HandOff kind, const QString& text) override;
    // 生肖换年 and the catalogue year: settled again, and the chances of
    // the words follow the year.
    void settingChanged(SettingId id) override;
    void catalogueChanged() override;
    // What the close question names as not saved ("我的投注（3 条）",
    // "赔率"), why 是 cannot save the bets now (a line of the file that
    // does not read), and another try to write them; false with the
    // reason shown when it fails.
    QStringList unsavedChanges() const override;
    QString unsavedNote() const override;
    bool saveChanges() override;

    // Has the bet store read 投注记录.txt and 赔率.ini again, loads the
    // draws when the history store has none yet, and settles.
    void reload();
    // Bet lines, one a line (a hand-off): added to the file and settled.
    void addBetLines(const QString& lines);
    // "添加": the bet typed in the input line, read as players write it
    // (slip.h): without an issue it is on the next one.
    void addTypedBet();
    // "粘贴投注单": a slip pasted, previewed and added whole.
    void pasteSlip();
    // "删除": the bet of the selected row, after the question.
    void deleteSelectedBet();
    // "删除这一行": the first line of the file that does not read, after the
    // question.
    void deleteBadLine();

private:
    // The first time the page is asked for (or has something to save): it
    // is made, and follows both stores from then on.
    void open();
    void build();
    // Every part shows the stores as they are now.
    void settle();
    bool saveUnsavedBets();
    bool saveUnsavedOdds();
    void addBets(std::vector<Bet> added);
    void showMessage(const QString& text, int milliseconds = 5000);

    BetsTable* table_ = nullptr;
    BetInput* input_ = nullptr;
    OddsPanel* odds_ = nullptr;
    HintLabel* hint_ = nullptr;
    bool opened_ = false;
    history::HistorySubscription subscription_;
    Subscription betsSubscription_;
};

} // namespace numpick::bets
