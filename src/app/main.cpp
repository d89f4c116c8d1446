// numpick: the desktop program.
#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"
#include "widgets/webpanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Options {
    std::optional<std::filesystem::path> dataDir;
    QString screenshotDir;
    bool help = false;
    bool quitAfterFirstPaint = false; // start-up timing
    std::string error;
};

Options parseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                o.error = std::string(name) + " needs a directory";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (auto v = value("--data-dir"))
                o.dataDir = std::filesystem::path(*v);
        } else if (a.rfind("--data-dir=", 0) == 0) {
            o.dataDir = std::filesystem::path(a.substr(11));
        } else if (a == "--quit-after-first-paint") {
            o.quitAfterFirstPaint = true;
        } else if (a == "--screenshot") {
            if (auto v = value("--screenshot"))
                o.screenshotDir = QString::fromLocal8Bit(v->c_str());
        }
        // Other arguments belong to Qt (-platform, -style ...).
    }
    return o;
}

int takeScreenshots(numpick::MainWindow& w, const QString& dir)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "numpick: cannot create %s\n", dir.toLocal8Bit().constData());
        return 1;
    }
    for (int i = 0; i < 9; ++i) {
        w.selectPage(i);
        w.refreshNavCaption();
        QApplication::processEvents();
        const QString file = QDir(dir).filePath(QStringLiteral("page-%1.png").arg(i));
        if (!w.grab().save(file)) {
            std::fprintf(stderr, "numpick: cannot write %s\n", file.toLocal8Bit().constData());
            return 1;
        }
    }
    // The 走势分析 view in front of page 5.
    w.selectPage(numpick::PageHistory);
    if (auto* open = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_走势分析"))) {
        open->click();
        QApplication::processEvents();
        const QString file = QDir(dir).filePath(QStringLiteral("page-5-analysis.png"));
        if (!w.grab().save(file)) {
            std::fprintf(stderr, "numpick: cannot write %s\n", file.toLocal8Bit().constData());
            return 1;
        }
        if (auto* back = w.findChild<QAbstractButton*>(QStringLiteral("G按钮_返回开奖记录")))
            back->click();
    }
    w.selectPage(0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    numpick::recordLaunch(argc, argv);
    const Options options = parseOptions(argc, argv);
    if (options.help) {
        std::puts("usage: numpick [--data-dir DIR] [--screenshot DIR]\n"
                  "  --data-dir DIR    keep NumPick.ini, 开奖记录.Hst and 备忘录.txt in DIR\n"
                  "                    (default: NUMPICK_DATA_DIR, else the program's directory)\n"
                  "  --screenshot DIR  write every page as DIR/page-N.png (and page 5's 走势分析 view\n"
                  "                    as DIR/page-5-analysis.png) and exit");
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "numpick: %s\n", options.error.c_str());
        return 2;
    }

    numpick::WebPanel::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("numpick"));
    numpick::installApplicationFont(app);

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
    // A verified update ends the program once the close question is
    // answered; the window's destruction at the end of main swaps the
    // executable.
    QObject::connect(&window, &numpick::MainWindow::updateDownloaded, &app, [] { QCoreApplication::exit(0); });
    if (options.quitAfterFirstPaint)
        QObject::connect(&window, &numpick::MainWindow::firstPainted, &app, [] {
            // The first paint has reached the screen once this turn of the
            // event loop is over; the moment is printed for start-up timing.
            QTimer::singleShot(0, [] {
                std::printf("first-paint %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
    // Only the window shown to the user paints before the other pages exist;
    // screenshots want every page ready at once.
    window.setDeferredStart(options.screenshotDir.isEmpty());
    window.startUp();
    window.show();
    if (!options.screenshotDir.isEmpty())
        return takeScreenshots(window, options.screenshotDir);
    return app.exec();
}
