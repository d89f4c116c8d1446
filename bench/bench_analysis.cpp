// The analysis of a 100,000-draw history: every window the page offers in
// both modes, from the loaded history to the finished figures, within
// 100 ms. BM_SeriesOnly and BM_OneWindow show where the time goes.
#include "analysis/analysis.h"
#include "history/drawrecord.h"
#include "history/sample.h"

#include <benchmark/benchmark.h>

using namespace numpick;
using namespace numpick::analysis;

namespace {

constexpr int kDraws = 100000;

const history::DrawHistory& loaded()
{
    static const history::DrawHistory h = [] {
        std::vector<history::DrawRecord> records;
        for (std::string& l : history::sampleHistoryLines(kDraws, 1, 2015))
            records.emplace_back(std::move(l));
        return history::DrawHistory(std::move(records));
    }();
    return h;
}

} // namespace

static void BM_AllWindowsBothModes(benchmark::State& state)
{
    (void)loaded();
    for (auto _ : state) {
        const DrawSeries series = DrawSeries::fromHistory(loaded());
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
        benchmark::DoNotOptimize(DrawSeries::fromHistory(loaded()).size());
}
BENCHMARK(BM_SeriesOnly)->Unit(benchmark::kMillisecond);

static void BM_OneWindow(benchmark::State& state, int window, Mode mode)
{
    const DrawSeries series = DrawSeries::fromHistory(loaded());
    for (auto _ : state)
        benchmark::DoNotOptimize(analyse(series, window, mode).categories.data());
}
BENCHMARK_CAPTURE(BM_OneWindow, all_special, kAllDraws, Mode::Special)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneWindow, all_seven, kAllDraws, Mode::AllSeven)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneWindow, last_100_seven, 100, Mode::AllSeven)->Unit(benchmark::kMillisecond);
