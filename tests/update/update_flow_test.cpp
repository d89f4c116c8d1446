/*
 * Drives an update through the main window against a local HTTP server: the check, the offer page,
 * the download with its digest, the swap, and the start of the new build. Each test begins with an
 * old build, an ini file that names the server, and answers for the announcement, the executable
 * and the digest; a test that needs other answers sets them before the check. The swap happens
 * when the window is destroyed, so w.reset() is a step of the tests, and the file checks after it
 * look at the result. The new build is a shell script whose start shows as started.txt beside it.
 */
#include "memo/ui/memopage.h"
#include "net/networkcheck.h"
#include "picking/ui/pickingpage.h"
#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/navbutton.h"
#include "shell/ui/navigation.h"
#include "support/http_server.h"
#include "support/temp_dir.h"
#include "update/ui/updatepage.h"
#include "widgets/prompt.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

#include <unistd.h>

using namespace numpick;
using test::HttpAnswer;
using test::LocalHttpServer;
using test::readBytes;
using test::TempDir;
using test::writeBytes;
namespace fs = std::filesystem;

namespace {

// The new build: a script that notes beside itself, when started, its
// working directory, NUMPICK_DATA_DIR and its arguments, one a line.
const QByteArray kNewBuild = "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"${NUMPICK_DATA_DIR-}\" \"$@\" > "
                             "\"$(dirname \"$0\")/started.tmp\"\n"
                             "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started.txt\"\n" +
                             QByteArray(150000, '#') + "\n";
// The Windows name of the new build, which a Linux update never makes.
const fs::path kVersionedName = pathFromU16(u"墨川选号助理2019 build 20190301");

QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Turns false at the first disabled button, so its negation shows only that at least one button is
// locked.
bool navigationEnabled(const MainWindow& w)
{
    for (int i = 0; i < w.navigation().count(); ++i)
        if (!w.navigation().button(i)->isEnabled())
            return false;
    return true;
}

} // namespace

// Qt Test runs init and cleanup around each test slot and, where a slot has a _data partner,
// around each row, so no row sees the files or server of another.
class UpdateFlowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void verifiedUpdateIsSwappedInAndStarted();
    void restartKeepsTheDataDirectoryAndArguments();
    void finishedDownloadAsksTheCloseQuestionFirst_data();
    void finishedDownloadAsksTheCloseQuestionFirst();
    void installedCopyNeverChecks_data();
    void installedCopyNeverChecks();
    void unverifiedDownloadChangesNothing_data();
    void unverifiedDownloadChangesNothing();
    void noOffer_data();
    void noOffer();
    void aDownloadInProgressIsNoLeftover();
    void aNameThatIsNoLeftoverOfThisProgramStays_data();
    void aNameThatIsNoLeftoverOfThisProgramStays();
    void cancelUnlocksNavigation();
    void cancelStopsATricklingDownloadAtOnce();

private:
    std::unique_ptr<MainWindow> window();
    UpdatePage* offerUpdate(MainWindow& w);

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<LocalHttpServer> server_;
    // Lies inside dir_, so it names a file only between init and cleanup.
    fs::path running_;
};

void UpdateFlowTest::init()
{
    dir_ = std::make_unique<TempDir>();
    // The server has to exist before the ini file is written, because the file holds its address.
    server_ = std::make_unique<LocalHttpServer>();
    running_ = dir_->path() / "numpick";
    writeBytes(running_, "old build");
    // A new file would not get this mode by itself, so finding 0750 after the swap shows that it
    // was carried over.
    fs::permissions(running_, fs::perms(0750));
    writeBytes(dir_->path() / "NumPick.ini", toGbk(u"[服务器]\r\n网站=" + server_->base().toStdU16String() + u"\r\n"));
    server_->answer("/soft/npwinup.txt",
                    QByteArray("20190301\n") + QByteArray::fromStdString(toGbk(u"1.修复统计@2.新增直播")) + "\n");
    HttpAnswer exe{200, kNewBuild, {}};
    // Three pieces with a pause between them keep the download from arriving all at once.
    exe.pieces = 3;
    exe.pieceDelayMs = 30;
    server_->answer("/soft/NumPick.exe", exe);
    server_->answer("/soft/NumPick.exe.sha256", sha256Hex(kNewBuild) + "  NumPick.exe\n");
    // Fixes the outcome of the network check, so the tests do not depend on the machine's
    // connection; cleanup takes the setting away again.
    setNetworkConnectedForTesting(true);
}

// Runs after a failed test as well, since QVERIFY and QCOMPARE simply return from the slot. The
// window is a local of the test and is gone by then, so its swap is over before the directory is
// removed.
void UpdateFlowTest::cleanup()
{
    setNetworkConnectedForTesting(std::nullopt);
    server_.reset();
    dir_.reset();
}

// Files that the window should find at start, such as the memo text, have to be written before
// this call. The page is then pointed at running_, so that the swap works on the old build in the
// temporary directory.
std::unique_ptr<MainWindow> UpdateFlowTest::window()
{
    auto w = std::make_unique<MainWindow>(ProgramDir(dir_->path()));
    w->startUp();
    w->pageOf<UpdatePage>()->setRunningExecutable(running_);
    return w;
}

// Starts from the memo page, so that arriving at the update page can only come from the check.
// Returns null when no offer appears within 5 seconds; callers must test for that before they use
// the page.
UpdatePage* UpdateFlowTest::offerUpdate(MainWindow& w)
{
    w.selectPage(pageIndex<MemoPage>());
    w.updateCheck();
    const bool shown = QTest::qWaitFor([&] { return w.pageArea()->currentIndex() == pageIndex<UpdatePage>(); }, 5000);
    return shown ? w.pageOf<UpdatePage>() : nullptr;
}

void UpdateFlowTest::verifiedUpdateIsSwappedInAndStarted()
{
    auto w = window();
    UpdatePage* page = offerUpdate(*w);
    QVERIFY(page);
    QVERIFY(!w->updateCheckTimer()->isActive());
    QVERIFY(!navigationEnabled(*w));
    QCOMPARE(page->latestVersionLabel()->text(), QStringLiteral("20190301"));
    QCOMPARE(page->currentVersionLabel()->text(), QStringLiteral("20190205"));
    // QPlainTextEdit hands line ends back as a single LF, where updateNotesText writes CR LF.
    QCOMPARE(page->notesBox()->toPlainText(), QStringLiteral("1.修复统计\n\n2.新增直播\n\n"));
    QCOMPARE(page->notesBox()->size(), QSize(600, 300));
    QVERIFY(page->progressBar()->isHidden());
    QCOMPARE(page->progressBar()->size(), QSize(500, 32));

    // The spy is connected before the click, so no signal can slip by between the two.
    QSignalSpy ready(w.get(), &MainWindow::updateDownloaded);
    QTest::mouseClick(page->downloadButton(), Qt::LeftButton);
    // No wait stands between the click and the following checks, so they see the state that the
    // click itself sets up: one download at a time, cancelling possible, closing locked.
    QVERIFY(!page->downloadButton()->isEnabled());
    QVERIFY(page->cancelButton()->isEnabled());
    QCOMPARE(page->cancelButton()->text(), QStringLiteral("取消下载"));
    // The close button is looked up by object name, so these tests rely on that name staying as it
    // is.
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("TitleClose"))->isEnabled());
    QVERIFY(!page->progressBar()->isHidden());
    QCOMPARE(page->progressTimer()->interval(), 500);
    QVERIFY(page->progressTimer()->isActive());
    QVERIFY(ready.wait(10000));
    QCOMPARE(page->progressBar()->value(), 100);
    QCOMPARE(page->percentLabel()->text(), QStringLiteral("100%"));
    QVERIFY(!page->progressTimer()->isActive());
    QVERIFY(page->downloadVerified());
    QVERIFY(!page->cancelButton()->isEnabled());
    // Verified but not yet installed: the bytes keep their temporary name until the window is
    // destroyed.
    QCOMPARE(readBytes(dir_->path() / "NumPick.exe.tmp"), kNewBuild.toStdString());
    QCOMPARE(server_->hits("/soft/NumPick.exe.sha256"), 1);

    w.reset(); // the destroy step
    // The launcher's name now runs the new build, with the mode it had.
    QCOMPARE(readBytes(dir_->path() / "numpick.bak"), std::string("old build"));
    QCOMPARE(readBytes(running_), kNewBuild.toStdString());
    QCOMPARE(test::fileMode(running_), 0750u);
    QVERIFY(!fs::exists(dir_->path() / kVersionedName));
    QVERIFY(!fs::exists(dir_->path() / "NumPick.exe.tmp"));
    // The new build runs as a process of its own, hence the waiting. Its script writes started.tmp
    // and renames it last, so once started.txt exists its content is complete.
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(dir_->path() / "started.txt"), 5000);
}

void UpdateFlowTest::restartKeepsTheDataDirectoryAndArguments()
{
    // Started from another directory, with a data directory relative to it
    // and one in the environment: the new build is started the same way.
    const fs::path cwd = dir_->path() / "cwd";
    fs::create_directories(cwd / "data");
    // The data directory is given relative to cwd, so it only means the same place if the new
    // build also starts in cwd.
    const char* argv[] = {"numpick", "--data-dir", "data", "-style", "Fusion"};
    recordLaunch(5, argv, cwd);
    qputenv("NUMPICK_DATA_DIR", QByteArray::fromStdString((cwd / "data").string()));
    auto w = window();
    UpdatePage* page = offerUpdate(*w);
    QVERIFY(page);
    QSignalSpy ready(w.get(), &MainWindow::updateDownloaded);
    QTest::mouseClick(page->downloadButton(), Qt::LeftButton);
    QVERIFY(ready.wait(10000));
    // The new build is started here, so the environment variable and the recorded launch must
    // still be in place; they are reset only afterwards.
    w.reset();
    qunsetenv("NUMPICK_DATA_DIR");
    recordLaunch(0, nullptr, fs::current_path());
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(dir_->path() / "started.txt"), 5000);
    // The script's lines in order: the working directory, NUMPICK_DATA_DIR, then the four
    // arguments that follow the program name, with data still relative.
    QCOMPARE(readBytes(dir_->path() / "started.txt"),
             cwd.string() + "\n" + (cwd / "data").string() + "\n--data-dir\ndata\n-style\nFusion\n");
}

void UpdateFlowTest::finishedDownloadAsksTheCloseQuestionFirst_data()
{
    // closes tells whether the answer lets the window go on to close, and memo is the file's
    // content at the very end. The text is typed in front of the stored one, so saving gives "new
    // old " and the other two answers leave "old ".
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<std::string>("memo");
    QTest::newRow("是 saves") << int(QMessageBox::Yes) << true << std::string("new old ");
    QTest::newRow("否 discards") << int(QMessageBox::No) << true << std::string("old ");
    QTest::newRow("取消 keeps running") << int(QMessageBox::Cancel) << false << std::string("old ");
}

void UpdateFlowTest::finishedDownloadAsksTheCloseQuestionFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(std::string, memo);
    writeBytes(dir_->path() / "备忘录.txt", "old ");
    auto w = window();
    // Typing makes the memo unsaved, which is what brings up the question when the download is
    // done.
    QTest::keyClicks(w->pageOf<MemoPage>()->memoBox(), QStringLiteral("new "));
    UpdatePage* page = offerUpdate(*w);
    QVERIFY(page);
    int asked = 0;
    // Answers in place of a message box and counts the calls. A question with any other text gets
    // NoButton, so only the memo question receives the row's answer.
    setQuestionHookForTesting([&](const QString&, const QString& text, QMessageBox::StandardButtons) {
        ++asked;
        return text == QStringLiteral("备忘录 尚未保存，是否保存？") ? QMessageBox::StandardButton(answer)
                                                                     : QMessageBox::NoButton;
    });
    QSignalSpy ready(w.get(), &MainWindow::updateDownloaded);
    QTest::mouseClick(page->downloadButton(), Qt::LeftButton);
    // Waits for the question and not for the signal, because after 取消 the signal is never sent.
    QTRY_VERIFY_WITH_TIMEOUT(asked == 1, 10000);
    setQuestionHookForTesting(nullptr);
    QCOMPARE(ready.size(), closes ? 1 : 0);
    QVERIFY(page->downloadVerified());
    QVERIFY(!page->cancelButton()->isEnabled());
    QCOMPARE(readBytes(dir_->path() / "NumPick.exe.tmp"), kNewBuild.toStdString());
    if (!closes) {
        // Running on: the window can be used and closed, and the next close
        // swaps the verified download in.
        QVERIFY(navigationEnabled(*w));
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("TitleClose"))->isEnabled());
        QVERIFY(!page->hintLabel()->isHidden());
        QCOMPARE(readBytes(running_), std::string("old build"));
    }
    w.reset();
    // Destroying the window does not save by itself: after 取消 the typed text is lost and the file
    // still reads "old ".
    QCOMPARE(readBytes(dir_->path() / "备忘录.txt"), memo);
    QCOMPARE(readBytes(running_), kNewBuild.toStdString());
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(dir_->path() / "started.txt"), 5000);
}

void UpdateFlowTest::installedCopyNeverChecks_data()
{
    // infoHits is how often the announcement may be requested: once where the program could
    // replace itself, and not at all where it could not.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("infoHits");
    QTest::newRow("writable directory") << QStringLiteral("writable") << 1;
    QTest::newRow("read-only directory") << QStringLiteral("read-only") << 0;
    QTest::newRow("under /usr") << QStringLiteral("/usr/lib/numpick") << 0;
}

void UpdateFlowTest::installedCopyNeverChecks()
{
    QFETCH(QString, where);
    QFETCH(int, infoHits);
    fs::path app;
    if (where.startsWith(QLatin1Char('/'))) {
        app = fs::path(where.toStdString());
    } else {
        app = dir_->path() / "app";
        fs::create_directory(app);
        // mkdtemp creates the directory for its owner alone, so user 65534 could not even reach
        // app without this.
        fs::permissions(dir_->path(), fs::perms(0755));
        // The check may run as a user who does not own app, so the writable case needs write
        // rights for others; 0555 denies them to the owner too.
        fs::permissions(app, where == QLatin1String("writable") ? fs::perms(0777) : fs::perms(0555));
    }
    auto w = window();
    w->pageOf<UpdatePage>()->setRunningExecutable(app / "numpick");
    w->selectPage(pageIndex<MemoPage>());
    {
        // As root every directory is writable: the check runs as an
        // ordinary user, with root kept to come back to.
        const bool root = geteuid() == 0;
        // The real and effective ids change while the saved id stays 0, and that saved id is what
        // permits the second setresuid.
        if (root)
            QVERIFY(setresuid(65534, 65534, 0) == 0);
        // Only this call runs as the ordinary user, so whether to check at all has to be decided
        // inside it and not later from the event loop.
        w->updateCheck();
        if (root)
            QVERIFY(setresuid(0, 0, 0) == 0);
    }
    // An offer can be waited for, but a request that must not happen can only be given some time
    // to show itself.
    if (infoHits)
        QTRY_COMPARE_WITH_TIMEOUT(w->pageArea()->currentIndex(), int(pageIndex<UpdatePage>()), 5000);
    else
        QTest::qWait(300);
    QCOMPARE(server_->hits("/soft/npwinup.txt"), infoHits);
    fs::permissions(dir_->path(), fs::perms(0700));
}

void UpdateFlowTest::unverifiedDownloadChangesNothing_data()
{
    // Each row replaces one of the server's answers and gives a text that the hint must contain. A
    // well-formed digest of other bytes and an unreadable digest file lead to the same message,
    // while a missing digest file is named by its path.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("hint");
    const QString failed = QStringLiteral("更新文件校验失败，已取消更新。");
    QTest::newRow("digest of other bytes")
        << QByteArray("/soft/NumPick.exe.sha256") << 200 << sha256Hex("something else") << failed;
    QTest::newRow("no digest published") << QByteArray("/soft/NumPick.exe.sha256") << 404 << QByteArray("gone")
                                         << QStringLiteral("缺少更新文件的校验文件（/soft/NumPick.exe.sha256）");
    QTest::newRow("digest file garbage") << QByteArray("/soft/NumPick.exe.sha256") << 200
                                         << QByteArray("<html>not a digest</html>") << failed;
    QTest::newRow("download missing") << QByteArray("/soft/NumPick.exe") << 404 << QByteArray("gone")
                                      << QStringLiteral("404");
}

void UpdateFlowTest::unverifiedDownloadChangesNothing()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, hint);
    // Takes the place of the answer that init set for this path; the other answers stay good.
    server_->answer(QString::fromLatin1(path), HttpAnswer{status, body, {}});
    // A stale half download from an earlier run is not what gets swapped.
    writeBytes(dir_->path() / "NumPick.exe.tmp", "stale");

    auto w = window();
    UpdatePage* page = offerUpdate(*w);
    QVERIFY(page);
    QSignalSpy ready(w.get(), &MainWindow::updateDownloaded);
    QTest::mouseClick(page->downloadButton(), Qt::LeftButton);
    // The click disables this button, so its return marks the end of the failed attempt.
    QTRY_VERIFY_WITH_TIMEOUT(page->downloadButton()->isEnabled(), 10000);
    QVERIFY2(page->hintLabel()->text().contains(hint), qPrintable(page->hintLabel()->text()));
    QVERIFY(!page->hintLabel()->isHidden());
    QVERIFY(page->cancelButton()->isEnabled());
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("TitleClose"))->isEnabled());
    QVERIFY(!page->progressTimer()->isActive());
    QVERIFY(!page->downloadVerified());
    QCOMPARE(ready.size(), 0);
    // With the temporary file gone, the destroy step below finds nothing to swap in.
    QVERIFY(!fs::exists(dir_->path() / "NumPick.exe.tmp"));

    w.reset();
    QCOMPARE(readBytes(running_), std::string("old build"));
    QVERIFY(!fs::exists(dir_->path() / "numpick.bak"));
    QVERIFY(!fs::exists(dir_->path() / kVersionedName));
}

void UpdateFlowTest::noOffer_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("infoHits");
    // The same build and a malformed date still cost one request, as they are told apart only
    // after reading; offline, the check ends before asking. In 2019-03-01 the first eight bytes
    // contain dashes, so they are no date.
    QTest::newRow("same build") << QByteArray("20190205\nx\n") << true << 1;
    QTest::newRow("malformed") << QByteArray("2019-03-01\nx\n") << true << 1;
    QTest::newRow("offline") << QByteArray("20190301\nx\n") << false << 0;
}

void UpdateFlowTest::noOffer()
{
    QFETCH(QByteArray, info);
    QFETCH(bool, connected);
    QFETCH(int, infoHits);
    server_->answer("/soft/npwinup.txt", info);
    // Overrides the connected state that init has set.
    setNetworkConnectedForTesting(connected);
    // Left by a run that ended mid-download: never swapped in unverified.
    writeBytes(dir_->path() / "NumPick.exe.tmp", "half");
    auto w = window();
    w->selectPage(pageIndex<MemoPage>());
    w->updateCheck();
    QVERIFY(!w->updateCheckTimer()->isActive());
    // Gives a late answer time to switch the page, which the checks below would then notice.
    QTest::qWait(300);
    QCOMPARE(server_->hits("/soft/npwinup.txt"), infoHits);
    QCOMPARE(w->pageArea()->currentIndex(), int(pageIndex<MemoPage>()));
    QVERIFY(navigationEnabled(*w));
    // Removed at the check, whatever it finds.
    QVERIFY(!fs::exists(dir_->path() / "NumPick.exe.tmp"));
    w.reset();
    QCOMPARE(readBytes(running_), std::string("old build"));
    QVERIFY(!fs::exists(dir_->path() / "numpick.bak"));
}

void UpdateFlowTest::aDownloadInProgressIsNoLeftover()
{
    auto w = window();
    UpdatePage* page = offerUpdate(*w);
    QVERIFY(page);
    QSignalSpy ready(w.get(), &MainWindow::updateDownloaded);
    QTest::mouseClick(page->downloadButton(), Qt::LeftButton);
    const fs::path temp = dir_->path() / "NumPick.exe.tmp";
    // There is no wait after the click, so the file must be created by the click itself; from then
    // on it counts as in use.
    QVERIFY(fs::exists(temp));
    // Another copy of the program starting now sweeps as this one did at
    // its check: the download coming in and the verified one both stay.
    removeLeftoverFile(temp);
    QVERIFY(fs::exists(temp));
    QVERIFY(ready.wait(10000));
    // The file stays in use after the last byte has arrived, because the swap still needs it.
    removeLeftoverFile(temp);
    QCOMPARE(readBytes(temp), kNewBuild.toStdString());
    w.reset();
    QCOMPARE(readBytes(running_), kNewBuild.toStdString());
}

void UpdateFlowTest::aNameThatIsNoLeftoverOfThisProgramStays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("another copy's download") << QStringLiteral("held");
    QTest::newRow("a link") << QStringLiteral("link");
    QTest::newRow("a directory") << QStringLiteral("directory");
}

void UpdateFlowTest::aNameThatIsNoLeftoverOfThisProgramStays()
{
    QFETCH(QString, kind);
    const fs::path temp = dir_->path() / "NumPick.exe.tmp";
    const fs::path elsewhere = dir_->path() / "elsewhere.txt";
    std::unique_ptr<FileInUse> other;
    if (kind == QLatin1String("held")) {
        writeBytes(temp, "half of another copy's download");
        // Holds the file as a second copy of the program would. It lives until the end of the
        // test, so the file is in use during the check, the download and the destroy step.
        other = std::make_unique<FileInUse>(temp);
        QVERIFY(other->held());
    } else if (kind == QLatin1String("link")) {
        writeBytes(elsewhere, "keep");
        fs::create_symlink(elsewhere, temp);
    } else {
        fs::create_directory(temp);
    }
    // Asked after the check, after the failed download and after the destroy step. For the link
    // both ends are compared, since a write through it would leave the link whole and change only
    // elsewhere.txt.
    const auto kept = [&] {
        if (kind == QLatin1String("held"))
            return readBytes(temp) == "half of another copy's download";
        if (kind == QLatin1String("link"))
            return fs::is_symlink(fs::symlink_status(temp)) && readBytes(elsewhere) == "keep";
        return fs::is_directory(temp);
    };
    auto w = window();
    UpdatePage* page = offerUpdate(*w);
    QVERIFY(page);
    QVERIFY(kept());
    // Nor does the download write over it or through it.
    QTest::mouseClick(page->downloadButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->downloadButton()->isEnabled(), 5000);
    QVERIFY2(page->hintLabel()->text().startsWith(QStringLiteral("无法在程序目录中写入")),
             qPrintable(page->hintLabel()->text()));
    QVERIFY(kept());
    // The attempt fails on the temporary file before the executable is even requested.
    QCOMPARE(server_->hits("/soft/NumPick.exe"), 0);
    w.reset();
    QCOMPARE(readBytes(running_), std::string("old build"));
    QVERIFY(kept());
}

void UpdateFlowTest::cancelUnlocksNavigation()
{
    auto w = window();
    UpdatePage* page = offerUpdate(*w);
    QVERIFY(page);
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    QVERIFY(navigationEnabled(*w));
    // Declining leads to the picking page, not back to the memo page where the check began, and
    // the pressed navigation button follows.
    QCOMPARE(w->pageArea()->currentIndex(), int(pageIndex<PickingPage>()));
    QCOMPARE(w->navigation().pressed(), int(pageIndex<PickingPage>()));
    QCOMPARE(server_->hits("/soft/NumPick.exe"), 0);
}

void UpdateFlowTest::cancelStopsATricklingDownloadAtOnce()
{
    // Ten seconds for the whole build.
    HttpAnswer trickle{200, kNewBuild, {}};
    // 100 pieces at 100 ms each leave plenty of time to cancel in the middle.
    trickle.pieces = 100;
    trickle.pieceDelayMs = 100;
    server_->answer("/soft/NumPick.exe", trickle);
    auto w = window();
    UpdatePage* page = offerUpdate(*w);
    QVERIFY(page);
    QTest::mouseClick(page->downloadButton(), Qt::LeftButton);
    const QRegularExpression progress(QStringLiteral("^正在下载更新：已收到 ([0-9,]+) 字节，共 ([0-9,]+) 字节。$"));
    QRegularExpressionMatch seen;
    // Waits until the received count is above zero, so the cancel meets a transfer that is already
    // running and not one still being set up.
    QVERIFY(QTest::qWaitFor(
        [&] {
            seen = progress.match(page->hintLabel()->text());
            return !page->hintLabel()->isHidden() && seen.hasMatch() && seen.captured(1) != QStringLiteral("0");
        },
        5000));
    // The hint groups digits with commas, so they are removed before the total is compared with
    // the size of the build.
    QCOMPARE(seen.captured(2).remove(QLatin1Char(',')).toLongLong(), qlonglong(kNewBuild.size()));

    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    // One second is far less than the ten the transfer needs, so passing shows that the cancel
    // does not wait for the rest.
    QVERIFY(QTest::qWaitFor([&] { return page->downloadButton()->isEnabled(); }, 1000));
    QCOMPARE(page->hintLabel()->text(), QStringLiteral("已取消下载，程序没有改变。"));
    // One button has two roles: during a download it stops the transfer, otherwise it turns the
    // offer down. The second click below relies on this change.
    QCOMPARE(page->cancelButton()->text(), QStringLiteral("取消更新"));
    QVERIFY(!page->progressTimer()->isActive());
    QVERIFY(page->progressBar()->isHidden());
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("TitleClose"))->isEnabled());
    QVERIFY(!fs::exists(dir_->path() / "NumPick.exe.tmp"));
    // An abandoned download is not followed by a request for its digest.
    QCOMPARE(server_->hits("/soft/NumPick.exe.sha256"), 0);
    // Still offered: 取消更新 now leaves it.
    QCOMPARE(w->pageArea()->currentIndex(), int(pageIndex<UpdatePage>()));
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    QVERIFY(navigationEnabled(*w));

    w.reset();
    QCOMPARE(readBytes(running_), std::string("old build"));
    QVERIFY(!fs::exists(dir_->path() / "numpick.bak"));
}

// The test class uses Q_OBJECT inside a .cpp file, so the output of moc has to be included after
// the class.
QTEST_MAIN(UpdateFlowTest)
#include "update_flow_test.moc"
