/*
 * Drives the help page through a real MainWindow and checks which of its two controls, the web
 * panel or the built-in text, the user sees. In the first three tests a visit selects the help
 * page, reads the stacking order and then selects the picking page, so that the next selection is
 * a fresh visit. Network state comes from test overrides that are set before the page is selected
 * and cleared after each run. The later tests compare the built-in text with the window's buttons,
 * and use a bare WebPanel to check which addresses become a page and which a note.
 */
#include "help/ui/helppage.h"
#include "history/ui/historypage.h"
#include "net/networkcheck.h"
#include "net/siteurl.h"
#include "picking/ui/pickingpage.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "support/temp_dir.h"
#include "widgets/webpanel.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QtTest>

using namespace numpick;
using test::TempDir;
using test::writeBytes;

namespace {

// Which of the two stacked help controls is on top.
bool webInFront(HelpPage& page)
{
    // Qt keeps sibling widgets in stacking order in children(), and raising one moves it to the
    // end, so the higher index is in front. This works because both controls are direct children
    // of the page.
    const QObjectList& children = page.children();
    return children.indexOf(page.webPanel()) > children.indexOf(page.helpText());
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name without the suffix, which
// Qt Test then runs once per row.
class HelpCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test and every data row, also after a failed one. Without it
    // an override would carry over into the next run.
    void cleanup()
    {
        setNetworkConnectedForTesting(std::nullopt);
        setConnectivityFactsForTesting({});
    }
    void visits_data();
    void visits();
    void connectivityIsAskedAtEachVisit_data();
    void connectivityIsAskedAtEachVisit();
    void followsANewWebSite();
    void builtInTextNamesTheButtonsOfEveryPart();
    void panelNotes_data();
    void panelNotes();
    void noBrowserWithoutPermission();
};

// Each visit: '1' connected, '0' offline. Expected: on top after each visit
// ('w' web, 't' built-in text), and the OpenedPages text at the end.
void HelpCheckTest::visits_data()
{
    QTest::addColumn<bool>("siteSet");
    QTest::addColumn<QString>("visits");
    QTest::addColumn<QString>("front");
    QTest::addColumn<bool>("pointed");
    QTest::newRow("offline") << true << "0"
                             << "t" << false;
    QTest::newRow("online") << true << "1"
                            << "w" << true;
    // Visits two and three are both online, which lets the test see whether the third reloads. The
    // fourth goes back to the built-in text although the panel still holds a page.
    QTest::newRow("offline then online loads once") << true << "0110"
                                                    << "twwt" << true;
    QTest::newRow("no web site set") << false << "11"
                                     << "tt" << false;
}

void HelpCheckTest::visits()
{
    QFETCH(bool, siteSet);
    QFETCH(QString, visits);
    QFETCH(QString, front);
    QFETCH(bool, pointed);
    TempDir dir;
    if (siteSet)
        writeBytes(dir / "NumPick.ini", toGbk(u"[服务器]\r\n网站=http://127.0.0.1:9/\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    auto& help = *w.pageOf<HelpPage>();
    QCOMPARE(help.webPanel()->geometry(), QRect(16, 16, 931, 611));
    // The built-in text is in front until a visit brings the web panel forward.
    QVERIFY(!webInFront(help));
    bool loaded = false;
    for (int i = 0; i < visits.size(); ++i) {
        // Set before the page is selected, because the choice between web panel and text is made
        // during the visit.
        setNetworkConnectedForTesting(visits[i] == '1');
        w.selectPage(pageIndex<HelpPage>());
        QCOMPARE(webInFront(help) ? 'w' : 't', front[i].toLatin1());
        // Entered once, on the first visit that loads a page. The address is then moved on, so a
        // reload by a later visit would show in the comparison after the loop.
        if (!loaded && help.webPanel()->shows() == WebPanel::Shows::Page) {
            loaded = true;
            QCOMPARE(help.webPanel()->address().toString(), QStringLiteral("http://127.0.0.1:9/soft/help.html#xhzl"));
            // Where the user goes next stays: later visits do not reload.
            help.webPanel()->setAddress(QUrl("http://127.0.0.1:9/soft/other.html"));
        }
        w.selectPage(pageIndex<PickingPage>());
    }
    if (loaded)
        QCOMPARE(help.webPanel()->address().toString(), QStringLiteral("http://127.0.0.1:9/soft/other.html"));
    // Catches a row whose panel loaded a page when it should not have, or never loaded one.
    QCOMPARE(loaded, pointed);
}

// Each visit: what the platform says then ('d' disconnected, 'c' connected,
// 'u' unknown) and whether an interface has an address ('+' / '-').
void HelpCheckTest::connectivityIsAskedAtEachVisit_data()
{
    // Two characters describe one visit, so "d-d+" is two visits and front has half as many
    // letters as facts. Of the pairs used here only "d-" keeps the built-in text: an interface
    // with an address outweighs a report of being disconnected, and an unknown state counts as
    // worth trying.
    QTest::addColumn<QString>("facts");
    QTest::addColumn<QString>("front");
    QTest::newRow("disconnected, no interface") << "d-"
                                                << "t";
    QTest::newRow("network comes up, the backend still says offline") << "d-d+"
                                                                      << "tw";
    QTest::newRow("network comes up and the backend follows") << "d-c-"
                                                              << "tw";
    QTest::newRow("unknown lets the request decide") << "u-"
                                                     << "w";
    QTest::newRow("network goes down") << "c+d-"
                                       << "wt";
}

void HelpCheckTest::connectivityIsAskedAtEachVisit()
{
    QFETCH(QString, facts);
    QFETCH(QString, front);
    TempDir dir;
    writeBytes(dir / "NumPick.ini", toGbk(u"[服务器]\r\n网站=http://127.0.0.1:9/\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    auto& help = *w.pageOf<HelpPage>();
    ConnectivityFacts now;
    // The lambda holds now by reference, so changing it in the loop is enough to alter what the
    // next visit is told. The simple connected or offline override stays unset, leaving the answer
    // to these facts.
    setConnectivityFactsForTesting([&now] { return now; });
    for (int i = 0; i < front.size(); ++i) {
        const char r = facts[2 * i].toLatin1();
        now.reported = r == 'd'   ? Reachability::Disconnected
                       : r == 'c' ? Reachability::Connected
                                  : Reachability::Unknown;
        now.interfaceWithAddress = facts[2 * i + 1] == '+';
        w.selectPage(pageIndex<HelpPage>());
        QCOMPARE(webInFront(help) ? 'w' : 't', front[i].toLatin1());
        w.selectPage(pageIndex<PickingPage>());
    }
}

void HelpCheckTest::followsANewWebSite()
{
    TempDir dir;
    writeBytes(dir / "NumPick.ini", toGbk(u"[服务器]\r\n网站=http://127.0.0.1:9/\r\n"));
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    auto& help = *w.pageOf<HelpPage>();
    setNetworkConnectedForTesting(true);
    // Changes the site in the settings, makes one visit and returns the address shown, or a marker
    // if the built-in text is in front. The front is read before leaving the page.
    const auto typeSite = [&](const char16_t* site) {
        (void)w.changeSettings(
            {.edited = {SettingId::SiteUrl}, .edit = [site](SettingsState& s) { s.siteUrl = site; }});
        w.selectPage(pageIndex<HelpPage>());
        const bool web = webInFront(help);
        w.selectPage(pageIndex<PickingPage>());
        return web ? help.webPanel()->address().toString() : QStringLiteral("built-in text");
    };
    QCOMPARE(typeSite(u"http://127.0.0.1:9/"), QStringLiteral("http://127.0.0.1:9/soft/help.html#xhzl"));
    // A site with a path and no final slash keeps its path: the help address is joined after
    // "np/".
    QCOMPARE(typeSite(u"http://127.0.0.2:9/np"), QStringLiteral("http://127.0.0.2:9/np/soft/help.html#xhzl"));
    // Clearing the site brings the text back although a page was loaded before, and the next site
    // set is followed again.
    QCOMPARE(typeSite(u""), QStringLiteral("built-in text"));
    QCOMPARE(typeSite(u"http://127.0.0.3:9/"), QStringLiteral("http://127.0.0.3:9/soft/help.html#xhzl"));
    // A page the user went to stays.
    help.webPanel()->setAddress(QUrl("http://127.0.0.3:9/soft/other.html"));
    // Once the panel has left the help address, a new site no longer moves it.
    QCOMPARE(typeSite(u"http://127.0.0.4:9/"), QStringLiteral("http://127.0.0.3:9/soft/other.html"));
}

void HelpCheckTest::builtInTextNamesTheButtonsOfEveryPart()
{
    TempDir dir;
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    // findChildren can list only buttons that exist, so the analysis, bets and ledger parts are
    // brought up before the captions are collected.
    w.deliver(HandOff::ShowAnalysis, {});
    w.deliver(HandOff::ShowBets, {});
    w.deliver(HandOff::ShowLedger, {});
    QStringList buttons;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        buttons << b->text();
    w.selectPage(pageIndex<HelpPage>());
    const QString text = w.pageOf<HelpPage>()->helpText()->toPlainText();
    // In the program's own words: each as the button says it.
    for (const char16_t* caption : {u"录入开奖", u"导入CSV", u"导出CSV", u"走势分析", u"回测", u"开始回测",
                                    u"锁定下一期", u"杀码记录", u"锁定其余方法", u"改名", u"我的投注", u"添加", u"账本",
                                    u"开始检验", u"组合", u"加入投注", u"更新数据", u"恢复"}) {
        const QString name = QString::fromUtf16(caption);
        // A list matches whole entries only, so "回测" needs a button of its own and is not
        // satisfied by "开始回测".
        QVERIFY2(buttons.contains(name), qPrintable(name));
        // The text is searched for a substring, so the quotation marks are what keep a short
        // caption from matching inside a longer one.
        QVERIFY2(text.contains(QStringLiteral("“") + name + QStringLiteral("”")), qPrintable(name));
    }
    for (const char* file : {"开奖记录.Hst", "备忘录.txt", "投注记录.txt", "赔率.ini", "杀码记录.txt"})
        QVERIFY2(text.contains(QString::fromUtf8(file)), file);
}

void HelpCheckTest::panelNotes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("shows");
    QTest::addColumn<QString>("notePart");
    QTest::newRow("empty") << "" << int(WebPanel::Shows::Nothing) << "";
    QTest::newRow("http") << "http://127.0.0.1:9/a.htm" << int(WebPanel::Shows::Page) << "";
    QTest::newRow("https") << "https://127.0.0.1:9/a.htm" << int(WebPanel::Shows::Page) << "";
    QTest::newRow("file") << "file:///etc/passwd" << int(WebPanel::Shows::Note) << "http://";
    QTest::newRow("javascript") << "javascript:alert(1)" << int(WebPanel::Shows::Note) << "https://";
    // The note is markup, so the ampersand of the address has to appear escaped.
    QTest::newRow("markup in address is shown as text") << "ftp://x/a&b" << int(WebPanel::Shows::Note) << "a&amp;b";
}

void HelpCheckTest::panelNotes()
{
    QFETCH(QString, address);
    QFETCH(int, shows);
    QFETCH(QString, notePart);
    WebPanel panel;
    panel.setAddress(QUrl(address));
    QCOMPARE(int(panel.shows()), shows);
    QVERIFY2(panel.noteText().contains(notePart), qPrintable(panel.noteText()));
    // Every string contains the empty string, so the check above proves nothing for rows without a
    // note. This line makes sure that those have none.
    QCOMPARE(panel.noteText().isEmpty(), notePart.isEmpty());
    // A later good address replaces the note.
    panel.setAddress(QUrl("http://127.0.0.1:9/b.htm"));
    QCOMPARE(panel.shows(), WebPanel::Shows::Page);
    QVERIFY(panel.noteText().isEmpty());
}

void HelpCheckTest::noBrowserWithoutPermission()
{
    // Page tests and screenshots never start a browser, even after a paint.
    QVERIFY(!WebPanel::viewsEnabled());
    WebPanel panel;
    panel.setAddress(QUrl("http://127.0.0.1:9/a.htm"));
    WebPanel::windowPainted();
    // The address is accepted and a paint is reported, yet no view exists, because views were not
    // enabled.
    QVERIFY(!panel.view());
    // With no site to join to there is no publisher page. The panel must then show a note naming
    // the setting and drop the address it held before.
    panel.setPublisherPage(joinSiteUrl(QString(), QStringLiteral("/soft/soft.htm")));
    QCOMPARE(panel.shows(), WebPanel::Shows::Note);
    QVERIFY(panel.noteText().contains(QStringLiteral("网站")));
    QVERIFY(panel.address().isEmpty());
}

// Supplies main(), which creates the application object that widgets need before it runs the
// slots.
QTEST_MAIN(HelpCheckTest)
#include "helpcheck_test.moc"
