#pragma once
// The 开奖记录 page's strip under the grid, shown once there is more than
// one lottery: the "彩种" box with the lottery in force, and for every
// lottery its newest draw (issue, date, the special number and its zodiac)
// and its open stake (未开奖金额), side by side; a click on one switches to
// it. The page fills the strip from the lotteries' summaries and does the
// switching.
#include "lottery/lotteries.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QPushButton;

namespace numpick::history {

class LotteryStrip : public QWidget {
    Q_OBJECT
public:
    explicit LotteryStrip(QWidget* parent);

    void fill(const std::vector<lottery::LotterySummary>& summaries, size_t current);
    // Off while an import or a download would end in the lottery left.
    void setSwitchingEnabled(bool on);

    // "新澳门 2025001期 20250101 特码 08 蛇 未开奖 20.00".
    static QString cardText(const lottery::LotterySummary& summary);

    static constexpr int kHeight = 28;

signals:
    void switchRequested(int index);

private:
    QComboBox* box_ = nullptr;
    std::vector<QPushButton*> cards_;
    bool switching_ = true;
};

} // namespace numpick::history
