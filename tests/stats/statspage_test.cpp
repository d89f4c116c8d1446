/*
 * Drives the statistics page as a user would, by clicking its buttons and reading its boxes, on
 * top of a fake shell and a temporary directory. Text goes into the input box, a count runs in the
 * background, and the tests wait for statisticsFinished before they read the result box. Expected
 * reports come from statisticsReport and moneyReport themselves, so what is checked here is mainly
 * the page's wiring: which input is counted, when settings are read, and which report the copy and
 * clear commands act on. One test builds a whole MainWindow to follow a hand-off from another
 * page.
 */
#include "bets/exposure.h"
#include "picking/ui/pickingpage.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "stats/report.h"
#include "stats/ui/statspage.h"
#include "stats/vocabulary.h"
#include "support/fake_shell.h"
#include "support/overlap.h"
#include "support/temp_dir.h"
#include "widgets/appshell.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace numpick;

namespace {

using numpick::test::FakeShell;

// Has no line break, which is why it can also be passed through plain u16 where a report is built
// for the copy test.
const QString kExample = QStringLiteral("单￥大单&红@红双，2头,2头单");

// The report is computed on CRLF text while the box holds plain newlines, so the input is
// converted on the way in and the report on the way out. The result can be compared directly with
// toPlainText().
QString reportOf(const QString& input, bool filter)
{
    return displayText(statisticsReport(crlfText(input), filter));
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and for each row of a
// data-driven one, so no test sees text or settings left by another. A slot whose name ends in
// _data supplies the rows for the slot of the same name without it.
class StatsPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsStandWhereTheyBelong();
    void countReadsTheBoxLineByLine_data();
    void countReadsTheBoxLineByLine();
    void itemButtonsCarryTheirCategoryTips();
    void buttonsAppendAtTheVeryEnd();
    void insertRange_data();
    void insertRange();
    void countRunsOffTheUiThreadAndShowsTheReport();
    void countRequestedDuringACountCountsTheNewestInput();
    void bracketFilterSettingIsReadWhenTheCountStarts();
    void copyCommandsNeedAReport();
    void clearButtons();
    void mainWindowForwardsTheHistoryHandOff();
    void moneyPerNumberStandsInTheResultBoxsPlace();

private:
    StatsPage* page() { return page_.get(); }
    // Looks a control up by object name and type. A missing name or a wrong T ends the run through
    // qFatal, so callers use the result without a null check. The default QWidget fits where only
    // geometry or tooltip matters.
    template <class T = QWidget> T* child(const QString& name)
    {
        T* w = page_->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // Clicks the count button and returns once the page has reported the end of the count. The spy
    // is attached before the click so that the signal cannot be missed.
    void count()
    {
        QSignalSpy done(page(), &StatsPage::statisticsFinished);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_统计")), Qt::LeftButton);
        QTRY_COMPARE(done.count(), 1);
    }

    // The page holds on to the shell and the shell works in the directory. Declared in this order,
    // they would also be destroyed in the right one, page first.
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<FakeShell> shell_;
    std::unique_ptr<StatsPage> page_;
};

void StatsPageTest::init()
{
    dir_ = std::make_unique<test::TempDir>();
    shell_ = std::make_unique<FakeShell>(dir_->path());
    // Set before any count runs; tests that expect reportOf(..., true) rely on it.
    shell_->settings_.bracketFilter = true;
    page_ = std::make_unique<StatsPage>(*shell_);
}

void StatsPageTest::cleanup()
{
    // Reverse order of init(): the page goes before the shell it was built on, and the directory
    // goes last.
    page_.reset();
    shell_.reset();
    dir_.reset();
}

void StatsPageTest::controlsStandWhereTheyBelong()
{
    struct Expect {
        const char16_t* name;
        QRect geometry;
    };
    // Rectangles are x, y, width, height. The number buttons form a 7 by 7 grid with a step of 41
    // pixels: 49 stands in the seventh column and row, at 668 + 6×41 = 914 and 95 + 6×41 = 341.
    const Expect controls[] = {
        {u"T编辑框_统计内容框", {12, 28, 355, 285}},
        {u"T编辑框_统计结果框", {12, 347, 355, 285}},
        {u"T标签_统计器提示", {12, 280, 355, 88}},
        {u"T编辑框_段数1", {668, 392, 36, 24}},
        {u"T编辑框_段数2", {744, 392, 36, 24}},
        {u"T按钮_段", {782, 392, 56, 24}},
        {u"T按钮_复制统计结果", {376, 510, 283, 56}},
        {u"T按钮_复制到备忘录", {376, 576, 283, 56}},
        {u"T按钮_清空", {668, 510, 217, 56}},
        {u"T按钮_上", {887, 510, 64, 28}},
        {u"T按钮_下", {887, 538, 64, 28}},
        {u"T按钮_统计", {668, 576, 283, 56}},
        {u"T按钮_红", {376, 28, 56, 24}},
        {u"T按钮_大", {608, 28, 56, 24}},
        {u"T按钮_鼠", {668, 28, 46, 24}},
        {u"T按钮_猪", {908, 56, 46, 24}},
        {u"T按钮_合单", {376, 112, 46, 24}},
        {u"T按钮_小双", {616, 112, 46, 24}},
        {u"T按钮_1段", {840, 392, 56, 24}},
        {u"T按钮_2段", {898, 392, 56, 24}},
        {u"T按钮_7段", {900, 420, 56, 24}},
        {u"T按钮_土", {900, 448, 56, 24}},
        {u"T按钮_4尾", {608, 476, 56, 24}},
        {u"T按钮_9尾", {900, 476, 56, 24}},
        {u"T按钮_号码01", {668, 95, 36, 36}},
        {u"T按钮_号码07", {914, 95, 36, 36}},
        {u"T按钮_号码08", {668, 136, 36, 36}},
        {u"T按钮_号码49", {914, 341, 36, 36}},
    };
    for (const Expect& e : controls)
        QCOMPARE(child(QString::fromUtf16(e.name))->geometry(), e.geometry);
    // The object name is the prefix plus the word itself, so every keyword of the vocabulary must
    // have a button, and its caption must be the same word.
    for (const ItemKeyword& k : itemKeywords())
        QCOMPARE(child<QPushButton>(QStringLiteral("T按钮_") + qs(k.word))->text(), qs(k.word));
    int numbers = 0;
    // Number buttons are QToolButton, unlike the item buttons; each match adds true, that is 1.
    for (auto* b : page()->findChildren<QToolButton*>())
        numbers += b->objectName().startsWith(QStringLiteral("T按钮_号码"));
    QCOMPARE(numbers, 49);
    // Nothing spills over the page or over another control.
    QList<QWidget*> all;
    for (QWidget* w : page()->findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("T按钮_")))
            all << w;
    // The design's, and the two that switch to the money per number.
    QCOMPARE(all.size(), 115 + 49 + 7 + 2);
    // Geometry is relative to the parent, so comparing rectangles this way supposes that the
    // buttons share the page as parent. Buttons may touch: 上 starts at 510 and is 28 high, 下
    // starts at 538, and the two do not intersect. Only buttons are compared, because the hint
    // label lies across both text boxes by design: it spans 280 to 368 and the result box begins
    // at 347.
    for (QWidget* a : all) {
        QVERIFY2(QRect(0, 0, 964, 644).contains(a->geometry()), qPrintable(a->objectName()));
        for (QWidget* b : all)
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                     qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
    }
    // The page is not shown in this test, so isVisible() would be false in any case; isHidden()
    // tells whether the label itself was hidden.
    QVERIFY(page()->hintLabel()->isHidden());
    QCOMPARE(page()->hintLabel()->text(), QStringLiteral("请输入段数 --->"));
    QCOMPARE(page()->focusTarget(), page()->inputBox());
}

void StatsPageTest::itemButtonsCarryTheirCategoryTips()
{
    auto tip = [&](const char16_t* word) {
        return child(QStringLiteral("T按钮_") + QString::fromUtf16(word))->toolTip();
    };
    QVERIFY(tip(u"1合").startsWith(QStringLiteral("<font color=#0000FF>01合：01 10 ")));
    QVERIFY(tip(u"0尾").contains(QStringLiteral("0尾：10 20 30 40 ")));
    QVERIFY(tip(u"红").contains(QStringLiteral("红波：01 02 07 08")));
    QVERIFY(tip(u"金").contains(QStringLiteral("金号： 05 06 19 20 27 28 35 36 49")));
    QVERIFY(tip(u"0头").contains(QStringLiteral("0头（一门）：01 02")));
    QVERIFY(tip(u"鼠").startsWith(QStringLiteral("<font color=#0000FF>鼠： 12 24 36 48 </font>")));
    QVERIFY(tip(u"猪").contains(QStringLiteral("猪： 01 13 25 37 49 ")));
    // The word is passed on without its length and fromUtf16 reads up to a terminating zero, so
    // the vocabulary's words have to be zero-terminated.
    for (const ItemKeyword& k : itemKeywords())
        QVERIFY2(tip(k.word.data()).contains(QStringLiteral("<hr color=red>")), qPrintable(qs(k.word)));
    QVERIFY(child<QToolButton>(QStringLiteral("T按钮_号码01"))->toolTip().isEmpty());
}

void StatsPageTest::buttonsAppendAtTheVeryEnd()
{
    QPlainTextEdit* in = page()->inputBox();
    in->setPlainText(QStringLiteral("abc"));
    // Selects the "b" of "abc". A button that typed at the cursor would replace it; the expected
    // text keeps "abc" whole and adds after it. The cursor is a copy, so it takes effect only
    // through setTextCursor().
    QTextCursor c = in->textCursor();
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    in->setTextCursor(c);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_鼠")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_2头单")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_红")), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(QStringLiteral("T按钮_号码07")), Qt::LeftButton);
    // Each button adds its word and one space, with nothing put in before it, so the first word
    // joins "abc" directly. Numbers go in with two digits.
    QCOMPARE(in->toPlainText(), QStringLiteral("abc鼠 2头单 红 07 "));
    QCOMPARE(in->textCursor().position(), in->toPlainText().size());
}

void StatsPageTest::insertRange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QString>("hint");
    QTest::newRow("5 to 8") << "5"
                            << "8"
                            << "05 06 07 08 "
                            << "";
    // The order of the bounds is the order of the output, so a falling range is written downwards
    // and is no error.
    QTest::newRow("8 to 5") << "8"
                            << "5"
                            << "08 07 06 05 "
                            << "";
    QTest::newRow("5 to 6") << "5"
                            << "6"
                            << "05 06 "
                            << "";
    QTest::newRow("two digits") << "12"
                                << "15"
                                << "12 13 14 15 "
                                << "";
    // Full-width digits are read as numbers, but what is appended is half-width.
    QTest::newRow("full width") << "５"
                                << "０８"
                                << "05 06 07 08 "
                                << "";
    // A fraction is no error: the first bound goes in as 5.5, and the whole numbers 06 and 07
    // follow.
    QTest::newRow("fractions") << "5.5"
                               << "7"
                               << "5.5 06 07 "
                               << "";
    // An empty box gives the hint that asks for the bounds; a bound that is present but unusable
    // gives the other hint, as the rows further down show.
    QTest::newRow("empty first") << ""
                                 << "8"
                                 << ""
                                 << "请输入段数 --->";
    QTest::newRow("empty second") << "5"
                                  << ""
                                  << ""
                                  << "请输入段数 --->";
    // A range needs two different bounds; a single number is refused.
    QTest::newRow("equal") << "5"
                           << "5"
                           << ""
                           << "请输入正确的段数 --->";
    // This row and the next take the values just outside 1 to 49: 0 as the first bound and 50 as
    // the second.
    QTest::newRow("zero") << "0"
                          << "9"
                          << ""
                          << "请输入正确的段数 --->";
    QTest::newRow("above 49") << "9"
                              << "50"
                              << ""
                              << "请输入正确的段数 --->";
    QTest::newRow("negative") << "-3"
                              << "9"
                              << ""
                              << "请输入正确的段数 --->";
    QTest::newRow("not a number") << "abc"
                                  << "9"
                                  << ""
                                  << "请输入正确的段数 --->";
}

void StatsPageTest::insertRange()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, appended);
    QFETCH(QString, hint);
    // Visibility and keyboard focus can only be tested on a page that is shown and active.
    page()->show();
    QVERIFY(QTest::qWaitForWindowActive(page()));
    page()->inputBox()->setPlainText(QStringLiteral("x"));
    // Focus starts in the input box, so finding it in the first range box later proves that the
    // page moved it.
    page()->inputBox()->setFocus();
    page()->rangeBox(1)->setText(first);
    page()->rangeBox(2)->setText(second);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_段")), Qt::LeftButton);
    QCOMPARE(page()->inputBox()->toPlainText(), QStringLiteral("x") + appended);
    // An empty hint column stands for an accepted range. In the refused rows the appended column
    // is empty, so the text must still be the bare "x".
    if (hint.isEmpty()) {
        QVERIFY(page()->hintLabel()->isHidden());
    } else {
        QVERIFY(page()->hintLabel()->isVisible());
        QCOMPARE(page()->hintLabel()->text(), hint);
        // The hint goes by a one-shot timer of five seconds; the test checks its setting instead
        // of waiting for it. Focus goes to the first range box even when the second one was at
        // fault.
        QCOMPARE(page()->hintLabel()->timer()->interval(), 5000);
        QVERIFY(page()->hintLabel()->timer()->isSingleShot());
        QTRY_VERIFY(page()->rangeBox(1)->hasFocus());
    }
}

void StatsPageTest::countRunsOffTheUiThreadAndShowsTheReport()
{
    page()->inputBox()->setPlainText(kExample);
    QSignalSpy done(page(), &StatsPage::statisticsFinished);
    QPushButton* button = child<QPushButton>(QStringLiteral("T按钮_统计"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The click has to return with the count still under way and the button disabled, which is
    // what keeps the second click below from starting another count.
    QVERIFY(page()->isCounting());
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton); // refused while counting
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(button->isEnabled());
    QCOMPARE(page()->resultBox()->toPlainText(), reportOf(kExample, true));
    // Checks a literal as well, so that the comparison above cannot pass on two equally empty
    // texts.
    QVERIFY(page()->resultBox()->toPlainText().startsWith(QStringLiteral("【综合统计】(总次数:７９次)\n")));
    QCOMPARE(page()->inputBox()->toPlainText(), kExample); // the input is never changed
    // Leaves time for a second count to finish, had the refused click started one.
    QTest::qWait(50);
    QCOMPARE(done.count(), 1);
}

void StatsPageTest::countReadsTheBoxLineByLine_data()
{
    // Typed, pasted or filled by the history query: line ends, a bare CR,
    // non-breaking spaces and empty lines count as the box shows them.
    QTest::addColumn<QString>("text");
    QTest::newRow("lines") << QStringLiteral("01 02\n03 红\n\n2头单\n");
    QTest::newRow("bare CR") << QStringLiteral("01\r02 合\r\n单");
    QTest::newRow("non-breaking spaces") << QStringLiteral("01\u00a002\u00a0大单");
    QTest::newRow("brackets across lines") << QStringLiteral("(备注\n05)06 【07\n】08");
}

void StatsPageTest::countReadsTheBoxLineByLine()
{
    QFETCH(QString, text);
    page()->inputBox()->setPlainText(text);
    QSignalSpy done(page(), &StatsPage::statisticsFinished);
    page()->runStatistics();
    QTRY_COMPARE(done.count(), 1);
    // The expected report is built from the text read back from the box, not from the row.
    // QPlainTextEdit turns a bare CR into a line break and gives non-breaking spaces back as plain
    // ones, and the count must follow what the box holds.
    QCOMPARE(page()->resultBox()->toPlainText(), reportOf(page()->inputBox()->toPlainText(), true));
}

void StatsPageTest::countRequestedDuringACountCountsTheNewestInput()
{
    // The long run of digits keeps the first count busy, so that the second request arrives before
    // it is done.
    page()->inputBox()->setPlainText(QString(400000, QLatin1Char('1')) + QStringLiteral(" 红"));
    QSignalSpy done(page(), &StatsPage::statisticsFinished);
    page()->runStatistics();
    // As the history query does: clear, fill, count while the first runs.
    page()->clearInput();
    page()->appendToInput(QStringLiteral("08 双 小 合双 合大 大尾 \n"));
    page()->runStatistics();
    // Both counts report their end. The request made in the meantime is neither dropped nor merged
    // into the first, and the report left in the box is that of the later input.
    QTRY_COMPARE(done.count(), 2);
    QVERIFY(!page()->isCounting());
    QCOMPARE(page()->resultBox()->toPlainText(), reportOf(QStringLiteral("08 双 小 合双 合大 大尾 \n"), true));
}

void StatsPageTest::bracketFilterSettingIsReadWhenTheCountStarts()
{
    // The same text is counted twice on one page, with only the shell's setting changed between.
    // Unfiltered, 06 and 07 each occur once; filtered, the remark with 06 is cut and only 07 is
    // left. A page that kept the setting from its construction would fail the first check.
    page()->inputBox()->setPlainText(QStringLiteral("（备注06）07"));
    shell_->settings_.bracketFilter = false;
    count();
    QVERIFY(page()->resultBox()->toPlainText().contains(QStringLiteral("〖０１次〗06 07  (共２码)")));
    shell_->settings_.bracketFilter = true;
    count();
    QVERIFY(page()->resultBox()->toPlainText().contains(QStringLiteral("〖０１次〗07  (共１码)")));
}

void StatsPageTest::copyCommandsNeedAReport()
{
    FixedClock clock(DateTime{2019, 2, 5, 9, 0, 0});
    setAppClock(&clock);
    // Known content on the clipboard shows that a refused copy leaves it untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    test::HandOffRecorder handOffs(page());
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_复制统计结果")), Qt::LeftButton);
    QCOMPARE(page()->hintLabel()->text(), QStringLiteral("请先进行统计。"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // Hidden again, so that the second command has to bring the hint up itself.
    page()->hintLabel()->hide();
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_复制到备忘录")), Qt::LeftButton);
    QCOMPARE(page()->hintLabel()->text(), QStringLiteral("请先进行统计。"));
    QVERIFY(!page()->hintLabel()->isHidden());
    QVERIFY(handOffs.all.isEmpty());

    page()->inputBox()->setPlainText(kExample);
    count();
    // The clock stands at nine o'clock and this date has no time of day; the texts still match
    // because the frame carries only the date.
    const QString framed =
        qs(copyText(u"墨川选号助理2019", statisticsReport(u16(kExample), true), DateTime{2019, 2, 5}));
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_复制统计结果")), Qt::LeftButton);
    QCOMPARE(page()->hintLabel()->text(), QStringLiteral("统计结果已经复制到剪贴板。"));
    QCOMPARE(QGuiApplication::clipboard()->text(), framed);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_复制到备忘录")), Qt::LeftButton);
    // The memo gets the same framed text as the clipboard, and comparing the whole list also
    // proves that it was handed off exactly once.
    QCOMPARE(handOffs.texts(HandOff::AppendToMemo), QStringList{framed});
    setAppClock(nullptr);
}

void StatsPageTest::clearButtons()
{
    page()->inputBox()->setPlainText(QStringLiteral("in"));
    page()->resultBox()->setPlainText(QStringLiteral("out"));
    // 下 empties the report and 上 the input, each leaving the other box alone; 清空 empties both, so
    // both are filled again before it is tried.
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_下")), Qt::LeftButton);
    QCOMPARE(page()->inputBox()->toPlainText(), QStringLiteral("in"));
    QVERIFY(page()->resultBox()->toPlainText().isEmpty());
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_上")), Qt::LeftButton);
    QVERIFY(page()->inputBox()->toPlainText().isEmpty());
    page()->inputBox()->setPlainText(QStringLiteral("in"));
    page()->resultBox()->setPlainText(QStringLiteral("out"));
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_清空")), Qt::LeftButton);
    QVERIFY(page()->inputBox()->toPlainText().isEmpty());
    QVERIFY(page()->resultBox()->toPlainText().isEmpty());
}

void StatsPageTest::mainWindowForwardsTheHistoryHandOff()
{
    // The window brings its own pages and settings, so the fixture's page and shell play no part
    // here; only the directory is shared.
    MainWindow w{ProgramDir(dir_->path())};
    auto* stats = w.pageOf<StatsPage>();
    QVERIFY(stats);
    QCOMPARE(stats->objectName(), QStringLiteral("Page_统计器"));
    // Text left in the box must be replaced by the delivered text, not extended by it.
    stats->inputBox()->setPlainText(QStringLiteral("old"));
    QSignalSpy done(stats, &StatsPage::statisticsFinished);
    w.deliver(HandOff::CountInStatistics, QStringLiteral("08 双 小 合双 合大 大尾 \n"));
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(stats->inputBox()->toPlainText(), QStringLiteral("08 双 小 合双 合大 大尾 \n"));
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<PickingPage>())); // the current page does not change
    // Uses the window's own filter setting, since the value set in init() belongs to the fake
    // shell.
    QCOMPARE(stats->resultBox()->toPlainText(),
             reportOf(QStringLiteral("08 双 小 合双 合大 大尾 \n"), w.settings().bracketFilter));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.selectPage(pageIndex<StatsPage>());
    // QCOMPARE needs both sides to have the same type, hence the cast. Focus is set only now:
    // delivering the text counted it without bringing the page forward.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(stats->inputBox()));
}

// Provides main() with a QApplication. A class with Q_OBJECT defined in a source file needs its
// moc output included after it, as done next.
QTEST_MAIN(StatsPageTest)
#include "statspage_test.moc"

// The slip summed by number takes the result box's place when its button
// is pressed; the counter's report stays as it was, and the copy and clear
// commands act on the report shown.
void StatsPageTest::moneyPerNumberStandsInTheResultBoxsPlace()
{
    // Written before the first money report is asked for. The odds of 47.5 in the file correspond
    // to the 475000 passed to moneyReport below, that is, ten-thousandths.
    test::writeBytes(shell_->dir_.oddsFile(), toGbk(u"[赔率]\r\n特码=47.5\r\n"));
    auto* byCount = child<QPushButton>(QStringLiteral("T按钮_按次数统计"));
    auto* byMoney = child<QPushButton>(QStringLiteral("T按钮_按金额统计"));
    QCOMPARE(byCount->geometry(), QRect(223, 320, 71, 24));
    QCOMPARE(byMoney->geometry(), QRect(296, 320, 71, 24));
    QCOMPARE(child(QStringLiteral("T编辑框_金额统计框"))->geometry(), QRect(12, 347, 355, 285));
    QVERIFY(byCount->isChecked() && !page()->resultBox()->isHidden() && page()->moneyBox()->isHidden());
    // Both boxes have the same rectangle, so either view is free of overlaps only if the other box
    // is hidden.
    for (bool money : {false, true}) {
        page()->showMoneyReport(money);
        const QStringList overlaps = test::overlappingControls(page());
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    }
    page()->showMoneyReport(false);

    // The money per number is made when it is first shown, from the input
    // of the count; a count while it shows makes both.
    const QString slip = QStringLiteral("03 15 27 39 各10\n鸡猪各数5\n08 各20\n鼠羊各20\n");
    const QString money = displayText(bets::moneyReport(crlfText(slip), 475000, CategoryCatalogue::forYear(2019)));
    page()->inputBox()->setPlainText(slip);
    count();
    QCOMPARE(page()->resultBox()->toPlainText(), reportOf(slip, true));
    QVERIFY(page()->moneyBox()->toPlainText().isEmpty());
    // Changes the input between the count and the first look at the money, which must still show
    // the slip that was counted.
    page()->inputBox()->setPlainText(QStringLiteral("08 各10\n"));
    QTest::mouseClick(byMoney, Qt::LeftButton);
    QTRY_COMPARE(page()->moneyBox()->toPlainText(), money);
    // 08 gets 20 from its own line, and 20 × 47.5 = 950.
    QVERIFY(money.contains(QStringLiteral("\n08    20.00         950.00\n")));
    QCOMPARE(page()->resultBox()->toPlainText(), reportOf(slip, true));
    count();
    // Compared without waiting: when the count signals its end with the money showing, the money
    // report must already be in place.
    QCOMPARE(page()->moneyBox()->toPlainText(),
             displayText(bets::moneyReport(u"08 各10\r\n", 475000, CategoryCatalogue::forYear(2019))));
    QCOMPARE(page()->resultBox()->toPlainText(), reportOf(QStringLiteral("08 各10\n"), true));

    FixedClock clock(DateTime{2019, 2, 5, 9, 0, 0});
    setAppClock(&clock);
    QVERIFY(byMoney->isChecked() && page()->resultBox()->isHidden() && !page()->moneyBox()->isHidden());
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_复制统计结果")), Qt::LeftButton);
    // With the money view open, the copy command frames the text of that box instead of the report
    // by count.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             qs(copyText(u"墨川选号助理2019", crlfText(page()->moneyBox()->toPlainText()), DateTime{2019, 2, 5})));
    setAppClock(nullptr);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_下")), Qt::LeftButton);
    // One press of 下 clears the hidden report along with the visible one, and the copy command
    // then refuses as it did before the first count.
    QVERIFY(page()->moneyBox()->toPlainText().isEmpty() && page()->resultBox()->toPlainText().isEmpty());
    QTest::mouseClick(child<QPushButton>(QStringLiteral("T按钮_复制统计结果")), Qt::LeftButton);
    QCOMPARE(page()->hintLabel()->text(), QStringLiteral("请先进行统计。"));
    QTest::mouseClick(byCount, Qt::LeftButton);
    QVERIFY(!page()->resultBox()->isHidden() && page()->moneyBox()->isHidden());
}
