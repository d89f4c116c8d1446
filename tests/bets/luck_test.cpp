/*
 * Checks the luck simulation: random draws replace the real ones, and the actual return of the
 * bets is ranked among the totals of the runs. The draws are tested first for fairness and for
 * fixed output from a seed. Percentiles are then compared with exact fractions, and the totals of
 * the runs with a slow second computation, settledOnEachRun(), that settles each unit on each run.
 * All simulations use the fixed seeds of their options, so a result that passes once does not vary
 * by chance. The remaining tests cover stopping, overflow and the text of the result.
 */
#include "bets/ledger.h"
#include "bets/luck.h"
#include "bets/probability.h"
#include "draws.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace numpick;
using namespace numpick::bets;
using numpick::test::betsOf;
using numpick::test::oddsOf;

namespace {

// The draws of draws.h: 2019015's special is 08, 2019016's 49.
const DrawLookup& draws()
{
    // Built once and shared by the tests. The new year rule is part of it, as it decides which
    // numbers belong to which animal in a year.
    static const DrawLookup lookup(test::betDraws(), NewYear::Calendar);
    return lookup;
}

// The runs' totals worked out the plain way: every run draws each issue from
// its own stream and settles every priced unit on it.
std::vector<long long> settledOnEachRun(const std::vector<Bet>& bets, const Odds& odds, long long runs,
                                        std::uint64_t seed)
{
    std::map<std::string, std::vector<Draw>> drawn;
    for (const Bet& bet : bets) {
        const auto real = draws().find(bet.issue);
        // Issues without a real draw take no part. An issue already drawn is skipped so that its
        // list keeps one draw per run and all bets on it meet the same draw in run r.
        if (!real || drawn.count(bet.issue))
            continue;
        // The stream depends on the seed and the issue alone, so the order of the bets does not
        // change what is drawn.
        RandomDraws random(seed, bet.issue);
        for (long long r = 0; r < runs; ++r)
            drawn[bet.issue].push_back(random.next(real->year));
    }
    std::vector<long long> totals(size_t(runs), 0);
    for (const Bet& bet : bets) {
        const auto real = draws().find(bet.issue);
        if (!real)
            continue;
        // The catalogue follows the year of the real draw, since the numbers of an animal change
        // from year to year.
        const CategoryCatalogue& catalogue = CategoryCatalogue::forYear(real->year);
        for (const Unit& unit : expandUnits(bet)) {
            // No exact expected return means that a possible result has no odds. Such a unit is
            // left out of all runs, even those in which it would lose.
            if (!exactExpectedReturn(bet.play, unit, odds, catalogue))
                continue;
            for (long long r = 0; r < runs; ++r) {
                const Outcome o = settleUnit(bet.play, unit, drawn[bet.issue][size_t(r)], odds.tieOn49());
                // A loss adds nothing, a tie gives the stake back, and anything else is paid at
                // the odds of its outcome. Those odds can be dereferenced because units with a
                // result lacking odds were skipped above.
                totals[size_t(r)] += o == Outcome::Lost ? 0
                                     : o == Outcome::Tie
                                         ? bet.stakeCents
                                         : payout(bet.stakeCents, *oddsFor(odds, bet.play, unit, o, catalogue));
            }
        }
    }
    return totals;
}

} // namespace

TEST(Luck, RandomDrawsAreFairAndTheSameEverywhere)
{
    RandomDraws random(kDefaultLuckSeed, "2019015");
    // The first draw of the default seed, fixed: the figures of a seed do
    // not depend on the platform or the standard library.
    const Draw first = random.next(2019);
    // The numbers stand in the order drawn, not sorted, so a change to the shuffling shows here
    // even if the same six come out.
    EXPECT_EQ(first.dropOrder, (std::array<int, 6>{22, 34, 36, 45, 15, 43}));
    EXPECT_EQ(first.special, 38);
    EXPECT_EQ(first.year, 2019);

    // Indexed by the number itself, 1 to 49; element 0 stays unused.
    std::array<int, kNumberCount + 1> specials{}, regulars{};
    constexpr int kDraws = 49000;
    for (int i = 0; i < kDraws; ++i) {
        const Draw d = random.next(2019);
        // Seven different members mean that no regular repeats and that the special is not one of
        // them. These checks are ASSERTs because the numbers are used as array indexes just below.
        std::set<int> seven(d.dropOrder.begin(), d.dropOrder.end());
        seven.insert(d.special);
        ASSERT_EQ(seven.size(), 7u);
        ASSERT_GE(*seven.begin(), 1);
        ASSERT_LE(*seven.rbegin(), kNumberCount);
        // Bit n stands for number n. The shifted 1 must be 64 bits wide, as numbers go up to 49.
        ASSERT_EQ(d.regular, NumberSet::fromMask([&] {
                      std::uint64_t m = 0;
                      for (int n : d.dropOrder)
                          m |= std::uint64_t(1) << n;
                      return m;
                  }()));
        ++specials[size_t(d.special)];
        for (int n : d.dropOrder)
            ++regulars[size_t(n)];
    }
    // Each number the special about 1,000 times (σ ≈ 31), a regular about
    // 6,000 times (σ ≈ 71): within five σ.
    for (int n = 1; n <= kNumberCount; ++n) {
        EXPECT_NEAR(specials[size_t(n)], 1000, 160) << n;
        EXPECT_NEAR(regulars[size_t(n)], 6000, 360) << n;
    }
}

TEST(Luck, PercentileOfSmallCasesWrittenOut)
{
    // Odds are held in ten-thousandths: 475000 is 47.5, so a stake of 10 returns 475.
    const Odds odds = oddsOf({{u"特码", 475000}});
    struct Case {
        std::u16string_view bets[2];
        double percentile; // exact
        const char* reading;
        const char* form;
    };
    const Case cases[] = {
        // Won 475 on 2019015 (08 of three numbers), lost on 2019016: below
        // are the runs that won neither, 46/49 × 48/49; equal those that won
        // one, (3 × 48 + 46 × 1) / 49², counted half.
        {{u"2019015 特码 08,20,30 10", u"2019016 特码 01 10"},
         (2208 + 95) / 2401.0,
         "好于随机结果",
         "(2208 + 190 / 2) / 2401"},
        {{u"2019015 特码 20 10", {}}, 0.5 * 48 / 49, "与随机结果没有明显差别", "half of 48/49"},
        // 45 numbers, not the special: only the runs on one of the four
        // others return as little, counted half.
        {{u"2019015 特码 01,02,03,04,05,06,07,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,"
          u"36,37,38,39,40,41,42,43,44,45,46,47,48,49 1",
          {}},
         0.5 * 4 / 49,
         "差于随机结果",
         "half of 4/49"},
    };
    for (const Case& c : cases) {
        std::vector<Bet> bets;
        // Cases with a single bet leave the second line empty.
        for (std::u16string_view line : c.bets)
            if (!line.empty())
                bets.push_back(betsOf({line}).front());
        const auto check = checkLuck(bets, draws(), odds, {});
        ASSERT_TRUE(check) << c.form;
        EXPECT_EQ(check->runs, kDefaultLuckRuns);
        // The standard error of a share p over n runs is √(p(1 − p) / n). For the first case p =
        // 2303 / 2401 = 0.9592, which over 10000 runs gives 0.0020 and a tolerance of about 0.008.
        const double se = std::sqrt(c.percentile * (1 - c.percentile) / double(kDefaultLuckRuns));
        // percentile() counts in hundredths of a percent, so 9592 is 95.92%; dividing by 10000
        // gives the share.
        EXPECT_NEAR(double(check->percentile()) / 10000, c.percentile, 4 * se) << c.form;
        EXPECT_NEAR(double(check->standardError()) / 10000, se, 0.0002) << c.form;
        EXPECT_EQ(toUtf8(check->reading()), c.reading) << c.form;
    }
}

TEST(Luck, EveryRunSettlesEveryUnitAsTheRealDrawWould)
{
    // A bet of each kind of play, every result priced.
    const std::vector<Bet> bets = betsOf({
        u"2019015 特码 08,20,33 10",
        u"2019015 特码 红 5",
        u"2019016 特码 单 5",
        u"2019015 特码 鼠,猪 5",
        u"2019015 平码 01,02,03 3",
        u"2019015 二全中 01,05,20,30 2",
        u"2019015 三全中 08拖13,18,28 2",
        u"2019015 三中二 01,03,05,20 2",
        u"2019016 二中特 10拖20,49,01 2",
        u"2019015 特串 08,12,40 2",
        u"2019015 官方六码 01,03,05,12,40,49,08 1",
        u"2019015 二连肖 鼠,牛,猪 2",
        u"2020001 三连尾不中 0尾,1尾,2尾,3尾 2",
        u"2019015 合肖 鼠,牛,虎 2",
        u"2019015 五不中 01,02,03,04,05,06 2",
        u"2019015 正1特 05,06 2",
        u"2019015 正码1 大 2",
        u"2019015 总和 单 2",
        u"2019015 平特 鼠 2",
        u"2019015 平特 0尾 2",
        u"2019099 特码 01 10", // not drawn: not in the check
    });
    // A missing key would drop its units from the simulation and from settledOnEachRun() alike,
    // and the totals would still agree. The unit counts compared further down are what reveals it.
    const Odds odds = oddsOf({
        {u"特码", 475000},          {u"特码.波色", 28000},        {u"特码.两面", 19800},
        {u"特码.生肖", 118000},     {u"特码.生肖.本命", 98000},   {u"平码", 80000},
        {u"二全中", 600000},        {u"三全中", 6500000},         {u"三中二.中三", 1000000},
        {u"三中二.中二", 200000},   {u"二中特.中二", 500000},     {u"二中特.中特", 300000},
        {u"特串", 1500000},         {u"官方六码.一等", 99999999}, {u"官方六码.二等", 9999999},
        {u"官方六码.三等", 999999}, {u"官方六码.四等", 99999},    {u"官方六码.五等", 9999},
        {u"官方六码.六等", 2000},   {u"官方六码.七等", 1000},     {u"二连肖", 41000},
        {u"二连肖.本命", 35000},    {u"三连尾不中", 25000},       {u"三连尾不中.0尾", 28000},
        {u"合肖.3", 38000},         {u"合肖.3.本命", 33000},      {u"五不中", 21000},
        {u"正码特", 470000},        {u"正码.两面", 19500},        {u"总和.两面", 19500},
        {u"平特.生肖", 20000},      {u"平特.0尾", 21000},
    });
    long long drawnUnits = 0;
    // Each unit is expected to be priced, so the undrawn issue is the only one left out of the
    // count.
    for (const Bet& bet : bets)
        drawnUnits += bet.issue == "2019099" ? 0 : unitCount(bet);

    constexpr long long kRuns = 300;
    const LuckOptions options{kRuns, 7};
    const auto totals = simulatedReturns(bets, draws(), odds, options);
    ASSERT_TRUE(totals);
    // Compared run by run and in order, which is stricter than agreeing on the spread of the
    // totals.
    EXPECT_EQ(*totals, settledOnEachRun(bets, odds, kRuns, 7));

    // The actual figures are the ledger's for the same units.
    const auto check = checkLuck(bets, draws(), odds, options);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->units, drawnUnits);
    const LedgerLine ledger = buildLedger(bets, draws(), odds, PeriodKind::Issue)->total;
    EXPECT_EQ(ledger.pricedUnits, drawnUnits);
    EXPECT_EQ(check->stakeCents, ledger.pricedStakeCents);
    EXPECT_EQ(check->actualReturnCents, ledger.pricedReturnCents);
    EXPECT_EQ(check->expectedReturn.rounded(), ledger.expectedReturnCents());
    // Recounts the ranking from the totals: runs that returned less, and runs that returned
    // exactly as much, which the percentile takes at half.
    long long below = 0, equal = 0;
    for (long long t : *totals) {
        below += t < check->actualReturnCents;
        equal += t == check->actualReturnCents;
    }
    EXPECT_EQ(check->below, below);
    EXPECT_EQ(check->equal, equal);
}

TEST(Luck, ASeedGivesTheSameRunsAndAnotherSeedOthers)
{
    const std::vector<Bet> bets = betsOf({u"2019015 特码 08,20,30 10", u"2019016 三中二 10,20,33,40 2"});
    const Odds odds = oddsOf({{u"特码", 475000}, {u"三中二.中三", 1000000}, {u"三中二.中二", 200000}});
    const auto once = simulatedReturns(bets, draws(), odds, {2000, 5});
    ASSERT_TRUE(once);
    EXPECT_EQ(*simulatedReturns(bets, draws(), odds, {2000, 5}), *once);
    EXPECT_NE(*simulatedReturns(bets, draws(), odds, {2000, 6}), *once);
    // Bets on another issue leave an issue's draws as they were.
    const std::vector<Bet> alone(bets.begin(), bets.begin() + 1);
    const auto first = simulatedReturns(alone, draws(), odds, {2000, 5});
    const auto second = simulatedReturns({bets[1]}, draws(), odds, {2000, 5});
    // Each bet alone sees the same draws as in the pair, so the totals add up in every run. With
    // one stream shared between the issues, the draws of one would shift when the other is added.
    for (size_t r = 0; r < 2000; ++r)
        ASSERT_EQ((*once)[r], (*first)[r] + (*second)[r]) << r;
}

TEST(Luck, StopsWhenToldAndRefusesTotalsBeyond64Bits)
{
    const Odds odds = oddsOf({{u"特码", 475000}});
    long long calls = 0;
    const auto stopped =
        simulatedReturns(betsOf({u"2019015 特码 08 10"}), draws(), odds, {}, [&](long long done, long long total) {
            ++calls;
            EXPECT_EQ(total, kDefaultLuckRuns);
            EXPECT_LT(done, total);
            return false;
        });
    ASSERT_FALSE(stopped);
    EXPECT_EQ(toUtf8(stopped.error().message), toUtf8(kLuckCancelled));
    // After the first false the callback is not called again.
    EXPECT_EQ(calls, 1);

    // One win returns about 10^7 × 10^6 = 10^13, or 10^15 cents. Ten thousand of them make 10^19,
    // over the 9.2 × 10^18 that a signed 64-bit integer holds. 08 is the real special of the
    // issue, so the actual return alone is already too large.
    std::vector<Bet> huge(10000, betsOf({u"2019015 特码 08 9999999.99"}).front());
    const auto refused = checkLuck(huge, draws(), oddsOf({{u"特码", 9999999999}}), {100, 1});
    ASSERT_FALSE(refused);
    EXPECT_EQ(toUtf8(refused.error().message), toUtf8(kTotalsTooLarge));
}

TEST(Luck, TheLastLinesOfTheLedger)
{
    // The fields are set by hand, so the text and its rounding are tested without a simulation.
    LuckCheck check;
    check.runs = 10000;
    check.units = 3;
    check.below = 9196;
    check.equal = 791;
    check.stakeCents = 4000;
    // 4000 × 475000 / (49 × 10000) = 3877.55 cents, which leaves 40.00 − 38.78 = 1.22 as 庄家优势.
    check.expectedReturn.add(4000, 475000, 49 * kOddsScale); // 38.775…
    // (2 × 9196 + 791) / 20000 = 95.915%, half up; √(p(1 − p) / 10000).
    EXPECT_EQ(toUtf8(luckText(check)), "运气\t95.92%\n误差\t0.20%\n庄家优势\t1.22\n结论\t好于随机结果\n");
    check.below = 400;
    check.equal = 199; // 4.995%
    // (2 × 400 + 199) / 20000 = 4.995% would round to 5.00%, yet it reads as under the limit: the
    // reading goes by the exact counts, not by the rounded percentile.
    EXPECT_EQ(toUtf8(check.reading()), "差于随机结果");
    check.equal = 200; // 5%: not under it
    EXPECT_EQ(toUtf8(check.reading()), "与随机结果没有明显差别");

    // With no runs and no units there is nothing to divide by, so the percentile and its error are
    // shown as dashes.
    const LuckCheck nothing;
    EXPECT_EQ(toUtf8(luckText(nothing)),
              "运气\t-\n误差\t-\n庄家优势\t0.00\n结论\t没有已开奖、赔率齐全的投注，无法检验运气\n");
}
