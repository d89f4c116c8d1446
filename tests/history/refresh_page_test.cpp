/*
 * Drives a real history page against a local HTTP server and a temporary program directory, then
 * compares the message, the grid, and the bytes on disk. Fixture ties these together: its
 * constructor leaves a loaded page, a test registers the server's answer, and refresh() clicks the
 * button and waits until the panel is idle. The answer has to be registered before the click,
 * because the request starts from it. Tests that look at the middle of a download click the button
 * themselves instead. Whether the machine counts as connected is a process-wide override, which
 * init sets and cleanup removes around each test.
 */
#include "history/page_widgets.h"
#include "history/refresh.h"
#include "history/ui/gridmodels.h"
#include "history/ui/historypage.h"
#include "net/networkcheck.h"
#include "platform/files.h"
#include "support/fake_shell.h"
#include "support/history_file.h"
#include "support/http_server.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>

using namespace numpick;
using namespace numpick::history;
using test::HttpAnswer;
using test::LocalHttpServer;
using test::namesIn;
namespace fs = std::filesystem;

namespace {

// Answers are registered and requests counted under this path, so it has to match what the page
// asks for below the site address.
const QString kPath = QStringLiteral("/soft/kaijiangjilu.txt");

QByteArray bytes(const std::string& s)
{
    return QByteArray::fromStdString(s);
}

// Appends the first `extra` of three fixed draws, so `extra` must lie between 0 and 3; a larger
// value would run past the end of `more`. With 2, the result has nine draws and ends in 2019004.
std::vector<test::Draw> newerHistory(int extra)
{
    std::vector<test::Draw> draws = test::smallHistory();
    const std::vector<test::Draw> more = {
        {"2019003", "20190105", "01 02 03 04 05 06", "07", u"蛇", u"火"},
        {"2019004", "20190108", "11 12 13 14 15 16", "17", u"蛇", u"火"},
        {"2019005", "20190110", "21 22 23 24 25 26", "27", u"蛇", u"火"},
    };
    draws.insert(draws.end(), more.begin(), more.begin() + extra);
    return draws;
}

// The small history and n draws after it, 999 a year from 2020.
std::vector<test::Draw> withManyMore(int n)
{
    std::vector<test::Draw> draws = test::smallHistory();
    // The number within a year stays between 1 and 999, so it never carries into the year: i = 998
    // gives 2020999 and i = 999 gives 2021001. The date takes the same year as the issue, so the
    // dates never run backwards.
    for (int i = 0; i < n; ++i) {
        const std::string year = std::to_string(2020 + i / 999);
        draws.push_back({std::to_string(std::stoi(year) * 1000 + 1 + i % 999), year + "0102", "01 02 03 04 05 06", "07",
                         u"鼠", u"土"});
    }
    return draws;
}

// Reads the display text. The empty line at the end of a history has no issue, so its cell
// compares equal to QString().
QString cell(QAbstractItemModel* m, int row, int column)
{
    return m->data(m->index(row, column)).toString();
}

// What the message label showed each time it was painted, with its timer:
// the messages a step shows before the next one replaces it.
class PaintedMessages : public QObject {
public:
    // The label is watched, not owned. Paint events come only to a visible label, so a test shows
    // the page and waits for the window before it relies on `seen`.
    explicit PaintedMessages(HintLabel* hint) : hint_(hint) { hint->installEventFilter(this); }
    QList<QPair<QString, int>> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter runs before the label handles the paint, when the text and interval are
        // already set. Repaints of the same text are recorded once, with the interval of the
        // first.
        if (event->type() == QEvent::Paint && (seen.isEmpty() || seen.last().first != hint_->text()))
            seen.append({hint_->text(), hint_->timer()->interval()});
        // Returning false passes the event on, so the label still paints itself.
        return false;
    }

private:
    HintLabel* hint_;
};

// One program directory, its page and a server for it.
struct Fixture {
    // The order of the members matters: the shell takes the path of `dir`, and the page, declared
    // last, is destroyed first, while the shell and server it works with still exist.
    test::TempDir dir;
    LocalHttpServer server;
    test::FakeShell shell{dir.path()};
    std::unique_ptr<HistoryPage> page;

    // Passing std::nullopt starts without a history file; by default the file holds the small
    // history and ends in CR LF.
    explicit Fixture(const std::optional<std::string>& localFile = test::historyBytes(test::smallHistory(), true))
    {
        // The site address and the local file are put in place before the page exists, so the grid
        // already shows the local draws when the constructor returns.
        shell.settings_.siteUrl = server.base().toStdU16String();
        if (localFile)
            test::writeBytes(file(), *localFile);
        page = std::make_unique<HistoryPage>(shell);
        page->activated();
    }
    fs::path file() const { return shell.dir_.historyFile(); }
    fs::path backup() const { return shell.dir_.historyBackup(); }
    HistoryGridModel* model() const { return test::mainModel(page.get()); }
    QString message() const { return test::hint(page.get())->text(); }

    // "更新数据" and the wait for its end.
    bool refresh()
    {
        // The panel is already refreshing when the click returns, so the wait below cannot mistake
        // the idle state before the start for the end.
        QTest::mouseClick(test::refreshButton(page.get()), Qt::LeftButton);
        // True means that the refresh ended within ten seconds and the controls are back in their
        // resting state. It says nothing about success: a failed download returns true as well,
        // and the message tells which it was.
        return QTest::qWaitFor([this] { return !test::refreshPanel(page.get())->isRefreshing(); }, 10000) &&
               test::refreshButton(page.get())->isEnabled() && test::restoreButton(page.get())->isEnabled() &&
               test::refreshProgress(page.get())->isHidden();
    }
};

} // namespace

class RefreshPageTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so the result does not
    // depend on the network of the machine running the tests.
    void init() { setNetworkConnectedForTesting(true); }
    void cleanup() { setNetworkConnectedForTesting(std::nullopt); }
    void groupHoldsBothButtons();
    void newFileGrowsTheGridByTheNewRowsOnly();
    void sameDrawsAgainAreUpToDate_data();
    void sameDrawsAgainAreUpToDate();
    void twoRefreshesInARowKeepTheFirstBackup();
    void aCorrectedOlderDrawIsAnUpdate();
    void firstRefreshWithoutAFile();
    void failuresChangeNothing();
    void aSiteOnTheLocalNetworkNeedsNoInternet();
    void unwritableDirectoryKeepsTheOldFile();
    void buttonsStayDisabledWhileTheBodyArrives();
    void cancelStopsATricklingDownloadAtOnce();
    void restoreOnceAndTwice();
};

void RefreshPageTest::groupHoldsBothButtons()
{
    Fixture f;
    auto* group = f.page->findChild<QGroupBox*>(QStringLiteral("G分组框_更新开奖记录"));
    // findChild gives null when no child has that object name, so this has to come before the
    // first use of the pointer.
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("更新开奖记录"));
    QCOMPARE(group->geometry(), QRect(832, 536, 115, 100));
    QCOMPARE(test::refreshButton(f.page.get())->text(), QStringLiteral("更新数据"));
    QCOMPARE(test::restoreButton(f.page.get())->text(), QStringLiteral("恢复"));
    // parent() is the direct parent, so a button placed in some container inside the group would
    // not pass.
    QCOMPARE(test::refreshButton(f.page.get())->parent(), group);
    QCOMPARE(test::restoreButton(f.page.get())->parent(), group);
    QVERIFY(test::refreshProgress(f.page.get())->isHidden());
}

// Follows two added draws through to the grid. Row 7, the empty line, becomes 2019003 in place;
// rows 8 and 9 are inserted for 2019004 and the new empty line. That is why rowsInserted reports 8
// to 9 and not 7 to 8.
void RefreshPageTest::newFileGrowsTheGridByTheNewRowsOnly()
{
    Fixture f(test::historyBytes(test::smallHistory(), true));
    const std::string old = test::readBytes(f.file());
    HistoryGridModel* m = f.model();
    QCOMPARE(m->rowCount(), 8); // seven draws and the empty line after the last CR LF
    // Only the seven draws are remembered. Row 7 is left out because it is the empty line that
    // turns into a draw.
    QStringList before;
    for (int row = 0; row < 7; ++row)
        for (int c = 0; c < m->columnCount(); ++c)
            before << cell(m, row, c);

    const std::string body = test::historyBytes(newerHistory(2), true);
    HttpAnswer answer{200, bytes(body), {}};
    // Three pieces 20 ms apart spread the body over several turns of the event loop, so it does
    // not arrive in one go.
    answer.pieces = 3;
    answer.pieceDelayMs = 20;
    f.server.answer(kPath, answer);
    // The spies start after the page has loaded its local file, so they count only what the
    // refresh does.
    QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);
    QSignalSpy progress(test::refreshProgress(f.page.get()), &QProgressBar::valueChanged);
    f.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
    PaintedMessages painted(test::hint(f.page.get()));
    QVERIFY(f.refresh());
    // The final message has replaced this one by now, so only the paint recorder can still show
    // that it appeared, with its ten-second timer.
    QVERIFY(painted.seen.contains(qMakePair(qs(kCheckingText), 10000)));

    QCOMPARE(f.message(), qs(kRefreshedText));
    QCOMPARE(test::hint(f.page.get())->timer()->interval(), 5000);
    QVERIFY(test::hint(f.page.get())->timer()->isActive());
    QCOMPARE(m->rowCount(), 10);
    // A model reset would make the view drop its selection and scroll position, so the new rows
    // have to come through an insertion.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 8);
    QCOMPARE(inserted[0][2].toInt(), 9);
    QStringList after;
    for (int row = 0; row < 7; ++row)
        for (int c = 0; c < m->columnCount(); ++c)
            after << cell(m, row, c);
    QCOMPARE(after, before);
    QCOMPARE(cell(m, 7, 1), QStringLiteral("2019003"));
    QCOMPARE(cell(m, 8, 1), QStringLiteral("2019004"));
    QCOMPARE(cell(m, 9, 1), QString());
    // The current cell moves to the last row, so the newest lines come into view.
    QCOMPARE(test::mainGrid(f.page.get())->currentIndex(), m->index(9, 0));
    // The shared history counts lines, not draws: seven old ones, two new ones and the empty one.
    QCOMPARE(f.shell.history().draws()->size(), size_t(10));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last()[0].toInt(), 100);
    QVERIFY(test::readBytes(f.file()) == body);
    // The backup holds the exact bytes that the download replaced.
    QVERIFY(test::readBytes(f.backup()) == old);
    QCOMPARE(f.server.hits(kPath), 1);
}

// Qt Test pairs this with the test of the same name without _data and runs that test once for each
// row added here.
void RefreshPageTest::sameDrawsAgainAreUpToDate_data()
{
    QTest::addColumn<bool>("localCrLf");
    QTest::addColumn<bool>("servedCrLf");
    QTest::newRow("same file, ending in CR LF") << true << true;
    QTest::newRow("same file, no CR LF at the end") << false << false;
    QTest::newRow("same draws, now ending in CR LF") << false << true;
}

void RefreshPageTest::sameDrawsAgainAreUpToDate()
{
    QFETCH(bool, localCrLf);
    QFETCH(bool, servedCrLf);
    Fixture f(test::historyBytes(test::smallHistory(), localCrLf));
    // Eight rows when the local file ends in CR LF, seven when it does not. In the third data row
    // the served file would give eight, so an unchanged count shows that the served text was not
    // taken over.
    const int rows = f.model()->rowCount();
    const QString last = cell(f.model(), 6, 1);
    const std::string old = test::readBytes(f.file());
    f.server.answer(kPath, bytes(test::historyBytes(test::smallHistory(), servedCrLf)));
    QSignalSpy reset(f.model(), &QAbstractItemModel::modelReset);
    QVERIFY(f.refresh());
    QCOMPARE(f.message(), qs(kUpToDateText));
    QCOMPARE(test::hint(f.page.get())->timer()->interval(), 5000);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(f.model()->rowCount(), rows);
    QCOMPARE(cell(f.model(), 6, 1), last);
    QVERIFY2(test::readBytes(f.file()) == old, "the same draws are not written again");
    // In the first two data rows a rewrite would leave the same bytes in the file. The absence of
    // a backup is what shows there that nothing was stored.
    QVERIFY(!fs::exists(f.backup()));
}

// The backup is made once and then kept: after two updates it still holds the file from before the
// first, so a restore goes back past both.
void RefreshPageTest::twoRefreshesInARowKeepTheFirstBackup()
{
    Fixture f;
    const std::string original = test::readBytes(f.file());
    f.server.answer(kPath, bytes(test::historyBytes(newerHistory(1), true)));
    QVERIFY(f.refresh());
    QCOMPARE(f.message(), qs(kRefreshedText));
    QCOMPARE(f.model()->rowCount(), 9);

    const std::string second = test::historyBytes(newerHistory(3), true);
    f.server.answer(kPath, bytes(second));
    QVERIFY(f.refresh());
    QCOMPARE(f.message(), qs(kRefreshedText));
    // Ten draws and the empty line; the newest draw, 2019005, is therefore in row 9.
    QCOMPARE(f.model()->rowCount(), 11);
    QCOMPARE(cell(f.model(), 9, 1), QStringLiteral("2019005"));
    QVERIFY(test::readBytes(f.file()) == second);
    QVERIFY(test::readBytes(f.backup()) == original);
}

// Neither the number of draws nor the newest issue changes here, so the update can be noticed only
// by comparing the draws themselves.
void RefreshPageTest::aCorrectedOlderDrawIsAnUpdate()
{
    Fixture f;
    std::vector<test::Draw> corrected = test::smallHistory();
    // Index 5 is draw 2019001, the last but one, which the message has to name as corrected.
    corrected[5].special = "33";
    corrected[5].zodiac = u"鼠";
    const std::string body = test::historyBytes(corrected, true);
    f.server.answer(kPath, bytes(body));
    // Reads the model at the time of the call, so the same row can be taken before and after the
    // refresh.
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < f.model()->columnCount(); ++c)
            cells << cell(f.model(), r, c);
        return cells;
    };
    const QStringList before = row(5);
    QVERIFY(f.refresh());
    QCOMPARE(f.message(), QStringLiteral("更新开奖记录成功！^_^ 更正了 1 期：2019001。"));
    QVERIFY(test::readBytes(f.file()) == body);
    QCOMPARE(f.model()->rowCount(), 8);
    QCOMPARE(row(5)[1], QStringLiteral("2019001"));
    QVERIFY(row(5) != before);
    QVERIFY(row(5).contains(QStringLiteral("鼠")));
}

void RefreshPageTest::firstRefreshWithoutAFile()
{
    Fixture f(std::nullopt);
    QCOMPARE(f.message(), QStringLiteral("错误！找不到开奖记录，请更新数据。"));
    const std::string body = test::historyBytes(newerHistory(2), true);
    f.server.answer(kPath, bytes(body));
    QVERIFY(f.refresh());
    QCOMPARE(f.message(), qs(kRefreshedText));
    QCOMPARE(f.model()->rowCount(), 10);
    QVERIFY(test::readBytes(f.file()) == body);
    // There was no file to replace, so there is nothing to back up.
    QVERIFY(!fs::exists(f.backup()));
}

// Runs each failing download twice, without and with an existing backup, on a fresh page and
// server each time. Whatever goes wrong, the file, the backup, the directory's names, the shared
// history and the grid have to stay as they were; only the message changes.
void RefreshPageTest::failuresChangeNothing()
{
    // The fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 gen(11);
    QByteArray noise(5000, '\0');
    for (char& c : noise)
        c = char(gen() & 0xFF);

    struct Case {
        const char* name;
        std::optional<HttpAnswer> answer; // none: the server has no such file (404)
        QString message; // how the message begins
        QString site = QString(); // instead of the server's address
        bool offline = false;
        int timeoutMs = 15000;
        QString alsoSays = QString(); // further on in the message
    };
    const QString unreadable = qs(kUnreadableText);
    HttpAnswer truncated{200, bytes(test::historyBytes(newerHistory(3), true)), {}};
    // Sends 100 bytes of a body whose full length was announced, so the shortfall shows in the
    // transfer itself.
    truncated.sendBytes = 100;
    HttpAnswer stall;
    stall.stall = true;
    // Served without a length, a dropped connection looks like the end.
    const std::string newer = test::historyBytes(newerHistory(3), true);
    HttpAnswer cutMidDraw{200, bytes(newer), {}};
    cutMidDraw.noLength = true;
    // Taking off 30 bytes ends the text inside the last draw. With no length announced the
    // transfer looks complete, and only the text can show the cut.
    cutMidDraw.sendBytes = qsizetype(newer.size() - 30);
    std::vector<test::Draw> older = test::smallHistory();
    // The newest draw is now 2019001, one before the local file's 2019002.
    older.pop_back();
    const QByteArray junk = QByteArray(bytes(newer)) + QByteArray("\x17<junk>\x80\x81 more junk after the file");
    HttpAnswer hangUp;
    hangUp.hangUp = true;
    // The announced size is 3 × 1,048,576 = 3,145,728 bytes and the part sent is 1536 × 1024 =
    // 1,572,864, the two numbers the message has to show.
    HttpAnswer cutLate{200, QByteArray(3 << 20, 'x'), {}};
    cutLate.sendBytes = 1536 * 1024;
    // The length comes from the explicit header, with the server's own turned off. The body is
    // empty, so the refusal has to rest on the announced size.
    HttpAnswer tooLarge{200, "", {{"Content-Length", "100000000"}}};
    tooLarge.noLength = true;
    // qCompress puts a four-byte length before the zlib stream; mid(4) removes it, leaving what
    // HTTP calls deflate. Sixteen megabytes of zeros shrink about a thousandfold, so only the
    // unpacked size is large.
    const HttpAnswer bomb{200, qCompress(QByteArray(16 << 20, '\0'), 9).mid(4), {{"Content-Encoding", "deflate"}}};
    // Messages are compared from their start, and those naming the local server stop before the
    // port. The unconnected case needs a site that is not on this machine, because a local server
    // is asked even when offline.
    const std::vector<Case> cases = {
        {"empty body", HttpAnswer{200, "", {}}, unreadable},
        {"1308 bytes", HttpAnswer{200, QByteArray(1308, 'x'), {}}, unreadable},
        {"random bytes", HttpAnswer{200, noise, {}}, unreadable},
        {"another password", HttpAnswer{200, bytes(test::historyBytes(newerHistory(3), true, toGbk(u"别的密码"))), {}},
         unreadable},
        {"truncated body", truncated, unreadable},
        {"closed mid-draw without a length", cutMidDraw, qs(kIncompleteText)},
        {"an older file", HttpAnswer{200, bytes(test::historyBytes(older, true)), {}}, qs(kOlderText)},
        {"junk after the file", HttpAnswer{200, junk, {}}, qs(kTrailingText)},
        {"HTTP 404", std::nullopt, unreadable + QStringLiteral("\n服务器")},
        {"HTTP 500", HttpAnswer{500, "oops", {}}, unreadable + QStringLiteral("\n服务器")},
        {"connection refused", std::nullopt, unreadable + QStringLiteral("\n无法连接"),
         test::refusedUrl(QString()).toString()},
        {"stalled server", stall, unreadable + QStringLiteral("\n服务器"), QString(), false, 300},
        {"connection closed", hangUp, unreadable + QStringLiteral("\n无法连接服务器 127.0.0.1:")},
        {"not connected", std::nullopt, qs(kNotConnectedText), QStringLiteral("http://example.com"), true},
        {"cut after 1.5 MB", cutLate, unreadable + QStringLiteral("\n从服务器 127.0.0.1:"), QString(), false, 15000,
         QStringLiteral("下载时连接中断：已收到 1,572,864 字节，共 3,145,728 字节，下载不完整。")},
        {"announced larger than the limit", tooLarge,
         unreadable + QStringLiteral("\n下载的内容有 100,000,000 字节，超过上限")},
        {"compression bomb", bomb, unreadable + QStringLiteral("\n下载的内容解压后")},
        {"no site address", std::nullopt, qs(kSiteMissingText), QStringLiteral(" ")},
        {"invalid site address", std::nullopt, QStringLiteral("网站地址“ftp://host”无效"),
         QStringLiteral("ftp://host")},
    };
    for (const Case& c : cases) {
        for (bool withBackup : {false, true}) {
            const QByteArray where = QByteArray(c.name) + (withBackup ? " with a backup" : "");
            Fixture f;
            const std::string old = test::readBytes(f.file());
            // The backup holds a single draw, so it differs from the file and any mix-up of the
            // two would show.
            if (withBackup)
                test::writeBytes(f.backup(), test::historyBytes({test::smallHistory()[0]}, true));
            const std::optional<std::string> oldBackup =
                withBackup ? std::optional(test::readBytes(f.backup())) : std::nullopt;
            // Taken after the backup is written, so a temporary file left by the refresh would be
            // an extra name.
            const auto names = namesIn(f.dir.path());
            if (c.answer)
                f.server.answer(kPath, *c.answer);
            // A null site keeps the server's address. The blank address is a string with one
            // space, not null, so it does replace it.
            if (!c.site.isNull())
                f.shell.settings_.siteUrl = c.site.toStdU16String();
            // init runs once for the whole function, not for each case, so the state has to be set
            // on every pass or the offline case would affect the ones after it.
            setNetworkConnectedForTesting(!c.offline);
            // The stalled server gets 300 ms. The usual 15 seconds would outlast the ten that
            // refresh() waits.
            test::refreshPanel(f.page.get())->setRefreshTimeout(c.timeoutMs);
            const SharedHistory shown = f.shell.history().draws();
            const int rows = f.model()->rowCount();

            QVERIFY2(f.refresh(), where);
            QVERIFY2(f.message().startsWith(c.message), where + ": " + f.message().toUtf8());
            QVERIFY2(f.message().contains(c.alsoSays), where + ": " + f.message().toUtf8());
            QVERIFY2(test::readBytes(f.file()) == old, where);
            if (oldBackup)
                QVERIFY2(test::readBytes(f.backup()) == *oldBackup, where);
            QVERIFY2(namesIn(f.dir.path()) == names, where);
            QVERIFY2(f.shell.history().draws() == shown, where);
            QVERIFY2(f.model()->rowCount() == rows, where);
            if (c.offline || c.site == QStringLiteral(" ") || c.site.startsWith(QStringLiteral("ftp")))
                QVERIFY2(f.server.hits(kPath) == 0, where);
        }
    }
}

void RefreshPageTest::aSiteOnTheLocalNetworkNeedsNoInternet()
{
    // Only loopback is up: the machine is offline, the server on it answers.
    Fixture f;
    // The connection check must not stop a request to 127.0.0.1. Compare the unconnected case
    // above, where the site is a public host and the refresh is refused.
    setNetworkConnectedForTesting(false);
    const std::string body = test::historyBytes(newerHistory(1), true);
    f.server.answer(kPath, bytes(body));
    QVERIFY(f.refresh());
    QCOMPARE(f.message(), qs(kRefreshedText));
    QVERIFY(test::readBytes(f.file()) == body);
    QCOMPARE(f.server.hits(kPath), 1);
}

// The download is good, but the backup cannot be made. The old file has to survive this, and the
// message has to name the backup as the place that failed.
void RefreshPageTest::unwritableDirectoryKeepsTheOldFile()
{
    Fixture f;
    const std::string old = test::readBytes(f.file());
    // A directory stands where the backup has to be written.
    fs::create_directory(f.backup());
    f.server.answer(kPath, bytes(test::historyBytes(newerHistory(2), true)));
    QVERIFY(f.refresh());
    QVERIFY2(f.message().startsWith(qs(kNotStoredText)), qPrintable(f.message()));
    QVERIFY(f.message().contains(QStringLiteral("开奖记录.Hst.bak")));
    QVERIFY(test::readBytes(f.file()) == old);
    // The grid still shows the eight old rows, not the ten of the download: what is shown follows
    // what was stored.
    QCOMPARE(f.model()->rowCount(), 8);
}

void RefreshPageTest::buttonsStayDisabledWhileTheBodyArrives()
{
    Fixture f;
    const std::string old = test::readBytes(f.file());
    // With a backup present, a restore started during the download would have something to do and
    // would use it up.
    test::writeBytes(f.backup(), test::historyBytes({test::smallHistory()[0]}, true));
    // Big enough to arrive in several pieces.
    const std::vector<test::Draw> many = withManyMore(5000);
    const std::string body = test::historyBytes(many, true);
    HttpAnswer slow{200, bytes(body), {}};
    // Six pieces 60 ms apart leave about 300 ms in which to look at the page before the download
    // ends.
    slow.pieces = 6;
    slow.pieceDelayMs = 60;
    f.server.answer(kPath, slow);

    // Clicked directly, because refresh() would return only after the end.
    QTest::mouseClick(test::refreshButton(f.page.get()), Qt::LeftButton);
    QVERIFY(test::refreshPanel(f.page.get())->isRefreshing());
    QVERIFY(!test::refreshButton(f.page.get())->isEnabled());
    QVERIFY(!test::restoreButton(f.page.get())->isEnabled());
    QPushButton* import = f.page->findChild<QPushButton*>(QStringLiteral("G按钮_导入CSV"));
    QVERIFY(import && !import->isEnabled());
    QPushButton* enter = f.page->findChild<QPushButton*>(QStringLiteral("G按钮_录入开奖"));
    QVERIFY(enter && !enter->isEnabled());
    QVERIFY(!test::refreshProgress(f.page.get())->isHidden());
    // Waits until part of the body has arrived, so the checks that follow happen in the middle of
    // the download and not before it.
    QVERIFY(QTest::qWaitFor([&] { return test::refreshProgress(f.page.get())->value() > 0; }, 5000));
    QVERIFY(test::refreshPanel(f.page.get())->isRefreshing());
    // Neither a second refresh nor a restore starts meanwhile.
    test::refreshPanel(f.page.get())->refreshHistory();
    // Called on the panel itself, since the disabled buttons would swallow a click. The panel has
    // to turn both calls away on its own.
    test::refreshPanel(f.page.get())->restoreHistory();
    QVERIFY(test::readBytes(f.file()) == old);
    QVERIFY(fs::exists(f.backup()));

    QVERIFY(QTest::qWaitFor([&] { return !test::refreshPanel(f.page.get())->isRefreshing(); }, 10000));
    QVERIFY(test::refreshButton(f.page.get())->isEnabled());
    QVERIFY(test::restoreButton(f.page.get())->isEnabled());
    QVERIFY(import->isEnabled());
    QVERIFY(enter->isEnabled());
    QVERIFY(test::refreshProgress(f.page.get())->isHidden());
    QCOMPARE(f.message(), qs(kRefreshedText));
    // A second refresh would have made this two.
    QCOMPARE(f.server.hits(kPath), 1);
    QVERIFY(test::readBytes(f.file()) == body);
}

void RefreshPageTest::cancelStopsATricklingDownloadAtOnce()
{
    Fixture f;
    const std::string old = test::readBytes(f.file());
    test::writeBytes(f.backup(), test::historyBytes({test::smallHistory()[0]}, true));
    const std::string oldBackup = test::readBytes(f.backup());
    const auto names = namesIn(f.dir.path());
    const std::vector<test::Draw> many = withManyMore(2000);
    const std::string body = test::historyBytes(many, true);
    // Ten seconds for the whole file.
    HttpAnswer trickle{200, bytes(body), {}};
    // 100 pieces at 100 ms each. The cancel below has to finish within one second, which it could
    // not do by waiting for the rest.
    trickle.pieces = 100;
    trickle.pieceDelayMs = 100;
    f.server.answer(kPath, trickle);
    QPushButton* cancel = f.page->findChild<QPushButton*>(QStringLiteral("G按钮_取消更新"));
    QVERIFY(cancel && cancel->isHidden());

    QTest::mouseClick(test::refreshButton(f.page.get()), Qt::LeftButton);
    QVERIFY(!cancel->isHidden() && cancel->isEnabled());
    QCOMPARE(cancel->text(), QStringLiteral("取消"));
    // The cancel button stands in for the restore button while a download runs, so only one of the
    // two is visible.
    QVERIFY(test::restoreButton(f.page.get())->isHidden());
    // What has come so far, and of how much.
    const QRegularExpression progress(QStringLiteral("^正在下载开奖记录：已收到 ([0-9,]+) 字节，共 ([0-9,]+) 字节。$"));
    QRegularExpressionMatch seen;
    QVERIFY(QTest::qWaitFor(
        [&] {
            seen = progress.match(f.message());
            // A count of zero bytes is passed over, so the cancel comes when some of the body has
            // really arrived.
            return seen.hasMatch() && seen.captured(1) != QStringLiteral("0");
        },
        5000));
    // The total is shown with thousands separators, so they are taken out before it is compared
    // with the size of the body.
    QCOMPARE(seen.captured(2).remove(QLatin1Char(',')).toLongLong(), qlonglong(body.size()));

    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !test::refreshPanel(f.page.get())->isRefreshing(); }, 1000));
    QCOMPARE(f.message(), QStringLiteral("已取消更新，原有的开奖记录保持不变。"));
    // 取消 stays under the pointer a moment, greyed: a second click meant
    // for it lands on nothing, never on 恢复.
    QVERIFY(!cancel->isHidden() && !cancel->isEnabled());
    QVERIFY(test::restoreButton(f.page.get())->isHidden());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(f.message(), QStringLiteral("已取消更新，原有的开奖记录保持不变。"));
    // The swap back to the restore button happens after a delay, so it is awaited, for at most
    // twice that delay.
    QTRY_VERIFY_WITH_TIMEOUT(!test::restoreButton(f.page.get())->isHidden(), RefreshPanel::kSettleMs * 2);
    QVERIFY(cancel->isHidden());
    QVERIFY(test::refreshButton(f.page.get())->isEnabled() && test::restoreButton(f.page.get())->isEnabled());
    QVERIFY(test::refreshProgress(f.page.get())->isHidden());
    QVERIFY(test::readBytes(f.file()) == old);
    QVERIFY(test::readBytes(f.backup()) == oldBackup);
    // Equal names mean that the part already received left no file behind.
    QCOMPARE(namesIn(f.dir.path()), names);
    QCOMPARE(f.model()->rowCount(), 8);
}

void RefreshPageTest::restoreOnceAndTwice()
{
    Fixture f;
    const std::string original = test::readBytes(f.file());
    f.server.answer(kPath, bytes(test::historyBytes(newerHistory(3), true)));
    QVERIFY(f.refresh());
    QCOMPARE(f.model()->rowCount(), 11);

    // Attached after the refresh, so that the count covers the restore alone.
    QSignalSpy reset(f.model(), &QAbstractItemModel::modelReset);
    f.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
    PaintedMessages painted(test::hint(f.page.get()));
    QTest::mouseClick(test::restoreButton(f.page.get()), Qt::LeftButton);
    // The restore is over when the click returns, so its progress text can be caught only as it is
    // painted.
    QVERIFY(painted.seen.contains(qMakePair(qs(kRestoringText), 10000)));
    QCOMPARE(f.message(), qs(kRestoredText));
    QCOMPARE(test::hint(f.page.get())->timer()->interval(), 5000);
    QVERIFY(test::readBytes(f.file()) == original);
    // Restoring uses the backup up, which is why the second click further down finds none and
    // leaves the file alone.
    QVERIFY(!fs::exists(f.backup()));
    // Rebuilt, not just cut: the grid holds the restored file only.
    QVERIFY(reset.count() >= 1);
    QCOMPARE(f.model()->rowCount(), 8);
    QCOMPARE(cell(f.model(), 6, 1), QStringLiteral("2019002"));
    QCOMPARE(cell(f.model(), 7, 1), QString());
    QCOMPARE(f.shell.history().draws()->size(), size_t(8));

    QTest::mouseClick(test::restoreButton(f.page.get()), Qt::LeftButton);
    QCOMPARE(f.message(), qs(kNoBackupText));
    QCOMPARE(test::hint(f.page.get())->timer()->interval(), 5000);
    QVERIFY(test::readBytes(f.file()) == original);
    QCOMPARE(f.model()->rowCount(), 8);
}

// Creates the QApplication that widgets need and runs the slots. The class with Q_OBJECT is
// declared in this .cpp file, so the code moc generates for it has to be included after it.
QTEST_MAIN(RefreshPageTest)
#include "refresh_page_test.moc"
