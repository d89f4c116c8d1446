#include "analysis/chance.h"

#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace numpick;
using namespace numpick::analysis;

namespace {

struct Tails {
    double atLeast = 0, atMost = 0;
};

// P(at least `hits` 对) and P(at most `hits` 对) by walking all 2^n outcomes.
Tails bruteForce(const std::vector<std::uint8_t>& remaining, int hits)
{
    const size_t n = remaining.size();
    Tails total;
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
            total.atLeast += p;
        if (count <= hits)
            total.atMost += p;
    }
    return total;
}

// P(from <= S <= to) for the binomial sum, term by term in logarithms so
// that no term underflows on the way.
double binomialSum(int n, int r, int from, int to)
{
    const double p = r / 49.0;
    double total = 0;
    for (int k = std::max(from, 0); k <= std::min(to, n); ++k)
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
            const Tails want = bruteForce(w, hits);
            EXPECT_NEAR(f.value, want.atLeast, 1e-14) << w.size() << " draws, " << hits << " hits";
            EXPECT_NEAR(f.lower, want.atMost, 1e-14) << w.size() << " draws, " << hits << " hits";
        }
    }
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> w(random() % 14 + 1);
        for (auto& r : w)
            r = std::uint8_t(random() % 50);
        const int hits = int(random() % (w.size() + 1));
        const ChanceFigure f = chanceFigure(w, hits);
        const Tails want = bruteForce(w, hits);
        EXPECT_NEAR(f.value, want.atLeast, 1e-14) << round;
        EXPECT_NEAR(f.lower, want.atMost, 1e-14) << round;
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
        const double upper = binomialSum(c.n, c.r, c.hits, c.n), lower = binomialSum(c.n, c.r, 0, c.hits);
        EXPECT_NEAR(f.value, upper, 1e-9 * std::max(upper, 1e-6)) << c.n << " " << c.r << " " << c.hits;
        EXPECT_NEAR(f.lower, lower, 1e-9 * std::max(lower, 1e-6)) << c.n << " " << c.r << " " << c.hits;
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
    EXPECT_NEAR(approx.lower, exact.lower, 0.002);
    EXPECT_GT(exact.value, 0.01);
    EXPECT_LT(exact.value, 0.99);
    EXPECT_GT(exact.lower, 0.01);
    EXPECT_LT(exact.lower, 0.99);
    // Far below the mean: the lower tail is what tells.
    const ChanceFigure low = chanceFigure(w, 14700);
    EXPECT_TRUE(low.approximate);
    EXPECT_LT(low.lower, 1e-5);
    EXPECT_GT(low.value, 0.99999);
    EXPECT_EQ(toUtf8(chanceReading(low)), "差于随机杀码");
    EXPECT_EQ(chanceText(approx).substr(0, 1), u"≈");

    // Certain draws alone have no spread: the figure is 1 or 0.
    const std::vector<std::uint8_t> certain(30000, 49);
    EXPECT_EQ(chanceFigure(certain, 30000).value, 1);
    EXPECT_EQ(chanceFigure(certain, 30000).lower, 1);
    EXPECT_EQ(chanceFigure(certain, 30001).value, 0);
    EXPECT_EQ(chanceFigure(certain, 29999).lower, 0);
}

TEST(Chance, ReadingWeighsBothTails)
{
    struct Case {
        std::vector<std::uint8_t> remaining;
        int hits;
        const char* reading;
    };
    const Case cases[] = {
        // One miss in a window of one: random kills of 44 miss one time in
        // ten.
        {{44}, 0, "与随机杀码没有明显差别"},
        {{44}, 1, "与随机杀码没有明显差别"},
        // Every draw a hit: nothing striking nothing keeps every special
        // number, and so does every random kill.
        {{49, 49, 49}, 3, "与随机杀码没有明显差别"},
        {std::vector<std::uint8_t>(60, 44), 60, "好于随机杀码"},
        // P(at least 7 of 10) is 0.986, but P(at most 7) is 0.074: as likely
        // by chance as not.
        {std::vector<std::uint8_t>(10, 44), 7, "与随机杀码没有明显差别"},
        {{41, 41, 42}, 2, "与随机杀码没有明显差别"},
        // At most 5 of 10 has a chance of 0.0018.
        {std::vector<std::uint8_t>(10, 44), 5, "差于随机杀码"},
        {{0, 0, 0}, 0, "与随机杀码没有明显差别"},
    };
    for (const Case& c : cases) {
        const ChanceFigure f = chanceFigure(c.remaining, c.hits);
        EXPECT_EQ(toUtf8(chanceReading(f)), c.reading) << c.remaining.size() << " draws, " << c.hits << " hits";
    }
}

TEST(Chance, TextAndReading)
{
    struct Case {
        ChanceFigure figure; // the upper tail, approximate, the lower tail
        const char* text;
        const char* summary;
    };
    const Case cases[] = {
        {{0.03124, false, 0.99}, "0.0312", "机会 0.0312（随机杀码至少这么准的概率 3.1%）：好于随机杀码"},
        {{0.03124, true, 0.99}, "≈0.0312", "机会 ≈0.0312（随机杀码至少这么准的概率约 3.1%）：好于随机杀码"},
        // Never rounded up across the 5% line.
        {{0.0499999, false, 0.99}, "0.0500", "机会 0.0500（随机杀码至少这么准的概率 4.9%）：好于随机杀码"},
        {{0.05, false, 0.99}, "0.0500", "机会 0.0500（随机杀码至少这么准的概率 5.0%）：与随机杀码没有明显差别"},
        {{0.0004, false, 1}, "0.0004", "机会 0.0004（随机杀码至少这么准的概率 不到 0.1%）：好于随机杀码"},
        {{0, true, 1}, "≈0.0000", "机会 ≈0.0000（随机杀码至少这么准的概率 不到 0.1%）：好于随机杀码"},
        {{0.5, false, 0.6}, "0.5000", "机会 0.5000（随机杀码至少这么准的概率 50%）：与随机杀码没有明显差别"},
        {{0.9343, false, 0.2}, "0.9343", "机会 0.9343（随机杀码至少这么准的概率 93%）：与随机杀码没有明显差别"},
        {{1, false, 0.102}, "1.0000", "机会 1.0000（随机杀码至少这么准的概率 100%）：与随机杀码没有明显差别"},
        // The lower tail under 5%: random kills do better almost always.
        {{0.9986, false, 0.0168}, "0.9986", "机会 0.9986（随机杀码至少这么准的概率 超过 99%）：差于随机杀码"},
        {{0.97, false, 0.05}, "0.9700", "机会 0.9700（随机杀码至少这么准的概率 97%）：与随机杀码没有明显差别"},
        {{1, false, 0.0499}, "1.0000", "机会 1.0000（随机杀码至少这么准的概率 100%）：差于随机杀码"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf8(chanceText(c.figure)), c.text);
        EXPECT_EQ(toUtf8(chanceSummary(c.figure)), c.summary) << c.text;
    }
}
