/*
 * Drives a real main window through its start, navigation, page building, lottery switching and
 * closing, and checks what the user would see and what ends up on disk. A test builds the window
 * on a temporary program directory, usually calls startUp, then acts through clicks, selectPage,
 * deliver or switchLottery. Files that a test needs must be written before the window is built on
 * them. Failed saves are produced by a file size limit that lasts as long as its scope. The close
 * question is answered either in the real message box or through a hook that records its text.
 */
#include "bets/ui/betspage.h"
#include "catalogue/ui/referencepage.h"
#include "forecast/ui/forecastpage.h"
#include "help/ui/helppage.h"
#include "history/ui/historypage.h"
#include "memo/ui/memopage.h"
#include "picking/ui/pickingpage.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/navbutton.h"
#include "shell/ui/navigation.h"
#include "shell/ui/translations.h"
#include "support/history_file.h"
#include "support/temp_dir.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/page.h"
#include "widgets/prompt.h"
#include "widgets/webpanel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <map>

using namespace numpick;

// Qt Test runs the private slots as tests on a single object, in the order declared, so members
// keep their state from one test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void designState();
    void everyNavButtonSwitchesItsPage();
    void hoverReturnsWithinOneTick();
    void staticPages();
    void publisherPanelsGetTheirPagesOnce();
    void deferredStartFinishesAfterTheFirstPaint();
    void closeQuestionSpeaksChinese();
    void closeQuestionNamesWhatIsUnsavedAndShowsAFailedSave();
    void anOldProgramDirectoryOpensUnchanged();
    void unsavedBetsStayWithTheirLotteryAndTheCloseQuestionNamesIt();
    void reportBoxesKeepColumnsWithoutSongTi();

private:
    // Shared by the tests that plant no files in it. A test that needs particular file contents
    // makes its own local directory instead, so its files can't reach the others.
    numpick::test::TempDir dir_;
};

// Everything up to startUp is checked on a window that has been constructed but neither shown nor
// started, so the constructor alone must set the geometry, the first page and the running panel
// timer.
void MainWindowTest::designState()
{
    MainWindow w{ProgramDir(dir_.path())};
    QCOMPARE(w.windowTitle(), QStringLiteral("墨川选号助理2019"));
    QCOMPARE(w.size(), QSize(1024, 768));
    QCOMPARE(w.pos(), QPoint(50, 50));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    // The page area leaves 30 pixels at the left, right and bottom of the window: 30 + 964 = 994
    // of 1024, and 94 + 644 = 738 of 768.
    QCOMPARE(w.pageArea()->geometry(), QRect(30, 94, 964, 644));
    QCOMPARE(w.pageArea()->count(), int(pageTable().size()));
    QCOMPARE(w.navigation().pressed(), 0);
    QCOMPARE(w.pageArea()->currentIndex(), 0);
    QCOMPARE(w.navigation().caption()->text(), QStringLiteral("首页"));
    QCOMPARE(w.navigation().caption()->geometry(), QRect(46, 82, 48, 14));
    QCOMPARE(w.panelRefreshTimer()->interval(), 100);
    QVERIFY(w.panelRefreshTimer()->isActive());
    QCOMPARE(w.updateCheckTimer()->interval(), 5000);
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("TitleMinimise"))->geometry() == QRect(886, 1, 45, 24));
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("TitleClose"))->geometry() == QRect(978, 1, 45, 24));
    w.startUp();
    // Without deferred start, the five steps are done by the time startUp returns. The whole list
    // is compared, so a missing, extra or reordered step fails.
    QCOMPARE(w.startupTrace(),
             (QStringList{"LoadSettings", "loadFiles", "registerTips", "fillInputs", "openWebPanels"}));
}

void MainWindowTest::everyNavButtonSwitchesItsPage()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.show();
    // The buttons are 48 wide with a gap of 2, so button i starts at 46 + 50 * i; the last one, i
    // = 8, is at 446.
    const int xs[9] = {46, 96, 146, 196, 246, 296, 346, 396, 446};
    const char16_t* captions[9] = {u"首页",     u"统计器",   u"分析预测", u"开奖直播", u"备忘录",
                                   u"开奖记录", u"号码属性", u"软件设置", u"帮助"};
    // Runs backwards because the window opens on page 0. Starting with button 8 makes each click a
    // change of page, including the last one back to 0.
    for (int i = 8; i >= 0; --i) {
        NavButton* b = w.navigation().button(i);
        QCOMPARE(b->geometry(), QRect(xs[i], 34, 48, 48));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(w.pageArea()->currentIndex(), i);
        QCOMPARE(w.navigation().pressed(), i);
        // Looks at the other buttons too, since the one pressed before must lose its selection.
        for (int j = 0; j < w.navigation().count(); ++j)
            QCOMPARE(w.navigation().button(j)->isSelected(), i == j);
        // Updates the caption at once, so the checks below need not wait for a timer.
        w.navigation().refreshCaption();
        QCOMPARE(w.navigation().caption()->text(), QString::fromUtf16(captions[i]));
        QCOMPARE(w.navigation().caption()->x(), xs[i]);
    }
}

void MainWindowTest::hoverReturnsWithinOneTick()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Emits the signal directly instead of moving the pointer. No events are processed before the
    // next two checks, so the caption must change within the emit itself, while button 0 stays the
    // pressed one.
    emit w.navigation().button(8)->hovered();
    QCOMPARE(w.navigation().caption()->text(), QStringLiteral("帮助"));
    QCOMPARE(w.navigation().caption()->x(), 446);
    // Keeps the event loop running until the caption falls back to the pressed button. The limit
    // of 150 ms is one panel timer interval of 100 ms plus half of another as slack.
    QTRY_COMPARE_WITH_TIMEOUT(w.navigation().caption()->text(), QStringLiteral("首页"), 150);
    QCOMPARE(w.navigation().caption()->x(), 46);
}

void MainWindowTest::staticPages()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.selectPage(pageIndex<ReferencePage>());
    auto* reference = w.page(pageIndex<ReferencePage>())->findChild<QPlainTextEdit*>(QStringLiteral("ReferenceText"));
    QVERIFY(reference);
    QVERIFY(reference->isReadOnly());
    // A margin of 16 on each side of the 964 by 644 page area: 964 - 32 = 932 and 644 - 32 = 612.
    QCOMPARE(reference->geometry(), QRect(16, 16, 932, 612));
    QVERIFY(reference->toPlainText().contains(QStringLiteral(" 〓〓【尾数类】〓〓")));
    // Line ends must reach the box without carriage returns.
    QVERIFY(!reference->toPlainText().contains(QChar(u'\r')));
    w.selectPage(pageIndex<HelpPage>());
    auto* help = w.page(pageIndex<HelpPage>())->findChild<QPlainTextEdit*>(QStringLiteral("HelpText"));
    QVERIFY(help);
    const QString text = help->toPlainText();
    for (const char16_t* heading :
         {u"★★★★★ 软件简介 ★★★★★", u"★★★★★ 软件声明 ★★★★★", u"★★★★★ 使用帮助 ★★★★★", u"★★★★★ 更新记录 ★★★★★"})
        QVERIFY(text.contains(QString::fromUtf16(heading)));
    // These are the sample inputs that the history query tip shows, one for each kind of query, so
    // the help has to mention them as well.
    for (const char* query : {"p106", "08", "018", "0108", "1988"})
        QVERIFY(text.contains(QLatin1String(query)));
}

void MainWindowTest::publisherPanelsGetTheirPagesOnce()
{
    numpick::test::TempDir dir;
    // Written as raw bytes, so the test does not depend on the program's own text conversion. The
    // address is on this machine, so no outside server is involved.
    numpick::test::writeBytes(dir / "NumPick.ini",
                              "[\xb7\xfe\xce\xf1\xc6\xf7]\r\n\xcd\xf8\xd5\xbe=http://127.0.0.1:9/base\r\n");
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    QCOMPARE(w.settings().siteUrl, std::u16string(u"http://127.0.0.1:9/base"));
    // The page's path is appended to the configured base, whose own path /base is kept.
    QCOMPARE(w.pageOf<PickingPage>()->webPanel()->address(),
             QUrl(QStringLiteral("http://127.0.0.1:9/base/soft/soft.htm")));
    auto* forecast = w.pageOf<ForecastPage>();
    // startUp opens the picking page's panel but leaves this one empty; its address is set when
    // the page is first selected.
    QVERIFY(forecast->leftPanel()->address().isEmpty());
    w.selectPage(pageIndex<ForecastPage>());
    QCOMPARE(forecast->leftPanel()->address(),
             QUrl(QStringLiteral("http://127.0.0.1:9/base/soft/kaijiangriqi.htm#NumPick")));
    QCOMPARE(forecast->lowerPanel()->address(),
             QUrl(QStringLiteral("http://127.0.0.1:9/base/soft/FenXiYuCe.htm#NumPick")));
    // Later visits keep where the user went.
    forecast->leftPanel()->setAddress(QUrl(QStringLiteral("http://elsewhere.test/")));
    // The forecast page has to be left before it can be visited again. The left panel was moved
    // elsewhere and the lower one was not, so the two checks cover both cases.
    w.selectPage(pageIndex<PickingPage>());
    w.selectPage(pageIndex<ForecastPage>());
    QCOMPARE(forecast->leftPanel()->address(), QUrl(QStringLiteral("http://elsewhere.test/")));
    QCOMPARE(forecast->lowerPanel()->address(),
             QUrl(QStringLiteral("http://127.0.0.1:9/base/soft/FenXiYuCe.htm#NumPick")));
}

void MainWindowTest::deferredStartFinishesAfterTheFirstPaint()
{
    numpick::test::TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    // Must come before startUp, which otherwise runs all its steps before returning.
    w.setDeferredStart(true);
    w.startUp();
    // Only the settings are applied before the first paint, with only the
    // picking page built.
    QCOMPARE(w.startupTrace(), QStringList{"LoadSettings"});
    QVERIFY(w.isPageBuilt(pageIndex<PickingPage>()));
    QVERIFY(!w.isPageBuilt(pageIndex<MemoPage>()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The remaining steps run from the event loop once the window is showing, so the trace is
    // polled until it is complete.
    QTRY_COMPARE(w.startupTrace(),
                 (QStringList{"LoadSettings", "loadFiles", "registerTips", "fillInputs", "openWebPanels"}));
    for (int i = 0; i < int(pageTable().size()); ++i)
        QVERIFY(w.isPageBuilt(i));
    // Building the other pages in the background must neither move the user off the first page nor
    // leave extra widgets in the stack.
    QCOMPARE(w.pageArea()->currentIndex(), 0);
    QCOMPARE(w.pageArea()->count(), int(int(pageTable().size())));
}

void MainWindowTest::closeQuestionSpeaksChinese()
{
    // Installed before the window exists. The captions of the standard buttons come from the
    // toolkit's translations, not from the program's own texts.
    QVERIFY(installToolkitTranslations(*QCoreApplication::instance()));
    MainWindow w{ProgramDir(dir_.path())};
    w.startUp();
    w.show();
    auto* memo = w.findChild<QPlainTextEdit*>(QStringLiteral("MemoBox"));
    // A single typed character is enough to make the memo unsaved, and without unsaved work there
    // would be no question to inspect.
    QTest::keyClicks(memo, QStringLiteral("x"));
    QVERIFY(w.pageOf<MemoPage>()->hasUnsavedChanges());

    QStringList captions;
    // Queued before close() is called, because close() blocks inside the message box. The box runs
    // its own event loop, and the timer fires there.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Removes the keyboard shortcut marks, so that a caption such as 是(&Y) is compared as 是.
        for (auto which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            captions << box->button(which)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
        box->button(QMessageBox::Cancel)->click();
    });
    // Cancel must refuse the close, which makes close() return false.
    QVERIFY(!w.close());
    QCOMPARE(captions, (QStringList{QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")}));
}

void MainWindowTest::closeQuestionNamesWhatIsUnsavedAndShowsAFailedSave()
{
    numpick::test::TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    {
        // Files may grow to a few bytes only: the bets stay in the view.
        numpick::test::FileSizeLimit small(16);
        // Delivered bets are saved at once. Each line takes 19 bytes in GBK with its line end, 38
        // for both, so under a limit of 16 the save fails and two bets stay unsaved.
        w.deliver(HandOff::AddBets, QStringLiteral("2020002 平码 05 1\n2020002 特码 06 1\n"));
    }
    QTest::keyClicks(w.pageOf<MemoPage>()->findChild<QPlainTextEdit*>(QStringLiteral("MemoBox")), QStringLiteral("x"));
    // Moves to an unrelated page, so that the jump to the bets page after the failed save can be
    // seen.
    w.selectPage(pageIndex<ReferencePage>());

    QStringList asked;
    // Answers in place of the message box, so nothing blocks. The lambda refers to the local list,
    // so the hook is cleared before the test ends.
    setQuestionHookForTesting([&](const QString&, const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        return QMessageBox::Yes;
    });
    {
        // The memo's one byte fits, the bets do not: the window stays, on
        // the bets with the reason.
        numpick::test::FileSizeLimit small(16);
        // True means that the window must stay open.
        QVERIFY(w.closeRequest());
    }
    QCOMPARE(asked, QStringList{QStringLiteral("备忘录、我的投注（2 条） 尚未保存，是否保存？")});
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<bets::BetsPage>()));
    // The bets page is reached under the history button, so that button shows as pressed although
    // the page index is a different one.
    QCOMPARE(w.navigation().pressed(), int(pageIndex<history::HistoryPage>()));
    const QString reason =
        w.pageOf<bets::BetsPage>()->findChild<HintLabel*>(QStringLiteral("G标签_我的投注提示"))->text();
    QVERIFY2(reason.contains(QStringLiteral("文件太大")), qPrintable(reason));
    // One failed save does not undo another: the memo was written and drops out of the next
    // question.
    QVERIFY(!w.pageOf<MemoPage>()->hasUnsavedChanges());

    // What is left is named alone, and saved.
    asked.clear();
    // The size limit ended with its scope, so this save succeeds and the close may go on.
    QVERIFY(!w.closeRequest());
    setQuestionHookForTesting(nullptr);
    QCOMPARE(asked, QStringList{QStringLiteral("我的投注（2 条） 尚未保存，是否保存？")});
    QVERIFY(!w.pageOf<bets::BetsPage>()->hasUnsavedChanges());
}

// The program before lotteries left these files: every view of them opens
// them as one lottery and writes nothing.
void MainWindowTest::anOldProgramDirectoryOpensUnchanged()
{
    numpick::test::HistoryDir dir{numpick::test::smallHistory()};
    numpick::test::writeBytes(dir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n风格=标准\r\n"));
    numpick::test::writeBytes(dir / "投注记录.txt", toGbk(u"2019003 特码 08 10\r\n"));
    numpick::test::writeBytes(dir / "赔率.ini", toGbk(u"[赔率]\r\n特码=47.5\r\n"));
    numpick::test::writeBytes(dir / "杀码记录.txt", toGbk(u"期数\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n"));
    // Takes a snapshot of names and contents, subdirectories included, so a changed, added or
    // removed file makes the two maps differ.
    const auto files = [&dir] {
        std::map<std::string, std::string> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            all[e.path().filename().string()] = numpick::test::readBytes(e.path());
        return all;
    };
    const auto before = files();
    {
        // The inner scope destroys the window before the second snapshot, so anything written on
        // destruction would be caught as well.
        MainWindow w{ProgramDir(dir.path())};
        w.startUp();
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("墨川选号助理2019"));
        w.selectPage(pageIndex<history::HistoryPage>());
        QCOMPARE(w.history().draws()->size(), size_t(7));
        // isHidden tells whether the bar itself was hidden; isVisible would also be false merely
        // because a parent is not showing.
        QVERIFY(w.pageOf<history::HistoryPage>()->findChild<QWidget*>(QStringLiteral("G彩种栏"))->isHidden());
        w.deliver(HandOff::ShowBets, {});
        QCOMPARE(w.bets().bets().size(), size_t(1));
        w.deliver(HandOff::ShowAnalysis, {});
        // Nothing is unsaved, so the close goes through without a question. No hook is set here,
        // and a question would open a real message box.
        QVERIFY(!w.closeRequest());
    }
    QCOMPARE(files(), before);
}

void MainWindowTest::unsavedBetsStayWithTheirLotteryAndTheCloseQuestionNamesIt()
{
    numpick::test::TempDir dir;
    // Two lotteries are listed and none is marked as current, so the first one opens. With more
    // than one, the window title also carries the lottery's name.
    numpick::test::writeBytes(dir / "NumPick.ini", toGbk(u"[彩种]\r\n列表=香港|新澳门\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    QCOMPARE(w.windowTitle(), QStringLiteral("墨川选号助理2019 - 香港"));
    {
        numpick::test::FileSizeLimit small(16);
        w.deliver(HandOff::AddBets, QStringLiteral("2020002 平码 05 1\n2020002 特码 06 1\n"));
    }
    // A switch asks nothing: the bets wait with 香港.
    QVERIFY(w.switchLottery(1).ok());
    QCOMPARE(w.windowTitle(), QStringLiteral("墨川选号助理2019 - 新澳门"));
    // The switch is stored straight away as one added line, with the lines already there left as
    // they were.
    QCOMPARE(numpick::test::readBytes(dir / "NumPick.ini"), toGbk(u"[彩种]\r\n列表=香港|新澳门\r\n当前=新澳门\r\n"));
    // The page answers for the current lottery, which has nothing waiting, while the two bets
    // remain in the store of lottery 0.
    QVERIFY(!w.pageOf<bets::BetsPage>()->hasUnsavedChanges());
    QCOMPARE(w.lotteries().at(0).bets->unsavedBets().size(), size_t(2));

    QStringList asked;
    setQuestionHookForTesting([&](const QString&, const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        return QMessageBox::Yes;
    });
    {
        // 香港's save fails: the window stays, on 香港's bets with the reason.
        numpick::test::FileSizeLimit small(16);
        QVERIFY(w.closeRequest());
    }
    QCOMPARE(asked, QStringList{QStringLiteral("我的投注（香港，2 条） 尚未保存，是否保存？")});
    // The close request itself went back from lottery 1 to lottery 0, because that is where the
    // save failed.
    QCOMPARE(w.lotteries().currentIndex(), size_t(0));
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<bets::BetsPage>()));
    const QString reason =
        w.pageOf<bets::BetsPage>()->findChild<HintLabel*>(QStringLiteral("G标签_我的投注提示"))->text();
    QVERIFY2(reason.contains(QStringLiteral("文件太大")), qPrintable(reason));

    // One waiting in each lottery, each named, both saved in their own files.
    QVERIFY(w.switchLottery(1).ok());
    {
        numpick::test::FileSizeLimit small(16);
        // One line of 19 bytes, still over the limit of 16, so it stays unsaved as well.
        w.deliver(HandOff::AddBets, QStringLiteral("2025002 特码 08 2\n"));
    }
    asked.clear();
    QVERIFY(!w.closeRequest());
    setQuestionHookForTesting(nullptr);
    // The current lottery is named first, then the other one, each with its own count.
    QCOMPARE(asked,
             QStringList{QStringLiteral("我的投注（新澳门，1 条）、我的投注（香港，2 条） 尚未保存，是否保存？")});
    // The first lottery's bets are in the program directory itself and the second's in a folder of
    // its own under 彩种. The line feeds that were delivered become CR LF in both files.
    QCOMPARE(numpick::test::readBytes(dir / "投注记录.txt"), toGbk(u"2020002 平码 05 1\r\n2020002 特码 06 1\r\n"));
    QCOMPARE(numpick::test::readBytes(dir.path() / "彩种" / "新澳门" / "投注记录.txt"),
             toGbk(u"2025002 特码 08 2\r\n"));
}

void MainWindowTest::reportBoxesKeepColumnsWithoutSongTi()
{
    // The fallback font can be observed just where neither name of this font is installed, so the
    // test is skipped elsewhere.
    if (QFontDatabase::hasFamily(QStringLiteral("宋体")) || QFontDatabase::hasFamily(QStringLiteral("SimSun")))
        QSKIP("宋体 is installed here");
    MainWindow w{ProgramDir(dir_.path())};
    w.startUp();
    w.selectPage(pageIndex<ReferencePage>());
    // The boxes belong to different pages, and each has to get the fallback font.
    for (const char* name : {"MemoBox", "T编辑框_统计结果框", "ReferenceText"}) {
        auto* box = w.findChild<QPlainTextEdit*>(QString::fromUtf8(name));
        QVERIFY2(box, name);
        const QFontMetrics m(box->font());
        // A struck Number is padded with spaces and each Chinese character
        // stands for two columns.
        QVERIFY2(m.horizontalAdvance(QStringLiteral("   ")) == m.horizontalAdvance(QStringLiteral("01 ")), name);
        // Three full-width characters must be exactly as wide as six digits, or the columns of a
        // report would drift apart.
        QVERIFY2(m.horizontalAdvance(QStringLiteral("〖０次")) == m.horizontalAdvance(QStringLiteral("012345")), name);
        // QFontInfo reports the family that was really matched, whereas the box's font may just
        // repeat the name asked for.
        QCOMPARE(QFontInfo(box->font()).family(), QStringLiteral("Noto Sans Mono CJK SC"));
    }
}

// Supplies a main that creates the QApplication which widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
