// Reading a long kill record (200,000 lines, about 15 MB, the issues out of
// order, three methods) as a ratio to a plain pass over the same bytes in the same
// iteration: decoding them and finding every line and field. The ratio is
// what to watch: it stays the same however long the file (a check of each
// issue against every earlier line made it grow with the file, 448 s at
// 100 MB). BM_SettleKillRecords settles those records against a history of
// 100,000 draws.
#include "analysis/killrecord.h"
#include "history/sample.h"
#include "platform/text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace numpick;
using namespace numpick::analysis;

namespace {

constexpr int kLines = 200000;

const std::string& recordBytes()
{
    static const std::string bytes = [] {
        std::string out = toGbk(u"期数\t方法\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n");
        for (int i = 0; i < kLines; ++i) {
            // Every issue once, scattered; the sample history (156 draws a
            // year from 2015) has about half of them.
            const int n = (i * 7919) % kLines;
            out += std::to_string((2015 + n / 156) * 1000 + n % 156 + 1);
            out += toGbk(i % 3 == 0 ? u"\t公式" : i % 3 == 1 ? u"\t杀尾" : u"\t默认");
            out += "\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02 12 22 32 42\tkill:01 02\tprev-tail\r\n";
        }
        return out;
    }();
    return bytes;
}

size_t plainPass(const std::string& bytes)
{
    const std::u16string text = fromGbk(bytes);
    size_t fields = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos)
            end = text.size();
        for (size_t i = start; i < end; ++i)
            fields += text[i] == u'\t' ? 1 : 0;
        start = end + 2;
    }
    return fields;
}

} // namespace

static void BM_ReadKillRecords(benchmark::State& state)
{
    const std::string& bytes = recordBytes();
    double readSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto records = parseKillRecords(bytes);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainPass(bytes));
        const auto t2 = std::chrono::steady_clock::now();
        if (!records || records->size() != size_t(kLines))
            state.SkipWithError("the record was not read");
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["read_ms"] = 1000 * readSeconds / double(state.iterations());
    state.counters["ratio_to_plain_pass"] = readSeconds / plainSeconds;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ReadKillRecords)->Unit(benchmark::kMillisecond);

static void BM_SettleKillRecords(benchmark::State& state)
{
    const std::vector<KillRecord> records = *parseKillRecords(recordBytes());
    const history::DrawHistory draws = history::sampleHistory(100000, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(settleKillRecords(records, draws).drawn);
    state.counters["drawn"] = double(settleKillRecords(records, draws).drawn);
}
BENCHMARK(BM_SettleKillRecords)->Unit(benchmark::kMillisecond);
