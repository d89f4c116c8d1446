// Runs under xvfb-run: real browser views.
#include "live/ui/livepage.h"
#include "platform/programdir.h"
#include "settings/ui/settingspage.h"
#include "shell/ui/mainwindow.h"
#include "support/http_server.h"
#include "support/temp_dir.h"
#include "widgets/webpanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

using namespace numpick;

// QtTest runs the slots in the order declared. Views are enabled and painting is reported through
// static members of WebPanel, so that state outlives a slot: the check that no view exists before
// the first paint belongs in the first one.
class WebPanelViewTest : public QObject {
    Q_OBJECT
private slots:
    void viewComesAfterFirstPaintAndLoads();
    void failedLoadShowsTheProgramsOwnPage();
};

void WebPanelViewTest::viewComesAfterFirstPaintAndLoads()
{
    test::LocalHttpServer server;
    server.answer("/", "<html><head><title>cover</title></head><body>home</body></html>");
    // The server sends the partner pane on: still the page the pane was given.
    server.answer("/soft/HeZuoHuoBan.htm", test::HttpAnswer{302, "", {{"Location", "/soft/partners.htm"}}});
    server.answer("/soft/partners.htm", "<html><head><title>partners</title></head><body>p</body></html>");
    server.answer("/elsewhere.htm", "<html><head><title>elsewhere</title></head><body>e</body></html>");
    server.answer("/mirror/soft/HeZuoHuoBan.htm", "<html><head><title>mirror</title></head><body>m</body></html>");
    test::TempDir dir;
    // The file must exist before MainWindow is built, as it points the program at the local
    // server. The names are spelled as byte escapes, so the encoding of this source does not
    // matter.
    test::writeBytes(dir / "NumPick.ini",
                     "[\xb7\xfe\xce\xf1\xc6\xf7]\r\n\xcd\xf8\xd5\xbe=" + server.base().toStdString() + "\r\n");

    WebPanel::setViewsEnabled(true);
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    auto* live = w.pageOf<LivePage>();
    // Pointed before the window was ever painted: no browser yet.
    live->activated();
    // The panel keeps its address apart from the view, so it can be asked before a browser exists.
    QCOMPARE(live->cover()->address(), server.url("/#NumPick"));
    QVERIFY(!live->cover()->view());
    QVERIFY(!w.findChild<QWebEngineView*>());

    // Both spies are attached before show(), so that even a very quick load is recorded.
    QSignalSpy coverLoaded(live->cover(), &WebPanel::loadFinished);
    QSignalSpy partnerLoaded(live->partner(), &WebPanel::loadFinished);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Exposure does not mean the view is there yet, hence the retry; the page itself gets a longer
    // limit.
    QTRY_VERIFY_WITH_TIMEOUT(live->cover()->view(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!coverLoaded.isEmpty(), 30000);
    QCOMPARE(coverLoaded.first().first().toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!partnerLoaded.isEmpty(), 30000);
    QCOMPARE(partnerLoaded.first().first().toBool(), true);
    QCOMPARE(live->cover()->view()->title(), QStringLiteral("cover"));
    QCOMPARE(live->partner()->view()->title(), QStringLiteral("partners"));
    // One request in all: the early activated() and the later painting did not load the cover
    // twice.
    QCOMPARE(server.hits("/"), 1);
    // Channels without addresses never got a browser.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!live->channel(i)->view());

    // The address follows the redirect, and the fragment survives because a browser carries it
    // over when the Location header has none.
    QCOMPARE(live->partner()->address(), server.url("/soft/partners.htm#NumPick"));

    // A new web site, typed on the settings page: the pane the user
    // navigated away keeps its page, the one still on its publisher page
    // (redirected or not) follows, and only once the address is whole.
    coverLoaded.clear();
    // Signals of the first loads would otherwise satisfy the waits below at once.
    partnerLoaded.clear();
    // Loading through the view, not through setAddress, stands for the user following a link.
    live->cover()->view()->load(server.url("/elsewhere.htm"));
    QTRY_VERIFY_WITH_TIMEOUT(!coverLoaded.isEmpty(), 30000);
    w.selectPage(pageIndex<SettingsPage>());
    QLineEdit* site = w.pageOf<SettingsPage>()->siteBox();
    site->setFocus();
    // Moves the cursor to the end without selecting, so the typed tail is appended to the server's
    // base address instead of replacing it.
    site->end(false);
    const QString tail = QStringLiteral("/mirror/");
    // Typing key by key takes the box through every unfinished address, which the last loop relies
    // on.
    for (QChar c : tail)
        QTest::keyClick(site, c.toLatin1());
    QTest::keyClick(site, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!partnerLoaded.isEmpty(), 30000);
    QCOMPARE(live->partner()->view()->title(), QStringLiteral("mirror"));
    // The cover was navigated away, so it neither changes address nor asks the old site for its
    // page again.
    QCOMPARE(live->cover()->address(), server.url("/elsewhere.htm"));
    QCOMPARE(server.hits("/"), 1);
    // With the eight characters of "/mirror/", n runs from 2 to 6 and covers "/m" to "/mirro". A
    // hit under one of these would mean the pane followed a half-typed address; "/mirror" is left
    // out because it is the finished one.
    for (int n = 2; n < tail.size() - 1; ++n)
        QCOMPARE(server.hits(tail.left(n) + QStringLiteral("/soft/HeZuoHuoBan.htm")), 0);
}

void WebPanelViewTest::failedLoadShowsTheProgramsOwnPage()
{
    test::LocalHttpServer server;
    server.answer("/ok.htm", "<html><head><title>ok</title></head><body>ok</body></html>");
    server.answer("/missing.htm",
                  test::HttpAnswer{404, "<html><head><title>own</title></head><body>x</body></html>", {}});
    server.answer("/empty.htm", test::HttpAnswer{404, "", {}});
    WebPanel::setViewsEnabled(true);
    // No MainWindow takes part here, so the test reports the first paint itself.
    WebPanel::windowPainted();
    WebPanel panel;
    panel.resize(400, 220);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* failure = panel.findChild<QLabel*>(QStringLiteral("WebPanelError"));
    QVERIFY(failure);
    // Gives an empty string while the label is hidden, so text left over from an earlier failure
    // does not count as shown.
    const auto shown = [&] { return failure->isVisible() ? failure->text() : QString(); };
    struct Case {
        QUrl url;
        const char16_t* reason; // nullptr: the server's own page stays
    };
    // The order matters: the page with the server's own 404 text comes after three failures, so it
    // also proves that the failure label goes away again.
    const Case cases[] = {
        // A port the browser refuses: its error page, without any traffic.
        {QUrl(QStringLiteral("http://127.0.0.1:9/soft.htm")), u"浏览器不允许打开端口 9 上的网页"},
        {test::refusedUrl(QStringLiteral("/soft.htm")), u"服务器拒绝连接"},
        {server.url(QStringLiteral("/empty.htm")), u"服务器上没有这个网页（HTTP 404）"},
        {server.url(QStringLiteral("/missing.htm")), nullptr},
    };
    for (const Case& c : cases) {
        QSignalSpy finished(&panel, &WebPanel::loadFinished);
        panel.setAddress(c.url);
        // Only the end of the load is awaited; its success flag is not looked at, since these
        // addresses fail on purpose.
        QVERIFY(finished.wait(30000));
        if (!c.reason) {
            QTRY_COMPARE_WITH_TIMEOUT(panel.view()->title(), QStringLiteral("own"), 10000);
            QVERIFY(shown().isEmpty());
            continue;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!shown().isEmpty(), 10000);
        const QString text = shown();
        QVERIFY2(text.contains(QStringLiteral("无法访问此网站")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf16(c.reason)), qPrintable(text));
        // The label's text is HTML, so the address is searched for in its escaped form.
        QVERIFY2(text.contains(c.url.toString().toHtmlEscaped()), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("ERR_")), qPrintable(text));
        // The browser's error page stays hidden, and the panel still reports the address asked
        // for, not that of an error page.
        QVERIFY(!panel.view()->isVisible());
        QCOMPARE(panel.address(), c.url);
    }
    // The next page that loads is in front again.
    QSignalSpy finished(&panel, &WebPanel::loadFinished);
    panel.setAddress(server.url(QStringLiteral("/ok.htm")));
    QVERIFY(finished.wait(30000));
    QVERIFY(finished.first().first().toBool());
    QVERIFY(shown().isEmpty());
    QVERIFY(panel.view()->isVisible());
}

int main(int argc, char** argv)
{
    // Comes before QApplication because Qt WebEngine needs process-wide settings, such as shared
    // OpenGL contexts, in place before the application object exists.
    WebPanel::prepareProcess();
    QApplication app(argc, argv);
    WebPanelViewTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "webpanel_view_test.moc"
