#include "analysis/chance.h"

#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace numpick;
using namespace numpick::analysis;

namespace {

// P(at least `hits` 对) by walking all 2^n outcomes.
double bruteForce(const std::vector<std::uint8_t>& remaining, int hits)
{
    const size_t n = remaining.size();
    double total = 0;
    for (std::uint32_t outcome = 0; outcome < (1u << n); ++outcome) {
        double p = 1;
        int count = 0;
        for (size_t i = 0; i < n; ++i) {
            const double keep = remaining[i] / 49.0;
            const bool hit = outcome >> i & 1u;
            p *= hit ? keep : 1 - keep;
            count += hit ? 1 : 0;
        }
        if (count >= hits)
            total += p;
    }
    return total;
}

// The binomial upper tail, term by term in logarithms so that no term
// underflows on the way.
double binomialTail(int n, int r, int hits)
{
    const double p = r / 49.0;
    double total = 0;
    for (int k = std::max(hits, 0); k <= n; ++k)
        total += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) + k * std::log(p) +
                          (n - k) * std::log1p(-p));
    return total;
}

} // namespace

TEST(Chance, ExactAgainstEveryOutcomeOfSmallWindows)
{
    const std::vector<std::uint8_t> windows[] = {
        {44},
        {41, 41, 42},
        {49, 0, 25, 12, 48, 1},
        {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41},
        {49, 49, 49, 40},
        {0, 0, 10},
    };
    for (const auto& w : windows) {
        for (int hits = 0; hits <= int(w.size()) + 1; ++hits) {
            const ChanceFigure f = chanceFigure(w, hits);
            EXPECT_FALSE(f.approximate);
            EXPECT_NEAR(f.value, bruteForce(w, hits), 1e-14) << w.size() << " draws, " << hits << " hits";
        }
    }
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> w(random() % 14 + 1);
        for (auto& r : w)
            r = std::uint8_t(random() % 50);
        const int hits = int(random() % (w.size() + 1));
        EXPECT_NEAR(chanceFigure(w, hits).value, bruteForce(w, hits), 1e-14) << round;
    }
}

TEST(Chance, AllDrawsAlikeIsTheBinomialTail)
{
    struct Case {
        int n, r, hits;
    };
    // Up to the largest exact window, with tails far below what a double
    // next to 1 could show and at the centre.
    const Case cases[] = {
        {10, 44, 9},        {100, 40, 85},   {1000, 25, 520},    {5000, 45, 4620},  {20000, 44, 17960},
        {20000, 44, 18100}, {20000, 1, 500}, {20000, 48, 19600}, {20000, 24, 9800}, {20000, 24, 9600},
    };
    for (const Case& c : cases) {
        const ChanceFigure f = chanceFigure(std::vector<std::uint8_t>(size_t(c.n), std::uint8_t(c.r)), c.hits);
        EXPECT_FALSE(f.approximate);
        const double want = binomialTail(c.n, c.r, c.hits);
        EXPECT_NEAR(f.value, want, 1e-9 * std::max(want, 1e-6)) << c.n << " " << c.r << " " << c.hits;
    }
}

TEST(Chance, ApproximatedBeyondTheExactWindow)
{
    // The same draws one beyond the limit: the normal approximation, close
    // to the exact figure.
    std::vector<std::uint8_t> w(kExactChanceDraws, 40);
    for (size_t i = 0; i < w.size(); i += 3)
        w[i] = 30;
    const int hits = 15000; // the mean is 14965.9, the spread 59.9
    const ChanceFigure exact = chanceFigure(w, hits);
    EXPECT_FALSE(exact.approximate);
    w.push_back(0); // never 对, so the exact figure stays the same
    const ChanceFigure approx = chanceFigure(w, hits);
    EXPECT_TRUE(approx.approximate);
    EXPECT_NEAR(approx.value, exact.value, 0.002);
    EXPECT_GT(exact.value, 0.01);
    EXPECT_LT(exact.value, 0.99);
    EXPECT_EQ(chanceText(approx).substr(0, 1), u"≈");

    // Certain draws alone have no spread: the figure is 1 or 0.
    const std::vector<std::uint8_t> certain(30000, 49);
    EXPECT_EQ(chanceFigure(certain, 30000).value, 1);
    EXPECT_EQ(chanceFigure(certain, 30001).value, 0);
}

TEST(Chance, TextAndReading)
{
    struct Case {
        ChanceFigure figure;
        const char* text;
        const char* reading;
    };
    const Case cases[] = {
        {{0.03124, false}, "0.0312", "好于随机杀码"},
        {{0.03124, true}, "≈0.0312", "好于随机杀码"},
        {{0.0499999, false}, "0.0500", "好于随机杀码"},
        {{0.05, false}, "0.0500", "与随机杀码没有明显差别"},
        {{0.5, false}, "0.5000", "与随机杀码没有明显差别"},
        {{0.95, false}, "0.9500", "与随机杀码没有明显差别"},
        {{0.95001, false}, "0.9500", "差于随机杀码"},
        {{1, false}, "1.0000", "差于随机杀码"},
        {{0, true}, "≈0.0000", "好于随机杀码"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf8(chanceText(c.figure)), c.text);
        EXPECT_EQ(toUtf8(chanceReading(c.figure)), c.reading) << c.text;
    }
}
