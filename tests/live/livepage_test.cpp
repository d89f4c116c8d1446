/*
 * Drives the live page inside a full MainWindow with simulated clicks and checks its layout,
 * button states, visible panels, addresses and saved settings. A test makes a temporary program
 * directory, writes NumPick.ini there if it needs one, and only then builds the window, so the
 * settings exist before they are read. Apart from the layout test, each calls startUp() before
 * using the page. The action test is table driven: a row lists steps to replay and the state
 * expected after the last one. Small helpers turn that state into strings of digits, which keeps
 * rows short and failures readable.
 */
#include "live/ui/livepage.h"
#include "picking/ui/pickingpage.h"
#include "platform/ini.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"
#include "widgets/webpanel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace numpick;
using test::TempDir;
using test::writeBytes;

namespace {

// A loopback address, so a panel that tries to open it stays on this machine.
const std::u16string kSite = u"http://127.0.0.1:9";

std::string configText(const std::u16string& url1)
{
    return toGbk(u"[服务器]\r\n网站=" + kSite + u"\r\n[开奖网址]\r\n网址1=" + url1 +
                 u"\r\n网址2=\r\n网址3=www.live3.test/x\r\n");
}

// One digit per button in the order start, stop, set addresses: "010" means only stop can be
// clicked.
QString enabled(const LivePage& p)
{
    QString s;
    for (QPushButton* b : {p.startButton(), p.stopButton(), p.setUrlsButton()})
        s += b->isEnabled() ? '1' : '0';
    return s;
}

// Five digits: the three channels, the cover, the address group. isHidden() reads a widget's own
// flag, so the result does not depend on the window being on screen, as isVisible() would.
QString shown(const LivePage& p)
{
    QString s;
    for (int i = 0; i < 3; ++i)
        s += p.channel(i)->isHidden() ? '0' : '1';
    s += p.cover()->isHidden() ? '0' : '1';
    s += p.urlGroup()->isHidden() ? '0' : '1';
    return s;
}

} // namespace

// QtTest runs the private slots as tests, and pairs actions_data() with actions() by name.
class LivePageTest : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void actions_data();
    void actions();
    void firstVisitPointsCoverAndPartnerOnce();
    void withoutSiteTheCoverSaysWhatToSet();
    void failedSaveSaysSo();
};

void LivePageTest::layout()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    auto& p = *w.pageOf<LivePage>();
    QCOMPARE(p.channel(0)->geometry(), QRect(16, 16, 680, 130));
    // Channels start 133 pixels apart, which leaves gaps of 3. The third ends at 282 + 130 = 412,
    // inside the cover's lower edge at 16 + 397 = 413, so the cover hides all three.
    QCOMPARE(p.channel(1)->geometry(), QRect(16, 149, 680, 130));
    QCOMPARE(p.channel(2)->geometry(), QRect(16, 282, 680, 130));
    QCOMPARE(p.cover()->geometry(), QRect(16, 16, 680, 397));
    QCOMPARE(p.partner()->geometry(), QRect(16, 429, 930, 200));
    QCOMPARE(p.startButton()->geometry(), QRect(730, 95, 200, 56));
    QCOMPARE(p.stopButton()->geometry(), QRect(730, 186, 200, 56));
    QCOMPARE(p.setUrlsButton()->geometry(), QRect(730, 277, 200, 56));
    QCOMPARE(p.urlGroup()->geometry(), QRect(16, 11, 680, 402));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(p.urlBox(i)->size(), QSize(632, 32));
    QCOMPARE(enabled(p), QStringLiteral("111"));
    // Without startUp() or any click, only the cover shows and all three buttons are enabled.
    QCOMPARE(shown(p), QStringLiteral("00010"));
}

// Actions: start, stop, open, save, close, visit, "N=text" types into box N.
void LivePageTest::actions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("buttons"); // 现场直播 停止直播 设置开奖网址
    QTest::addColumn<QString>("visible"); // channels 1..3, cover, UrlGroup
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<QString>("stored1"); // 网址1 in the file afterwards
    QTest::addColumn<bool>("hint");

    // The address the cover gets on the first visit. Rows that expect it in the channels must
    // therefore begin with "visit".
    const QString home = QString::fromStdU16String(kSite) + "/#NumPick";
    QTest::newRow("start: boxes become channels, empty box empty channel")
        << QStringList{"start"} << "010"
        << "11100" << QStringList{"http://a.test/live", "", "http://www.live3.test/x"} << "http://a.test/live" << false;
    QTest::newRow("stop: channels take the cover's page under the cover")
        << QStringList{"visit", "start", "stop"} << "111"
        << "11110" << QStringList{home, home, home} << "http://a.test/live" << false;
    // Start has disabled the set-addresses button, so the second click does nothing and the result
    // equals that of a plain start.
    QTest::newRow("no address boxes while live")
        << QStringList{"start", "open"} << "010"
        << "11100" << QStringList{"http://a.test/live", "", "http://www.live3.test/x"} << "http://a.test/live" << false;
    QTest::newRow("open hides everything and locks the buttons")
        << QStringList{"visit", "start", "stop", "open"} << "000"
        << "00001" << QStringList{home, home, home} << "http://a.test/live" << false;
    QTest::newRow("save stores the boxes, group stays open")
        << QStringList{"open", "1=http://b.test/", "save"} << "000"
        << "00001" << QStringList{"", "", ""} << "http://b.test/" << true;
    // Start reads the boxes, not the file, so channel 2 gets the unsaved https address, with its
    // scheme kept.
    QTest::newRow("close without save keeps the edit for this run only")
        << QStringList{"open", "2=https://c.test/", "close", "start"} << "010"
        << "11100" << QStringList{"http://a.test/live", "https://c.test/", "http://www.live3.test/x"}
        << "http://a.test/live" << false;
    // The hint is expected although the group is closed again, because the check looks at the
    // hint's own hidden flag.
    QTest::newRow("save then close shows the cover again")
        << QStringList{"open", "3=", "save", "close"} << "111"
        << "00010" << QStringList{"", "", ""} << "http://a.test/live" << true;
}

void LivePageTest::actions()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, buttons);
    QFETCH(QString, visible);
    QFETCH(QStringList, channels);
    QFETCH(QString, stored1);
    QFETCH(bool, hint);

    TempDir dir;
    writeBytes(dir / "NumPick.ini", configText(u"http://a.test/live"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    auto& p = *w.pageOf<LivePage>();
    QCOMPARE(p.urlBox(0)->text(), QStringLiteral("http://a.test/live"));
    QCOMPARE(p.urlBox(2)->text(), QStringLiteral("www.live3.test/x"));
    for (const QString& step : steps) {
        if (step == "visit")
            w.selectPage(pageIndex<LivePage>());
        else if (step == "start")
            QTest::mouseClick(p.startButton(), Qt::LeftButton);
        else if (step == "stop")
            QTest::mouseClick(p.stopButton(), Qt::LeftButton);
        else if (step == "open")
            QTest::mouseClick(p.setUrlsButton(), Qt::LeftButton);
        else if (step == "save")
            QTest::mouseClick(p.saveButton(), Qt::LeftButton);
        else if (step == "close")
            QTest::mouseClick(p.closeButton(), Qt::LeftButton);
        else
            p.urlBox(step.left(1).toInt() - 1)->setText(step.mid(2));
    }
    QCOMPARE(enabled(p), buttons);
    QCOMPARE(shown(p), visible);
    // Indexes the row's list directly, so every row must supply three addresses, empty ones
    // included.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(p.channel(i)->address().toString(), channels[i]);
    // Read back from disk, so an edit that only reached the page or the settings in memory does
    // not count as saved.
    QCOMPARE(QString::fromStdU16String(iniRead(dir / "NumPick.ini", u"开奖网址", u"网址1")), stored1);
    QCOMPARE(!p.urlHint()->isHidden(), hint);
    if (hint) {
        QCOMPARE(p.urlHint()->text(), QStringLiteral("保存成功！＾_＾"));
        // Checks that the timer is set to five seconds and running, without waiting for it to
        // expire.
        QCOMPARE(p.urlHint()->timer()->interval(), 5000);
        QVERIFY(p.urlHint()->timer()->isActive());
        QCOMPARE(QString::fromStdU16String(w.settings().liveUrls[0]), p.urlBox(0)->text());
    }
}

void LivePageTest::firstVisitPointsCoverAndPartnerOnce()
{
    TempDir dir;
    writeBytes(dir / "NumPick.ini", configText(u""));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    auto& p = *w.pageOf<LivePage>();
    // startUp() alone leaves the cover without an address; selecting the page is what sets it.
    QVERIFY(p.cover()->address().isEmpty());
    w.selectPage(pageIndex<LivePage>());
    const QString site = QString::fromStdU16String(kSite);
    QCOMPARE(p.cover()->address().toString(), site + "/#NumPick");
    QCOMPARE(p.partner()->address().toString(), site + "/soft/HeZuoHuoBan.htm#NumPick");
    // The user's own navigation stays across later visits.
    p.cover()->setAddress(QUrl("http://elsewhere.test/"));
    // Going to another page and back makes a real second visit, which must not point the cover at
    // the site again.
    w.selectPage(pageIndex<PickingPage>());
    w.selectPage(pageIndex<LivePage>());
    QCOMPARE(p.cover()->address().toString(), QStringLiteral("http://elsewhere.test/"));
}

void LivePageTest::withoutSiteTheCoverSaysWhatToSet()
{
    TempDir dir;
    // No NumPick.ini is written, so no site is configured. The notes must then name both the
    // settings and the missing key.
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    auto& p = *w.pageOf<LivePage>();
    w.selectPage(pageIndex<LivePage>());
    QCOMPARE(p.cover()->shows(), WebPanel::Shows::Note);
    QVERIFY(p.cover()->noteText().contains(QStringLiteral("软件设置")));
    QVERIFY(p.cover()->noteText().contains(QStringLiteral("网站")));
    QCOMPARE(p.partner()->shows(), WebPanel::Shows::Note);
    // A channel given a non-web address says so instead of opening it.
    p.urlBox(0)->setText(QStringLiteral("javascript:alert(1)"));
    p.urlBox(1)->setText(QStringLiteral("/etc/passwd"));
    QTest::mouseClick(p.startButton(), Qt::LeftButton);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(p.channel(i)->shows(), WebPanel::Shows::Note);
        QVERIFY(p.channel(i)->noteText().contains(QStringLiteral("http://")));
    }
    // An empty box is not an error: its channel stays blank and shows no note.
    QCOMPARE(p.channel(2)->shows(), WebPanel::Shows::Nothing);
}

void LivePageTest::failedSaveSaysSo()
{
    TempDir dir;
    // A program directory under a regular file cannot hold the settings file.
    writeBytes(dir / "file", "x");
    MainWindow w{ProgramDir(dir / "file" / "sub")};
    w.startUp();
    auto& p = *w.pageOf<LivePage>();
    QTest::mouseClick(p.setUrlsButton(), Qt::LeftButton);
    p.urlBox(0)->setText(QStringLiteral("http://a.test/"));
    QTest::mouseClick(p.saveButton(), Qt::LeftButton);
    QVERIFY(p.urlHint()->text().startsWith(QStringLiteral("保存失败")));
    QVERIFY(!p.urlHint()->isHidden());
    // The settings in memory must stay as they were when the file cannot be written, even though
    // the box holds the new address.
    QVERIFY(w.settings().liveUrls[0].empty());
}

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(LivePageTest)
#include "livepage_test.moc"
