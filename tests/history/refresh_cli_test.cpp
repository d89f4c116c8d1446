// numpick-cli history refresh against a local server. The command runs as
// a child process while this test's event loop serves it.
#include "platform/text.h"
#include "support/history_file.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

#include <QProcess>
#include <QtTest>

#include <filesystem>
#include <optional>
#include <set>

using namespace numpick;
using test::HttpAnswer;
using test::LocalHttpServer;
using test::namesIn;
namespace fs = std::filesystem;

namespace {

// Where the refresh looks when the settings name only a site. Tests that use another address check
// that this path gets no hits.
const QString kPath = QStringLiteral("/soft/kaijiangjilu.txt");

// The exit code stays -1 if the command fails to start, runs past the time limit or crashes, so
// such a run can't pass for the 0 or 1 that the tests expect.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// The small history and `extra` draws after it.
std::vector<test::Draw> historyDraws(int extra)
{
    std::vector<test::Draw> draws = test::smallHistory();
    const std::vector<test::Draw> more = {
        {"2019003", "20190105", "01 02 03 04 05 06", "07", u"蛇", u"火"},
        {"2019004", "20190108", "11 12 13 14 15 16", "17", u"蛇", u"火"},
    };
    draws.insert(draws.end(), more.begin(), more.begin() + extra);
    return draws;
}

std::string historyBody(int extra)
{
    return test::historyBytes(historyDraws(extra), true);
}

QByteArray bytes(const std::string& s)
{
    return QByteArray::fromStdString(s);
}

// A data directory with a history file and a server to refresh it from. `dir` has to be declared
// first, since the paths and `old` are read from it during construction. `old` keeps the bytes
// from before any run, for comparison with the file and its backup afterwards.
struct Fixture {
    test::HistoryDir dir{historyDraws(0), true};
    LocalHttpServer server;
    fs::path file = dir.file();
    fs::path backup = dir.backup();
    std::string old = dir.bytes();

    // The settings file is written in GBK and only once the server exists, as it holds that
    // server's address. Without it the command knows no site and needs --url.
    explicit Fixture(bool withSetting = true)
    {
        if (withSetting)
            test::writeBytes(dir / "NumPick.ini",
                             toGbk(u"[服务器]\r\n网站=" + server.base().toStdU16String() + u"\r\n"));
    }

    Run run(QStringList args, const fs::path& target = {})
    {
        // The options in `args` go after the subcommand and the target file comes last. An empty
        // target stands for the fixture's own history file.
        args = QStringList{QStringLiteral("--data-dir"), QString::fromStdString(dir.path().string()),
                           QStringLiteral("history"), QStringLiteral("refresh")} +
               args + QStringList{QString::fromStdString((target.empty() ? file : target).string())};
        QProcess p;
        p.start(QStringLiteral(NUMPICK_CLI_PATH), args);
        Run r;
        // qWaitFor keeps the event loop turning, which the server needs in order to answer. A
        // blocking waitForFinished would leave the child waiting for a reply that can't be sent.
        // On a timeout the QProcess destructor kills the child.
        if (!p.waitForStarted(5000) || !QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 30000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
};

} // namespace

// Qt Test runs each private slot as a test. Each slot builds its own fixtures, so no files or
// server answers carry over from one to the next.
class RefreshCliTest : public QObject {
    Q_OBJECT
private slots:
    void refreshThenUpToDate();
    void urlOptionNamesTheFile();
    void aCorrectedOlderDrawIsAnUpdate();
    void throughALinkTheFileBehindItChanges();
    void failuresExitOneAndChangeNothing();
    void aFurtherLotteryHasItsOwnAddressAndPassword();
};

void RefreshCliTest::refreshThenUpToDate()
{
    Fixture f;
    const std::string body = historyBody(2);
    f.server.answer(kPath, bytes(body));
    Run r = f.run({});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("更新开奖记录成功！^_^ 最新一期 2019004，共 9 期。\n"));
    QVERIFY(test::readBytes(f.file) == body);
    QVERIFY(test::readBytes(f.backup) == f.old);

    // The second run downloads again, hence two hits, but finds the same content. The backup must
    // still hold the first version; saving once more would have replaced it with the new body.
    r = f.run({});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("开奖记录是最新的！ 最新一期 2019004，共 9 期。\n"));
    QVERIFY(test::readBytes(f.backup) == f.old);
    QCOMPARE(f.server.hits(kPath), 2);
}

void RefreshCliTest::urlOptionNamesTheFile()
{
    // With no settings file, the address can only come from the option.
    Fixture f(false);
    f.server.answer(QStringLiteral("/mirror/history.bin"), bytes(historyBody(1)));
    const Run r = f.run({QStringLiteral("--url"), f.server.url(QStringLiteral("/mirror/history.bin")).toString()});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("更新开奖记录成功！^_^ 最新一期 2019003")));
    QCOMPARE(f.server.hits(kPath), 0);
}

void RefreshCliTest::aCorrectedOlderDrawIsAnUpdate()
{
    Fixture f;
    std::vector<test::Draw> corrected = test::smallHistory();
    // Changes record 5, 2019001, and adds no draw. The count stays at 7 and the latest issue at
    // 2019002, so the difference shows only when older draws are compared too.
    corrected[5].special = "33";
    const std::string body = test::historyBytes(corrected, true);
    f.server.answer(kPath, bytes(body));
    const Run r = f.run({});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("更新开奖记录成功！^_^ 更正了 1 期：2019001。 最新一期 2019002，共 7 期。\n"));
    QVERIFY(test::readBytes(f.file) == body);
    QVERIFY(test::readBytes(f.backup) == f.old);
}

void RefreshCliTest::throughALinkTheFileBehindItChanges()
{
    Fixture f;
    test::TempDir synced;
    const fs::path real = synced / "开奖记录.Hst";
    // Moves the history to another directory and leaves a link in its place. The refresh must
    // write through the link: replacing the link itself would leave the real file out of date.
    fs::rename(f.file, real);
    fs::create_symlink(real, f.file);
    const std::string body = historyBody(2);
    f.server.answer(kPath, bytes(body));
    const Run r = f.run({});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(fs::is_symlink(fs::symlink_status(f.file)));
    QVERIFY(test::readBytes(real) == body);
    // The backup is an ordinary file beside the link, while the real file's directory gains
    // neither a backup nor a temporary file.
    QVERIFY(!fs::is_symlink(fs::symlink_status(f.backup)));
    QVERIFY(test::readBytes(f.backup) == f.old);
    QCOMPARE(namesIn(synced.path()), std::set<std::string>{"开奖记录.Hst"});
}

void RefreshCliTest::failuresExitOneAndChangeNothing()
{
    // One way for a refresh to fail. `refused` sends the command to an address where nothing
    // listens, by way of --url, which takes precedence over the site in the settings.
    struct Case {
        const char* name;
        std::optional<HttpAnswer> answer; // none: 404
        QString error; // part of what is printed on stderr
        bool withSetting = true;
        bool refused = false;
    };
    HttpAnswer truncated{200, bytes(historyBody(2)), {}};
    // The full length is announced but only 200 bytes are sent.
    truncated.sendBytes = 200;
    const QString unreadable = QStringLiteral("读取开奖记录失败！@_@ 请重新更新或检查网络连接！");
    const QString incomplete = QStringLiteral("下载的开奖记录不完整，原有的开奖记录保持不变。");
    const std::string newer = historyBody(2);
    HttpAnswer cutMidDraw{200, bytes(newer), {}};
    // With no length announced, the transfer itself gives no sign of the cut. The missing 30 bytes
    // can be noticed only from the content, which ends inside a draw.
    cutMidDraw.noLength = true;
    cutMidDraw.sendBytes = qsizetype(newer.size() - 30);
    // 3 << 20 is 3,145,728 bytes announced and 1536 * 1024 is 1,572,864 sent, the two figures the
    // message must show. A cut this late is reported with its byte counts, unlike the one after
    // 200 bytes.
    HttpAnswer cutLate{200, QByteArray(3 << 20, 'x'), {}};
    cutLate.sendBytes = 1536 * 1024;
    HttpAnswer tooLarge{200, "", {{"Content-Length", "100000000"}}};
    // Leaves out the server's own length so that the header given above is the only one. The body
    // is empty, so the limit must act on the announced size alone.
    tooLarge.noLength = true;
    std::vector<test::Draw> older = test::smallHistory();
    // Without its last draw the served file ends at 2019001, one behind the local 2019002.
    older.pop_back();
    const QByteArray olderBody = bytes(test::historyBytes(older, true));
    const std::vector<Case> cases = {
        {"empty body", HttpAnswer{200, "", {}}, unreadable},
        {"1308 bytes", HttpAnswer{200, QByteArray(1308, 'x'), {}}, unreadable},
        {"not a history", HttpAnswer{200, "<html>busy</html>", {}}, unreadable},
        {"truncated body", truncated, unreadable},
        {"closed mid-draw without a length", cutMidDraw, incomplete},
        {"an older file", HttpAnswer{200, olderBody, {}},
         QStringLiteral("服务器上的开奖记录比本机的旧，原有的开奖记录保持不变。")},
        {"junk after the file", HttpAnswer{200, bytes(newer + "<junk>\x80 more junk"), {}},
         QStringLiteral("下载的开奖记录末尾有多余内容，原有的开奖记录保持不变。")},
        {"cut after 1.5 MB", cutLate, QStringLiteral("下载时连接中断：已收到 1,572,864 字节，共 3,145,728 字节")},
        {"announced larger than the limit", tooLarge, QStringLiteral("超过上限 67,108,864 字节，已停止下载")},
        {"HTTP 404", std::nullopt, QStringLiteral("HTTP 404")},
        {"HTTP 500", HttpAnswer{500, "oops", {}}, QStringLiteral("HTTP 500")},
        {"connection refused", std::nullopt, QStringLiteral("连接被拒绝"), true, true},
        {"no site setting", std::nullopt, QStringLiteral("尚未设置数据网站：请在“软件设置”页填写“数据网站”。"), false},
    };
    for (const Case& c : cases) {
        Fixture f(c.withSetting);
        if (c.answer)
            f.server.answer(kPath, *c.answer);
        // Taken after the fixture has written its files, so that a backup or temporary file left
        // by the failed run shows up as a difference.
        const auto names = namesIn(f.dir.path());
        QStringList args;
        if (c.refused)
            args << QStringLiteral("--url") << test::refusedUrl(kPath).toString();
        const Run r = f.run(args);
        QVERIFY2(r.exitCode == 1, c.name);
        QVERIFY2(r.err.contains(c.error), qPrintable(QString::fromUtf8(c.name) + QStringLiteral(": ") + r.err));
        QVERIFY2(r.out.isEmpty(), c.name);
        QVERIFY2(test::readBytes(f.file) == f.old, c.name);
        QVERIFY2(namesIn(f.dir.path()) == names, c.name);
    }
}

void RefreshCliTest::aFurtherLotteryHasItsOwnAddressAndPassword()
{
    Fixture f;
    const std::u16string base = f.server.base().toStdU16String();
    // Both lotteries use the same server, so only the path tells their requests apart. 快乐8 is
    // listed but gets no section of its own.
    test::writeBytes(f.dir / "NumPick.ini", toGbk(u"[服务器]\r\n网站=" + base +
                                                  u"\r\n[彩种]\r\n列表=香港|新澳门|快乐8\r\n[彩种:新澳门]\r\n网站=" +
                                                  base + u"\r\n路径=am/kj.txt\r\n密码=澳门的密码\r\n"));
    const fs::path macau = f.dir.path() / "彩种" / "新澳门";
    fs::create_directories(macau);
    // Encoded with the further lottery's own password, so the refresh can read it only by taking
    // the password from that section. The saved file must equal these bytes exactly.
    const std::string body = test::historyBytes(historyDraws(1), true, toGbk(u"澳门的密码"));
    f.server.answer(QStringLiteral("/am/kj.txt"), bytes(body));
    Run r = f.run({QStringLiteral("--lottery"), QStringLiteral("新澳门")}, macau / "开奖记录.Hst");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("更新开奖记录成功！^_^ 最新一期 2019003，共 8 期。\n"));
    QVERIFY(test::readBytes(macau / "开奖记录.Hst") == body);
    QCOMPARE(f.server.hits(kPath), 0);
    QVERIFY(test::readBytes(f.file) == f.old);

    // One without a site and path of its own asks for them.
    r = f.run({QStringLiteral("--lottery"), QStringLiteral("快乐8")}, f.dir.path() / "k8.Hst");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("彩种“快乐8”尚未设置数据网站和开奖记录路径")), qPrintable(r.err));
    // The main site is set, yet it must not serve as a fallback: another lottery's draws would end
    // up in this file.
    QCOMPARE(f.server.hits(kPath), 0);
}

// Sets up a QCoreApplication, which supplies the event loop the server relies on and needs no
// display.
QTEST_GUILESS_MAIN(RefreshCliTest)
#include "refresh_cli_test.moc"
