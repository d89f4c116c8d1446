#include "analysis/chance.h"

#include "catalogue/catalogue.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace numpick::analysis {
namespace {

// Probabilities at the edges of the distribution below this are dropped as
// the draws are added. Fewer than 2n + 1 are ever dropped, so the figure
// moves by less than (2n + 1) × 1e-30, far below what a double near 1 can
// show; it keeps the work to the draws' spread (about 24 standard deviations
// wide) instead of n, and keeps subnormal numbers, which are very slow, out
// of the arithmetic.
constexpr double kNegligible = 1e-30;

struct Tails {
    double upper = 1, lower = 1; // P(S >= hits), P(S <= hits)
};

// Both tails of the sum S of Bernoulli(r / 49), by adding one draw at a time
// to the distribution of the sum. Each step mixes two neighbours with
// weights that add up to 1, so no error grows and nothing cancels; each tail
// is summed from its own end, never taken as 1 minus the other.
Tails exactTails(const std::vector<std::uint8_t>& remaining, int hits)
{
    // Draws that left nothing are never 对, draws that left all 49 always.
    std::vector<double> p;
    p.reserve(remaining.size());
    for (std::uint8_t r : remaining) {
        if (r >= kNumberCount)
            --hits;
        else if (r > 0)
            p.push_back(double(r) / kNumberCount);
    }
    if (hits < 0)
        return {1, 0};
    if (size_t(hits) > p.size())
        return {0, 1};
    std::vector<double> f(p.size() + 1, 0.0); // f[k] = P(S = k)
    f[0] = 1;
    size_t lo = 0, hi = 0; // f is 0 outside lo..hi
    for (double pi : p) {
        const double qi = 1 - pi;
        f[hi + 1] = f[hi] * pi;
        for (size_t k = hi; k > lo; --k)
            f[k] = f[k] * qi + f[k - 1] * pi;
        f[lo] *= qi;
        ++hi;
        while (lo < hi && f[lo] < kNegligible)
            f[lo++] = 0;
        while (hi > lo && f[hi] < kNegligible)
            f[hi--] = 0;
    }
    const size_t h = size_t(hits);
    Tails t{0, 0};
    for (size_t k = std::max(lo, h); k <= hi; ++k)
        t.upper += f[k];
    for (size_t k = lo; k <= std::min(hi, h); ++k)
        t.lower += f[k];
    return {std::min(t.upper, 1.0), std::min(t.lower, 1.0)};
}

Tails normalTails(const std::vector<std::uint8_t>& remaining, int hits)
{
    double mean = 0, variance = 0;
    for (std::uint8_t r : remaining) {
        const double p = double(r) / kNumberCount;
        mean += p;
        variance += p * (1 - p);
    }
    if (variance <= 0) // every draw certain either way: the sum is the mean
        return {double(hits) <= mean + 0.5 ? 1.0 : 0.0, double(hits) >= mean - 0.5 ? 1.0 : 0.0};
    const double spread = std::sqrt(2 * variance);
    const double upper = 0.5 * std::erfc((double(hits) - 0.5 - mean) / spread);
    const double lower = 0.5 * std::erfc((mean - double(hits) - 0.5) / spread);
    return {std::clamp(upper, 0.0, 1.0), std::clamp(lower, 0.0, 1.0)};
}

// The upper tail in percent for a player: "93%", "不到 0.1%", "超过 99%",
// "约 93%" when approximated; see chanceSummary.
std::u16string percentForPlayer(const ChanceFigure& figure)
{
    const double v = std::clamp(figure.value, 0.0, 1.0);
    if (v >= 1 && !figure.approximate)
        return u"100%";
    if (v >= 0.995)
        return u"超过 99%";
    if (v < 0.001)
        return u"不到 0.1%";
    char buffer[32];
    if (v >= 0.1)
        std::snprintf(buffer, sizeof buffer, "%.0f%%", v * 100);
    else // cut, not rounded, so that a figure under 0.05 never reads 5.0%
        std::snprintf(buffer, sizeof buffer, "%.1f%%", std::floor(v * 1000) / 10);
    return (figure.approximate ? u"约 " : u"") + toU16(buffer);
}

// After a Chinese word: a space before digits and words alike, none before
// 约, which reads as part of the figure.
std::u16string spacedPercent(const ChanceFigure& figure)
{
    const std::u16string percent = percentForPlayer(figure);
    return percent.starts_with(u"约") ? percent : u" " + percent;
}

} // namespace

ChanceFigure chanceFigure(const std::vector<std::uint8_t>& remaining, int hits)
{
    const bool approximate = remaining.size() > kExactChanceDraws;
    const Tails t = approximate ? normalTails(remaining, hits) : exactTails(remaining, hits);
    return {t.upper, approximate, t.lower};
}

std::u16string chanceText(const ChanceFigure& figure)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", std::clamp(figure.value, 0.0, 1.0));
    return (figure.approximate ? u"≈" : u"") + toU16(buffer);
}

std::u16string_view chanceReading(const ChanceFigure& figure)
{
    if (figure.value < 0.05)
        return u"好于随机杀码";
    if (figure.lower < 0.05)
        return u"差于随机杀码";
    return u"与随机杀码没有明显差别";
}

std::u16string chanceSummary(const ChanceFigure& figure)
{
    return u"机会 " + chanceText(figure) + u"（随机杀码至少这么准的概率" + spacedPercent(figure) + u"）：" +
           std::u16string(chanceReading(figure));
}

ChanceFigure bestOfChance(const ChanceFigure& best, int methods)
{
    const double p = std::clamp(best.value, 0.0, 1.0), lower = std::clamp(best.lower, 0.0, 1.0);
    const double n = std::max(methods, 1);
    // 1 - (1 - p)^n without the cancellation that loses a small p.
    const double upper = p >= 1 ? 1.0 : -std::expm1(n * std::log1p(-p));
    return {std::clamp(upper, 0.0, 1.0), best.approximate, std::pow(lower, n)};
}

std::u16string bestOfSummary(int methods, const ChanceFigure& corrected)
{
    return decimal(methods) + u" 种方法中最好的一种：随机也有" + spacedPercent(corrected) +
           u" 的机会这么好（校正机会 " + chanceText(corrected) + u"）：" + std::u16string(chanceReading(corrected));
}

} // namespace numpick::analysis
