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

TEST(Chance, BestOfNAgainstItsClosedForm)
{
    struct Case {
        double p, lower;
        int methods;
    };
    const Case cases[] = {
        {0.0406, 1, 3}, {0.2, 0.9, 1}, {0.5, 0.6, 10}, {1, 0.7, 10}, {0.001, 0.9999, 49},
    };
    for (const Case& c : cases) {
        const ChanceFigure best{c.p, false, c.lower};
        const ChanceFigure corrected = bestOfChance(best, c.methods);
        const double upper = 1 - std::pow(1 - c.p, c.methods);
        EXPECT_NEAR(corrected.value, upper, 1e-14) << c.p << " of " << c.methods;
        EXPECT_NEAR(corrected.lower, std::pow(c.lower, c.methods), 1e-15) << c.p << " of " << c.methods;
        EXPECT_FALSE(corrected.approximate);
    }
    // A tiny figure keeps its digits, where 1 − (1 − p)^N in doubles loses
    // them: N p − N (N − 1) / 2 p² + …
    EXPECT_NEAR(bestOfChance({1e-12, false, 1}, 1000).value, 1e-9 - 499500 * 1e-24, 1e-22);
    EXPECT_TRUE(bestOfChance({0.01, true, 1}, 3).approximate);
    // One method is the figure itself.
    const ChanceFigure one = bestOfChance({0.0312, false, 0.99}, 1);
    EXPECT_DOUBLE_EQ(one.value, 0.0312);
    EXPECT_DOUBLE_EQ(one.lower, 0.99);
}

// N random methods striking the best method's sizes on its draws, again
// and again: how often the best of them does at least as well as it did,
// and how often all of them do at most as well.
TEST(Chance, BestOfNAgainstRandomMethods)
{
    const std::vector<std::uint8_t> remaining = {44, 30, 40, 25, 45, 36};
    struct Case {
        int hits, methods;
    };
    const Case cases[] = {{6, 3}, {5, 2}, {4, 5}, {6, 8}};
    constexpr int kTrials = 200000;
    std::mt19937 random(20190205);
    for (const Case& c : cases) {
        const ChanceFigure corrected = bestOfChance(chanceFigure(remaining, c.hits), c.methods);
        int atLeast = 0, atMost = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            int best = 0;
            for (int m = 0; m < c.methods; ++m) {
                int hits = 0;
                for (std::uint8_t r : remaining)
                    hits += random() % 49 < r ? 1 : 0;
                best = std::max(best, hits);
            }
            atLeast += best >= c.hits ? 1 : 0;
            atMost += best <= c.hits ? 1 : 0;
        }
        auto near = [](double simulated, double p) {
            return std::abs(simulated - p) <= 5 * std::sqrt(p * (1 - p) / kTrials) + 1e-9;
        };
        const double upper = double(atLeast) / kTrials, lower = double(atMost) / kTrials;
        EXPECT_TRUE(near(upper, corrected.value))
            << c.hits << " of " << c.methods << ": " << upper << " against " << corrected.value;
        EXPECT_TRUE(near(lower, corrected.lower))
            << c.hits << " of " << c.methods << ": " << lower << " against " << corrected.lower;
    }
}

TEST(Chance, BestOfNAsAPlayerReadsIt)
{
    struct Case {
        int methods;
        ChanceFigure best;
        const char* summary;
    };
    const Case cases[] = {
        // Better than chance alone, not as the best of three.
        {3,
         {0.0406, false, 1},
         "3 种方法中最好的一种：随机也有 12% 的机会这么好（校正机会 0.1169）：与随机杀码没有明显差别"},
        {1, {0.0312, false, 0.99}, "1 种方法中最好的一种：随机也有 3.1% 的机会这么好（校正机会 0.0312）：好于随机杀码"},
        {2,
         {0.0004, true, 1},
         "2 种方法中最好的一种：随机也有 不到 0.1% 的机会这么好（校正机会 ≈0.0008）：好于随机杀码"},
        {2,
         {0.03, true, 1},
         "2 种方法中最好的一种：随机也有约 5.9% 的机会这么好（校正机会 ≈0.0591）：与随机杀码没有明显差别"},
        // The best of ten no better than 0.7 at most as well each: the best
        // of ten random ones would almost always beat it.
        {10,
         {0.6, false, 0.7},
         "10 种方法中最好的一种：随机也有 超过 99% 的机会这么好（校正机会 0.9999）：差于随机杀码"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(bestOfSummary(c.methods, bestOfChance(c.best, c.methods))), c.summary) << c.methods;
}
