// Two lotteries side by side on the 开奖记录 page: the strip under the grid,
// a switch that every view follows, a pasted draw of the other lottery,
// and the refresh of a lottery without an address.
#include "analysis/ui/analysispage.h"
#include "bets/ui/betspage.h"
#include "history/page_widgets.h"
#include "history/ui/drawdialog.h"
#include "history/ui/historypage.h"
#include "platform/clock.h"
#include "platform/ini.h"
#include "shell/ui/mainwindow.h"
#include "support/history_file.h"
#include "support/overlap.h"
#include "support/temp_dir.h"
#include "support/twelve.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace numpick;
using namespace numpick::history;
namespace fs = std::filesystem;

namespace {

// The stake test depends on these two draws: the newest is 2019102, so a bet on 2019103 is still
// undrawn, and a pasted 2019103 is the next issue here but not for the first lottery, whose newest
// is 2019002.
const std::vector<test::Draw> kMacau = {
    {"2019101", "20190101", "01 02 03 04 05 06", "07", u"狗", u"木"},
    {"2019102", "20190102", "11 12 13 14 15 16", "17", u"狗", u"土"},
};

} // namespace

class LotteriesPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theStripShowsEveryLotteryAndAClickSwitchesEveryView();
    void theStripMovesNoControl();
    void aPastedDrawOfTheOtherLotteryIsAskedAbout();
    void aLotteryWithoutAnAddressSaysWhereToSetIt();

private:
    HistoryPage* page() { return window_->pageOf<HistoryPage>(); }
    // Cards are numbered from 1, while the lottery index starts at 0: card(2) is currentIndex() 1.
    // A number without a card gives null, which a test uses to show that there are two cards.
    QPushButton* card(int n) { return page()->findChild<QPushButton*>(QStringLiteral("G按钮_彩种%1").arg(n)); }
    void visit()
    {
        window_->selectPage(pageIndex<HistoryPage>());
        QApplication::processEvents();
    }

    // The window works on files in the directory, so dir_ stands before window_ and outlives it
    // even if cleanup() does not run.
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<MainWindow> window_;
    fs::path macau_;
};

void LotteriesPageTest::init()
{
    dir_ = std::make_unique<test::TempDir>();
    macau_ = dir_->path() / "彩种" / "新澳门";
    fs::create_directories(macau_);
    // The files are in place before the window is built and started. The list names two lotteries
    // and gives neither an address, which the refresh test needs.
    test::writeBytes(*dir_ / "NumPick.ini", toGbk(u"[彩种]\r\n列表=香港|新澳门\r\n"));
    test::writeHistoryFile(*dir_ / "开奖记录.Hst", test::smallHistory());
    test::writeHistoryFile(macau_ / "开奖记录.Hst", kMacau);
    // Two numbers at 10 on the undrawn 2019103 make the 20.00 on the second card. The stake of 5
    // on 2019102 is already drawn and stays out of that sum.
    test::writeBytes(macau_ / "投注记录.txt", toGbk(u"2019103 特码 08,09 10\r\n2019102 特码 17 5\r\n"));
    window_ = std::make_unique<MainWindow>(ProgramDir(dir_->path()));
    window_->startUp();
    window_->show();
}

void LotteriesPageTest::cleanup()
{
    // The hook may hold references to a finished test's locals, so it goes first. The window goes
    // before the directory it reads from.
    setQuestionHookForTesting(nullptr);
    window_.reset();
    dir_.reset();
}

void LotteriesPageTest::theStripShowsEveryLotteryAndAClickSwitchesEveryView()
{
    visit();
    auto* analysis = window_->pageOf<analysis::AnalysisPage>();
    window_->deliver(HandOff::ShowAnalysis, {});
    QCOMPARE(analysis->summary()->text(), QStringLiteral("共 7 期：2017149 至 2019002"));
    window_->deliver(HandOff::ShowHistory, {});
    QVERIFY(page()->isVisible());
    QCOMPARE(test::mainModel(page())->rowCount(), 7);
    // The page has 523 for this grid when no strip is shown; the strip takes 30 of it.
    QCOMPARE(test::mainGrid(page())->height(), 493);
    QVERIFY(card(1) && card(2) && !card(3));
    QCOMPARE(card(1)->toolTip(), QStringLiteral("香港 2019002期 20190103 特码 08 龙 未开奖 0.00"));
    // The tip ends with the undrawn stakes of that lottery. The first lottery has no bets file
    // here, hence its 0.00.
    QCOMPARE(card(2)->toolTip(), QStringLiteral("新澳门 2019102期 20190102 特码 17 狗 未开奖 20.00"));
    QVERIFY(card(1)->isChecked() && !card(2)->isChecked());
    auto* box = page()->findChild<QComboBox*>(QStringLiteral("G下拉框_彩种"));
    QCOMPARE(box->currentText(), QStringLiteral("香港"));

    QTest::mouseClick(card(2), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(window_->lotteries().currentIndex(), size_t(1));
    QCOMPARE(window_->windowTitle(), QStringLiteral("墨川选号助理2019 - 新澳门"));
    QCOMPARE(box->currentText(), QStringLiteral("新澳门"));
    QVERIFY(card(2)->isChecked() && !card(1)->isChecked());
    QCOMPARE(test::mainModel(page())->rowCount(), 2);
    QCOMPARE(page()->lastGridIssueCode(), QStringLiteral("2019102"));
    // The switch is written to the settings file at once, not when the window closes.
    QCOMPARE(QString::fromStdU16String(iniRead(*dir_ / "NumPick.ini", u"彩种", u"当前")), QStringLiteral("新澳门"));
    // 走势分析 and 我的投注 are the lottery's at once.
    QCOMPARE(analysis->summary()->text(), QStringLiteral("共 2 期：2019101 至 2019102"));
    window_->deliver(HandOff::ShowBets, {});
    auto* bets = window_->pageOf<bets::BetsPage>()->findChild<QTableView*>(QStringLiteral("G表格_投注"));
    QCOMPARE(bets->model()->rowCount(), 2);

    // And back with the box; the choice is remembered.
    window_->deliver(HandOff::ShowHistory, {});
    box->setCurrentIndex(0);
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the signal is
    // sent by hand after the index is set.
    emit box->activated(0);
    QCOMPARE(window_->lotteries().currentIndex(), size_t(0));
    QCOMPARE(test::mainModel(page())->rowCount(), 7);
    QCOMPARE(analysis->summary()->text(), QStringLiteral("共 7 期：2017149 至 2019002"));
    // Zero rows show that the bets view dropped the other lottery's two bets.
    QCOMPARE(bets->model()->rowCount(), 0);
    QCOMPARE(QString::fromStdU16String(iniRead(*dir_ / "NumPick.ini", u"彩种", u"当前")), QStringLiteral("香港"));
}

void LotteriesPageTest::theStripMovesNoControl()
{
    // The twelve draws' stored zodiacs bring the convention line too.
    test::writeHistoryFile(*dir_ / "开奖记录.Hst", test::twelveLines(), true);
    // The page reads its history on the first visit, so the file rewritten above is the one it
    // shows.
    visit();
    auto* line = page()->findChild<QLabel*>(QStringLiteral("G标签_生肖换年提示"));
    QVERIFY(line->isVisible());
    const std::pair<const char*, QRect> places[] = {
        {"G分组框_查询数据", {16, 536, 440, 100}},
        {"G分组框_更新开奖记录", {832, 536, 115, 100}},
        {"G彩种栏", {16, 503, 931, 28}},
    };
    for (const auto& [name, where] : places)
        QCOMPARE(page()->findChild<QWidget*>(QString::fromUtf8(name))->geometry(), where);
    // From top to bottom: the grids end at 8 + 469 = 477, the line runs from 479 to 501, the strip
    // from 503 to 531, and the groups start at 536. The line's room comes out of the grids, which
    // are 493 high without it.
    QCOMPARE(page()->findChild<QStackedWidget*>()->geometry(), QRect(16, 8, 931, 469));
    QCOMPARE(line->geometry(), QRect(16, 479, 931, 22));
    const QStringList overlaps = test::overlappingControls(page());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    auto* strip = page()->findChild<QWidget*>(QStringLiteral("G彩种栏"));
    const QStringList inStrip = test::overlappingControls(strip);
    QVERIFY2(inStrip.isEmpty(), qPrintable(inStrip.join(QStringLiteral("; "))));
    // geometry() is relative to the parent, so the comparison with the strip's rect() holds for
    // direct children only.
    for (QWidget* w : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY(strip->rect().contains(w->geometry()));
}

void LotteriesPageTest::aPastedDrawOfTheOtherLotteryIsAskedAbout()
{
    visit();
    // Kept to show at the end that saving into the other lottery leaves this file byte for byte
    // the same.
    const std::string hongKong = test::readBytes(*dir_ / "开奖记录.Hst");
    QStringList asked;
    // The question comes up inside setText() below, so the hook has to be set before the paste.
    setQuestionHookForTesting([&](const QString&, const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        return QMessageBox::Yes;
    });
    page()->findChild<QPushButton*>(QStringLiteral("G按钮_录入开奖"))->click();
    auto* dialog = window_->findChild<DrawDialog*>();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("G编辑框_粘贴开奖"))
        ->setText(QStringLiteral("2019103期 21 22 23 24 25 26 特27 2019-01-03"));
    QCOMPARE(asked, QStringList{QStringLiteral(
                        "粘贴的第 2019103 期接在“新澳门”的最新一期（第 2019102 期）之后，不接在“香港”的最新一期（第 "
                        "2019002 期）之后。\n\n这一期是“新澳门”的吗？选“是”切换到“新澳门”录入，选“否”仍录入“香港”。")});
    QCOMPARE(window_->lotteries().currentIndex(), size_t(1));
    QVERIFY(dialog->message().startsWith(QStringLiteral("已切换到彩种“新澳门”。已填入粘贴的期数、日期、号码。")));
    // The QPointer turns null when the dialog is deleted. That may happen after click() returns,
    // so the check below keeps events running while it waits.
    QPointer<DrawDialog> closed(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("G按钮_保存开奖"))->click();
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(test::mainModel(page())->rowCount(), 3);
    QVERIFY(test::readBytes(*dir_ / "开奖记录.Hst") == hongKong);
    // With 2019103 drawn, its stake of 20.00 is no longer waiting and the sum falls to 0.00.
    QCOMPARE(card(2)->toolTip(), QStringLiteral("新澳门 2019103期 20190103 特码 27 猴 未开奖 0.00"));

    // A line that follows the lottery in force asks nothing.
    asked.clear();
    page()->findChild<QPushButton*>(QStringLiteral("G按钮_录入开奖"))->click();
    // Looked up again, as the first dialog has been deleted and the old pointer dangles.
    dialog = window_->findChild<DrawDialog*>();
    dialog->findChild<QLineEdit*>(QStringLiteral("G编辑框_粘贴开奖"))
        ->setText(QStringLiteral("2019104期 21 22 23 24 25 26 特27 2019-01-04"));
    QVERIFY(asked.isEmpty());
    dialog->close();
}

void LotteriesPageTest::aLotteryWithoutAnAddressSaysWhereToSetIt()
{
    visit();
    QVERIFY(window_->switchLottery(1).ok());
    // The message is there as soon as the call returns; no event loop has to run first.
    test::refreshPanel(page())->refreshHistory();
    QCOMPARE(test::hint(page())->text(),
             QStringLiteral("彩种“新澳门”尚未设置数据网站和开奖记录路径：请在“软件设置”页的“彩种”中填写。在此之前，"
                            "可用“录入开奖”和“导入CSV”加入它的开奖记录。"));
}

// The macro makes the QApplication that widgets need and runs init() and cleanup() around each
// test slot. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(LotteriesPageTest)
#include "lotteries_page_test.moc"
