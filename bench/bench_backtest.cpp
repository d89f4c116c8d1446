// A backtest of 100,000 draws with a recipe of ten steps (static, attribute,
// zodiac, hot, cold and formula steps), well under a second. BM_PlainPass is
// one pass over the same draws doing next to nothing per draw, the floor a
// backtest can reach; BM_AnalyseAll the trend analysis of the whole series,
// for scale.
#include "analysis/analysis.h"
#include "analysis/backtest.h"
#include "history/drawrecord.h"
#include "history/sample.h"

#include <benchmark/benchmark.h>

#include <bit>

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
    const DrawSeries draws = DrawSeries::fromHistory(loaded());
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
