#pragma once
// 粘贴投注单: a slip as a chat writes it ("鼠羊各20", "08.20.32各10") pasted
// in, and beside it the bet lines it stands for, each with its units and
// money, and the lines that do not read, before anything is saved. 确定
// takes all of them, and only while every line reads: a slip is added
// whole or not at all.
#include "bets/bet.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace numpick {
class AppShell;
}

namespace numpick::bets {

class TextRowsModel;

class SlipDialog : public QDialog {
    Q_OBJECT
public:
    explicit SlipDialog(AppShell& shell, QWidget* parent = nullptr);

    // The bets of the preview; after 确定 the ones to add.
    const std::vector<Bet>& bets() const { return bets_; }
    void accept() override;

private:
    // The slip read again as it is now.
    void preview();

    AppShell& shell_;
    std::optional<std::uint32_t> newestDrawn_;
    QLineEdit* issue_ = nullptr;
    QPlainTextEdit* slip_ = nullptr;
    TextRowsModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* errors_ = nullptr;
    QLabel* totals_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer* typing_ = nullptr;
    std::vector<Bet> bets_;
    bool readable_ = false;
};

} // namespace numpick::bets
