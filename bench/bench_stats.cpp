// Counting a 10 MB betting text, against plain single passes over the same
// text. The ratio counters are what to watch: the count should stay within
// a few plain passes however long the text is.
#include "betting_text.h"
#include "catalogue/catalogue.h"
#include "platform/text.h"
#include "stats/counter.h"
#include "stats/normalise.h"
#include "stats/report.h"
#include "stats/vocabulary.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace numpick;

namespace {

const std::u16string& bettingText()
{
    static const std::u16string text = makeBettingText(10u * 1024 * 1024);
    return text;
}

void setBytes(benchmark::State& state)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bettingText().size() * 2));
}

// A plain pass: every character through one table, into a new string.
void BM_PlainPass(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(toHalfWidth(bettingText()));
    setBytes(state);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

// One pass of the straightforward count, which repeats it some 250 times.
void BM_OneOccurrencePass(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(countOccurrences(bettingText(), u"01"));
    setBytes(state);
}
BENCHMARK(BM_OneOccurrencePass)->Unit(benchmark::kMillisecond);

void BM_FilterBrackets(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(filterBrackets(bettingText()));
    setBytes(state);
}
BENCHMARK(BM_FilterBrackets)->Unit(benchmark::kMillisecond);

// The whole count of the 统　计 button, with the ratio to the plain pass
// measured in the same iteration.
void BM_CountStatistics(benchmark::State& state)
{
    const bool filter = state.range(0) != 0;
    double countSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(countStatistics(bettingText(), filter));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(toHalfWidth(bettingText()));
        const auto t2 = std::chrono::steady_clock::now();
        countSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["count_ms"] = 1000 * countSeconds / double(state.iterations());
    state.counters["ratio_to_plain_pass"] = countSeconds / plainSeconds;
    setBytes(state);
}
BENCHMARK(BM_CountStatistics)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_StatisticsReport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(statisticsReport(bettingText(), true));
    setBytes(state);
}
BENCHMARK(BM_StatisticsReport)->Unit(benchmark::kMillisecond);

} // namespace
