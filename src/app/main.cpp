// numpick: the desktop program.
#include "analysis/killrecordstore.h"
#include "history/ui/historypage.h"
#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/systemreason.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/navigation.h"
#include "shell/ui/pagetable.h"
#include "shell/ui/startupmarks.h"
#include "shell/ui/translations.h"
#include "stats/ui/statspage.h"
#include "widgets/fonts.h"
#include "widgets/picturebook.h"
#include "widgets/qtext.h"
#include "widgets/webpanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace {

struct Options {
    std::optional<std::filesystem::path> dataDir;
    QString screenshotDir;
    bool quitAfterFirstPaint = false; // start-up timing
};

constexpr const char* kDescription =
    "numpick is a desktop assistant for players of the 49-number lottery: a picking panel, a counter for\n"
    "betting text, the draw history with queries and trend analysis, a date forecast, a memo pad and\n"
    "live-draw pages. Its reports are also on the command line: see numpick-cli(1).";

// Parses the program's own options before any window system is touched, so
// --help and --version work without a display. Other arguments belong to Qt
// (-platform, -style ...). Returns the exit code when the program is done.
std::optional<int> parseOptions(int argc, char** argv, Options& o)
{
    CLI::App app(kDescription, "numpick");
    app.allow_extras();
    app.set_version_flag("--version", "numpick " NUMPICK_VERSION "\n" + numpick::toUtf8(numpick::kTitleBarText),
                         "print the program name and build and exit");
    std::string dataDir, screenshotDir;
    app.add_option("--data-dir", dataDir,
                   "keep NumPick.ini, 开奖记录.Hst and 备忘录.txt in DIR (default NUMPICK_DATA_DIR, else the "
                   "program's directory)")
        ->type_name("DIR");
    app.add_option("--screenshot", screenshotDir,
                   "write every page as DIR/page-N.png (and page 5's 走势分析 view as DIR/page-5-analysis.png, "
                   "page-5-analysis-draws.png, its 回测 part as page-5-analysis-backtest.png and "
                   "page-5-analysis-records.png, the 我的投注 view as page-5-bets.png and its 投注账本 as "
                   "page-5-ledger.png, the 录入开奖 dialog as page-5-draw.png, page 0's combinations dialog as "
                   "page-0-combinations.png) and exit")
        ->type_name("DIR");
    // Start-up timing only.
    app.add_flag("--quit-after-first-paint", o.quitAfterFirstPaint)->group("");
    app.footer("Files: the program directory holds NumPick.ini (settings), 开奖记录.Hst (the draw history) and\n"
               "备忘录.txt (the memo); an installed copy keeps them in ~/.local/share/numpick.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() != 0) {
            std::string message = e.what();
            std::replace(message.begin(), message.end(), '\n', ' ');
            std::fprintf(stderr, "numpick: %s\n", message.c_str());
            return 2;
        }
        std::ostringstream out;
        app.exit(e, out);
        const std::string text = out.str();
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
            const std::string reason = numpick::toUtf8(numpick::systemReason(errno));
            std::fprintf(stderr, "numpick: 无法写入标准输出：%s\n", reason.c_str());
            return 1;
        }
        return 0;
    }
    if (!dataDir.empty())
        o.dataDir = numpick::pathFromSystemText(dataDir);
    o.screenshotDir = QString::fromLocal8Bit(screenshotDir.c_str());
    return std::nullopt;
}

// The window as it shows, the navigation's caption under the pressed
// button: a button shown under the pointer would have put its own there.
QPixmap windowShot(numpick::MainWindow& w)
{
    w.navigation().refreshCaption();
    QApplication::processEvents();
    return w.grab();
}

// The 统计器 page with a chat slip counted, showing its money per number;
// the page is left as it was.
template <class Save> bool shootMoneyReport(numpick::MainWindow& w, const Save& save)
{
    w.selectPage(numpick::pageIndexOf(numpick::StatsPage::staticMetaObject));
    auto* page = w.findChild<numpick::StatsPage*>();
    if (!page)
        return true;
    page->inputBox()->setPlainText(QStringLiteral("016期\n鼠羊各20\n08.20.32各10\n鸡猪各数5\n08 各50（老王）\n"
                                                  "特码 红单 100\n二全中 08拖18.28.13 5\n"));
    page->showMoneyReport(true);
    page->runStatistics();
    QElapsedTimer waited;
    waited.start();
    while (page->isCounting() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const bool saved = save(windowShot(w), QStringLiteral("page-1-money.png"));
    page->showMoneyReport(false);
    page->clearInput();
    page->clearResult();
    return saved;
}

// The 回测 part with a recipe run on the loaded draws, then the 杀码记录 the
// program directory holds, listing the methods locked for the day of its
// newest lock rather than today's. Nothing is locked: a screenshot writes
// no file of the player's.
template <class Save> bool shootBacktest(numpick::MainWindow& w, const Save& save)
{
    auto* open = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_回测"));
    auto* steps = w.findChild<QComboBox*>(QStringLiteral("G下拉框_回测步骤"));
    auto* add = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_回测添加步骤"));
    auto* run = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_开始回测"));
    auto* records = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_杀码记录"));
    if (!open || !steps || !add || !run || !records)
        return true;
    open->click();
    for (const char* word : {"prev-tail", "hot"}) {
        steps->setCurrentIndex(steps->findData(QString::fromLatin1(word)));
        add->click();
    }
    run->click();
    QApplication::processEvents();
    if (!save(windowShot(w), QStringLiteral("page-5-analysis-backtest.png")))
        return false;
    auto* day = w.findChild<QDateEdit*>(QStringLiteral("G日期框_锁定开奖日期"));
    if (auto read = w.killRecords().load(); day && read && !(*read)->empty()) {
        const numpick::CivilDate newest = (*read)->back().drawDate;
        day->setDate(QDate(newest.year, newest.month, newest.day));
    }
    records->click();
    QApplication::processEvents();
    const bool saved = save(windowShot(w), QStringLiteral("page-5-analysis-records.png"));
    records->click();
    open->click();
    return saved;
}

int takeScreenshots(numpick::MainWindow& w, const QString& dir)
{
    // The pointer sits wherever the desktop left it: out of the way.
    QCursor::setPos(w.geometry().bottomRight() + QPoint(1000, 1000));
    auto save = [&dir](const QPixmap& picture, const QString& name) {
        const QString file = QDir(dir).filePath(name);
        if (picture.save(file))
            return true;
        std::fprintf(stderr, "numpick: cannot write %s\n", file.toLocal8Bit().constData());
        return false;
    };
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "numpick: cannot create %s\n", dir.toLocal8Bit().constData());
        return 1;
    }
    for (int i = 0; i < numpick::navigationCount(); ++i) {
        w.selectPage(i);
        w.navigation().refreshCaption();
        QApplication::processEvents();
        if (!save(windowShot(w), QStringLiteral("page-%1.png").arg(i)))
            return 1;
    }
    if (!shootMoneyReport(w, save))
        return 1;
    // The 走势分析 view in front of the 开奖记录 page.
    w.selectPage(numpick::pageIndexOf(numpick::history::HistoryPage::staticMetaObject));
    if (auto* open = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_走势分析"))) {
        open->click();
        QApplication::processEvents();
        if (!save(windowShot(w), QStringLiteral("page-5-analysis.png")))
            return 1;
        if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("G分页_遗漏表"))) {
            tabs->setCurrentIndex(tabs->count() - 1);
            QApplication::processEvents();
            if (!save(windowShot(w), QStringLiteral("page-5-analysis-draws.png")))
                return 1;
            tabs->setCurrentIndex(0);
        }
        if (!shootBacktest(w, save))
            return 1;
        if (auto* back = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_返回开奖记录")))
            back->click();
    }
    // The 我的投注 view, the same way, and a slip pasted into its
    // 粘贴投注单 dialog.
    if (auto* open = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_我的投注"))) {
        open->click();
        QApplication::processEvents();
        if (!save(windowShot(w), QStringLiteral("page-5-bets.png")))
            return 1;
        // Its 投注账本, with the luck check run to its end.
        if (auto* ledger = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_投注账本"))) {
            ledger->click();
            QApplication::processEvents();
            if (auto* check = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_运气检验"))) {
                check->click();
                const QDateTime until = QDateTime::currentDateTime().addSecs(30);
                while (!check->isEnabled() && QDateTime::currentDateTime() < until)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
            }
            QApplication::processEvents();
            if (!save(windowShot(w), QStringLiteral("page-5-ledger.png")))
                return 1;
            if (auto* back = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_账本返回我的投注")))
                back->click();
            QApplication::processEvents();
        }
        bool slipSaved = true;
        if (auto* paste = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_粘贴投注单"))) {
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                if (auto* slip = dialog->findChild<QPlainTextEdit*>(QStringLiteral("G编辑框_投注单")))
                    slip->setPlainText(QStringLiteral("鼠羊各20\n08.20.32各10（老王）\n016 三连肖 鼠虎马猴 5\n"
                                                      "二全中 08拖18.28.13 5\n6不中 02.04.06.08.10.12 10\n鸡猪各"));
                dialog->accept(); // reads the slip now; a line that does not read keeps it open
                QApplication::processEvents();
                slipSaved = save(dialog->grab(), QStringLiteral("page-5-bets-slip.png"));
                dialog->reject();
            });
            paste->click();
        }
        if (!slipSaved)
            return 1;
        if (auto* back = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_投注返回开奖记录")))
            back->click();
    }
    // The 录入开奖 dialog, its numbers filled from a pasted result line.
    if (auto* enter = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_录入开奖"))) {
        enter->click();
        QApplication::processEvents();
        if (auto* dialog = w.findChild<QDialog*>(QStringLiteral("G对话框_录入开奖"))) {
            if (auto* paste = dialog->findChild<QLineEdit*>(QStringLiteral("G编辑框_粘贴开奖")))
                paste->setText(QStringLiteral("05 12 03 40 49 01 特08"));
            QApplication::processEvents();
            const bool saved = save(dialog->grab(), QStringLiteral("page-5-draw.png"));
            dialog->close();
            if (!saved)
                return 1;
        }
    }
    w.selectPage(0);
    // The combinations dialog of the first page, over the whole panel.
    if (auto* open = w.findChild<QAbstractButton*>(QStringLiteral("CombinationsButton"))) {
        open->click();
        QApplication::processEvents();
        if (auto* dialog = w.findChild<QDialog*>(QStringLiteral("CombinationsDialog"))) {
            const bool saved = save(dialog->grab(), QStringLiteral("page-0-combinations.png"));
            dialog->close();
            if (!saved)
                return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    numpick::startupMark("main");
    numpick::recordLaunch(argc, argv);
    Options options;
    if (auto done = parseOptions(argc, argv, options))
        return *done;

    numpick::WebPanel::prepareProcess();
    QApplication app(argc, argv);
    numpick::startupMark("QApplication");
    // Before any dialog and before the browser engine starts.
    numpick::useChineseLocale(app);
    QApplication::setApplicationName(QStringLiteral("numpick"));
    numpick::installApplicationFont(app);
    numpick::installToolkitTranslations(app);
    numpick::installPictureBook(numpick::builtPictureBook());
    numpick::startupMark("application font");

    auto dir = numpick::resolveProgramDirectory(options.dataDir, std::getenv("NUMPICK_DATA_DIR"),
                                                numpick::executableDirectory());
    if (!dir) {
        const std::string message = numpick::toUtf8(dir.error().message);
        std::fprintf(stderr, "numpick: %s\n", message.c_str());
        if (options.screenshotDir.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, numpick::qs(u"墨川选号助理2019"), numpick::qs(dir.error().message));
        return 1;
    }

    // Screenshots show the pages without their browsers.
    numpick::WebPanel::setViewsEnabled(options.screenshotDir.isEmpty() && !options.quitAfterFirstPaint);
    numpick::MainWindow window{numpick::ProgramDir(*dir)};
    numpick::startupMark("window built");
    // A verified update ends the program once the close question is
    // answered; the window's destruction at the end of main swaps the
    // executable.
    QObject::connect(&window, &numpick::MainWindow::updateDownloaded, &app, [] { QCoreApplication::exit(0); });
    if (options.quitAfterFirstPaint) {
        // The moment is printed for start-up timing.
        window.setStopAfterFirstPaint(true);
        QObject::connect(&window, &numpick::MainWindow::firstPainted, &app, [] {
            numpick::startupMark("first paint on screen");
            std::printf("first-paint %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    // Only the window shown to the user paints before the other pages exist;
    // screenshots want every page ready at once.
    window.setDeferredStart(options.screenshotDir.isEmpty());
    window.startUp();
    numpick::startupMark("LoadSettings");
    window.show();
    numpick::startupMark("shown");
    if (!options.screenshotDir.isEmpty())
        return takeScreenshots(window, options.screenshotDir);
    const int status = app.exec();
    numpick::startupMark("event loop left");
    return status;
}
