/*
 * Fills one strip of the bets page with two sets of controls: one for typing, pasting and deleting
 * bets, the other for a line of the bets file that can't be read. The buttons and the Enter key
 * change nothing themselves; they are passed on as signals, and the page does the work and reads
 * text() when it needs the input. follow() decides which set shows, from the state of the bet
 * store, and has to be called again whenever the draws or the bets change. Opening the folder is
 * handled here, and a failure is reported through message().
 */
#include "bets/ui/betinput.h"

#include "bets/entry.h"
#include "bets/ui/betsmodels.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include <initializer_list>

namespace numpick::bets {

BetInput::BetInput(AppShell& shell, QWidget* page) : QObject(page), shell_(shell)
{
    input_ = placed<QLineEdit>(page, QStringLiteral("G编辑框_投注"), QRect(16, 44, 314, 28));
    input_->setToolTip(QStringLiteral("一行一注：期数 玩法 选择 每注金额，如\n"
                                      "特码 08,20　特码 红　特肖 龙,马　平特 马　尾数 3尾\n"
                                      "二全中 01,02,03　三全中 08拖13,18,28　二连肖 鼠,牛,马　二连尾 0尾,5尾\n"
                                      "合肖 鼠,牛,虎,兔,龙,蛇　五不中 01,02,03,04,05　正1特 08　正码1 大　总和 单\n"
                                      "也可以照聊天的写法：016 鼠羊各20　08.20.32各10元；不写期数就是下一期"));
    slip_ = placed<QPushButton>(page, QStringLiteral("粘贴投注单"), QStringLiteral("G按钮_粘贴投注单"),
                                QRect(336, 44, 80, 28));
    add_ = placed<QPushButton>(page, QStringLiteral("添加"), QStringLiteral("G按钮_添加投注"), QRect(422, 44, 60, 28));
    delete_ =
        placed<QPushButton>(page, QStringLiteral("删除"), QStringLiteral("G按钮_删除投注"), QRect(488, 44, 60, 28));
    badLine_ = placed<QLabel>(page, QString(), QStringLiteral("G标签_投注坏行"), QRect(16, 44, 332, 28));
    badLine_->setStyleSheet(QStringLiteral("color: rgb(160, 96, 0)"));
    deleteBadLine_ = placed<QPushButton>(page, QStringLiteral("删除这一行"), QStringLiteral("G按钮_删除这一行"),
                                         QRect(352, 44, 92, 28));
    openLocation_ = placed<QPushButton>(page, QStringLiteral("打开文件位置"), QStringLiteral("G按钮_打开文件位置"),
                                        QRect(448, 44, 100, 28));
    // Both sets are placed at the same height and overlap from x = 16, so only one may be visible.
    // The input set is the one shown until follow() has looked at the store.
    for (QWidget* w : std::initializer_list<QWidget*>{badLine_, deleteBadLine_, openLocation_})
        w->hide();

    connect(slip_, &QPushButton::clicked, this, &BetInput::slipRequested);
    connect(add_, &QPushButton::clicked, this, &BetInput::addRequested);
    connect(input_, &QLineEdit::returnPressed, this, &BetInput::addRequested);
    connect(delete_, &QPushButton::clicked, this, &BetInput::deleteRequested);
    connect(deleteBadLine_, &QPushButton::clicked, this, &BetInput::deleteBadLineRequested);
    connect(openLocation_, &QPushButton::clicked, this, &BetInput::openFileLocation);
}

QString BetInput::text() const
{
    return input_->text();
}

void BetInput::clear()
{
    input_->clear();
}

void BetInput::follow()
{
    const history::SharedHistory& draws = shell_.history().draws();
    // The example issue is computed from the draws and this year; with no draws loaded, or no next
    // issue to be had, a fixed one stands in so that the placeholder still shows a complete line.
    const std::u16string next =
        (draws ? nextBetIssue(*draws, appClock().now().year) : std::nullopt).value_or(u"2019016");
    input_->setPlaceholderText(QStringLiteral("期数 玩法 选择 每注金额，如：%1 特码 08,20 10").arg(qs(next)));

    const std::optional<BetBook>& book = shell_.bets().book();
    // A store without any book does not count as bad here: the input stays, and there is no line
    // number to name.
    const bool bad = book && book->hasBadLines();
    for (QWidget* w : std::initializer_list<QWidget*>{input_, slip_, add_, delete_})
        w->setVisible(!bad);
    for (QWidget* w : std::initializer_list<QWidget*>{badLine_, deleteBadLine_, openLocation_})
        w->setVisible(bad);
    // Past this point the book exists and has at least one bad line, which the calls to front()
    // below rely on.
    if (!bad)
        return;
    const std::vector<BadLine> lines = book->badLines();
    badLine_->setText(lines.size() == 1
                          ? QStringLiteral("投注记录.txt 第 %1 行读不懂，改正或删除之前只读。").arg(lines.front().line)
                          : QStringLiteral("投注记录.txt 第 %1 行等 %2 行读不懂，改正或删除之前只读。")
                                .arg(lines.front().line)
                                .arg(lines.size()));
    // The label has no room for the reason, so the tooltip carries it, with the line's own text
    // below.
    badLine_->setToolTip(qs(lines.front().message) + QStringLiteral("\n") + qs(lines.front().text));
}

void BetInput::openFileLocation()
{
    // The folder of the lottery's bets file: the program directory for the
    // first lottery.
    const QString dir = qs(pathToU16(shell_.lotteries().current().folder));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
        emit message(QStringLiteral("无法打开文件夹：%1").arg(dir), kFailureTime);
}

} // namespace numpick::bets
