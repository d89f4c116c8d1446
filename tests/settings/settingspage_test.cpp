/*
 * Drives a real MainWindow on a temporary program directory and checks that the settings boxes,
 * the running settings, the window and NumPick.ini agree, or differ where they should. A test
 * usually writes an INI file or leaves the directory empty, calls startUp(), then clicks boxes or
 * types as a user would. It then reads the result back from the page, from w.settings(), from the
 * window or other pages, and from the bytes on disk. Settings are also changed through
 * MainWindow::changeSettings, to show that the page follows changes it did not start. The files
 * are GBK text with CRLF line ends, so file contents are built or compared through toGbk and
 * fromGbk.
 */
#include "catalogue/ui/referencepage.h"
#include "forecast/ui/forecastpage.h"
#include "live/ui/livepage.h"
#include "picking/ui/pickingpage.h"
#include "platform/text.h"
#include "settings/ui/settingspage.h"
#include "shell/ui/mainwindow.h"
#include "support/overlap.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"
#include "widgets/page.h"
#include "widgets/prompt.h"
#include "widgets/webpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace numpick;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;

// Qt Test finds the tests through the meta-object and runs the private slots in the order declared
// here. A new test has to be declared in this section, or it compiles and is not run.
class SettingsPageTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartInAnEmptyDirectory();
    void savedFileIsAppliedAtStart();
    void styleCycleNeverBecomesEmpty();
    void arrangementBoxesAreOneChoiceOfTwo();
    void restoreTicksDefaultsButLeavesTheWindow();
    void failedRestoreLeavesTheBoxes();
    void siteTypedInReachesThePagesAlreadyVisited();
    void siteLinkOpensOnlyWebAddresses();
    void saveWritesTheBoxes();
    void catalogueYearRebuildsTheReference();
    void newYearBoxSitsBesideTheYearAndTakesEffect();
    void everyChangeGoesThroughOneDoor();
    void lotteriesAreAddedRenamedAndRemoved();
};

namespace {
// The tests keep the returned pointer only while w is alive.
SettingsPage* settingsPage(MainWindow& w)
{
    return w.pageOf<SettingsPage>();
}
// Reads the flag of the window itself, not the box. The two may differ: after a first start or a
// restore the box is ticked while the window still waits for the next start.
bool onTop(const MainWindow& w)
{
    return w.windowFlags() & Qt::WindowStaysOnTopHint;
}
} // namespace

void SettingsPageTest::firstStartInAnEmptyDirectory()
{
    // Declared before the window, so it is destroyed after it: the window is gone before its
    // directory is removed. The other tests keep the same order.
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    // startUp() itself has to write the file; nothing has been clicked or saved yet.
    QVERIFY(std::filesystem::exists(dir / "NumPick.ini"));
    SettingsPage* p = settingsPage(w);
    QVERIFY(p->alwaysOnTopBox()->isChecked());
    QVERIFY(!onTop(w)); // the written default takes effect at the next start
    QCOMPARE(w.currentLook(), ThemeStyle::Standard);
    QVERIFY(p->styleBox(ThemeStyle::Standard)->isChecked());
    QVERIFY(p->numberLayoutBox()->isChecked());
    QVERIFY(p->bracketBox()->isChecked());
    QVERIFY(!p->onlyNumbersBox()->isChecked());
    QVERIFY(!p->detailedBox()->isChecked());
}

void SettingsPageTest::savedFileIsAppliedAtStart()
{
    TempDir dir;
    // 显示=真 stands for the "only numbers" box and 排列=生肖 for the zodiac arrangement. There is no
    // [统计器] section, which matters for the bracket box below.
    writeBytes(dir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n置顶=真\r\n风格=绿色\r\n排列=生肖\r\n显示=真\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    QVERIFY(onTop(w));
    QCOMPARE(w.currentLook(), ThemeStyle::Green);
    // Green needs a style sheet of its own, whereas Standard is the look with an empty one, as the
    // style cycle test checks.
    QVERIFY(!w.styleSheet().isEmpty());
    SettingsPage* p = settingsPage(w);
    QVERIFY(p->styleBox(ThemeStyle::Green)->isChecked());
    QVERIFY(!p->styleBox(ThemeStyle::Standard)->isChecked());
    QVERIFY(p->zodiacLayoutBox()->isChecked());
    QVERIFY(!p->numberLayoutBox()->isChecked());
    QVERIFY(p->onlyNumbersBox()->isChecked());
    // The file exists but does not name the bracket filter, and that reads as off. Only the
    // defaults written on a first start turn it on, so an absent key and a fresh directory give
    // different results.
    QVERIFY(!p->bracketBox()->isChecked());
    QVERIFY(w.settings().onlyNumbers);
}

void SettingsPageTest::styleCycleNeverBecomesEmpty()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* p = settingsPage(w);
    // Indexed by the numeric value of ThemeStyle: next[i] is the style that takes over when
    // ThemeStyle(i) is unticked. The array has to follow the order of the enum, and its last entry
    // closes the ring back to Standard.
    const ThemeStyle next[4] = {ThemeStyle::Blue, ThemeStyle::Green, ThemeStyle::Silver, ThemeStyle::Standard};
    for (int i = 0; i < 4; ++i) {
        const ThemeStyle s = ThemeStyle(i);
        // Each pass ends on the style that took over, which may already be the one this pass
        // needs. Clicking a ticked box would untick it, so the tick is made only when it is
        // missing.
        if (!p->styleBox(s)->isChecked()) {
            p->styleBox(s)->click(); // tick it: its look, the others unticked
            QCOMPARE(w.currentLook(), s);
            for (int j = 0; j < 4; ++j)
                QCOMPARE(p->styleBox(ThemeStyle(j))->isChecked(), j == i);
        }
        // Unticking the only ticked style must not leave four empty boxes. For Silver the ring
        // wraps, and Standard becomes both the look and the ticked box.
        p->styleBox(s)->click(); // untick it: the next one takes over
        QCOMPARE(w.currentLook(), next[i]);
        for (int j = 0; j < 4; ++j)
            QCOMPARE(p->styleBox(ThemeStyle(j))->isChecked(), ThemeStyle(j) == next[i]);
        // The running settings must hold a value here as well as the right one, because style is
        // dereferenced.
        QCOMPARE(*w.settings().style, next[i]);
    }
    // The loop ended on Standard, so the first click ticks Silver and the second unticks it, which
    // wraps round to Standard again.
    p->styleBox(ThemeStyle::Silver)->click();
    p->styleBox(ThemeStyle::Silver)->click();
    QCOMPARE(w.currentLook(), ThemeStyle::Standard);
    QVERIFY(w.styleSheet().isEmpty());
}

void SettingsPageTest::arrangementBoxesAreOneChoiceOfTwo()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* p = settingsPage(w);
    // The steps share one window and each starts from the state the last one left, so their order
    // matters. From Number, ticking 生肖 gives Zodiac and unticking it gives Number; unticking 号码
    // then gives Zodiac and ticking it gives Number. Both boxes are thus tried in both directions.
    struct Step {
        QCheckBox* box;
        PanelLayout expected;
    } steps[] = {{p->zodiacLayoutBox(), PanelLayout::Zodiac},
                 {p->zodiacLayoutBox(), PanelLayout::Number},
                 {p->numberLayoutBox(), PanelLayout::Zodiac},
                 {p->numberLayoutBox(), PanelLayout::Number}};
    for (const Step& s : steps) {
        s.box->click();
        QCOMPARE(w.settings().layout, s.expected);
        // Exactly one box is ticked after each click, including clicks that untick the active one.
        QCOMPARE(p->zodiacLayoutBox()->isChecked(), s.expected == PanelLayout::Zodiac);
        QCOMPARE(p->numberLayoutBox()->isChecked(), s.expected == PanelLayout::Number);
    }
}

void SettingsPageTest::restoreTicksDefaultsButLeavesTheWindow()
{
    TempDir dir;
    writeBytes(dir / "NumPick.ini",
               toGbk(u"[软件设置参数]\r\n置顶=假\r\n风格=蓝色\r\n[备忘录参数]\r\n自动备份=真\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* p = settingsPage(w);
    // Restoring has two halves: the file and the boxes take the defaults at once, while the window
    // keeps the flag and look it started with.
    p->restoreButton()->click();
    QCOMPARE(p->hint()->text(), QStringLiteral("恢复成默认设置成功！＾_＾"));
    // isVisibleTo asks whether the hint would show if the page were shown, so the check holds
    // although this test never shows the window.
    QVERIFY(p->hint()->isVisibleTo(p));
    QCOMPARE(p->hint()->timer()->interval(), 5000);
    QVERIFY(p->alwaysOnTopBox()->isChecked());
    QVERIFY(p->styleBox(ThemeStyle::Standard)->isChecked());
    QVERIFY(!p->styleBox(ThemeStyle::Blue)->isChecked());
    QVERIFY(!onTop(w));
    QCOMPARE(w.currentLook(), ThemeStyle::Blue);
    // The key belongs to another section, so restoring must rewrite only the settings of this page
    // and keep what others stored in the same file.
    QVERIFY(readBytes(dir / "NumPick.ini").find(toGbk(u"自动备份=真")) != std::string::npos);
    // Saving right after writes the defaults again; the window still waits
    // for the next start.
    p->saveButton()->click();
    // Both keys are searched for as one string, so they also have to stand next to each other in
    // this order.
    QVERIFY(readBytes(dir / "NumPick.ini").find(toGbk(u"置顶=真\r\n风格=标准")) != std::string::npos);
    QVERIFY(!onTop(w));
    QCOMPARE(w.currentLook(), ThemeStyle::Blue);
}

void SettingsPageTest::failedRestoreLeavesTheBoxes()
{
    TempDir dir;
    // Each value here differs from the default, so a box that was reset in spite of the failed
    // write would show up below.
    writeBytes(dir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n置顶=假\r\n风格=蓝色\r\n排列=生肖\r\n显示=真\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* p = settingsPage(w);
    // A copy taken by value. A reference would follow the running settings and make the comparison
    // at the end meaningless.
    const SettingsState before = w.settings();
    // A non-empty directory in the file's place: the defaults cannot be written.
    std::filesystem::remove(dir / "NumPick.ini");
    // With the name taken by a directory, the file cannot be opened for writing, nor can a
    // finished file be renamed over it.
    std::filesystem::create_directory(dir / "NumPick.ini");
    writeBytes(dir / "NumPick.ini" / "keep", "x");
    p->restoreButton()->click();
    // Only the start is compared, because the reason that follows comes from the failed write. The
    // whole text is printed if the check fails.
    QVERIFY2(p->hint()->text().startsWith(QStringLiteral("恢复默认设置失败！")), qPrintable(p->hint()->text()));
    QVERIFY(!p->alwaysOnTopBox()->isChecked());
    QVERIFY(p->styleBox(ThemeStyle::Blue)->isChecked());
    QVERIFY(!p->styleBox(ThemeStyle::Standard)->isChecked());
    QVERIFY(p->zodiacLayoutBox()->isChecked());
    QVERIFY(!p->numberLayoutBox()->isChecked());
    QVERIFY(p->onlyNumbersBox()->isChecked());
    QVERIFY(!p->bracketBox()->isChecked());
    // Compared field by field, so a setting added to SettingsState is not covered until it is
    // named here.
    QVERIFY(w.settings().style == before.style && w.settings().layout == before.layout &&
            w.settings().alwaysOnTop == before.alwaysOnTop && w.settings().onlyNumbers == before.onlyNumbers &&
            w.settings().bracketFilter == before.bracketFilter);
}

void SettingsPageTest::siteTypedInReachesThePagesAlreadyVisited()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    const QString missing = QStringLiteral("尚未设置数据网站：请在“软件设置”页填写“数据网站”。");
    // Visited before the site is set: every publisher pane shows the note.
    w.selectPage(pageIndex<ForecastPage>());
    w.selectPage(pageIndex<LivePage>());
    struct Pane {
        int page;
        const char* name;
        const char* path;
    };
    // The path is what each pane adds to the site address. With a base that ends in /np, the first
    // pane has to show an address ending in /np/soft/soft.htm. The picking page is not selected in
    // this test, yet its pane is held to the same rule.
    const Pane panes[] = {{pageIndex<PickingPage>(), "PickingWebPanel", "/soft/soft.htm"},
                          {pageIndex<ForecastPage>(), "ForecastLeftPanel", "/soft/kaijiangriqi.htm#NumPick"},
                          {pageIndex<ForecastPage>(), "ForecastLowerPanel", "/soft/FenXiYuCe.htm#NumPick"},
                          {pageIndex<LivePage>(), "CoverPanel", "/#NumPick"},
                          {pageIndex<LivePage>(), "PartnerPanel", "/soft/HeZuoHuoBan.htm#NumPick"}};
    // Panels are found by object name within their own page, so renaming one in the page breaks
    // this table.
    auto panel = [&](const Pane& pane) { return w.page(pane.page)->findChild<WebPanel*>(QLatin1String(pane.name)); };
    // Every pane shows the publisher page under this base, or the note (as
    // it reads: the word joiners that keep a quoted name on one line are not
    // seen).
    auto panesShow = [&](const QString& base) {
        for (const Pane& pane : panes) {
            WebPanel* p = panel(pane);
            // The note is compared by content and the page by its full address, so a pane that
            // kept an older address fails as well.
            const bool ok = base.isEmpty() ? p->shows() == WebPanel::Shows::Note &&
                                                 QString(p->noteText()).remove(QChar(0x2060)).contains(missing)
                                           : p->shows() == WebPanel::Shows::Page &&
                                                 p->address().toString() == base + QLatin1String(pane.path);
            if (!ok)
                return false;
        }
        return true;
    };
    // panesShow uses the pointers without a check, so a pane that is not found has to stop the
    // test here, with its name.
    for (const Pane& pane : panes)
        QVERIFY2(panel(pane), pane.name);
    QVERIFY(panesShow(QString()));

    // Keys and focus need a shown window with the settings page in front; the last step relies on
    // focus leaving the box.
    w.show();
    w.selectPage(pageIndex<SettingsPage>());
    SettingsPage* page = settingsPage(w);
    QLineEdit* site = page->siteBox();
    site->setFocus();
    // Key by key, as fast as a user types: no pane is pointed at a part
    // (http://1 would be asked for as 0.0.0.1).
    const QString first = QStringLiteral("http://127.0.0.1:9/np");
    // The check runs after each key, so a prefix that already looks like an address must not be
    // applied while typing goes on.
    for (QChar c : first) {
        QTest::keyClick(site, c.toLatin1());
        QVERIFY2(panesShow(QString()), qPrintable(site->text()));
    }
    // The partial text is kept out of the running settings too, not only out of the panes.
    QVERIFY(w.settings().siteUrl.empty());
    // Enter applies it.
    QTest::keyClick(site, Qt::Key_Return);
    // Checked without waiting: Enter has to update the pages and the settings before keyClick
    // returns.
    QVERIFY(panesShow(first));
    QCOMPARE(w.settings().siteUrl, first.toStdU16String());

    // A pause applies a whole address, never a half-typed one.
    site->clear();
    // The unfinished text is left alone for one and a half times the pause, so the pause timer has
    // had its chance. The panes must still show the first address.
    QTest::keyClicks(site, QStringLiteral("http://12"));
    QTest::qWait(SettingsPage::kSitePauseMs * 3 / 2);
    QVERIFY(panesShow(first));
    // These keys complete the text already in the box to a whole address. This time the pause
    // alone has to apply it, so the check polls for up to five seconds instead of looking once.
    QTest::keyClicks(site, QStringLiteral("7.0.0.1:9/mirror"));
    QTRY_VERIFY_WITH_TIMEOUT(panesShow(QStringLiteral("http://127.0.0.1:9/mirror")), 5000);

    // Leaving the box applies what it holds, finished or not.
    site->clear();
    QTest::keyClicks(site, QStringLiteral("http://nas"));
    // Moving the focus ends the editing, and the short host name is applied at once. The pause may
    // hold back such a name, but leaving the box may not.
    page->restoreButton()->setFocus();
    QVERIFY(panesShow(QStringLiteral("http://nas")));
    QCOMPARE(site->text(), QStringLiteral("http://nas"));
}

void SettingsPageTest::siteLinkOpensOnlyWebAddresses()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* page = settingsPage(w);
    auto* link = page->findChild<QLabel*>(QStringLiteral("F标签_官方网站"));
    QVERIFY(link);
    // Only http and https with a host become a link. HTTPS in capitals shows that case does not
    // matter, and a scheme with nothing after it shows that the prefix alone is not enough.
    const struct {
        const char* typed;
        bool isLink;
    } cases[] = {
        {"http://example.com/np", true},
        {"HTTPS://example.com", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"http://", false},
        {"<b>x</b>", false},
    };
    for (const auto& c : cases) {
        // keyClicks adds to what the box holds, so each case has to start from an empty one.
        page->siteBox()->clear();
        QTest::keyClicks(page->siteBox(), QString::fromUtf8(c.typed));
        // Read right after the last key, with no Enter and no wait: the label follows the text as
        // typed, while the web panes wait for a finished address.
        const QString text = link->text();
        // Escaped text cannot hold a raw "<a ", so finding it means a real link was made. For
        // comparison, <b>x</b> must come out as &lt;b&gt;x&lt;/b&gt;.
        QVERIFY2(text.contains(QStringLiteral("<a ")) == c.isLink, qPrintable(text));
        // Anything else is the text as typed, never markup.
        if (!c.isLink)
            QCOMPARE(text, QString::fromUtf8(c.typed).toHtmlEscaped());
    }
}

void SettingsPageTest::saveWritesTheBoxes()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* p = settingsPage(w);
    // Each click flips a first-start value: on top and brackets go from on to off, details from
    // off to on, and the style from Standard to Silver.
    p->alwaysOnTopBox()->click();
    p->detailedBox()->click();
    p->bracketBox()->click();
    p->styleBox(ThemeStyle::Silver)->click();
    p->saveButton()->click();
    QCOMPARE(p->hint()->text(), QStringLiteral("保存成功！＾_＾"));
    // The whole file is compared, so order, line ends and extra keys count. 号码 and 显示=假 come from
    // boxes nobody touched, and the zodiac year and its changeover rule must not appear when they
    // were not set.
    QCOMPARE(QString::fromStdU16String(fromGbk(readBytes(dir / "NumPick.ini"))),
             QStringLiteral("[软件设置参数]\r\n置顶=假\r\n风格=银色\r\n排列=号码\r\n显示=假\r\n[开奖记录参数]\r\n"
                            "开奖记录显示详细项目=真\r\n[统计器]\r\n统计时过滤括号内容=假\r\n"));
}

void SettingsPageTest::catalogueYearRebuildsTheReference()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    // setValue stands for the user's edit: the spin box signals the new value, and everything
    // below has to follow before anything is saved.
    settingsPage(w)->yearBox()->setValue(2024);
    QCOMPARE(w.catalogue().catalogueYear(), 2024);
    auto* text = w.page(pageIndex<ReferencePage>())->findChild<QPlainTextEdit*>(QStringLiteral("ReferenceText"));
    QVERIFY(text->toPlainText().contains(QStringLiteral(" [2024年五行]")));
    // 2024 is 龙: the panel's first column carries it and its tips follow.
    QCOMPARE(w.pageOf<PickingPage>()->zodiacButton(1)->text(), QStringLiteral("龙"));
    // 蛇 follows 龙 in the zodiac, yet it stands in the last column: the columns count backwards
    // from the animal of the year, so the one after it comes twelfth.
    QCOMPARE(w.pageOf<PickingPage>()->zodiacButton(12)->text(), QStringLiteral("蛇"));
    auto* fire = w.pageOf<PickingPage>()->findChild<QWidget*>(QStringLiteral("A选择框_火号"));
    // 2024 is itself a 火 year in the sixty-year cycle and 01 takes the element of the year, so 01
    // has to be among the 火 numbers.
    QVERIFY(fire->toolTip().contains(QStringLiteral("01")));
    settingsPage(w)->saveButton()->click();
    QVERIFY(readBytes(dir / "NumPick.ini").find(toGbk(u"生肖年份=2024")) != std::string::npos);
}

void SettingsPageTest::newYearBoxSitsBesideTheYearAndTakesEffect()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* p = settingsPage(w);
    QComboBox* box = p->newYearBox();
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("F下拉框_生肖换年"));
    QCOMPARE(box->currentText(), QStringLiteral("春节"));
    QCOMPARE(box->count(), 2);
    // In the same group and row as 生肖、五行年份, clear of it.
    QCOMPARE(box->parentWidget(), p->yearBox()->parentWidget());
    // geometry() is relative to the parent, so these comparisons mean something only because the
    // parents were found equal first. Two pixels of difference between the centres still count as
    // one row.
    QVERIFY(qAbs(box->geometry().center().y() - p->yearBox()->geometry().center().y()) <= 2);
    QVERIFY(!box->geometry().intersects(p->yearBox()->geometry()));
    QVERIFY(box->parentWidget()->rect().contains(box->geometry()));

    // findText gives -1 for an unknown text, which would clear the box; the check on the running
    // setting below catches that.
    box->setCurrentIndex(box->findText(QStringLiteral("元旦")));
    // The choice takes effect in the running settings as soon as it is made; saving only adds it
    // to the file.
    QCOMPARE(w.settings().newYear, NewYear::Calendar);
    p->saveButton()->click();
    QCOMPARE(QString::fromStdU16String(iniRead(dir / "NumPick.ini", u"软件设置参数", u"生肖换年")),
             QStringLiteral("元旦"));
    // Another page switching it moves the box.
    (void)w.changeSettings(
        {.edited = {SettingId::NewYear}, .edit = [](SettingsState& s) { s.newYear = NewYear::Spring; }});
    // The change came through the window and not through the box, so the page has to hear of it
    // and update the box itself, before changeSettings returns.
    QCOMPARE(box->currentText(), QStringLiteral("春节"));
}

void SettingsPageTest::everyChangeGoesThroughOneDoor()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* p = settingsPage(w);
    auto* picking = w.pageOf<PickingPage>();
    // Taken while the number arrangement is active, as the place to compare with once the layout
    // has changed.
    const QRect numberLayout = picking->numberButton(2)->geometry();
    // A write that changes the running settings: the window follows it as
    // it follows a box, and every page hears of it.
    const auto toGreen = [](SettingsState& s) {
        s.alwaysOnTop = false;
        s.style = ThemeStyle::Green;
        s.layout = PanelLayout::Zodiac;
    };
    QVERIFY(w.changeSettings({.written = {writeBool(setting<SettingId::AlwaysOnTop>, false),
                                          writeChoice(setting<SettingId::Style>, u"绿色"),
                                          writeChoice(setting<SettingId::Layout>, u"生肖")},
                              .edit = toGreen})
                .ok());
    QVERIFY(!onTop(w));
    QCOMPARE(w.currentLook(), ThemeStyle::Green);
    QVERIFY(p->styleBox(ThemeStyle::Green)->isChecked());
    QVERIFY(!p->alwaysOnTopBox()->isChecked());
    QVERIFY(p->zodiacLayoutBox()->isChecked());
    // Shows that the change reached a page other than the settings page: the button has moved from
    // its place in the number arrangement.
    QVERIFY(picking->numberButton(2)->geometry() != numberLayout);
    QCOMPARE(QString::fromStdU16String(iniRead(dir / "NumPick.ini", u"软件设置参数", u"风格")), QStringLiteral("绿色"));

    // A write that fails changes nothing, in the window or the pages.
    std::filesystem::remove(dir / "NumPick.ini");
    std::filesystem::create_directory(dir / "NumPick.ini");
    writeBytes(dir / "NumPick.ini" / "keep", "x");
    // Both values differ from the current ones, so an edit applied in spite of the failed write
    // would be seen in the flag and in the look.
    const auto toSilver = [](SettingsState& s) {
        s.alwaysOnTop = true;
        s.style = ThemeStyle::Silver;
    };
    const auto failed = w.changeSettings(
        {.written = {writeBool(setting<SettingId::AlwaysOnTop>, true), writeChoice(setting<SettingId::Style>, u"银色")},
         .edit = toSilver});
    // The caller learns of the failure from the result, which must also carry a message that can
    // be shown.
    QVERIFY(!failed.ok());
    QVERIFY(!failed.error().message.empty());
    QVERIFY(!onTop(w));
    QCOMPARE(w.currentLook(), ThemeStyle::Green);
    // The write comes before the edit takes effect: toSilver must leave no trace in the running
    // settings when the file cannot be written.
    QCOMPARE(w.settings().style, ThemeStyle::Green);
    QVERIFY(p->styleBox(ThemeStyle::Green)->isChecked());
}

void SettingsPageTest::lotteriesAreAddedRenamedAndRemoved()
{
    TempDir dir;
    // With a file already present, the exact bytes can be compared later: each change may add only
    // its own part to this content.
    writeBytes(dir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n风格=标准\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    SettingsPage* p = settingsPage(w);
    // The fixed positions below hold for the page at its design size.
    p->resize(Page::kWidth, Page::kHeight);
    // Gives null when no control has that name, and the casts below pass the null on. The names
    // are UTF-8 object names and have to match the page exactly.
    const auto find = [p](const char* name) { return p->findChild<QWidget*>(QString::fromUtf8(name)); };
    auto* name = qobject_cast<QLineEdit*>(find("F编辑框_彩种名称"));
    auto* list = qobject_cast<QComboBox*>(find("F下拉框_彩种"));
    const auto click = [&](const char* button) { qobject_cast<QPushButton*>(find(button))->click(); };
    // Beside the design's controls, none moved.
    QCOMPARE(find("F分组框_彩种")->geometry(), QRect(40, 566, 884, 70));
    QCOMPARE(p->saveButton()->geometry(), QRect(250, 500, 200, 56));
    const QStringList overlaps = numpick::test::overlappingControls(p);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    const QStringList onFrames = numpick::test::controlsOverGroupFrames(p);
    QVERIFY2(onFrames.isEmpty(), qPrintable(onFrames.join(QStringLiteral("; "))));
    // Only the built-in lottery exists at this point, and it cannot be deleted.
    QVERIFY(!find("F按钮_删除彩种")->isEnabled());

    // A name refused says why, and nothing is written or made.
    const std::string before = readBytes(dir / "NumPick.ini");
    // The name also becomes a folder name, and a slash in it would mean a folder within a folder.
    name->setText(QStringLiteral("新/澳门"));
    click("F按钮_添加彩种");
    QVERIFY2(p->hint()->text().contains(QStringLiteral("含有“/”")), qPrintable(p->hint()->text()));
    QCOMPARE(readBytes(dir / "NumPick.ini"), before);
    QVERIFY(!std::filesystem::exists(dir / "彩种"));

    name->setText(QStringLiteral("新澳门"));
    click("F按钮_添加彩种");
    QCOMPARE(p->hint()->text(), QStringLiteral("已添加彩种“新澳门”，它的文件放在程序目录的“彩种/新澳门”文件夹中。"));
    QVERIFY(std::filesystem::is_directory(dir / "彩种" / "新澳门"));
    QCOMPARE(list->count(), 2);
    // The list selects the new lottery so that it can be edited, but the window stays on 香港, as
    // the title and the 当前 key show.
    QCOMPARE(list->currentText(), QStringLiteral("新澳门"));
    QCOMPARE(w.windowTitle(), QStringLiteral("墨川选号助理2019 - 香港"));
    // The section is appended and the bytes before it stay as they were.
    QCOMPARE(readBytes(dir / "NumPick.ini"), before + toGbk(u"[彩种]\r\n列表=香港|新澳门\r\n当前=香港\r\n"));

    // Its own site and path, written once typed.
    auto* site = qobject_cast<QLineEdit*>(find("F编辑框_彩种网站"));
    auto* path = qobject_cast<QLineEdit*>(find("F编辑框_彩种路径"));
    QVERIFY(site->isEnabled());
    // setText does not emit editingFinished, so the signal is sent by hand after both boxes are
    // filled. Sent for the path alone, it has to store the site as well.
    site->setText(QStringLiteral("http://127.0.0.1:8"));
    path->setText(QStringLiteral("am/kj.txt"));
    emit path->editingFinished();
    // The stored path starts with a slash although none was typed: am/kj.txt becomes /am/kj.txt.
    QCOMPARE(QString::fromStdU16String(iniRead(dir / "NumPick.ini", u"彩种:新澳门", u"路径")),
             QStringLiteral("/am/kj.txt"));
    QCOMPARE(QString::fromStdU16String(iniRead(dir / "NumPick.ini", u"彩种:新澳门", u"网站")),
             QStringLiteral("http://127.0.0.1:8"));

    // A settings file that cannot take the change puts the folder back.
    name->setText(QStringLiteral("澳门"));
    {
        // The limit lasts only as long as this object, hence the braces. The rename inside them
        // fails when the settings file is written, and the same click can succeed below.
        numpick::test::FileSizeLimit small(16);
        click("F按钮_彩种改名");
    }
    QVERIFY2(p->hint()->text().startsWith(QStringLiteral("没有改名：")), qPrintable(p->hint()->text()));
    // The folder and the list entry must both carry the old name again; a folder renamed alone
    // would no longer match the settings.
    QVERIFY(std::filesystem::is_directory(dir / "彩种" / "新澳门"));
    QVERIFY(!std::filesystem::exists(dir / "彩种" / "澳门"));
    QCOMPARE(list->itemText(1), QStringLiteral("新澳门"));

    // Clicked again without retyping, so the failed attempt must have left the new name in its box
    // and the lottery selected.
    click("F按钮_彩种改名");
    QVERIFY(std::filesystem::is_directory(dir / "彩种" / "澳门"));
    QVERIFY(!std::filesystem::exists(dir / "彩种" / "新澳门"));
    QCOMPARE(list->itemText(1), QStringLiteral("澳门"));
    // The site belongs to the lottery and has to move with it to the new name.
    QCOMPARE(site->text(), QStringLiteral("http://127.0.0.1:8"));

    // Removed after a question; its folder stays, and the hint says where.
    writeBytes(dir.path() / "彩种" / "澳门" / "投注记录.txt", "2019016 x\r\n");
    QStringList asked;
    // Answers the question without opening a message box, which would wait for a user. The hook
    // holds a reference to the local list asked, so it must be removed before this test ends.
    setQuestionHookForTesting([&](const QString&, const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        return QMessageBox::Yes;
    });
    // Index 0 is 香港; the renamed lottery is at index 1.
    list->setCurrentIndex(1);
    click("F按钮_删除彩种");
    setQuestionHookForTesting(nullptr);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].startsWith(QStringLiteral("是否删除彩种“澳门”？")));
    QVERIFY2(p->hint()->text().contains(QStringLiteral("仍在程序目录的“彩种/澳门”文件夹中")),
             qPrintable(p->hint()->text()));
    // Deleting removes the lottery from the list only. The records in its folder have to stay byte
    // for byte.
    QCOMPARE(readBytes(dir.path() / "彩种" / "澳门" / "投注记录.txt"), "2019016 x\r\n");
    QCOMPARE(list->count(), 1);
    // With one lottery left, the title no longer names it.
    QCOMPARE(w.windowTitle(), QStringLiteral("墨川选号助理2019"));
}

// Supplies main() with a QApplication. The .moc file has to be included after it because the class
// with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(SettingsPageTest)
#include "settingspage_test.moc"
