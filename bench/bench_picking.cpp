// The picking panel must keep up with its 100 ms timer: a tick of a box, a
// switch of the layout and a 1 MB kill/keep text each cost far less than
// one tick. The text search walks the bytes once; BM_KillKeepSearchRatio
// shows it next to a plain pass over the same bytes and next to the 98
// separate substring scans it replaces.
#include "catalogue/catalogue.h"
#include "picking/arrangement.h"
#include "picking/panel.h"
#include "platform/text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

using namespace numpick;

namespace {

constexpr size_t kMegabyte = 1 << 20;

// About 1 MB of GBK text: pasted bets with Numbers in both widths among
// Chinese text and punctuation.
std::u16string betsText()
{
    const std::u16string piece = u"第018期 特码：01 02 ０３ ０４龙马05，０６；07$*/%…￥&０８ 各10元\r\n"
                                 u"平特一肖 鸡 狗 猪 49 48 47，杀 12 24 36！\r\n";
    std::u16string text;
    while (toGbk(text).size() < kMegabyte)
        for (int i = 0; i < 256; ++i)
            text += piece;
    return text;
}

// About 1 MB of GBK text that names only 05 and 49, at its end: the worst
// case for a search that looks for each Number separately.
std::string sparseGbk()
{
    std::string bytes;
    const std::string hint = toGbk(kKillKeepHint);
    while (bytes.size() < kMegabyte)
        bytes += hint;
    return bytes + "05 49";
}

// A plain pass over the same bytes: every byte read once, one short
// dependency per byte.
std::uint64_t plainPass(std::string_view bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// What the single pass replaces: a substring scan per Number and width.
NumberSet ninetyEightScans(const std::string& bytes)
{
    NumberSet found;
    for (int n = 1; n <= kNumberCount; ++n)
        if (bytes.find(toGbk(numberText(n))) != std::string::npos ||
            bytes.find(toGbk(fullWidthText(n))) != std::string::npos)
            found.insert(n);
    return found;
}

} // namespace

static void BM_TickAndUntickBox(benchmark::State& state)
{
    PickingPanel panel;
    const int index = panel.categoryIndex(u"家畜");
    bool on = false;
    for (auto _ : state) {
        on = !on;
        panel.setCategory(index, on);
        benchmark::DoNotOptimize(panel.killed());
    }
}
BENCHMARK(BM_TickAndUntickBox);

static void BM_TickAllBoxesThenReset(benchmark::State& state)
{
    PickingPanel panel;
    for (auto _ : state) {
        for (int i = 0; i < panel.categoryCount(); ++i)
            panel.setCategory(i, true);
        benchmark::DoNotOptimize(panel.refreshCount());
        panel.resetPanel();
    }
}
BENCHMARK(BM_TickAllBoxesThenReset);

// The positions a layout switch moves: 12 zodiac buttons, 49 Numbers and
// the bottom row.
static void BM_SwitchLayoutPositions(benchmark::State& state)
{
    PanelLayout layout = PanelLayout::Number;
    std::array<Rect, 12 + kNumberCount + 3> places{};
    for (auto _ : state) {
        layout = layout == PanelLayout::Number ? PanelLayout::Zodiac : PanelLayout::Number;
        benchmark::DoNotOptimize(layout);
        size_t i = 0;
        for (int k = 1; k <= 12; ++k)
            places[i++] = zodiacButtonRect(layout, k);
        for (int n = 1; n <= kNumberCount; ++n)
            places[i++] = numberButtonRect(layout, n);
        places[i++] = copyButtonRect(layout);
        places[i++] = resetButtonRect(layout);
        places[i++] = countLabelRect(layout);
        benchmark::DoNotOptimize(places.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SwitchLayoutPositions);

// "确定" on 1 MB of text, GBK conversion included.
static void BM_ApplyKillKeep1MB(benchmark::State& state)
{
    PickingPanel panel;
    panel.setKillKeepText(betsText());
    panel.setKillKeepMode(KillKeepMode::Keep);
    for (auto _ : state) {
        panel.applyKillKeep();
        benchmark::DoNotOptimize(panel.killed());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(toGbk(panel.killKeepText()).size()));
    state.SetLabel("must stay well under 100 ms");
}
BENCHMARK(BM_ApplyKillKeep1MB)->Unit(benchmark::kMillisecond);

static void BM_KillKeepSearchRatio(benchmark::State& state)
{
    const std::string bytes = sparseGbk();
    using Clock = std::chrono::steady_clock;
    Clock::duration search{}, plain{}, separate{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(findNumbersInGbk(bytes));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(plainPass(bytes));
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(ninetyEightScans(bytes));
        auto t3 = Clock::now();
        search += t1 - t0;
        plain += t2 - t1;
        separate += t3 - t2;
    }
    const double p = double(plain.count());
    state.counters["search_per_plain_pass"] = double(search.count()) / p;
    state.counters["98_scans_per_plain_pass"] = double(separate.count()) / p;
}
BENCHMARK(BM_KillKeepSearchRatio)->Unit(benchmark::kMillisecond);
