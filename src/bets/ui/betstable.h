#pragma once
// The bets of the 我的投注 page: the filters by issue and play, the table of
// the bet store's bets settled against the history store's draws (result,
// return and net; the ones not written yet in brown), the units of the
// chosen bet, settled a row at a time as the table shows them, and the
// totals of the rows shown. Bets that stand for many units are settled in
// the background behind a progress bar; a settling still running when the
// bets or the draws change again is dropped for a new one.
#include "bets/settle.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QTableView;
class QWidget;

namespace numpick {
class AppShell;
class BackgroundWork;
} // namespace numpick

namespace numpick::bets {

class TextRowsModel;
class UnitsModel;

class BetsTable : public QObject {
    Q_OBJECT
public:
    // Its controls go on the page.
    BetsTable(AppShell& shell, QWidget* page);

    // The store's bets as they are now, settled against the loaded draws.
    void settle();
    // The bets of the last settle(), in the store's order.
    const std::vector<Bet>& bets() const { return bets_; }
    // The index into bets() of the chosen row; -1 without one.
    int selectedBet() const;
    // Why the bets are not settled (too many units); empty when they are.
    const QString& settleError() const { return settleError_; }
    // Every bet in view and none chosen: the next settle() chooses the
    // newest, as after bets were added.
    void showAll();
    void scrollToNewest();

private:
    void startSettling();
    void fillFilters();
    void fillBets();
    void fillUnits();

    AppShell& shell_;
    std::vector<Bet> bets_;
    std::optional<DrawLookup> draws_;
    // Per bet, once settled; empty while the settling runs or when the
    // bets are too many.
    std::vector<Ledger> ledgers_;
    QString settleError_;
    unsigned generation_ = 0; // of the settling whose result counts
    bool settleAgain_ = false;
    std::vector<size_t> shown_; // the bets of the rows, after the filters

    QComboBox* issueFilter_ = nullptr;
    QComboBox* playFilter_ = nullptr;
    TextRowsModel* betsModel_ = nullptr;
    UnitsModel* unitsModel_ = nullptr;
    QTableView* betsTable_ = nullptr;
    QTableView* unitsTable_ = nullptr;
    QLabel* totals_ = nullptr;
    QProgressBar* progress_ = nullptr;
    BackgroundWork* worker_ = nullptr;
};

} // namespace numpick::bets
