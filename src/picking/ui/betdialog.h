#pragma once
// "加入投注": asks for the issue (the next one after the newest draw unless
// the player says otherwise), the play and the stake of each unit, and
// makes the bets from the Numbers the caller hands over. The bets go to the
// 开奖记录 page as a hand-off; this dialog only asks.
#include "bets/bet.h"
#include "platform/result.h"

#include <QDialog>

#include <functional>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace numpick {

class AppShell;

class BetDialog : public QDialog {
    Q_OBJECT
public:
    using Maker = std::function<Result<std::vector<bets::Bet>>(std::u16string_view issue, bets::Play play,
                                                               std::u16string_view stake)>;

    // `what` says which Numbers the bets are on; `plays` are the plays
    // offered, the first one chosen.
    BetDialog(AppShell& shell, const QString& what, const std::vector<bets::Play>& plays, Maker make,
              QWidget* parent = nullptr);

    // "确定": makes the bets, or stays open and says what is wrong.
    void accept() override;
    const std::vector<bets::Bet>& bets() const { return bets_; }

private:
    Maker make_;
    std::vector<bets::Play> plays_;
    std::vector<bets::Bet> bets_;
    QLineEdit* issue_ = nullptr;
    QComboBox* play_ = nullptr;
    QLineEdit* stake_ = nullptr;
    QLabel* message_ = nullptr;
};

} // namespace numpick
