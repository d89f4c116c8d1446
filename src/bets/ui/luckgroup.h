#pragma once
// The 运气检验 group of the 投注账本 page: how many random draws of each
// issue to settle the bets on, "开始检验", and while the check runs in the
// background a progress bar and "取消"; then where the actual return falls
// among the random ones (the core's luck check, luck.h) with its ±, the
// house edge beside it and the reading, in the core's words. A change of the
// bets or the draws drops a check running or shown: it was of others.
#include <QGroupBox>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace numpick {
class AppShell;
class BackgroundWork;
} // namespace numpick

namespace numpick::bets {

class LuckGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit LuckGroup(AppShell& shell, QWidget* parent = nullptr);

    // "开始检验": the bets and draws as they are now.
    void start();
    // "取消".
    void cancel();
    bool running() const;
    // The bets, the draws or the odds changed.
    void invalidate();

signals:
    void message(const QString& text, int milliseconds);

private:
    void setBusy(bool busy);

    AppShell& shell_;
    QSpinBox* runs_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* result_ = nullptr;
    BackgroundWork* worker_ = nullptr;
    unsigned generation_ = 0; // of the check whose result counts
};

} // namespace numpick::bets
