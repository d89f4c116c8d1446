#pragma once
// 软件设置's group "彩种": the lotteries added, renamed and removed (the
// first, the program directory's own, cannot be removed; a removed one's
// files stay where they are), and a further lottery's data web site and
// the history's path on it, written when typed. Which lottery is in force
// is chosen on the 开奖记录 page.
#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace numpick {

class AppShell;

class LotteryGroup : public QGroupBox {
    Q_OBJECT
public:
    LotteryGroup(AppShell& shell, QWidget* parent);
    // The list as the lotteries hold it now, the chosen one kept.
    void sync();

    void add();
    void rename();
    void remove();

signals:
    void message(const QString& text);

private:
    // The chosen lottery's site and path in their boxes; greyed for the
    // first, whose are 数据网站 above and the server's own path.
    void showSource();
    void writeSource();
    int chosen() const;

    AppShell& shell_;
    QComboBox* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* remove_ = nullptr;
    QLineEdit* site_ = nullptr;
    QLineEdit* path_ = nullptr;
};

} // namespace numpick
