/*
 * Holds a draw as a bit mask with Number n at bit n, so shifts and bit counts do the comparing.
 * Both passes begin at windowStart; the row figures also look one draw back in the series, while
 * pairs are tallied in a table first and turned into a ranked list afterwards.
 */
#include "analysis/drawstats.h"

#include <algorithm>
#include <array>
#include <bit>

namespace numpick::analysis {

std::vector<DrawFigures> drawFigures(const DrawSeries& series, int window)
{
    std::vector<DrawFigures> out;
    const size_t first = series.windowStart(window);
    out.reserve(series.size() - first);
    for (size_t i = first; i < series.size(); ++i) {
        const Draw& d = series[i];
        DrawFigures f;
        f.draw = i;
        // Bit n survives when n and n + 1 were both drawn, so 05 06 07 counts as two pairs.
        f.runs = std::popcount(d.six & (d.six >> 1));
        if (i > 0) {
            const std::uint64_t before = series[i - 1].seven;
            f.hasPrevious = true;
            f.repeats = std::popcount(d.seven & before);
            f.neighbours = std::popcount(d.seven & ~before & ((before << 1) | (before >> 1)));
        }
        out.push_back(f);
    }
    return out;
}

std::vector<PairCount> rankedPairs(const DrawSeries& series, int window)
{
    std::array<std::array<int, kNumberCount + 1>, kNumberCount + 1> together{};
    for (size_t i = series.windowStart(window); i < series.size(); ++i) {
        const NumberSet six = NumberSet::fromMask(series[i].six);
        // The mask (2 << a) - 1 covers bits 0 to a, so b takes larger Numbers only and a pair is
        // counted once, under first < second.
        for (int a : six)
            for (int b : NumberSet::fromMask(six.mask() & ~((std::uint64_t(2) << a) - 1)))
                ++together[size_t(a)][size_t(b)];
    }
    std::vector<PairCount> out;
    for (int a = 1; a <= kNumberCount; ++a)
        for (int b = a + 1; b <= kNumberCount; ++b)
            if (together[size_t(a)][size_t(b)] > 0)
                out.push_back({a, b, together[size_t(a)][size_t(b)]});
    // Built in (first, second) order already, so a stable sort by count
    // leaves the ties in the order the ranking asks for.
    std::stable_sort(out.begin(), out.end(), [](const PairCount& x, const PairCount& y) { return x.count > y.count; });
    return out;
}

std::u16string pairText(const PairCount& pair)
{
    return numberText(pair.first) + u"-" + numberText(pair.second);
}

} // namespace numpick::analysis
