/*
 * Tests the picking page inside a real MainWindow: the tests click its widgets and compare
 * pictures, geometry, colours, tool tips and the clipboard with what the panel should show. Each
 * test builds its own window, and most open it on the one temporary directory they share. Tips,
 * the year note and a saved layout appear after startUp(), while tests of focus and of tips on
 * screen also need show() and a wait for the window. The clock and the question hook are global,
 * so a test that sets them puts them back at its end.
 */
#include "catalogue/tips.h"
#include "memo/ui/memopage.h"
#include "picking/arrangement.h"
#include "picking/report.h"
#include "picking/ui/panelwidgets.h"
#include "picking/ui/pickingpage.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/navigation.h"
#include "support/overlap.h"
#include "support/temp_dir.h"
#include "widgets/balls.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"
#include "widgets/themes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QtTest>

using namespace numpick;

// Qt Test runs each private slot as a test, in the order declared here. A slot whose name ends in
// _data is not a test: it supplies the rows for the slot named before the suffix.
class PickingPageTest : public QObject {
    Q_OBJECT
private slots:
    void clicksFollowOnPicturesAndCount();
    void zodiacButtonsAndReset();
    void layoutsMoveOnlyLeftEdges();
    void controlsLieSideBySideInBothLayouts();
    void copyAsksAboutTheMemo();
    void killKeepBoxGrowsWhileTyping();
    void showInPanelFromTheMemo();
    void tipsAtStartUp();
    void tipFooterStaysOnOneLine();
    void coloursHoldInEveryLook_data();
    void coloursHoldInEveryLook();
    void captionsFollowALookChosenLater();
    void groupFramesLeaveWhatTheirOutlineLeaves();
    void yearHintNamesBothYearsUntilTheyAgree();

private:
    numpick::test::TempDir dir_;
};

namespace {

// Finds a box by its object name, which is a fixed prefix and the catalogue key. An unknown key
// gives null, which the callers do not expect, so keys must match the catalogue exactly.
QCheckBox* box(PickingPage* p, const QString& key)
{
    return p->findChild<QCheckBox*>(QStringLiteral("A选择框_") + key);
}

void clickBox(QCheckBox* b)
{
    // On the indicator, which is inside the click area whatever the caption.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Copies of a pixmap share a cache key and separately made ones do not, so this holds only if the
// button shows the very pixmap that killedPixmap() hands out, not merely one that looks alike. The
// ball is compared too, so that the answer cannot be yes if both functions returned one picture.
bool killedPicture(PickingPage* p, int n)
{
    const bool killed = p->numberButton(n)->picture().cacheKey() == killedPixmap(36).cacheKey();
    const bool ball = p->numberButton(n)->picture().cacheKey() == ballPixmap(n, 36).cacheKey();
    return killed && !ball;
}

// The darkest pixel inside a widget's frame: the colour its text is drawn
// in, where the text is darker than the background.
QColor darkestInside(QWidget* w, int inset)
{
    // grab() paints the widget into a picture, so this sees the colours as drawn, style sheet
    // included. The inset keeps a dark frame from being taken for text: an inset of 6 on a 36 by
    // 36 picture scans pixels 6 to 29 each way. If nothing is darker than white, the result is
    // white.
    const QImage image = w->grab().toImage();
    QColor darkest(Qt::white);
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            if (const QColor c = image.pixelColor(x, y); c.lightness() < darkest.lightness())
                darkest = c;
    return darkest;
}

// Reads the palette entry, not the painted pixels. A style sheet can draw another colour than the
// palette names, which is why the tests of the looks use darkestInside() instead.
QColor captionColour(QPushButton* b)
{
    return b->palette().color(QPalette::ButtonText);
}

} // namespace

void PickingPageTest::clicksFollowOnPicturesAndCount()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.show();
    PickingPage* p = w.pageOf<PickingPage>();
    QCOMPARE(w.page(pageIndex<PickingPage>()), static_cast<Page*>(p));
    QCOMPARE(p->countLabel()->text(), QStringLiteral("号码数：49码"));
    QCOMPARE(p->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^A选择框_"))).size(), 120);
    QCOMPARE(p->focusTarget()->objectName(), QStringLiteral("H01"));

    // 小单 covers the odd Numbers below 25, so of the three looked at 1 is killed, 2 is left because
    // it is even and 25 because it is too high.
    clickBox(box(p, QStringLiteral("小单")));
    QVERIFY(box(p, QStringLiteral("小单"))->isChecked());
    QVERIFY(killedPicture(p, 1));
    QVERIFY(!killedPicture(p, 2));
    QVERIFY(!killedPicture(p, 25));
    // The pictures change with the click, but the count label follows a moment later, so it is
    // polled for up to 300 ms. Twelve Numbers are killed, and 49 - 12 = 37.
    QTRY_COMPARE_WITH_TIMEOUT(p->countLabel()->text(), QStringLiteral("号码数：37码"), 300);

    // The box still has its tick here; a click on the ball acts on that one Number and brings it
    // back, for 38.
    QTest::mouseClick(p->numberButton(1), Qt::LeftButton);
    QVERIFY(!killedPicture(p, 1));
    QVERIFY(p->numberButton(1)->picture().cacheKey() == ballPixmap(1, 36).cacheKey());
    QTRY_COMPARE_WITH_TIMEOUT(p->countLabel()->text(), QStringLiteral("号码数：38码"), 300);
}

void PickingPageTest::zodiacButtonsAndReset()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.show();
    PickingPage* p = w.pageOf<PickingPage>();
    QPushButton* pig = p->zodiacButton(1);
    QCOMPARE(pig->objectName(), QStringLiteral("肖01"));
    QCOMPARE(pig->text(), QStringLiteral("猪"));
    QCOMPARE(p->zodiacButton(12)->text(), QStringLiteral("鼠"));

    QTest::mouseClick(pig, Qt::LeftButton);
    QVERIFY(pig->isChecked());
    // The grey caption must come and go with the pressed state, so both are checked after each
    // click.
    QCOMPARE(captionColour(pig), QColor(128, 128, 128));
    for (int n : {1, 13, 25, 37, 49})
        QVERIFY(killedPicture(p, n));
    QTest::mouseClick(pig, Qt::LeftButton);
    QVERIFY(!pig->isChecked());
    QCOMPARE(captionColour(pig), QColor(Qt::black));
    QVERIFY(!killedPicture(p, 49));

    clickBox(box(p, QStringLiteral("3余0")));
    for (int k : {3, 6, 9, 12}) {
        QVERIFY(p->zodiacButton(k)->isChecked());
        QCOMPARE(captionColour(p->zodiacButton(k)), QColor(128, 128, 128));
    }
    // This text is typed but not applied. It must still be there after the reset, which clears
    // boxes, buttons and Numbers but not the kill/keep group.
    p->killKeepBox()->setPlainText(QStringLiteral("07"));
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("ResetPanelButton")), Qt::LeftButton);
    QVERIFY(!box(p, QStringLiteral("3余0"))->isChecked());
    // The widget and the panel behind it each hold a tick, so both are checked; if one were reset
    // alone, the next click would set them apart.
    QVERIFY(!p->panel().ticked(u"3余0"));
    for (int k = 1; k <= 12; ++k) {
        QVERIFY(!p->zodiacButton(k)->isChecked());
        QCOMPARE(captionColour(p->zodiacButton(k)), QColor(Qt::black));
    }
    for (int n = 1; n <= 49; ++n)
        QVERIFY(!killedPicture(p, n));
    QCOMPARE(p->killKeepBox()->toPlainText(), QStringLiteral("07"));
}

void PickingPageTest::layoutsMoveOnlyLeftEdges()
{
    MainWindow w{ProgramDir(dir_.path())};
    PickingPage* p = w.pageOf<PickingPage>();
    QCOMPARE(p->numberButton(1)->geometry(), QRect(20, 48, 36, 36));
    // Columns are 42 apart and rows 38, so the fifth row is at 48 + 4 * 38 = 200. In the number
    // layout 49 stands in the first column, at x = 20.
    QCOMPARE(p->numberButton(49)->geometry(), QRect(20, 200, 36, 36));
    QTest::mouseClick(p->zodiacButton(2), Qt::LeftButton);
    p->numberButton(5)->click();

    p->applyZodiacLayout();
    QCOMPARE(p->layout(), PanelLayout::Zodiac);
    QCOMPARE(p->numberButton(12)->geometry(), QRect(20, 48, 36, 36));
    QCOMPARE(p->zodiacButton(12)->geometry(), QRect(20, 10, 36, 36));
    // The zodiac layout runs the columns from 12 down to 1, so column 1 is now the last, at 20 +
    // 11 * 42 = 482. Its balls keep their rows: 37 is still at 48 + 3 * 38 = 162 and 49 at 200.
    QCOMPARE(p->numberButton(49)->geometry(), QRect(482, 200, 36, 36));
    QCOMPARE(p->numberButton(37)->pos(), QPoint(482, 162));
    // With 49 gone to the right end, the copy and reset buttons and the count take the free left
    // part of the bottom row. In the number layout they stand further right, clear of 49.
    QCOMPARE(p->findChild<QPushButton*>(QStringLiteral("CopyRemainingButton"))->geometry(), QRect(20, 203, 130, 30));
    QCOMPARE(p->findChild<QPushButton*>(QStringLiteral("ResetPanelButton"))->geometry(), QRect(156, 203, 100, 30));
    QCOMPARE(p->countLabel()->geometry(), QRect(272, 200, 120, 36));
    QVERIFY(p->zodiacButton(2)->isChecked());
    // 5 was killed by its own click and 14 through button 2; changing the layout moves the widgets
    // and must not touch the selection.
    QVERIFY(killedPicture(p, 5) && killedPicture(p, 14));

    p->applyNumberLayout();
    QCOMPARE(p->numberButton(1)->pos(), QPoint(20, 48));
    QCOMPARE(p->findChild<QPushButton*>(QStringLiteral("CopyRemainingButton"))->pos(), QPoint(282, 203));
    QCOMPARE(p->countLabel()->pos(), QPoint(104, 200));
    QVERIFY(p->zodiacButton(2)->isChecked());

    // The layout saved in the settings file is applied at start-up.
    numpick::test::TempDir zodiacDir;
    // The file is written before the window is built, in GBK. It has a directory of its own, so
    // the saved layout does not reach the tests that use dir_.
    numpick::test::writeBytes(zodiacDir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n排列=生肖\r\n"));
    MainWindow z{ProgramDir(zodiacDir.path())};
    z.startUp();
    QCOMPARE(z.pageOf<PickingPage>()->layout(), PanelLayout::Zodiac);
    QCOMPARE(z.pageOf<PickingPage>()->numberButton(49)->pos(), QPoint(482, 200));
}

void PickingPageTest::controlsLieSideBySideInBothLayouts()
{
    MainWindow w{ProgramDir(dir_.path())};
    PickingPage* p = w.pageOf<PickingPage>();
    // 加入投注 takes the free end of the kill/keep group's first row.
    auto* bets = p->findChild<QPushButton*>(QStringLiteral("AddToBetsButton"));
    QVERIFY(bets);
    // A child's geometry is in its parent's coordinates, so the parent is checked first and the
    // button is then compared with the group's rect(), not its geometry().
    QCOMPARE(bets->parentWidget(), p->killKeepGroup());
    QVERIFY(p->killKeepGroup()->rect().contains(bets->geometry()));
    for (PanelLayout layout : {PanelLayout::Number, PanelLayout::Zodiac}) {
        p->applyLayout(layout);
        const QStringList overlaps = numpick::test::overlappingControls(p);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    }
    // In every look, whose frames lie where their style sheets put them,
    // no control lies on a group's frame.
    for (ThemeStyle look : {ThemeStyle::Standard, ThemeStyle::Blue, ThemeStyle::Green, ThemeStyle::Silver}) {
        (void)w.changeSettings({.edited = {SettingId::Style}, .edit = [look](SettingsState& s) { s.style = look; }});
        // The look is changed through the settings, as a user would change it, and the frames are
        // looked at afresh each time, because each style sheet may place them differently.
        const QStringList onFrames = numpick::test::controlsOverGroupFrames(p);
        QVERIFY2(onFrames.isEmpty(), qPrintable(onFrames.join(QStringLiteral("; "))));
    }
}

void PickingPageTest::copyAsksAboutTheMemo()
{
    MainWindow w{ProgramDir(dir_.path())};
    PickingPage* p = w.pageOf<PickingPage>();
    QString title, text;
    QMessageBox::StandardButton answer = QMessageBox::No;
    // The hook answers in place of a message box, which would otherwise wait for a click. It holds
    // references to title, text and answer, so changing answer later changes the reply, and the
    // hook must be removed before these locals go.
    setQuestionHookForTesting([&](const QString& t, const QString& x, QMessageBox::StandardButtons buttons) {
        title = t;
        text = x;
        // QCOMPARE leaves the function with a plain return when it fails, which does not compile
        // in a lambda that returns a button. The inner lambda returns nothing, so the macro can be
        // used there.
        [&] { QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No); }();
        return answer;
    });
    // The page stamps its report with the application clock. Holding that clock still lets the
    // copied text equal a report built here with clock.now(). The clock is a local, so the pointer
    // to it is cleared at the end.
    FixedClock clock({2019, 2, 5, 20, 31, 7});
    setAppClock(&clock);

    p->numberButton(13)->click();
    // The count lags behind the click, so it is refreshed by hand; the report compared below must
    // say 48.
    p->refreshCount();
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("CopyRemainingButton")), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("提醒"));
    QCOMPARE(text, QStringLiteral("挑码结果已经复制到剪贴板，是否保存到备忘录？"));
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, qs(buildRemainingReport(p->panel(), ReportOptions{}, clock.now())));
    QVERIFY(copied.contains(QStringLiteral("\r\n猪：01    25 37 49 \r\n")));
    QVERIFY(copied.contains(QStringLiteral("号码数：48码")));
    // Answering No leaves the user on the picking page. After Yes, further down, both the page
    // shown and the pressed navigation button must be the memo's.
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<PickingPage>()));

    (void)w.changeSettings(
        {.edited = {SettingId::OnlyNumbers}, .edit = [](SettingsState& s) { s.onlyNumbers = true; }});
    answer = QMessageBox::Yes;
    p->copyRemaining();
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("挑码结果：01 02")));
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<MemoPage>()));
    QCOMPARE(w.navigation().pressed(), int(pageIndex<MemoPage>()));

    setAppClock(nullptr);
    setQuestionHookForTesting({});
}

void PickingPageTest::killKeepBoxGrowsWhileTyping()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.show();
    w.activateWindow();
    // A widget gets keyboard focus only in the active window, and the growth tested here hangs on
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    PickingPage* p = w.pageOf<PickingPage>();
    QPlainTextEdit* edit = p->killKeepBox();
    QCOMPARE(edit->toPlainText(), qs(kKillKeepHint));
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(192, 192, 192));
    // At rest the group is 72 high and the box shows the hint in light grey. Focus makes them 378
    // and 335 high without moving their top left corners.
    QCOMPARE(p->killKeepGroup()->geometry(), QRect(643, 250, 300, 72));
    QCOMPARE(edit->geometry(), QRect(6, 36, 228, 30));

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(p->killKeepGroup()->geometry(), QRect(643, 250, 300, 378));
    QCOMPARE(edit->geometry(), QRect(6, 36, 228, 335));
    edit->setPlainText(QStringLiteral("01 02，０３"));
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("ApplyKillKeepButton")), Qt::LeftButton);
    // Applying takes the focus away, and that is what shrinks the group again. The wait comes
    // first because the sizes below hold only once the focus has gone.
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(p->killKeepGroup()->height(), 72);
    // The box comes back 34 high, not the 30 it had with the hint in it, while the group returns
    // to the same 72.
    QCOMPARE(edit->height(), 34);
    QCOMPARE(p->panel().killed().text(), u"01 02 03");
    QVERIFY(killedPicture(p, 3));

    // 出码 with 累计: only brings Numbers back.
    p->findChild<QRadioButton*>(QStringLiteral("KeepModeButton"))->setChecked(true);
    p->findChild<QCheckBox*>(QStringLiteral("AccumulateFlag"))->setChecked(true);
    // With 1, 2 and 3 killed, keeping 02 under accumulate takes 2 out and leaves 1 and 3. Without
    // accumulate it would kill all the others.
    edit->setPlainText(QStringLiteral("02"));
    p->applyKillKeep();
    QCOMPARE(p->panel().killed().text(), u"01 03");
}

void PickingPageTest::showInPanelFromTheMemo()
{
    MainWindow w{ProgramDir(dir_.path())};
    PickingPage* p = w.pageOf<PickingPage>();
    w.selectPage(pageIndex<MemoPage>());
    // The hand-off reaches the picking page while another page is in front, and must neither need
    // that page to be shown nor bring it forward.
    w.deliver(HandOff::ShowInPanel, QStringLiteral("18 30"));
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<MemoPage>()));
    QCOMPARE(p->killKeepBox()->toPlainText(), QStringLiteral("18 30"));
    QVERIFY(p->findChild<QRadioButton*>(QStringLiteral("KeepModeButton"))->isChecked());
    QVERIFY(!p->findChild<QRadioButton*>(QStringLiteral("KillModeButton"))->isChecked());
    // Accumulate is off in this window, so the text alone decides: 18 and 30 show their balls and
    // the other 47 the killed picture.
    for (int n = 1; n <= 49; ++n)
        QCOMPARE(killedPicture(p, n), n != 18 && n != 30);
}

void PickingPageTest::tipsAtStartUp()
{
    MainWindow w{ProgramDir(dir_.path())};
    PickingPage* p = w.pageOf<PickingPage>();
    // Tips are registered by startUp(), not by building the window, so there is none yet.
    QVERIFY(box(p, QStringLiteral("合1"))->toolTip().isEmpty());
    w.startUp();
    QVERIFY(p->tipsRegistered());
    // Each comparison adds 0 or 1, so the total equals the number of boxes only if none lacks a
    // tip of the right form.
    int withTips = 0;
    for (QCheckBox* b : p->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^A选择框_"))))
        withTips += b->toolTip().startsWith(QStringLiteral("<font color=#0000FF>"));
    QCOMPARE(withTips, 120);
    const QString tip = box(p, QStringLiteral("合1"))->toolTip();
    QVERIFY(tip.contains(QStringLiteral("01合：01 10")));
    QVERIFY(tip.contains(QStringLiteral("(2码)</font><br><hr color=red><br>")));
    // A tool tip is drawn as HTML only if Qt takes its text for rich text; otherwise the user
    // would see the tags.
    QVERIFY(Qt::mightBeRichText(tip));
    QVERIFY(box(p, QStringLiteral("家畜"))->toolTip().contains(QStringLiteral("家畜：牛 马 羊 鸡 狗 猪")));
    // Every page registers its own: the statistics page's item buttons and
    // the history and settings pages' controls.
    int statsTips = 0;
    for (QWidget* b : w.findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^T按钮_"))))
        statsTips += b->toolTip().startsWith(QStringLiteral("<font color=#0000FF>"));
    QCOMPARE(statsTips, 115);
    // These tips have a fixed body, so the whole HTML is compared and not just its beginning.
    const std::pair<const char16_t*, std::u16string_view> others[] = {
        {u"G编辑框_数据", kHistoryQueryTip},
        {u"G选择框_加入统计", kHistoryAddToStatsTip},
        {u"F选择框_开奖记录显示详细项目", kDetailedHistoryTip},
        {u"F选择框_统计时过滤括号内容", kBracketFilterTip},
    };
    for (const auto& [name, body] : others) {
        QWidget* target = w.findChild<QWidget*>(QString::fromUtf16(name));
        QVERIFY(target);
        QCOMPARE(target->toolTip(), qs(tipHtml(body)));
    }
}

void PickingPageTest::tipFooterStaysOnOneLine()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.startUp();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char16_t* name : {u"A选择框_合1", u"A选择框_家畜", u"G编辑框_数据"}) {
        QWidget* target = w.findChild<QWidget*>(QString::fromUtf16(name));
        QVERIFY(target);
        QToolTip::showText(target->mapToGlobal(QPoint(4, 4)), target->toolTip(), target);
        // The tip is placed near the point asked for, not exactly on it, so the look-up at that
        // spot can miss or hit another window. The loop then searches the visible top-level
        // widgets for the name Qt gives its tip label.
        auto* label = qobject_cast<QLabel*>(QApplication::topLevelAt(target->mapToGlobal(QPoint(4, 4)) + QPoint(2, 2)));
        if (!label)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
                    label = qobject_cast<QLabel*>(top);
        QVERIFY(label);
        // The footer is the last line of the tip; laid out at the tip's
        // width, it must take a single line.
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        // The label draws its text inside its margin on both sides. Without taking that off, the
        // document would be wider than the real text area, and a footer that wraps on screen could
        // pass here.
        doc.setTextWidth(label->contentsRect().width() - 2 * label->margin());
        (void)doc.size(); // lays the text out
        const QTextBlock last = doc.lastBlock();
        QVERIFY(last.text().contains(QStringLiteral("官方网站")));
        QCOMPARE(last.layout()->lineCount(), 1);
        // Takes the tip down, so that the next pass does not find this one.
        QToolTip::hideText();
    }
}

void PickingPageTest::coloursHoldInEveryLook_data()
{
    // One row for each look; coloursHoldInEveryLook() fetches the value by the column name "look",
    // so the two must agree.
    QTest::addColumn<ThemeStyle>("look");
    QTest::newRow("标准") << ThemeStyle::Standard;
    QTest::newRow("蓝色") << ThemeStyle::Blue;
    QTest::newRow("绿色") << ThemeStyle::Green;
    QTest::newRow("银色") << ThemeStyle::Silver;
}

void PickingPageTest::coloursHoldInEveryLook()
{
    QFETCH(ThemeStyle, look);
    MainWindow w{ProgramDir(dir_.path())};
    applyTheme(&w, look);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    PickingPage* p = w.pageOf<PickingPage>();
    QPushButton* pig = p->findChild<QPushButton*>(QStringLiteral("肖01"));
    QTest::mouseClick(pig, Qt::LeftButton);
    QVERIFY(pig->isChecked());
    // Grey as the darkest pixel means that no part of the pressed caption is drawn darker. The
    // inset of 6 leaves the button's own border out.
    QCOMPARE(darkestInside(pig, 6), QColor(128, 128, 128));
    QTest::mouseClick(pig, Qt::LeftButton);
    QCOMPARE(darkestInside(pig, 6), QColor(Qt::black));

    auto* box = p->findChild<QPlainTextEdit*>(QStringLiteral("KillKeepBox"));
    QVERIFY(!box->hasFocus());
    // The viewport lies inside the box's frame, so no inset is needed.
    QCOMPARE(darkestInside(box->viewport(), 0), QColor(192, 192, 192));
    // The small box shows whole lines of the hint, none cut by its edge.
    const QTextLayout* hint = box->document()->firstBlock().layout();
    // Line rectangles are relative to their text block, which starts below the document's margin,
    // so that margin is added before they are compared with the viewport.
    const qreal top = box->document()->documentMargin();
    int shown = 0;
    for (int i = 0; i < hint->lineCount(); ++i) {
        const QRectF line = hint->lineAt(i).rect().translated(0, top);
        // A line must end inside the view or start below it. In a view 30 high, a line from 18 to
        // 32 would be cut and fail, while one that starts at 30 is simply out of sight.
        QVERIFY2(line.bottom() <= box->viewport()->height() || line.top() >= box->viewport()->height(),
                 qPrintable(QStringLiteral("line %1 at %2..%3, view %4")
                                .arg(i)
                                .arg(line.top())
                                .arg(line.bottom())
                                .arg(box->viewport()->height())));
        shown += line.bottom() <= box->viewport()->height();
    }
    // If the view were too low for even the first line, the loop could pass with nothing visible,
    // so at least one whole line is required.
    QVERIFY(shown >= 1);
}

void PickingPageTest::yearHintNamesBothYearsUntilTheyAgree()
{
    FixedClock clock({2026, 12, 31, 9, 0, 0});
    setAppClock(&clock);
    MainWindow w{ProgramDir(dir_.path())};
    w.startUp();
    PickingPage* p = w.pageOf<PickingPage>();
    auto* hint = p->findChild<QLabel*>(QStringLiteral("A标签_生肖年份提示"));
    QVERIFY(hint);
    // isHidden() tells whether the label itself was hidden, whatever the state of its parents, so
    // it shows what the page decided.
    QVERIFY(!hint->isHidden());
    // The text names the year of the tables, the present year and, in brackets, the rule by which
    // years change; all three are followed below.
    QCOMPARE(hint->text(), QStringLiteral("生肖、五行按 2019 年排列，现在是 2026 年（春节换年）：要按这一年排列，"
                                          "请在“软件设置”页改“生肖、五行年份”。"));
    // One line, inside the page, over no other control, the grown kill/keep
    // group included.
    QVERIFY(hint->fontMetrics().horizontalAdvance(hint->text()) <= hint->width());
    QVERIFY(p->rect().contains(hint->geometry()));
    // Focus makes the group taller from the same top edge, so setting the height to 378 gives the
    // area it covers while the user types.
    QRect grown = p->killKeepGroup()->geometry();
    grown.setHeight(378);
    QVERIFY(!hint->geometry().intersects(grown));
    for (QWidget* other : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != hint && other->isVisible() && other->objectName() != QLatin1String("PageBackground"))
            QVERIFY2(!other->geometry().intersects(hint->geometry()), qPrintable(other->objectName()));

    // The player moves the tables to this year: the note goes.
    (void)w.changeSettings(
        {.edited = {SettingId::CatalogueYear}, .edit = [](SettingsState& s) { s.catalogueYear = 2026; }});
    QVERIFY(hint->isHidden());
    // 1 January is not the market's new year: on 2027-01-05 the draws are
    // still 2026's.
    clock.set({2027, 1, 5, 0, 0, 1});
    // Moving the clock does not update the note by itself; coming to the page makes it compare the
    // years again. Under the spring rule January still belongs to 2026, so the years agree.
    w.selectPage(pageIndex<PickingPage>());
    QVERIFY(hint->isHidden());
    // Under 元旦 they would be 2027's.
    (void)w.changeSettings(
        {.edited = {SettingId::NewYear}, .edit = [](SettingsState& s) { s.newYear = NewYear::Calendar; }});
    // A change of setting takes effect at once, without another visit to the page.
    QVERIFY(!hint->isHidden());
    QVERIFY(hint->text().contains(QStringLiteral("按 2026 年排列，现在是 2027 年（元旦换年）")));
    (void)w.changeSettings(
        {.edited = {SettingId::NewYear}, .edit = [](SettingsState& s) { s.newYear = NewYear::Spring; }});
    QVERIFY(hint->isHidden());
    // The lunar new year comes while the program runs: it shows again on
    // the next visit.
    clock.set({2027, 2, 6, 0, 0, 1});
    // One second into the new lunar year the present year is 2027 and the tables are still those
    // of 2026, so this visit brings the note back.
    w.selectPage(pageIndex<PickingPage>());
    QVERIFY(!hint->isHidden());
    QVERIFY(hint->text().contains(QStringLiteral("按 2026 年排列，现在是 2027 年（春节换年）")));
    setAppClock(nullptr);
}

// Supplies main(), which creates the application and runs the slots. The two tests defined below
// it run as well, since the class already declares them.
QTEST_MAIN(PickingPageTest)
void PickingPageTest::captionsFollowALookChosenLater()
{
    MainWindow w{ProgramDir(dir_.path())};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QPushButton* pig = w.pageOf<PickingPage>()->findChild<QPushButton*>(QStringLiteral("肖01"));
    QTest::mouseClick(pig, Qt::LeftButton);
    // The button is pressed once, before the looks change, so each look must recolour a caption
    // that is already grey. Standard comes last to cover the way back from a coloured look.
    for (auto look : {ThemeStyle::Blue, ThemeStyle::Green, ThemeStyle::Silver, ThemeStyle::Standard}) {
        applyTheme(&w, look);
        QCOMPARE(darkestInside(pig, 6), QColor(128, 128, 128));
    }
}

void PickingPageTest::groupFramesLeaveWhatTheirOutlineLeaves()
{
    // Every group's size, the grown kill/keep group, and sizes beyond them.
    std::vector<QSize> sizes = {{300, kKillKeepGroupFocusHeight}, {12, 16}, {13, 17}, {944, 400}};
    // Takes the sizes from the table of groups, so a group added there is tested too.
    for (const GroupBoxPlace& g : kGroupBoxes)
        sizes.emplace_back(g.rect.width, g.rect.height);
    // Adds small frames from 14 by 28 to 39 by 78, with odd and even widths, where corners lie
    // close together.
    for (int w = 14; w < 40; ++w)
        sizes.emplace_back(w, 2 * w);
    const QColor line(0xb8, 0xbc, 0xc4);
    for (const QSize& size : sizes) {
        // Coverage shows whole in the alpha of a transparent picture; the
        // caption's gap is cut out of both the same way.
        const auto draw = [&](bool pieces) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            // Cuts out a strip 16 high that leaves 8 pixels at the left and 12 at the right; for a
            // width of 300 it is 280 wide. At widths of 20 or less the strip is empty and nothing
            // is cut.
            p.setClipRegion(QRegion(image.rect()) - QRect(8, 0, std::max(0, size.width() - 20), 16));
            if (pieces) {
                PanelGroup::paintFrame(p, size, line);
            } else {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(line);
                // This is the reference the pieces must match. The half-pixel offsets put the
                // one-pixel pen on pixel centres, so straight sides stay sharp and only the
                // corners are blended; the top side runs along row 7, within the caption strip.
                p.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 7.5, -0.5, -0.5), 3, 3);
            }
            return image;
        };
        // Comparing the images checks every pixel, so a corner pixel blended twice or left out by
        // the pieces would show as a difference.
        QVERIFY2(draw(true) == draw(false), qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }
}

#include "pickingpage_test.moc"
