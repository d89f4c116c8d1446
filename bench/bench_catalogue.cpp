// Building a catalogue for a year is what a change of the zodiac year costs.
#include "catalogue/catalogue.h"
#include "catalogue/reference.h"

#include <benchmark/benchmark.h>

static void BM_BuildCatalogue(benchmark::State& state)
{
    int year = 2000;
    for (auto _ : state) {
        numpick::CategoryCatalogue c(year++ % 100 + 2000);
        benchmark::DoNotOptimize(c.panelCategories().size());
    }
}
BENCHMARK(BM_BuildCatalogue);

static void BM_ReferenceText(benchmark::State& state)
{
    const auto& c = numpick::CategoryCatalogue::standard();
    for (auto _ : state)
        benchmark::DoNotOptimize(numpick::referenceText(c).size());
}
BENCHMARK(BM_ReferenceText);
