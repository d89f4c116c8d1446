/*
 * Drives the HTTP client and the address helpers against servers on the local machine, so no
 * outside network is needed. Most tests script an answer on a local server, run one GET through
 * the event loop, and then check the error kind, the body and the Chinese message shown to the
 * user. Failures that a real socket cannot easily produce come from a fake network manager whose
 * replies fail with a chosen code. Time limits are checked with short waits and generous upper
 * bounds, so a slow machine does not upset them.
 */
#include "net/httpclient.h"
#include "net/networkcheck.h"
#include "net/siteurl.h"
#include "support/http_server.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace numpick;
using numpick::test::HttpAnswer;

namespace {

// A reply that fails at once with the error given, as the network layer
// reports the kinds a local server cannot be made to cause.
class FailingReply : public QNetworkReply {
public:
    // The reply is made to look like an ordinary GET, with request, address and operation set,
    // before the failure is queued.
    FailingReply(const QNetworkRequest& request, NetworkError code, QObject* parent) : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(ReadOnly | Unbuffered);
        // Queued so that the failure arrives from the event loop, after the caller has had the
        // reply back and connected its signals. With the reply as context object, the call is
        // dropped if the reply is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, code] {
                // The English text stands for what the toolkit would say. The test using this
                // class compares the whole message, so any of it leaking through would fail.
                setError(code, QStringLiteral("Unknown error"));
                emit errorOccurred(code);
                // Set before finished is emitted, so that a slot asking isFinished() gets true.
                setFinished(true);
                emit finished();
            },
            Qt::QueuedConnection);
    }
    // Has to be overridden because it is pure virtual; there is no transfer to stop.
    void abort() override { }

protected:
    // Returning -1 tells QIODevice that there is nothing to read, so the body stays empty.
    qint64 readData(char*, qint64) override { return -1; }
};

// Answers every request with a FailingReply, whatever the operation or address, and opens no
// socket.
class FailingManager : public QNetworkAccessManager {
public:
    explicit FailingManager(int code) : code_(code) { }

protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        // The manager is the parent, so a reply that nobody deletes goes away with it.
        return new FailingReply(request, QNetworkReply::NetworkError(code_), this);
    }

private:
    // Held as an int so that numbers without an enumerator, such as 42, can be passed as well.
    int code_;
};

} // namespace
using numpick::test::LocalHttpServer;

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The static helper stays outside the slots section so that it is not taken
// for a test.
class NetTest : public QObject {
    Q_OBJECT
private slots:
    void joinsSiteUrl_data();
    void joinsSiteUrl();
    void tellsAWholeSiteAddressFromAHalfTypedOne();
    void localAddressesNeedNoInternet();
    void getOutcomes_data();
    void getOutcomes();
    void refusedConnection();
    void stallEndsAtTimeout();
    void tricklingServerEndsAtTheDeadline();
    void deadlineGrowsWithTheSizeWhenARateIsGiven();
    void sinkTakesBodyAndProgressCountsIt();
    void invalidAddressIsReportedLater();
    void failuresAreSaidInChineseByKind_data();
    void failuresAreSaidInChineseByKind();
    void everyKindOfNetworkErrorHasAChineseName();
    void aKindWithoutANameOfItsOwnIsNoBareCode();

private:
    // Runs one GET to its end.
    static HttpReply* run(HttpClient& client, const QUrl& url, const HttpOptions& options = {})
    {
        HttpReply* reply = client.get(url, options);
        QSignalSpy done(reply, &HttpReply::finished);
        // A signal emitted before the spy existed would never be seen, so the wait is skipped for
        // a reply that is already finished. The wait gives up after ten seconds and the reply
        // comes back unfinished, which is why several callers check isFinished().
        if (!reply->isFinished())
            done.wait(10000);
        return reply;
    }
};

// Slashes at the end of the base are folded into the one that starts the path, so "/mirror//" plus
// "/soft/help.html" has a single slash between them. A prefix, a port and the path's fragment
// survive, while a query on the base is dropped.
void NetTest::joinsSiteUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("plain") << "http://example.test"
                           << "/soft/soft.htm"
                           << "http://example.test/soft/soft.htm";
    QTest::newRow("trailing slash, home") << "http://example.test/"
                                          << "/#NumPick"
                                          << "http://example.test/#NumPick";
    QTest::newRow("prefix and fragment") << "https://example.test:8443/mirror//"
                                         << "/soft/help.html#xhzl"
                                         << "https://example.test:8443/mirror/soft/help.html#xhzl";
    QTest::newRow("spaces around") << "  http://127.0.0.1:8000  "
                                   << "/soft/npwinup.txt"
                                   << "http://127.0.0.1:8000/soft/npwinup.txt";
    QTest::newRow("query dropped") << "http://example.test/?x=1"
                                   << "/soft/soft.htm"
                                   << "http://example.test/soft/soft.htm";
    QTest::newRow("empty") << ""
                           << "/soft/soft.htm"
                           << "";
    QTest::newRow("ftp") << "ftp://example.test"
                         << "/soft/soft.htm"
                         << "";
    QTest::newRow("file") << "file:///etc"
                          << "/passwd"
                          << "";
    QTest::newRow("no scheme") << "example.test"
                               << "/soft/soft.htm"
                               << "";
    QTest::newRow("no host") << "http://"
                             << "/soft/soft.htm"
                             << "";
}

void NetTest::joinsSiteUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const SiteUrl site = joinSiteUrl(base, path);
    // A refused base gives an empty address together with a message that speaks of the site (网站);
    // an accepted one leaves the message empty. Callers can therefore test either field.
    if (expected.isEmpty()) {
        QVERIFY(site.url.isEmpty());
        QVERIFY(site.error.contains(QStringLiteral("网站")));
    } else {
        QVERIFY2(site.error.isEmpty(), qPrintable(site.error));
        QCOMPARE(site.url.toString(), expected);
    }
}

// Meant for text still being typed, so a host that merely parses is not enough. A host made of
// numbers needs exactly four parts within 0 to 255, and a name needs a dot with more than one
// letter after the last one, unless it is localhost. Spaces around the address are ignored.
void NetTest::tellsAWholeSiteAddressFromAHalfTypedOne()
{
    const struct {
        const char* typed;
        bool whole;
    } cases[] = {
        {"http://example.com", true},
        {"https://www.example.com.cn/np/", true},
        {"http://127.0.0.1:8080", true},
        {"http://192.168.1.20/soft", true},
        {"http://localhost:9000", true},
        {"http://[::1]:80/", true},
        {"http://user@data.example.org", true},
        {"  http://例子.中国  ", true},
        {"h", false},
        {"http://", false},
        {"http://1", false}, // a browser asks 0.0.0.1
        {"http://12", false},
        {"http://127.0", false},
        {"http://127.0.0.", false},
        {"http://1.2.3.4.5", false},
        {"http://256.1.1.1", false},
        {"http://example", false},
        {"http://example.", false},
        {"http://example.c", false},
        {"http://[::1", false},
        {"ftp://example.com", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases)
        QVERIFY2(isCompleteSiteAddress(QString::fromUtf8(c.typed)) == c.whole, c.typed);
}

void NetTest::localAddressesNeedNoInternet()
{
    const struct {
        const char* url;
        bool local;
    } cases[] = {
        {"http://127.0.0.1:8080/soft/kaijiangjilu.txt", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:80/", true},
        {"http://10.1.2.3/", true},
        {"http://172.16.0.1/", true},
        {"http://172.31.255.254/", true},
        {"http://192.168.1.20/", true},
        {"http://169.254.10.1/", true},
        {"http://[fd12:3456::1]/", true},
        {"http://[fe80::1]/", true},
        {"http://172.32.0.1/", false},
        {"http://192.169.0.1/", false},
        {"http://8.8.8.8/", false},
        {"https://example.com/", false},
        {"http://localhost.example.com/", false},
    };
    // With the connection forced to offline, isConnectedFor can be true only because the address
    // is local, so both functions must agree on every row.
    setNetworkConnectedForTesting(false);
    for (const auto& c : cases) {
        const QUrl url(QString::fromLatin1(c.url));
        QVERIFY2(isLocalNetworkAddress(url) == c.local, c.url);
        QVERIFY2(isConnectedFor(url) == c.local, c.url);
    }
    setNetworkConnectedForTesting(true);
    QVERIFY(isConnectedFor(QUrl(QStringLiteral("https://example.com/"))));
    // The override is set through a free function and outlives this test, so it is taken off again
    // for the tests that follow.
    setNetworkConnectedForTesting(std::nullopt);
}

// The error travels as an int, which needs no metatype registration. The last column is a part of
// the message that must appear, left empty for rows that succeed.
void NetTest::getOutcomes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("textPart");
    QTest::newRow("good") << "/good.txt" << int(HttpError::None) << QByteArray("20190301 ok") << "";
    QTest::newRow("404") << "/missing" << int(HttpError::HttpStatus) << QByteArray() << "404";
    QTest::newRow("500") << "/broken" << int(HttpError::HttpStatus) << QByteArray() << "500";
    QTest::newRow("too large by length") << "/big" << int(HttpError::TooLarge) << QByteArray() << "上限";
    QTest::newRow("too large, no length") << "/big-stream" << int(HttpError::TooLarge) << QByteArray() << "上限";
    QTest::newRow("compression bomb") << "/bomb" << int(HttpError::TooLarge) << QByteArray() << "安全上限，已停止下载";
    // A broken transfer is an error, yet the 600 bytes that did arrive stay readable in the body.
    QTest::newRow("cut after a part") << "/cut" << int(HttpError::Network) << QByteArray(600, 'z')
                                      << "下载时连接中断：已收到 600 字节，共 900 字节，下载不完整";
    QTest::newRow("same-scheme redirect") << "/moved" << int(HttpError::None) << QByteArray("20190301 ok") << "";
    QTest::newRow("redirect to https") << "/to-https" << int(HttpError::Redirect) << QByteArray() << "https://";
    QTest::newRow("redirect to another host")
        << "/elsewhere" << int(HttpError::Redirect) << QByteArray() << "另一台服务器";
    QTest::newRow("redirect to another port")
        << "/other-port" << int(HttpError::Redirect) << QByteArray() << "另一台服务器";
    QTest::newRow("redirect to itself") << "/loop" << int(HttpError::Redirect) << QByteArray() << "绕回";
    QTest::newRow("redirects in a ring") << "/ring-a" << int(HttpError::Redirect) << QByteArray() << "绕回";
    QTest::newRow("too many redirects") << "/chain0" << int(HttpError::Redirect) << QByteArray() << "转向太多";
}

// All answers are registered for every row, and the row's path picks one. For "/bomb", qCompress
// puts four length bytes before the zlib stream; mid(4) removes them, leaving what a deflate
// encoding carries.
void NetTest::getOutcomes()
{
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(QByteArray, body);
    QFETCH(QString, textPart);

    LocalHttpServer server;
    server.answer("/good.txt", "20190301 ok");
    server.answer("/broken", HttpAnswer{500, "oops", {}});
    server.answer("/big", QByteArray(5000, 'x'));
    HttpAnswer stream{200, QByteArray(5000, 'y'), {}};
    // Without an announced length the client cannot refuse up front and has to count the bytes as
    // they come in.
    stream.noLength = true;
    stream.pieces = 5;
    server.answer("/big-stream", stream);
    // 16 MB of zeros in 16 KB: far more unpacked than any history file.
    server.answer("/bomb",
                  HttpAnswer{200, qCompress(QByteArray(16 << 20, '\0'), 9).mid(4), {{"Content-Encoding", "deflate"}}});
    HttpAnswer cut{200, QByteArray(900, 'z'), {}};
    // The length announced is 900 but only 600 bytes are sent, so the client can tell a cut from a
    // normal end.
    cut.sendBytes = 600;
    server.answer("/cut", cut);
    server.answer("/moved", HttpAnswer{302, "", {{"Location", server.url("/good.txt").toEncoded()}}});
    server.answer(
        "/to-https",
        HttpAnswer{
            301, "", {{"Location", QStringLiteral("https://127.0.0.1:%1/good.txt").arg(server.port()).toUtf8()}}});

    auto redirect = [&](const QString& from, const QByteArray& to) {
        server.answer(from, HttpAnswer{302, "", {{"Location", to}}});
    };
    // The same machine under another name: another host to the client.
    redirect("/elsewhere", QStringLiteral("http://localhost:%1/good.txt").arg(server.port()).toUtf8());
    // The host stays the same here and only the port differs, which is still treated as another
    // server.
    redirect("/other-port", test::refusedUrl("/good.txt").toEncoded());
    redirect("/loop", "/loop");
    // One half of the ring uses a full address and the other a bare path, so the client must
    // resolve each Location before comparing it with those already visited.
    redirect("/ring-a", server.url("/ring-b").toEncoded());
    redirect("/ring-b", "/ring-a");
    // Eight redirects lead from /chain0 to /chain8, which has no answer. A client that followed
    // them all would end in a 404, so the expected redirect error shows that it gave up earlier.
    for (int i = 0; i < 8; ++i)
        redirect(QStringLiteral("/chain%1").arg(i), QStringLiteral("/chain%1").arg(i + 1).toUtf8());

    HttpClient client;
    HttpOptions options;
    // Low enough that the 5000-byte answers exceed it, high enough that the 900-byte cut answer
    // fails for being cut and not for its size.
    options.maxBytes = 1000;
    HttpReply* reply = run(client, server.url(path), options);
    QVERIFY(reply->isFinished());
    QVERIFY2(int(reply->error()) == error, qPrintable(reply->errorText()));
    QCOMPARE(reply->body(), body);
    if (error == int(HttpError::None)) {
        QVERIFY(reply->ok());
        QVERIFY(reply->errorText().isEmpty());
        QCOMPARE(reply->status(), 200);
    } else {
        QVERIFY2(reply->errorText().contains(textPart), qPrintable(reply->errorText()));
    }
    // These redirects lead back to this very server, or would if followed, so a hit count of zero
    // shows that the client refused before asking for the target.
    if (path == "/to-https" || path == "/elsewhere")
        QCOMPARE(server.hits("/good.txt"), 0);
    // A refused redirect must be explained in words, not passed on as a bare 3xx status.
    QVERIFY2(!reply->errorText().contains(QStringLiteral("HTTP 3")), qPrintable(reply->errorText()));
}

// Refusal has its own error kind, apart from the general network error, and the message names the
// address that was tried.
void NetTest::refusedConnection()
{
    HttpClient client;
    HttpReply* reply = run(client, test::refusedUrl("/soft/npwinup.txt"));
    QCOMPARE(reply->error(), HttpError::Refused);
    QVERIFY(reply->errorText().contains(QStringLiteral("连接被拒绝")));
    QVERIFY(reply->errorText().contains(QStringLiteral("127.0.0.1")));
}

void NetTest::stallEndsAtTimeout()
{
    LocalHttpServer server;
    HttpAnswer stall;
    // The server takes the request and then sends nothing, so only the client's own timer can end
    // the wait.
    stall.stall = true;
    server.answer("/stall", stall);
    HttpClient client;
    HttpOptions options;
    options.timeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    HttpReply* reply = run(client, server.url("/stall"), options);
    QCOMPARE(reply->error(), HttpError::Timeout);
    QVERIFY(reply->errorText().contains(QStringLiteral("没有应答")));
    // The lower bound is a little under 300 ms to allow for coarse timers. The upper one is well
    // below the ten seconds run() waits, so a timeout that never fired cannot pass.
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY(clock.elapsed() < 5000);
}

void NetTest::tricklingServerEndsAtTheDeadline()
{
    // A byte now and then keeps the transfer timeout from ever firing.
    LocalHttpServer server;
    HttpAnswer trickle{200, QByteArray(60, 't'), {}};
    // Sixty single bytes at 100 ms apart take about six seconds in all. That is far past the 700
    // ms deadline, while the 15-second timeout has no chance to act.
    trickle.pieces = 60;
    trickle.pieceDelayMs = 100;
    server.answer("/soft/kaijiangjilu.txt", trickle);
    HttpClient client;
    HttpOptions options;
    options.timeoutMs = 15000;
    options.deadlineMs = 700;
    QElapsedTimer clock;
    clock.start();
    HttpReply* reply = run(client, server.url("/soft/kaijiangjilu.txt"), options);
    QCOMPARE(reply->error(), HttpError::Timeout);
    // The wording differs from the stalled case: here data did arrive but the transfer was not
    // complete (没有传完), there nothing came at all (没有应答).
    QVERIFY2(reply->errorText().contains(QStringLiteral("没有传完")), qPrintable(reply->errorText()));
    QVERIFY(clock.elapsed() >= 650);
    QVERIFY(clock.elapsed() < 5000);
}

void NetTest::deadlineGrowsWithTheSizeWhenARateIsGiven()
{
    LocalHttpServer server;
    HttpAnswer slow{200, QByteArray(200000, 's'), {}};
    slow.pieces = 4;
    slow.pieceDelayMs = 100; // the last piece leaves after 300 ms
    server.answer("/soft/NumPick.exe", slow);
    HttpClient client;
    HttpOptions options;
    // Half of the 300 ms the server needs, so the first download has to fail when no rate is
    // given.
    options.deadlineMs = 150;
    HttpReply* reply = run(client, server.url("/soft/NumPick.exe"), options);
    QCOMPARE(reply->error(), HttpError::Timeout);

    // 200 kB at 100 kB/s: two seconds more.
    options.minBytesPerSecond = 100000;
    reply = run(client, server.url("/soft/NumPick.exe"), options);
    QVERIFY2(reply->ok(), qPrintable(reply->errorText()));
    QCOMPARE(reply->body().size(), 200000);
}

void NetTest::sinkTakesBodyAndProgressCountsIt()
{
    LocalHttpServer server;
    // Multiplying by 7 runs through all 256 byte values before repeating, so a piece lost, doubled
    // or out of place would almost surely change the comparison.
    QByteArray data(200000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    HttpAnswer a{200, data, {}};
    a.pieces = 4;
    a.pieceDelayMs = 20;
    server.answer("/soft/NumPick.exe", a);

    // Declared before the client and so destroyed after it; the device has to stay valid while the
    // download writes to it.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    HttpClient client;
    HttpOptions options;
    options.sink = &sink;
    // run() is not used because the progress spy must be attached before the event loop delivers
    // any data.
    HttpReply* reply = client.get(server.url("/soft/NumPick.exe"), options);
    QSignalSpy progress(reply, &HttpReply::progress);
    QSignalSpy done(reply, &HttpReply::finished);
    QVERIFY(done.wait(10000));
    QVERIFY(reply->ok());
    // With a sink the bytes go there alone, so a large download is not held in memory a second
    // time by the reply.
    QVERIFY(reply->body().isEmpty());
    QCOMPARE(sink.data(), data);
    QVERIFY(!progress.isEmpty());
    const QList<QVariant> last = progress.last();
    // The last report gives bytes received and total, and both must equal the full size.
    QCOMPARE(last.at(0).toLongLong(), qint64(data.size()));
    QCOMPARE(last.at(1).toLongLong(), qint64(data.size()));
    // Finishing must be signalled exactly once, since a second signal would make a caller handle
    // the result twice.
    QCOMPARE(done.size(), 1);
}

// Even an address refused without any network traffic fails through the event loop. Were finished
// emitted inside get(), the spy created afterwards would miss it.
void NetTest::invalidAddressIsReportedLater()
{
    HttpClient client;
    HttpReply* reply = client.get(QUrl("javascript:alert(1)"));
    QVERIFY(!reply->isFinished()); // the caller connects first
    QSignalSpy done(reply, &HttpReply::finished);
    QVERIFY(done.wait(2000));
    QCOMPARE(reply->error(), HttpError::InvalidUrl);
}

// Each row names a way for the connection to fail and the Chinese phrase the user must be told.
// The kind strings are read only by the test below, which turns them into server behaviour.
void NetTest::failuresAreSaidInChineseByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << "refused"
                             << "连接被拒绝";
    QTest::newRow("stalled") << "stall"
                             << "连接超时";
    QTest::newRow("closed without an answer") << "hangUp"
                                              << "连接被中断";
    QTest::newRow("no TLS at the other end") << "tls"
                                             << "证书错误";
}

void NetTest::failuresAreSaidInChineseByKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    LocalHttpServer server;
    HttpAnswer answer;
    // At most one of these flags is set per row; for "refused" and "tls" the scripted server is
    // not contacted at all.
    answer.stall = kind == QLatin1String("stall");
    answer.hangUp = kind == QLatin1String("hangUp");
    server.answer("/a.txt", answer);
    QUrl url = kind == QLatin1String("refused") ? test::refusedUrl("/a.txt") : server.url("/a.txt");
    // Plain text where a secure connection is expected.
    QTcpServer plain;
    // A plain TCP server answers the client's TLS greeting with readable HTTP, so the handshake
    // fails before any request is sent.
    if (kind == QLatin1String("tls")) {
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        connect(&plain, &QTcpServer::newConnection, &plain,
                [&plain] { plain.nextPendingConnection()->write("HTTP/1.1 400 Bad Request\r\n\r\n"); });
        url = QUrl(QStringLiteral("https://127.0.0.1:%1/a.txt").arg(plain.serverPort()));
    }
    HttpClient client;
    HttpOptions options;
    // Keeps the stalled row short; the other rows fail by themselves.
    options.timeoutMs = 300;
    HttpReply* reply = run(client, url, options);
    QVERIFY(reply->isFinished());
    const QString said = reply->errorText();
    QVERIFY2(said.contains(text), qPrintable(said));
    // The address is named; no English word of the toolkit's is left.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(url.port());
    QVERIFY2(said.contains(host), qPrintable(said));
    // Two or more Latin letters in a row would mean that untranslated text had slipped into the
    // message.
    QVERIFY2(!QString(said).remove(host).contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))),
             qPrintable(said));
}

// Walks the enumeration through Qt's meta-object data, so a kind added by another Qt release is
// checked without touching this test.
void NetTest::everyKindOfNetworkErrorHasAChineseName()
{
    const QMetaEnum kinds = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    // Guards the loop below: if the enumeration came back empty, the loop would check nothing and
    // still pass.
    QVERIFY(kinds.keyCount() > 30);
    for (int i = 0; i < kinds.keyCount(); ++i) {
        const QString name = networkErrorName(kinds.value(i));
        // Digits and the word 代码 are barred as well, so a name cannot simply be the error number
        // in disguise.
        QVERIFY2(!name.isEmpty() && !name.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9]"))) &&
                     !name.contains(QStringLiteral("代码")),
                 kinds.key(i));
    }
    QCOMPARE(networkErrorName(QNetworkReply::ProxyNotFoundError), QStringLiteral("找不到代理服务器"));
    // Numbers with no name of their own, negative ones included, share a single wording, so
    // callers need no check before asking.
    for (int unknown : {int(QNetworkReply::UnknownNetworkError), 98, 500, 12345, -1})
        QCOMPARE(networkErrorName(unknown), QStringLiteral("未知的网络错误"));
}

// Carries the shared wording through to the full message. The client is given a manager that fails
// with the code, and the exact text is compared, including host, port and closing full stop.
void NetTest::aKindWithoutANameOfItsOwnIsNoBareCode()
{
    for (int code : {int(QNetworkReply::UnknownNetworkError), 42}) {
        HttpClient client(new FailingManager(code), nullptr);
        // Nothing listens or needs to listen on this port: the fake manager never connects, and
        // the address matters only because the message repeats it.
        HttpReply* reply = run(client, QUrl(QStringLiteral("http://127.0.0.1:9/a.txt")));
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), HttpError::Network);
        QCOMPARE(reply->errorText(), QStringLiteral("无法连接服务器 127.0.0.1:9：未知的网络错误。"));
    }
}

// Starts a core application without a GUI, which supplies the event loop the spies wait on. The
// moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(NetTest)
#include "net_test.moc"
