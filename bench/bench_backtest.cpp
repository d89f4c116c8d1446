// A backtest of 100,000 draws with a recipe of ten steps (static, attribute,
// zodiac, hot, cold and formula steps), well under a second. BM_PlainPass is
// one pass over the same draws doing next to nothing per draw, the floor a
// backtest can reach; BM_AnalyseAll the trend analysis of the whole series,
// for scale. The chance figure of the largest window worked out exactly
// (20,000 draws; both tails, from one distribution) is timed beside the
// backtest of those draws and beside the whole distribution of the sum, draw
// after draw, without dropping its negligible edges.
#include "analysis/analysis.h"
#include "analysis/backtest.h"
#include "analysis/chance.h"
#include "history/drawrecord.h"
#include "history/sample.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <vector>

using namespace numpick;
using namespace numpick::analysis;

namespace {

constexpr int kDraws = 100000;

const history::DrawHistory& loaded()
{
    static const history::DrawHistory h = history::sampleHistory(kDraws, 1);
    return h;
}

const BacktestSeries& series()
{
    static const BacktestSeries s = BacktestSeries::fromHistory(loaded());
    return s;
}

Recipe tenSteps()
{
    auto r = parseRecipe({u"kill:01 02 03", u"tick:小单", u"prev-tail", u"prev-wave", u"prev-zodiac", u"hot:5:30",
                          u"cold:5:50", u"formula:T+P1*2-Q", u"formula-tail:(T*P6)%7", u"prev-seven"});
    return *r;
}

} // namespace

static void BM_Backtest100kTenSteps(benchmark::State& state)
{
    const Recipe recipe = tenSteps();
    for (auto _ : state)
        benchmark::DoNotOptimize(runBacktest(series(), recipe, kAllDraws)->hits);
    state.counters["tested"] = double(series().size() - 1);
}
BENCHMARK(BM_Backtest100kTenSteps)->Unit(benchmark::kMillisecond);

static void BM_PlainPass(benchmark::State& state)
{
    (void)series();
    for (auto _ : state) {
        std::uint64_t acc = 0;
        for (size_t i = 1; i < series().size(); ++i)
            acc += std::uint64_t(std::popcount(std::uint64_t(series()[i - 1].inputs.special) * 0x9E3779B97F4A7C15u)) +
                   std::uint64_t(series()[i].inputs.special);
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

static void BM_AnalyseAll(benchmark::State& state)
{
    const DrawSeries draws = DrawSeries::fromHistory(loaded(), NewYear::Spring);
    for (auto _ : state)
        benchmark::DoNotOptimize(analyse(draws, kAllDraws, Mode::Special).categories.data());
}
BENCHMARK(BM_AnalyseAll)->Unit(benchmark::kMillisecond);

// What the page adds before the first run: the draws read out of the history.
static void BM_SeriesFromHistory(benchmark::State& state)
{
    (void)loaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(BacktestSeries::fromHistory(loaded()).size());
}
BENCHMARK(BM_SeriesFromHistory)->Unit(benchmark::kMillisecond);

static void BM_Backtest20kTenSteps(benchmark::State& state)
{
    const Recipe recipe = tenSteps();
    for (auto _ : state)
        benchmark::DoNotOptimize(runBacktest(series(), recipe, int(kExactChanceDraws))->hits);
}
BENCHMARK(BM_Backtest20kTenSteps)->Unit(benchmark::kMillisecond);

namespace {

struct Window {
    std::vector<std::uint8_t> remaining;
    int hits = 0;
};

const Window& window20k()
{
    static const Window w = [] {
        const BacktestResult r = *runBacktest(series(), tenSteps(), int(kExactChanceDraws));
        Window out;
        for (const BacktestRow& row : r.rows)
            out.remaining.push_back(row.remaining);
        out.hits = r.hits;
        return out;
    }();
    return w;
}

} // namespace

static void BM_Chance20kExact(benchmark::State& state)
{
    const Window& w = window20k();
    for (auto _ : state)
        benchmark::DoNotOptimize(chanceFigure(w.remaining, w.hits).value);
    const ChanceFigure figure = chanceFigure(w.remaining, w.hits);
    state.counters["figure"] = figure.value;
    state.counters["lower"] = figure.lower;
}
BENCHMARK(BM_Chance20kExact)->Unit(benchmark::kMillisecond);

static void BM_Chance20kWholeDistribution(benchmark::State& state)
{
    const Window& w = window20k();
    for (auto _ : state) {
        std::vector<double> f(w.remaining.size() + 1, 0.0);
        f[0] = 1;
        for (size_t i = 0; i < w.remaining.size(); ++i) {
            const double p = w.remaining[i] / 49.0;
            for (size_t k = i + 1; k > 0; --k)
                f[k] = f[k] * (1 - p) + f[k - 1] * p;
            f[0] *= 1 - p;
        }
        double tail = 0;
        for (size_t k = size_t(w.hits); k < f.size(); ++k)
            tail += f[k];
        state.counters["figure"] = tail;
    }
}
BENCHMARK(BM_Chance20kWholeDistribution)->Unit(benchmark::kMillisecond);
