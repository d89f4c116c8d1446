#pragma once
// The line under the filters of the 我的投注 page: a bet to type (as players
// write it, slip.h), with 粘贴投注单, 添加 and 删除 beside it; or, while
// 投注记录.txt has a line that does not read, that line named, with
// 删除这一行 and 打开文件位置 in their place: nothing is added to a file that
// is not written.
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace numpick {
class AppShell;
}

namespace numpick::bets {

class BetInput : public QObject {
    Q_OBJECT
public:
    // Its controls go on the page.
    BetInput(AppShell& shell, QWidget* page);

    // The bet store's file and the loaded draws: the bad line in place of
    // the input, and the issue the example names.
    void follow();
    QString text() const;
    void clear();

signals:
    // "添加" or Enter; "粘贴投注单"; "删除"; "删除这一行".
    void addRequested();
    void slipRequested();
    void deleteRequested();
    void deleteBadLineRequested();
    void message(const QString& text, int milliseconds);

private:
    // "打开文件位置": the program directory in the desktop's file manager.
    void openFileLocation();

    AppShell& shell_;
    QLineEdit* input_ = nullptr;
    QPushButton* slip_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QLabel* badLine_ = nullptr;
    QPushButton* deleteBadLine_ = nullptr;
    QPushButton* openLocation_ = nullptr;
};

} // namespace numpick::bets
