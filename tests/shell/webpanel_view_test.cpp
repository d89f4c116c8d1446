// Runs under xvfb-run: real browser views.
#include "live/ui/livepage.h"
#include "platform/programdir.h"
#include "shell/ui/mainwindow.h"
#include "support/http_server.h"
#include "support/temp_dir.h"
#include "widgets/webpanel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

using namespace numpick;

class WebPanelViewTest : public QObject {
    Q_OBJECT
private slots:
    void viewComesAfterFirstPaintAndLoads();
};

void WebPanelViewTest::viewComesAfterFirstPaintAndLoads()
{
    test::LocalHttpServer server;
    server.answer("/", "<html><head><title>cover</title></head><body>home</body></html>");
    server.answer("/soft/HeZuoHuoBan.htm", "<html><head><title>partners</title></head><body>p</body></html>");
    server.answer("/elsewhere.htm", "<html><head><title>elsewhere</title></head><body>e</body></html>");
    server.answer("/mirror/soft/HeZuoHuoBan.htm", "<html><head><title>mirror</title></head><body>m</body></html>");
    test::TempDir dir;
    test::writeBytes(dir / "NumPick.ini",
                     "[\xb7\xfe\xce\xf1\xc6\xf7]\r\n\xcd\xf8\xd5\xbe=" + server.base().toStdString() + "\r\n");

    WebPanel::setViewsEnabled(true);
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    auto* live = w.pageOf<LivePage>();
    // Pointed before the window was ever painted: no browser yet.
    live->activated();
    QCOMPARE(live->cover()->address(), server.url("/#NumPick"));
    QVERIFY(!live->cover()->view());
    QVERIFY(!w.findChild<QWebEngineView*>());

    QSignalSpy coverLoaded(live->cover(), &WebPanel::loadFinished);
    QSignalSpy partnerLoaded(live->partner(), &WebPanel::loadFinished);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY_WITH_TIMEOUT(live->cover()->view(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!coverLoaded.isEmpty(), 30000);
    QCOMPARE(coverLoaded.first().first().toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!partnerLoaded.isEmpty(), 30000);
    QCOMPARE(partnerLoaded.first().first().toBool(), true);
    QCOMPARE(live->cover()->view()->title(), QStringLiteral("cover"));
    QCOMPARE(live->partner()->view()->title(), QStringLiteral("partners"));
    QCOMPARE(server.hits("/"), 1);
    // Channels without addresses never got a browser.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!live->channel(i)->view());

    // A new web site: the pane the user navigated away keeps its page, the
    // one still on its publisher page follows.
    coverLoaded.clear();
    partnerLoaded.clear();
    live->cover()->view()->load(server.url("/elsewhere.htm"));
    QTRY_VERIFY_WITH_TIMEOUT(!coverLoaded.isEmpty(), 30000);
    w.mutableSettings().siteUrl = (server.base() + QStringLiteral("/mirror/")).toStdU16String();
    w.settingChanged(SettingId::SiteUrl);
    QTRY_VERIFY_WITH_TIMEOUT(!partnerLoaded.isEmpty(), 30000);
    QCOMPARE(live->partner()->view()->title(), QStringLiteral("mirror"));
    QCOMPARE(live->cover()->address(), server.url("/elsewhere.htm"));
    QCOMPARE(server.hits("/"), 1);
}

int main(int argc, char** argv)
{
    WebPanel::prepareProcess();
    QApplication app(argc, argv);
    WebPanelViewTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "webpanel_view_test.moc"
