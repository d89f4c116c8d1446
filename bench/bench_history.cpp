// A 100,000-draw history: what loading it, showing its first page and
// querying it cost. Budgets: load + decrypt + parse 100 ms, first page
// 300 ms, any query 50 ms, the loaded history well under 100 MB.
// BM_ReadFileOnly is the floor the load is measured against.
#include "history/historyfile.h"
#include "history/query.h"
#include "history/sample.h"
#include "history/ui/gridmodels.h"
#include "platform/files.h"

#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace numpick;
using namespace numpick::history;

namespace {

constexpr int kDraws = 100000;

const std::string& key()
{
    static const std::string k = historyKey(kDefaultHistoryPassword);
    return k;
}

const std::filesystem::path& historyPath()
{
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / ("numpick-bench-" + std::to_string(::getpid()) + ".Hst");
        (void)writeFileAtomic(p, encryptHistory(sampleHistoryLines(kDraws, 1, 2015), key()));
        std::atexit([] { std::filesystem::remove(historyPath()); });
        return p;
    }();
    return path;
}

SharedHistory loaded()
{
    static const SharedHistory h = std::make_shared<const DrawHistory>(*readHistoryFile(historyPath(), key()));
    return h;
}

size_t historyBytes(const DrawHistory& h)
{
    size_t bytes = h.records().capacity() * sizeof(DrawRecord);
    for (const DrawRecord& r : h.records())
        if (r.line().capacity() > 15)
            bytes += r.line().capacity() + 1;
    return bytes;
}

} // namespace

static void BM_ReadFileOnly(benchmark::State& state)
{
    (void)historyPath(); // written once, before any timing
    for (auto _ : state)
        benchmark::DoNotOptimize(readFileBytes(historyPath())->size());
}
BENCHMARK(BM_ReadFileOnly)->Unit(benchmark::kMillisecond);

static void BM_LoadDecryptParse(benchmark::State& state)
{
    size_t records = 0;
    (void)historyPath();
    for (auto _ : state) {
        auto h = readHistoryFile(historyPath(), key());
        records = h->size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["draws"] = double(records);
    state.counters["history_MB"] = double(historyBytes(*loaded())) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadDecryptParse)->Unit(benchmark::kMillisecond);

// The model's cells for the rows in view after a fill: the newest 14 rows
// (523 px at 38 px a row), every column and every role a view asks for.
static void BM_FirstPageCells(benchmark::State& state)
{
    const SharedHistory h = loaded();
    for (auto _ : state) {
        HistoryGridModel model;
        model.setDetailed(true);
        model.setHistory(h);
        const int rows = model.rowCount();
        for (int r = rows - 14; r < rows; ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                for (int role : {Qt::DisplayRole, Qt::DecorationRole, Qt::BackgroundRole, Qt::ForegroundRole,
                                 Qt::FontRole, Qt::TextAlignmentRole})
                    benchmark::DoNotOptimize(model.data(model.index(r, c), role));
    }
}
BENCHMARK(BM_FirstPageCells)->Unit(benchmark::kMillisecond);

// The same through a real grid: set the model, go to the newest row, paint.
static void BM_FirstPagePainted(benchmark::State& state)
{
    const SharedHistory h = loaded();
    for (auto _ : state) {
        HistoryGridModel model;
        model.setDetailed(true);
        model.setHistory(h);
        QTableView view;
        view.resize(931, 523);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(38);
        view.setItemDelegateForColumn(5, new BallDelegate(&view));
        view.setModel(&model);
        view.scrollToBottom();
        benchmark::DoNotOptimize(view.grab().size());
    }
}
BENCHMARK(BM_FirstPagePainted)->Unit(benchmark::kMillisecond);

static void BM_Query(benchmark::State& state, const char16_t* input, bool next, bool add)
{
    const SharedHistory h = loaded();
    size_t rows = 0;
    for (auto _ : state) {
        const QueryOutcome o = runQuery(*h, input, {next, add});
        rows = o.rows.size();
        benchmark::DoNotOptimize(o.handoff.size());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK_CAPTURE(BM_Query, special_next_handoff, u"08", true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, issue_next, u"018", true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, position_next_handoff, u"p106", true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, year, u"2018", false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, month_day_next, u"0108", true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, nothing, u"p706", true, true)->Unit(benchmark::kMillisecond);
