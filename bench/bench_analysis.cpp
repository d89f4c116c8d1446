// The analysis of a 100,000-draw history: every window the page offers in
// both modes, from the loaded history to the finished figures, within
// 100 ms. BM_SeriesOnly and BM_OneWindow show where the time goes; the
// BM_View ones what the 走势分析 view adds on top.
#include "analysis/analysis.h"
#include "analysis/ui/analysispage.h"
#include "history/drawrecord.h"
#include "history/sample.h"
// The page tests' stand-in for the main window.
#include "../tests/support/fake_shell.h"

#include <benchmark/benchmark.h>

using namespace numpick;
using namespace numpick::analysis;

namespace {

constexpr int kDraws = 100000;

const history::DrawHistory& loaded()
{
    static const history::DrawHistory h = history::sampleHistory(kDraws, 1);
    return h;
}

} // namespace

static void BM_AllWindowsBothModes(benchmark::State& state)
{
    (void)loaded();
    for (auto _ : state) {
        const DrawSeries series = DrawSeries::fromHistory(loaded(), NewYear::Spring);
        for (Mode mode : {Mode::Special, Mode::AllSeven})
            for (int window : kWindows)
                benchmark::DoNotOptimize(analyse(series, window, mode).categories.data());
    }
    state.counters["draws"] = double(loaded().size());
}
BENCHMARK(BM_AllWindowsBothModes)->Unit(benchmark::kMillisecond);

static void BM_SeriesOnly(benchmark::State& state)
{
    (void)loaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawSeries::fromHistory(loaded(), NewYear::Spring).size());
}
BENCHMARK(BM_SeriesOnly)->Unit(benchmark::kMillisecond);

static void BM_OneWindow(benchmark::State& state, int window, Mode mode)
{
    const DrawSeries series = DrawSeries::fromHistory(loaded(), NewYear::Spring);
    for (auto _ : state)
        benchmark::DoNotOptimize(analyse(series, window, mode).categories.data());
}
BENCHMARK_CAPTURE(BM_OneWindow, all_special, kAllDraws, Mode::Special)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneWindow, all_seven, kAllDraws, Mode::AllSeven)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneWindow, last_100_seven, 100, Mode::AllSeven)->Unit(benchmark::kMillisecond);

// The view at its slowest: a new history with the window 全部 (series,
// analysis, both tables, the charts and the strip; painting excluded), and
// a switch of the mode there.
static void BM_ViewNewHistoryAllDraws(benchmark::State& state)
{
    test::FakeShell shell;
    const auto history = std::make_shared<const history::DrawHistory>(loaded());
    AnalysisPage view(shell);
    view.receive(HandOff::ShowAnalysis, {});
    view.setWindowIndex(int(kWindows.size()) - 1);
    for (auto _ : state)
        view.setHistory(history);
}
BENCHMARK(BM_ViewNewHistoryAllDraws)->Unit(benchmark::kMillisecond);

static void BM_ViewSwitchModeAllDraws(benchmark::State& state)
{
    test::FakeShell shell;
    AnalysisPage view(shell);
    view.receive(HandOff::ShowAnalysis, {});
    view.setWindowIndex(int(kWindows.size()) - 1);
    view.setHistory(std::make_shared<const history::DrawHistory>(loaded()));
    bool seven = false;
    for (auto _ : state) {
        seven = !seven;
        view.setMode(seven ? Mode::AllSeven : Mode::Special);
    }
}
BENCHMARK(BM_ViewSwitchModeAllDraws)->Unit(benchmark::kMillisecond);
