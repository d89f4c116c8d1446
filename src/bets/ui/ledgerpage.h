#pragma once
// 投注账本: the ledger of the bet store's bets settled against the history
// store's draws (the core's ledger, ledger.h), a page without a navigation
// button that "账本" of 我的投注 opens (HandOff::ShowLedger); "返回我的投注"
// hands back. Per issue, week, month or year: 注数, 金额, 未开奖金额, 返还,
// 盈亏 and 期望返还, the totals under them; the hit rate of each play beside
// the one random draws give; the chart of the cumulative 盈亏 against the
// cumulative expected 盈亏; and the luck check (luckgroup.h). "导出CSV" and
// "导出图片" write the table and the chart, atomically, in the program
// directory unless the player picks another place. Every change to the
// draws or the bets makes the ledger again; a file of many units is made in
// the background, with a progress bar.
#include "bets/ledger.h"
#include "history/store.h"
#include "platform/result.h"
#include "platform/subscription.h"
#include "widgets/page.h"

#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QTableView;

namespace numpick {
class BackgroundWork;
class HintLabel;
} // namespace numpick

namespace numpick::bets {

class LedgerChart;
class LuckGroup;
class TextRowsModel;

class LedgerPage : public Page {
    Q_OBJECT
public:
    explicit LedgerPage(AppShell& shell, QWidget* parent = nullptr);

    // ShowLedger: the page is made the first time and follows both stores
    // from then on.
    void receive(HandOff kind, const QString& text) override;
    // 生肖换年: made again (the zodiacs of the draws follow it).
    void settingChanged(SettingId id) override;

    // The ledger as CSV (GBK, CR LF) and the chart as PNG, each replacing
    // the file in one step; the hint says how it went.
    Result<void> exportCsv(const QString& path);
    Result<void> exportPicture(const QString& path);
    // Where the file dialogs start: 投注账本.csv and 投注账本.png in the
    // program directory.
    QString csvStartPath() const;
    QString pictureStartPath() const;

private:
    void build();
    // The ledger of the stores as they are now, in the periods chosen.
    void rebuild();
    void display(std::optional<LedgerReport> report);
    void chooseCsvFile();
    void choosePictureFile();
    void showMessage(const QString& text, int milliseconds);

    bool opened_ = false;
    std::optional<LedgerReport> report_;
    QString buildError_;
    unsigned generation_ = 0; // of the ledger whose result counts
    bool buildAgain_ = false;
    history::HistorySubscription subscription_;
    Subscription betsSubscription_;

    QComboBox* period_ = nullptr;
    TextRowsModel* linesModel_ = nullptr;
    TextRowsModel* playsModel_ = nullptr;
    QTableView* lines_ = nullptr;
    QTableView* plays_ = nullptr;
    QLabel* note_ = nullptr;
    LedgerChart* chart_ = nullptr;
    LuckGroup* luck_ = nullptr;
    QProgressBar* progress_ = nullptr;
    HintLabel* hint_ = nullptr;
    BackgroundWork* worker_ = nullptr;
};

} // namespace numpick::bets
