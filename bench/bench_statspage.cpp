// The statistics page against its own counter on the same 5 MB text: the
// paste into the input box, and the time from "统　计" to the report in the
// result box, each as a ratio to the counter alone, measured in the same
// iteration. The page should stay within twice the counter.
#include "betting_text.h"
#include "platform/programdir.h"
#include "shell/ui/mainwindow.h"
#include "stats/report.h"
#include "stats/ui/statspage.h"
#include "widgets/page.h"
#include "widgets/qtext.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace numpick;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_StatisticsPage(benchmark::State& state)
{
    const std::u16string text = makeBettingText(5u * 1024 * 1024);
    // The box holds LF line ends, as a paste leaves them.
    const QString pasted = displayText(text);
    QTemporaryDir dir;
    MainWindow w{ProgramDir(dir.path().toStdString())};
    w.show();
    w.selectPage(pageIndex<StatsPage>());
    auto* page = w.pageOf<StatsPage>();
    auto* input = page->findChild<QPlainTextEdit*>(QStringLiteral("T编辑框_统计内容框"));
    auto* result = page->findChild<QPlainTextEdit*>(QStringLiteral("T编辑框_统计结果框"));
    auto* count = page->findChild<QPushButton*>(QStringLiteral("T按钮_统计"));

    double pasteSeconds = 0, pageSeconds = 0, counterSeconds = 0;
    for (auto _ : state) {
        input->clear();
        result->clear();
        QGuiApplication::clipboard()->setText(pasted);
        QApplication::processEvents();
        input->setFocus();
        const auto t0 = Clock::now();
        input->paste();
        QApplication::processEvents();
        const auto t1 = Clock::now();
        QEventLoop loop;
        QObject::connect(page, &StatsPage::statisticsFinished, &loop, &QEventLoop::quit);
        count->click();
        if (page->isCounting())
            loop.exec();
        QApplication::processEvents();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(statisticsReport(text, w.settings().bracketFilter, w.catalogue()));
        const auto t3 = Clock::now();
        if (result->toPlainText().isEmpty())
            state.SkipWithError("no report");
        pasteSeconds += seconds(t0, t1);
        pageSeconds += seconds(t1, t2);
        counterSeconds += seconds(t2, t3);
    }
    const double n = double(state.iterations());
    state.counters["paste_ms"] = 1000 * pasteSeconds / n;
    state.counters["page_ms"] = 1000 * pageSeconds / n;
    state.counters["counter_ms"] = 1000 * counterSeconds / n;
    state.counters["page_to_counter"] = pageSeconds / counterSeconds;
    state.counters["paste_to_counter"] = pasteSeconds / counterSeconds;
}
BENCHMARK(BM_StatisticsPage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
