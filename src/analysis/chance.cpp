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

// P(S >= hits) for the sum S of Bernoulli(r / 49), by adding one draw at a
// time to the distribution of the sum. Each step mixes two neighbours with
// weights that add up to 1, so no error grows and nothing cancels.
double exactUpperTail(const std::vector<std::uint8_t>& remaining, int hits)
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
    if (hits <= 0)
        return 1;
    if (size_t(hits) > p.size())
        return 0;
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
    double tail = 0;
    for (size_t k = std::max(lo, size_t(hits)); k <= hi; ++k)
        tail += f[k];
    return std::min(tail, 1.0);
}

double normalUpperTail(const std::vector<std::uint8_t>& remaining, int hits)
{
    double mean = 0, variance = 0;
    for (std::uint8_t r : remaining) {
        const double p = double(r) / kNumberCount;
        mean += p;
        variance += p * (1 - p);
    }
    if (variance <= 0) // every draw certain either way: the sum is the mean
        return double(hits) <= mean + 0.5 ? 1 : 0;
    const double z = (double(hits) - 0.5 - mean) / std::sqrt(variance);
    return std::clamp(0.5 * std::erfc(z / std::sqrt(2.0)), 0.0, 1.0);
}

} // namespace

ChanceFigure chanceFigure(const std::vector<std::uint8_t>& remaining, int hits)
{
    if (remaining.size() > kExactChanceDraws)
        return {normalUpperTail(remaining, hits), true};
    return {exactUpperTail(remaining, hits), false};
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
    if (figure.value > 0.95)
        return u"差于随机杀码";
    return u"与随机杀码没有明显差别";
}

} // namespace numpick::analysis
