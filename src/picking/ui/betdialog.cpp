/*
 * Collects an issue, a play and a stake and has the caller's maker function turn them into bets.
 * The constructor builds the form and fills in the issue when the loaded draws yield one. accept()
 * hands the three entries to the maker; a refusal is shown in the dialog, while success stores the
 * bets and closes it, after which the caller reads them through bets().
 */
#include "picking/ui/betdialog.h"

#include "bets/entry.h"
#include "platform/clock.h"
#include "widgets/appshell.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace numpick {

BetDialog::BetDialog(AppShell& shell, const QString& what, const std::vector<bets::Play>& plays, Maker make,
                     QWidget* parent)
    : QDialog(parent),
      make_(std::move(make)),
      plays_(plays)
{
    setObjectName(QStringLiteral("BetDialog"));
    setWindowTitle(QStringLiteral("加入投注"));

    auto* numbers = new QLabel(what, this);
    numbers->setObjectName(QStringLiteral("BetNumbers"));
    numbers->setWordWrap(true);
    numbers->setMinimumWidth(360);

    // The next issue of the loaded draws; the first reader loads them.
    history::HistoryStore& store = shell.history();
    (void)store.loadOrEmpty(); // without draws the player types the issue
    // Without draws there is no suggestion and the field starts empty; the last line of the
    // constructor then puts the focus on the issue instead of the stake.
    const auto next = store.draws() ? bets::nextBetIssue(*store.draws(), appClock().now().year) : std::nullopt;
    issue_ = new QLineEdit(next ? qs(*next) : QString(), this);
    issue_->setObjectName(QStringLiteral("BetIssue"));
    issue_->setPlaceholderText(QStringLiteral("7 位数字，如 2019016"));
    play_ = new QComboBox(this);
    play_->setObjectName(QStringLiteral("BetPlay"));
    // Rows are added in the order of plays_, so a row's index is also its index in plays_.
    // accept() relies on this; sorting the combo box alone would pick the wrong play.
    for (bets::Play p : plays_)
        play_->addItem(qs(bets::playName(p)));
    stake_ = new QLineEdit(this);
    stake_->setObjectName(QStringLiteral("BetStake"));
    stake_->setPlaceholderText(QStringLiteral("如 10 或 2.5"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("期数："), issue_);
    form->addRow(QStringLiteral("玩法："), play_);
    form->addRow(QStringLiteral("每注金额："), stake_);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("BetMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color:#c00000;"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BetOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BetCancel"));
    // The OK button reaches the override below, so it does not close the dialog by itself.
    connect(buttons, &QDialogButtonBox::accepted, this, &BetDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BetDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(numbers);
    layout->addLayout(form);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    (issue_->text().isEmpty() ? issue_ : stake_)->setFocus();
}

void BetDialog::accept()
{
    // A combo box with nothing chosen reports index -1, which the size_t cast below would turn
    // into a huge index.
    if (plays_.empty() || play_->currentIndex() < 0)
        return;
    auto made =
        make_(u16(issue_->text().trimmed()), plays_[size_t(play_->currentIndex())], u16(stake_->text().trimmed()));
    // After a refusal the entries stay as typed, so the player can correct them and press OK
    // again.
    if (!made) {
        message_->setText(qs(made.error().message));
        return;
    }
    // Stored before QDialog::accept() ends exec(), because the caller reads bets() as soon as
    // exec() returns.
    bets_ = std::move(*made);
    QDialog::accept();
}

} // namespace numpick
