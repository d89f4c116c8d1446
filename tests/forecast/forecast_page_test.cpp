/*
 * Drives the forecast page inside a real main window: the date box and its lunar calendar, the
 * reports, and the ways to copy a report to the clipboard or into the memo. Each test that uses
 * the page builds its own window and finds the controls by object name, so renaming one breaks the
 * lookup. Buttons are clicked and keys are sent as a user would, and the results are read from
 * widgets, clipboard and files. Tests that save or need a fresh program directory make one of
 * their own.
 */
#include "forecast/ui/forecastpage.h"
#include "forecast/ui/lunarcalendar.h"
#include "memo/ui/memopage.h"
#include "platform/clock.h"
#include "platform/settingkeys.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/navbutton.h"
#include "shell/ui/navigation.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"
#include "widgets/webpanel.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtTest>

using namespace numpick;

namespace {

// The report as the text box returns it, with plain \n; clipboard and memo file are expected to
// hold the same text with CR LF.
const QString kReport20190205 = QStringLiteral(
    "\n墨川选号助理2019\n官方网站：见“软件设置”中的网站地址\n预测时间：2019年2月5日\n预测单双：双\n预测大小：小\n"
    "预测杀头：0 4 2 头\n预测杀尾：0 9 3 尾\n预测杀肖：11 04 03 肖\n\n声明：仅供娱乐研究。\n\n");

// Ends the whole test run when the button is missing, so callers can use the result without a
// check.
QPushButton* buttonOf(QWidget* page, const char* name)
{
    auto* b = page->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

} // namespace

// The test framework runs the private slots in the order they are declared; the slot with the
// suffix _data fills the table for the slot of the same name.
class ForecastPageTest : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void startUpSetsToday();
    void reportsAccumulateUnderTheWindowTitle();
    void dayButtonsMoveTheDate();
    void copyNeedsAResult();
    void copyToMemoShowsTheMemoAndSaves();
    void calendarShowsLunarDays();
    void typingADatePartByPart_data();
    void typingADatePartByPart();
    void clickSelectsThePartAndTheCalendarStaysInTheWindow();
    void siteNoteKeepsQuotedNamesOnOneLine();

private:
    // Shared by several tests. copyNeedsAResult expects no memo file in it, so a test that saves a
    // memo must use another directory.
    numpick::test::TempDir dir_;
};

void ForecastPageTest::controls()
{
    MainWindow w{ProgramDir(dir_.path())};
    ForecastPage* p = w.pageOf<ForecastPage>();
    QCOMPARE(w.page(pageIndex<ForecastPage>()), p);
    QVERIFY(qobject_cast<LunarCalendarWidget*>(p->dateBox()->calendarWidget()));
    QCOMPARE(p->dateBox()->objectName(), QStringLiteral("C农历日期框"));
    QVERIFY(p->dateBox()->calendarPopup());
    QCOMPARE(p->resultBox()->objectName(), QStringLiteral("C编辑框_分析结果"));
    QCOMPARE(p->resultBox()->size(), QSize(360, 250));
    QCOMPARE(p->focusTarget(), p->resultBox());
    QCOMPARE(p->leftPanel()->size(), QSize(320, 250));
    QCOMPARE(p->lowerPanel()->size(), QSize(930, 300));
    // Beside the result box, at the same height; the lower pane under both.
    QCOMPARE(p->leftPanel()->y(), p->resultBox()->y());
    // right() is the last pixel inside the rectangle, so a panel that only touches the result box
    // still passes.
    QVERIFY(p->leftPanel()->geometry().right() < p->resultBox()->x());
    QVERIFY(p->lowerPanel()->y() > p->resultBox()->geometry().bottom());
    // Looks at the page's direct children only, because just their geometry is in the page's own
    // coordinates.
    for (QWidget* c : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(0, 0, 964, 644).contains(c->geometry()), qPrintable(c->objectName()));
    QCOMPARE(p->hint()->objectName(), QStringLiteral("C标签_提示"));
    QCOMPARE(p->hint()->timer()->objectName(), QStringLiteral("C时钟"));
    // The window is not shown in this test, so isVisible would be false for every widget; isHidden
    // tells that the label itself was hidden.
    QVERIFY(p->hint()->isHidden());
    for (const char* name :
         {"ForecastPreviousDay", "ForecastNextDay", "ForecastRun", "ForecastClear", "ForecastCopy", "ForecastToMemo"})
        QVERIFY(buttonOf(p, name));
    QCOMPARE(buttonOf(p, "ForecastPreviousDay")->text(), QStringLiteral("←前一天"));
    QCOMPARE(buttonOf(p, "ForecastNextDay")->text(), QStringLiteral("后一天→"));
    QCOMPARE(buttonOf(p, "ForecastRun")->text(), QStringLiteral("分析预测"));
    QCOMPARE(buttonOf(p, "ForecastClear")->text(), QStringLiteral("清空"));
    QCOMPARE(buttonOf(p, "ForecastCopy")->text(), QStringLiteral("复制分析结果"));
    QCOMPARE(buttonOf(p, "ForecastToMemo")->text(), QStringLiteral("复制到备忘录"));
}

void ForecastPageTest::startUpSetsToday()
{
    // One second before midnight, on the first day of a leap month, so both the date and the lunar
    // line have to come from this clock.
    FixedClock clock({2023, 3, 22, 23, 59, 59});
    setAppClock(&clock);
    MainWindow w{ProgramDir(dir_.path())};
    w.startUp();
    // Reset before the checks: a failed QCOMPARE leaves the function at once, and the application
    // would keep a pointer to a clock that no longer exists.
    setAppClock(nullptr);
    QCOMPARE(w.pageOf<ForecastPage>()->date(), QDate(2023, 3, 22));
    QCOMPARE(w.pageOf<ForecastPage>()->lunarLabel()->text(), QStringLiteral("农历癸卯年闰二月初一"));
}

void ForecastPageTest::reportsAccumulateUnderTheWindowTitle()
{
    MainWindow w{ProgramDir(dir_.path())};
    ForecastPage* p = w.pageOf<ForecastPage>();
    p->setDate(QDate(2019, 2, 5));
    QTest::mouseClick(buttonOf(p, "ForecastRun"), Qt::LeftButton);
    QCOMPARE(p->resultBox()->toPlainText(), kReport20190205);
    // The second report must carry the new title while the first keeps the old one, so the title
    // is read at each run and not stored with the page.
    w.setWindowTitle(QStringLiteral("另一个标题"));
    QTest::mouseClick(buttonOf(p, "ForecastRun"), Qt::LeftButton);
    QString second = kReport20190205;
    second.replace(QStringLiteral("墨川选号助理2019"), QStringLiteral("另一个标题"));
    // A new report is appended to what is already there.
    QCOMPARE(p->resultBox()->toPlainText(), kReport20190205 + second);
    QTest::mouseClick(buttonOf(p, "ForecastClear"), Qt::LeftButton);
    QCOMPARE(p->resultBox()->toPlainText(), QString());
}

void ForecastPageTest::dayButtonsMoveTheDate()
{
    MainWindow w{ProgramDir(dir_.path())};
    ForecastPage* p = w.pageOf<ForecastPage>();
    // One step back from 1 March 2020 has to find the leap day; two steps forward from there reach
    // 2 March.
    p->setDate(QDate(2020, 3, 1));
    QTest::mouseClick(buttonOf(p, "ForecastPreviousDay"), Qt::LeftButton);
    QCOMPARE(p->date(), QDate(2020, 2, 29));
    // Moving the date does not run a forecast by itself.
    QCOMPARE(p->resultBox()->toPlainText(), QString());
    QTest::mouseClick(buttonOf(p, "ForecastNextDay"), Qt::LeftButton);
    QTest::mouseClick(buttonOf(p, "ForecastNextDay"), Qt::LeftButton);
    QCOMPARE(p->date(), QDate(2020, 3, 2));
    // The lunar line follows the date: the new year of 2027 on its day.
    p->setDate(QDate(2027, 2, 5));
    QCOMPARE(p->lunarLabel()->text(), QStringLiteral("农历丙午年腊月廿九"));
    QTest::mouseClick(buttonOf(p, "ForecastNextDay"), Qt::LeftButton);
    QCOMPARE(p->lunarLabel()->text(), QStringLiteral("农历丁未年正月初一"));
    // The date box's range ends where the arithmetic does.
    p->setDate(QDate(2099, 12, 31));
    // A step beyond the last day is ignored and the date stays where it is.
    QTest::mouseClick(buttonOf(p, "ForecastNextDay"), Qt::LeftButton);
    QCOMPARE(p->date(), QDate(2099, 12, 31));
}

void ForecastPageTest::copyNeedsAResult()
{
    MainWindow w{ProgramDir(dir_.path())};
    // Whether the hint is visible can only be asked in a window that is shown.
    w.show();
    ForecastPage* p = w.pageOf<ForecastPage>();
    w.selectPage(pageIndex<ForecastPage>());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    for (const char* name : {"ForecastCopy", "ForecastToMemo"}) {
        // Hidden again before each click, so that the second button cannot pass on the hint of the
        // first.
        p->hint()->hide();
        QTest::mouseClick(buttonOf(p, name), Qt::LeftButton);
        QVERIFY(p->hint()->isVisible());
        QCOMPARE(p->hint()->text(), QStringLiteral("请先进行分析预测。"));
        QCOMPARE(p->hint()->timer()->interval(), 5000);
        QVERIFY(p->hint()->timer()->isActive());
    }
    // Without a result nothing else may happen: the page stays, the clipboard keeps its text and
    // no memo file is written.
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<ForecastPage>()));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(!std::filesystem::exists(w.programDir().memoFile()));

    p->setDate(QDate(2019, 2, 5));
    p->runForecast();
    QTest::mouseClick(buttonOf(p, "ForecastCopy"), Qt::LeftButton);
    // The text box gives \n, but the clipboard gets CR LF so that other programs show the line
    // breaks.
    QString crlf = kReport20190205;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QCOMPARE(QGuiApplication::clipboard()->text(), crlf);
    QCOMPARE(p->hint()->text(), QStringLiteral("分析结果已经复制到剪贴板。"));
}

void ForecastPageTest::copyToMemoShowsTheMemoAndSaves()
{
    numpick::test::TempDir dir;
    // An existing note shows whether the report is added to the memo or replaces it; startUp has
    // to load it first.
    numpick::test::writeBytes(dir.path() / "备忘录.txt", toGbk(u"旧的笔记\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    w.show();
    w.selectPage(pageIndex<ForecastPage>());
    ForecastPage* p = w.pageOf<ForecastPage>();
    p->setDate(QDate(2019, 2, 5));
    p->runForecast();
    QTest::mouseClick(buttonOf(p, "ForecastToMemo"), Qt::LeftButton);

    // Page area and navigation are checked separately, as the one could change without the other.
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<MemoPage>()));
    QCOMPARE(w.navigation().pressed(), int(pageIndex<MemoPage>()));
    QVERIFY(!w.navigation().button(pageIndex<ForecastPage>())->isSelected());
    QCOMPARE(w.pageOf<MemoPage>()->memoBox()->toPlainText(), QStringLiteral("旧的笔记\n") + kReport20190205);
    QString crlf = QStringLiteral("旧的笔记\n") + kReport20190205;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // The click also saves: the file holds the old note and the report, in GBK and with CR LF.
    QCOMPARE(numpick::test::readBytes(dir.path() / "备忘录.txt"), toGbk(crlf.toStdU16String()));
    QVERIFY(w.pageOf<MemoPage>()->hint()->isVisible());
    QCOMPARE(w.pageOf<MemoPage>()->hint()->text(), QStringLiteral("保存备忘录内容到文件成功！＾_＾"));
}

void ForecastPageTest::calendarShowsLunarDays()
{
    // A solar date with the text its calendar cell must show and the kind of day it must count as.
    struct Case {
        QDate date;
        const char16_t* text;
        LunarCellKind kind;
    };
    // The first day of a lunar month shows the month's name in place of the day, with 闰 before it
    // for a leap month. The three days around the new year of 2027 make sure that moving it by a
    // day neither repeats nor skips one.
    const Case cases[] = {
        {QDate(2019, 2, 5), u"正月", LunarCellKind::NewYear},
        {QDate(2019, 2, 19), u"十五", LunarCellKind::Day},
        {QDate(2019, 3, 7), u"二月", LunarCellKind::MonthStart},
        {QDate(2020, 5, 23), u"闰四月", LunarCellKind::LeapMonthStart},
        {QDate(2020, 5, 24), u"初二", LunarCellKind::Day},
        {QDate(2027, 2, 5), u"廿九", LunarCellKind::Day},
        {QDate(2027, 2, 6), u"正月", LunarCellKind::NewYear},
        {QDate(2027, 2, 7), u"初二", LunarCellKind::Day},
        {QDate(2033, 12, 22), u"闰冬月", LunarCellKind::LeapMonthStart},
        // The grid's days just outside the date box's range.
        {QDate(1899, 12, 31), u"廿九", LunarCellKind::Day},
        {QDate(2100, 1, 9), u"廿九", LunarCellKind::Day},
    };
    for (const Case& c : cases) {
        const LunarCell cell = lunarCell(c.date);
        QCOMPARE(cell.text, QString::fromUtf16(c.text));
        QCOMPARE(cell.kind, c.kind);
    }
    // Every day of a month with a leap month start paints.
    LunarCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2020, 5, 23));
    // grab paints the widget into a pixmap without showing it, so the painting code runs for the
    // whole grid of May 2020.
    const QImage image = calendar.grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(calendar.width() >= 380);
}

void ForecastPageTest::typingADatePartByPart_data()
{
    // Keys after the box took the focus: digits, → ← ↑ as arrows.
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("typed");
    QTest::newRow("year, month, day") << QDate(2026, 2, 28) << "2019→02→05" << QDate(2019, 2, 5);
    QTest::newRow("one-digit parts") << QDate(2026, 2, 28) << "2019→2→5" << QDate(2019, 2, 5);
    // Parts that are not typed keep their values: month and day remain 2 and 28.
    QTest::newRow("year alone") << QDate(2026, 2, 28) << "2019" << QDate(2019, 2, 28);
    QTest::newRow("first day") << QDate(2026, 7, 15) << "1900→01→01" << QDate(1900, 1, 1);
    QTest::newRow("last day") << QDate(2026, 7, 15) << "2099→12→31" << QDate(2099, 12, 31);
    // 1850 lies before the first allowed year, so leaving the part brings back 2026.
    QTest::newRow("outside the range") << QDate(2026, 7, 15) << "1850→→" << QDate(2026, 7, 15);
    // February 2019 has no 31st, so the day drops to the 28th instead of the month being refused.
    QTest::newRow("day clamped to the month") << QDate(2019, 1, 31) << "→02" << QDate(2019, 2, 28);
    QTest::newRow("leap day into a plain year") << QDate(2020, 2, 29) << "2019" << QDate(2019, 2, 28);
    // The arrows only move between the parts; after two steps right and two left the digits reach
    // the year again.
    QTest::newRow("back to the year") << QDate(2026, 7, 15) << "→→←←2001" << QDate(2001, 7, 15);
    QTest::newRow("arrow up steps the part") << QDate(2026, 7, 15) << "→↑" << QDate(2026, 8, 15);
    // The 1 alone gives January. As 13 is no month, the 3 starts a new entry and the result is
    // March.
    QTest::newRow("a digit past the month starts over") << QDate(2026, 7, 15) << "→13" << QDate(2026, 3, 15);
}

void ForecastPageTest::typingADatePartByPart()
{
    QFETCH(QDate, start);
    QFETCH(QString, keys);
    QFETCH(QDate, typed);
    MainWindow w{ProgramDir(dir_.path())};
    w.show();
    w.selectPage(pageIndex<ForecastPage>());
    w.pageOf<ForecastPage>()->setDate(start);
    auto* box = w.findChild<QDateEdit*>(QStringLiteral("C农历日期框"));
    // Focus arrives as with the Tab key, and the rows count on the year being the selected part at
    // that point.
    box->setFocus(Qt::TabFocusReason);
    // Arrow signs are sent as key presses, everything else as typed characters, one at a time as
    // from a keyboard.
    for (QChar k : keys) {
        if (k == u'→')
            QTest::keyClick(box, Qt::Key_Right);
        else if (k == u'←')
            QTest::keyClick(box, Qt::Key_Left);
        else if (k == u'↑')
            QTest::keyClick(box, Qt::Key_Up);
        else
            QTest::keyClicks(box, QString(k));
    }
    // Leaving the box keeps what was typed.
    w.findChild<QPlainTextEdit*>(QStringLiteral("C编辑框_分析结果"))->setFocus();
    // Checked only after the focus has moved to the result box, because leaving the date box could
    // still drop or correct a half-typed part.
    QCOMPARE(w.pageOf<ForecastPage>()->date(), typed);
    // The box must also show the date in full, with the Chinese weekday that belongs to it.
    QCOMPARE(box->text(), QLocale(QLocale::Chinese, QLocale::China).toString(typed, u"yyyy年M月d日 dddd"));
}

void ForecastPageTest::clickSelectsThePartAndTheCalendarStaysInTheWindow()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.show();
    // Clicks and popup positions need the window's real place on the screen, which is known only
    // once it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.selectPage(pageIndex<ForecastPage>());
    w.pageOf<ForecastPage>()->setDate(QDate(2026, 11, 28));
    auto* box = w.findChild<QDateEdit*>(QStringLiteral("C农历日期框"));
    auto* edit = box->findChild<QLineEdit*>();
    // The width of the text up to the first digit of the month, plus two pixels, is a spot inside
    // the second digit of 11. The click must select the whole month from there.
    const int monthX = edit->fontMetrics().horizontalAdvance(QStringLiteral("2026年1")) + 2;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(monthX, edit->height() / 2));
    // If only the month was selected, 07 replaces 11, and year and day stay as they were.
    QTest::keyClicks(box, QStringLiteral("07"));
    QCOMPARE(box->date(), QDate(2026, 7, 28));

    // The calendar opens under the box; it must not hang past the window's
    // right edge, even where the screen would have room for it.
    w.move(QGuiApplication::primaryScreen()->availableGeometry().right() - w.width() + 1, 0);
    // The date box draws its drop-down arrow like a combo box. Asking the style for the arrow's
    // rectangle makes the click hit it in any style, without fixed pixel values.
    QStyleOptionComboBox combo;
    combo.initFrom(box);
    combo.editable = true;
    combo.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QWidget* popup = box->calendarWidget()->window();
    // The popup may appear only after some events have been handled, so the check is repeated
    // until it succeeds or times out.
    QTRY_VERIFY(popup->isVisible());
    // The popup is a window of its own with global coordinates, so the main window's area is
    // converted to those as well.
    const QRect windowArea(w.mapToGlobal(QPoint(0, 0)), w.size());
    QVERIFY2(
        windowArea.contains(popup->frameGeometry()),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height())));
    popup->hide();
}

void ForecastPageTest::siteNoteKeepsQuotedNamesOnOneLine()
{
    // No web site set: the calendar pane says where to set it.
    numpick::test::TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    w.selectPage(pageIndex<ForecastPage>());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* note = w.pageOf<ForecastPage>()->leftPanel()->findChild<QLabel*>(QStringLiteral("WebPanelNote"));
    QVERIFY(note && note->isVisible());
    // The loop below goes down to 120 pixels, so a wide enough pane guarantees that it tries a
    // good many widths.
    QVERIFY(note->contentsRect().width() > 200);
    // The label holds HTML. U+2060 is an invisible character that forbids a line break; it has to
    // go before the shown text can equal the plain constant.
    QString shown = QTextDocumentFragment::fromHtml(note->text()).toPlainText();
    shown.remove(QChar(0x2060));
    QVERIFY2(shown.contains(qs(kSiteMissingText)), qPrintable(shown));

    // Laid out at the pane's width and narrower: wherever a quoted name fits
    // on a line, no line starts inside it.
    const QFontMetricsF metrics(note->font());
    // Each pixel width is tried, since a bad break may appear at just a few of them.
    for (int width = note->contentsRect().width(); width >= 120; --width) {
        QTextDocument doc;
        doc.setDefaultFont(note->font());
        doc.setHtml(note->text());
        doc.setTextWidth(width);
        (void)doc.size();
        // Line data exists only after the layout has run, which asking for the document's size has
        // just forced.
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            // Walks through the names between the quotation marks U+201C and U+201D. The joiners
            // stay in this text, so its positions agree with those of the layout.
            for (qsizetype open = text.indexOf(QChar(0x201C)); open >= 0;
                 open = text.indexOf(QChar(0x201C), open + 1)) {
                const qsizetype close = text.indexOf(QChar(0x201D), open);
                // A name as wide as the line or wider has to break somewhere and is passed over,
                // as is an opening mark without a closing one.
                if (close < 0 || metrics.horizontalAdvance(text.mid(open, close - open + 1)) >= width)
                    continue;
                for (int i = 1; i < block.layout()->lineCount(); ++i) {
                    const int start = block.layout()->lineAt(i).textStart();
                    // A line may start with the opening mark or after the closing one. With marks
                    // at 4 and 9, a start at 5 to 9 would be a break inside the name.
                    QVERIFY2(start <= open || start > close, qPrintable(QStringLiteral("%1 px: a line starts inside %2")
                                                                            .arg(width)
                                                                            .arg(text.mid(open, close - open + 1))));
                }
            }
        }
    }
}

// Supplies main with an application object for the widgets. The moc output is included after it
// because the test class is defined in a source file and not in a header.
QTEST_MAIN(ForecastPageTest)
#include "forecast_page_test.moc"
