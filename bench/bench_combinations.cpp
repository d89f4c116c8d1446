// Combinations must stay interactive: the dialog recounts on every change
// of a filter, and a file of a million lines is written while the user
// waits. BM_CountAllFilters counts all C(49, 6) under every filter at once
// (the largest state the count carries); BM_ListAllFilters walks the same
// request combination by combination, the baseline the count replaces.
// BM_WriteMillion writes one million lines to a file.
#include "picking/combinations.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace numpick;

namespace {

const CombinationRequest kAllFilters{
    NumberSet::all(), 6, {.sum = ValueRange{100, 200}, .odd = ValueRange{2, 4}, .big = ValueRange{1, 5}, .maxRun = 2}};

void BM_CountPlain(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(countCombinations({NumberSet::all(), 6, {}}));
}
BENCHMARK(BM_CountPlain);

void BM_CountAllFilters(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(countCombinations(kAllFilters));
    state.counters["combinations"] = double(countCombinations(kAllFilters));
}
BENCHMARK(BM_CountAllFilters)->Unit(benchmark::kMillisecond);

void BM_ListAllFilters(benchmark::State& state)
{
    for (auto _ : state) {
        std::uint64_t n = 0;
        for (CombinationEnumerator e(kAllFilters); e.next();)
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ListAllFilters)->Unit(benchmark::kMillisecond);

// 01..33 taken six at a time: 1,107,568 lines of 19 bytes.
void BM_WriteMillion(benchmark::State& state)
{
    const CombinationRequest request{NumberSet::where([](int n) { return n <= 33; }), 6, {}};
    const auto file = std::filesystem::temp_directory_path() / "numpick-bench-combinations.txt";
    for (auto _ : state) {
        auto written = writeCombinationsFile(file, request);
        if (!written)
            state.SkipWithError("cannot write the file");
        else
            state.counters["lines"] = double(*written);
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_WriteMillion)->Unit(benchmark::kMillisecond);

} // namespace
