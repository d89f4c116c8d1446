/*
 * Checks the computed chances of the plays against closed formulas, against settling the possible
 * values of a number, and against a count of all sets of seven numbers. Chances are compared as
 * reduced fractions, so agreement is exact and no tolerance is needed. The count over sets of
 * seven is built once, on first use, and answers the questions on zodiacs, tails, lowest number
 * and sum. The last two tests go on to expected returns and the text table, where odds and the tie
 * rule for 49 join the chances. Catalogue, draw and tie rule must agree on both sides of a
 * comparison.
 */
#include "bets/probability.h"
#include "bets/settle.h"
#include "bets/words.h"
#include "platform/text.h"
#include "stats/vocabulary.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <numeric>
#include <vector>

using namespace numpick;
using namespace numpick::bets;

namespace {

// Multiplies before dividing: after step i the value is C(n - k + i, i), a whole number, so no
// division loses a remainder. C(6, 2) goes 1, 5, 15; k = 0 skips the loop and gives 1.
long long C(int n, int k)
{
    long long c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

// Reduces to lowest terms so that equal chances have equal numerators and denominators: 7/49
// becomes 1/7 and 0/49 becomes 0/1. The two arguments must not both be zero, or the division is by
// zero.
Fraction exact(long long numerator, long long denominator)
{
    const long long g = std::gcd(numerator, denominator);
    return {numerator / g, denominator / g};
}

// Returns the bare index, not a Unit; wordUnit wraps it where a unit is needed.
int word(std::u16string_view w)
{
    return itemKeywordIndex(w);
}

const CategoryCatalogue& year(int y)
{
    return CategoryCatalogue::forYear(y);
}

Unit wordUnit(int w)
{
    Unit unit;
    unit.word = w;
    return unit;
}

// Every set of seven numbers of 1..49, each counted once: by the zodiac
// columns (bit k - 1 for column k) and the tails its numbers have, by its
// lowest number and by its sum. A draw's six and one are a set of seven
// for the plays that look at all seven.
struct SevenCounts {
    // One slot for each of the 4096 possible column masks; a set of seven falls into exactly one
    // slot, so slots can be added up without counting a set twice.
    std::vector<long long> byColumns = std::vector<long long>(1 << 12);
    std::vector<long long> byTails = std::vector<long long>(1 << 10);
    // Indexed by the number itself. The lowest of seven is at most 43, and the slots above stay
    // zero, so a sum may run on to 49.
    std::array<long long, 50> byLowest{};
    // Sums run from 28 (1 to 7) to 322 (43 to 49), so 330 slots hold them all.
    std::array<long long, 330> bySum{};
    long long all = 0;
};

const SevenCounts& everySetOfSeven()
{
    // Counted on the first call and kept: the loops visit 85,900,584 sets, too many to repeat for
    // each unit checked. The result is const, so callers can share it.
    static const SevenCounts counts = [] {
        SevenCounts c;
        // 1, 13, 25, 37 and 49 share bit 0; the other eleven columns have four numbers each.
        const auto column = [](int n) { return 1u << ((n - 1) % 12); };
        const auto tail = [](int n) { return 1u << (n % 10); };
        // The numbers are taken in ascending order, so each set comes up once and a is its lowest.
        // The upper bounds, 43 up to 49, leave room for the numbers still to come.
        for (int a = 1; a <= 43; ++a)
            for (int b = a + 1; b <= 44; ++b)
                for (int d = b + 1; d <= 45; ++d)
                    for (int e = d + 1; e <= 46; ++e) {
                        // The masks and sum of the first four are worked out here, outside the
                        // three innermost loops, which then add only what changes.
                        const unsigned c4 = column(a) | column(b) | column(d) | column(e);
                        const unsigned t4 = tail(a) | tail(b) | tail(d) | tail(e);
                        const int s4 = a + b + d + e;
                        for (int f = e + 1; f <= 47; ++f)
                            for (int g = f + 1; g <= 48; ++g)
                                for (int h = g + 1; h <= 49; ++h) {
                                    ++c.byColumns[c4 | column(f) | column(g) | column(h)];
                                    ++c.byTails[t4 | tail(f) | tail(g) | tail(h)];
                                    ++c.bySum[size_t(s4 + f + g + h)];
                                    ++c.byLowest[size_t(a)];
                                    ++c.all;
                                }
                    }
        return c;
    }();
    return counts;
}

// The sets whose mask holds all of want, or none of it.
long long holdingAll(const std::vector<long long>& byMask, unsigned want)
{
    // For want 0b11 the masks 0b11 and 0b111 count and 0b01 does not: every wanted bit must be
    // there, and others may be.
    long long n = 0;
    for (unsigned m = 0; m < byMask.size(); ++m)
        if ((m & want) == want)
            n += byMask[m];
    return n;
}

long long holdingNone(const std::vector<long long>& byMask, unsigned want)
{
    // Taken from the total, this gives the sets with at least one of the wanted bits, which is how
    // 平特 is checked below.
    long long n = 0;
    for (unsigned m = 0; m < byMask.size(); ++m)
        if ((m & want) == 0)
            n += byMask[m];
    return n;
}

} // namespace

TEST(Probability, EveryPlayAgainstItsClosedForm)
{
    // 13,983,816 sets of six regulars; with 43 numbers left for the special, the whole space is
    // this times 43.
    const long long six = C(49, 6);
    // 官方六码: m of the six regulars among the unit's numbers, then the
    // special among the 43 others, s of them the unit's.
    const auto division = [&](int m, bool special) {
        // For m = 5 with the special: 6 * 43 = 258 sets of regulars, then 6 - 5 = 1 special that
        // is the unit's, so 258 / (13,983,816 * 43) = 1/2330636. Without it, 42 of the 43
        // remaining numbers do.
        const long long sets = C(6, m) * C(43, 6 - m);
        return exact(sets * (special ? 6 - m : 43 - (6 - m)), six * 43);
    };
    struct Case {
        Play play;
        // -1 stands for a unit without a word.
        int keyword;
        Outcome outcome;
        Fraction expected;
        // Rows that leave out the last two fields mean 2019 with the tie rule on.
        int year = 2019;
        bool tie = true;
    };
    // 平特 is written as one minus the chance of missing: 猪 has five numbers in 2019, so the sets
    // without it number C(44, 7), while 马 has four and leaves C(45, 7). 0尾 also has four, 10 20 30
    // 40, as there is no 00. For 单, 25 numbers are odd; with the tie rule 49 moves from won to 和
    // and leaves 24. 二中特 and 特串 count ordered pairs: 2 * 6 of 49 * 48 is 1/196.
    const Case cases[] = {
        {Play::Special, -1, Outcome::Won, exact(1, 49)},
        {Play::Special, word(u"猪"), Outcome::Won, exact(5, 49)},
        {Play::Special, word(u"鼠"), Outcome::Won, exact(4, 49)},
        {Play::Special, word(u"鼠"), Outcome::Won, exact(5, 49), 2020},
        {Play::Special, word(u"金"), Outcome::Won, exact(9, 49)}, // 05 06 19 20 27 28 35 36 49
        {Play::Special, word(u"金"), Outcome::Won, exact(8, 49), 2020}, // 06 07 20 21 28 29 36 37
        {Play::Special, word(u"红"), Outcome::Won, exact(17, 49)},
        {Play::Special, word(u"13合"), Outcome::Won, exact(1, 49)},
        {Play::Special, word(u"单"), Outcome::Won, exact(24, 49)},
        {Play::Special, word(u"单"), Outcome::Tie, exact(1, 49)},
        {Play::Special, word(u"单"), Outcome::Won, exact(25, 49), 2019, false},
        {Play::Special, word(u"单"), Outcome::Tie, exact(0, 49), 2019, false},
        {Play::Special, word(u"双"), Outcome::Won, exact(24, 49), 2019, false},
        {Play::Special, word(u"大单"), Outcome::Won, exact(12, 49)},
        {Play::Special, word(u"红"), Outcome::Tie, exact(0, 49)},
        {Play::Regular, -1, Outcome::Won, exact(6, 49)},
        {Play::AnyOfSeven, word(u"猪"), Outcome::Won, exact(C(49, 7) - C(44, 7), C(49, 7))},
        {Play::AnyOfSeven, word(u"马"), Outcome::Won, exact(C(49, 7) - C(45, 7), C(49, 7))},
        {Play::AnyOfSeven, word(u"马"), Outcome::Won, exact(C(49, 7) - C(44, 7), C(49, 7)), 2014},
        {Play::AnyOfSeven, word(u"0尾"), Outcome::Won, exact(C(49, 7) - C(45, 7), C(49, 7))},
        {Play::AnyOfSeven, word(u"9尾"), Outcome::Won, exact(C(49, 7) - C(44, 7), C(49, 7))},
        {Play::TwoAll, -1, Outcome::Won, exact(C(6, 2), C(49, 2))},
        {Play::ThreeAll, -1, Outcome::Won, exact(C(6, 3), C(49, 3))},
        {Play::FourAll, -1, Outcome::Won, exact(C(6, 4), C(49, 4))},
        {Play::ThreeTwo, -1, Outcome::WonThree, exact(C(6, 3), C(49, 3))},
        {Play::ThreeTwo, -1, Outcome::WonTwo, exact(C(6, 2) * 43, C(49, 3))},
        {Play::ThreeTwo, -1, Outcome::Lost, exact(C(49, 3) - C(6, 3) - C(6, 2) * 43, C(49, 3))},
        {Play::TwoSpecial, -1, Outcome::WonTwo, exact(C(6, 2), C(49, 2))},
        {Play::TwoSpecial, -1, Outcome::WonSpecial, exact(2 * 6, 49 * 48)},
        {Play::SpecialPair, -1, Outcome::Won, exact(2 * 6, 49 * 48)},
        {Play::SixNumbers, -1, Outcome::First, exact(1, six)},
        {Play::SixNumbers, -1, Outcome::Second, division(5, true)},
        {Play::SixNumbers, -1, Outcome::Third, division(5, false)},
        {Play::SixNumbers, -1, Outcome::Fourth, division(4, true)},
        {Play::SixNumbers, -1, Outcome::Fifth, division(4, false)},
        {Play::SixNumbers, -1, Outcome::Sixth, division(3, true)},
        {Play::SixNumbers, -1, Outcome::Seventh, division(3, false)},
    };
    for (const Case& c : cases) {
        // The number set stays empty even for plays on numbers, since their chance does not depend
        // on which numbers are picked.
        const Unit unit{NumberSet(), c.keyword};
        const Fraction got = outcomeProbability(c.play, unit, c.outcome, year(c.year), c.tie);
        EXPECT_EQ(got, c.expected) << toUtf8(playName(c.play)) << " " << c.keyword << " "
                                   << toUtf8(outcomeText(c.outcome)) << " " << c.year << ": " << got.numerator << "/"
                                   << got.denominator;
    }
    // The rows above take their expected values from division, so the helper itself is held to a
    // plain figure here.
    EXPECT_EQ(division(5, true), exact(1, 2330636));
}

TEST(Probability, WordsOnTheSpecialAgreeWithSettlingEveryPossibleSpecial)
{
    for (int y : {2019, 2020, 2023})
        for (bool tie : {true, false})
            for (int k = 0; k < kBetWordCount; ++k) {
                // Anything that is neither won nor 和 lands in the last slot, so the three always
                // add up to 49.
                long long count[3] = {}; // 中, 和, 未中
                for (int special = 1; special <= 49; ++special) {
                    // No regulars are needed, because 特码 looks at the special alone. The draw
                    // carries the same year as the catalogue used below; with another year the two
                    // sides would use different zodiac tables.
                    Draw draw{NumberSet(), special, y};
                    const Outcome o = settleUnit(Play::Special, Unit{NumberSet(), k}, draw, tie);
                    ++count[o == Outcome::Won ? 0 : o == Outcome::Tie ? 1 : 2];
                }
                const auto at = [&](Outcome o) {
                    return outcomeProbability(Play::Special, Unit{NumberSet(), k}, o, year(y), tie);
                };
                EXPECT_EQ(at(Outcome::Won), exact(count[0], 49)) << k << " " << y;
                EXPECT_EQ(at(Outcome::Tie), exact(count[1], 49)) << k << " " << y;
                EXPECT_EQ(at(Outcome::Lost), exact(count[2], 49)) << k << " " << y;
            }
}

// 连肖 连尾 and their 不中, 平特, 不中 and 总和 look at the seven numbers: each
// chance is the share of the C(49, 7) sets of seven that win, counted one
// set at a time, for every unit of every size in two years whose own
// zodiac differs.
TEST(Probability, PlaysOverTheSevenAgreeWithCountingEverySetOfSeven)
{
    const SevenCounts& c = everySetOfSeven();
    // Stops the test if the loops missed or repeated a set, since each share below is taken out of
    // this total.
    ASSERT_EQ(c.all, C(49, 7));
    for (int y : {2019, 2020}) {
        const CategoryCatalogue& cat = year(y);
        for (unsigned zodiacs = 1; zodiacs < (1u << 12); ++zodiacs) {
            const int k = std::popcount(zodiacs);
            // One zodiac is checked as 平特 and two to five as 连肖; no play here takes more.
            if (k > 5)
                continue;
            // The counts are kept by column, which no year changes; only the step from zodiac to
            // column depends on the year, so one count serves both. columnOf starts at 1 and the
            // bits at 0, hence the minus one.
            unsigned columns = 0;
            for (int z = 0; z < 12; ++z)
                if (zodiacs >> z & 1u)
                    columns |= 1u << (cat.columnOf(Zodiac(z)) - 1);
            Unit unit;
            unit.zodiacs = std::uint16_t(zodiacs);
            // The zodiac's bit number is used directly as a word index, so the twelve zodiacs must
            // come first in the word list, in the order of the enum. 平特 wins when at least one of
            // the seven is in the column: all sets less those holding none.
            if (k == 1) {
                EXPECT_EQ(
                    outcomeProbability(Play::AnyOfSeven, wordUnit(std::countr_zero(zodiacs)), Outcome::Won, cat, true),
                    exact(c.all - holdingNone(c.byColumns, columns), c.all));
                continue;
            }
            // Picks the play by offset, k = 2 giving Zodiacs2 and k = 5 the third one after it, so
            // the enumerators for two to five must stay consecutive, for the drawn and the missed
            // plays alike.
            const Play drawn = Play(int(Play::Zodiacs2) + k - 2), missed = Play(int(Play::ZodiacsMissed2) + k - 2);
            // 连肖 wins only if each chosen zodiac has a number among the seven, and 不中 only if none
            // has; a set with some but not all wins neither.
            EXPECT_EQ(outcomeProbability(drawn, unit, Outcome::Won, cat, true),
                      exact(holdingAll(c.byColumns, columns), c.all))
                << y << " " << toUtf8(unitText(unit));
            EXPECT_EQ(outcomeProbability(missed, unit, Outcome::Won, cat, true),
                      exact(holdingNone(c.byColumns, columns), c.all))
                << y << " " << toUtf8(unitText(unit));
        }
        // Tail masks in the unit and in the counts use the same bits, so no translation through
        // the catalogue is needed.
        for (unsigned tails = 1; tails < (1u << 10); ++tails) {
            const int k = std::popcount(tails);
            if (k > 5)
                continue;
            Unit unit;
            unit.tails = std::uint16_t(tails);
            if (k == 1) {
                // Unlike a zodiac, a tail is not its own word index, so tailWord converts it.
                EXPECT_EQ(outcomeProbability(Play::AnyOfSeven, wordUnit(tailWord(std::countr_zero(tails))),
                                             Outcome::Won, cat, true),
                          exact(c.all - holdingNone(c.byTails, tails), c.all));
                continue;
            }
            // The same offset rule as for zodiacs: Tails2 and TailsMissed2 must each be followed
            // by the plays for three, four and five.
            const Play drawn = Play(int(Play::Tails2) + k - 2), missed = Play(int(Play::TailsMissed2) + k - 2);
            EXPECT_EQ(outcomeProbability(drawn, unit, Outcome::Won, cat, true),
                      exact(holdingAll(c.byTails, tails), c.all))
                << toUtf8(unitText(unit));
            EXPECT_EQ(outcomeProbability(missed, unit, Outcome::Won, cat, true),
                      exact(holdingNone(c.byTails, tails), c.all))
                << toUtf8(unitText(unit));
        }
    }
    // N不中 on 01 … N: the sets whose lowest number is above N.
    for (int n = 5; n <= 12; ++n) {
        // Taking 01 to n as the unit lets the count by lowest number answer: all seven miss it
        // exactly when the lowest is above n. For n = 5 that is C(44, 7) sets.
        long long above = 0;
        for (int low = n + 1; low <= 49; ++low)
            above += c.byLowest[size_t(low)];
        Unit unit;
        for (int i = 1; i <= n; ++i)
            unit.numbers.insert(i);
        // Missed5 to Missed12 are reached by offset and must be consecutive in the enum.
        EXPECT_EQ(outcomeProbability(Play(int(Play::Missed5) + n - 5), unit, Outcome::Won, year(2019), true),
                  exact(above, c.all))
            << n;
    }
    // 总和 has no 和: 175, the midpoint of 28 and 322, counts as 大 and as 单, so 小 and 双 are simply
    // what remains of the total.
    long long big = 0, odd = 0;
    for (size_t sum = 0; sum < c.bySum.size(); ++sum) {
        big += sum >= 175 ? c.bySum[sum] : 0;
        odd += sum % 2 == 1 ? c.bySum[sum] : 0;
    }
    const std::pair<const char16_t*, long long> sums[] = {
        {u"大", big}, {u"小", c.all - big}, {u"单", odd}, {u"双", c.all - odd}};
    for (const auto& [w, count] : sums)
        EXPECT_EQ(outcomeProbability(Play::SumOfSeven, wordUnit(word(w)), Outcome::Won, year(2019), true),
                  exact(count, c.all))
            << toUtf8(w);
}

// 合肖 and the positions look at one number: their chances are those of
// settling every value it may take, with each tie rule.
TEST(Probability, PlaysOnOneNumberAgreeWithSettlingEveryValue)
{
    for (int y : {2019, 2020})
        for (bool tie : {true, false}) {
            const CategoryCatalogue& cat = year(y);
            // drawWith puts the value v where the play looks, at the special or at one position,
            // so the same loop serves both kinds of play.
            const auto check = [&](Play play, const Unit& unit, auto drawWith) {
                long long count[3] = {}; // 中, 和, 未中
                for (int v = 1; v <= 49; ++v) {
                    const Outcome o = settleUnit(play, unit, drawWith(v), tie);
                    ++count[o == Outcome::Won ? 0 : o == Outcome::Tie ? 1 : 2];
                }
                const std::string what = toUtf8(playName(play)) + " " + toUtf8(unitText(unit)) + " " +
                                         std::to_string(y) + (tie ? "" : " 49和局=0");
                EXPECT_EQ(outcomeProbability(play, unit, Outcome::Won, cat, tie), exact(count[0], 49)) << what;
                EXPECT_EQ(outcomeProbability(play, unit, Outcome::Tie, cat, tie), exact(count[1], 49)) << what;
                EXPECT_EQ(outcomeProbability(play, unit, Outcome::Lost, cat, tie), exact(count[2], 49)) << what;
            };
            const auto special = [y](int v) { return Draw{NumberSet(), v, y}; };
            // Masks with two to eleven zodiacs are checked, the sizes 合肖 is tried with here; a
            // single zodiac and all twelve are passed over.
            for (unsigned zodiacs = 1; zodiacs < (1u << 12); ++zodiacs)
                if (const int k = std::popcount(zodiacs); k >= 2 && k <= 11) {
                    Unit unit;
                    unit.zodiacs = std::uint16_t(zodiacs);
                    check(Play::ZodiacGroup, unit, special);
                }
            for (int n = 1; n <= 6; ++n) {
                // The n-th number drawn is v; the others are whatever.
                const auto nth = [y, n](int v) {
                    // The special is left at 0 and the other five positions unset, so a settlement
                    // that looked at the wrong place would not match the 49 values tried.
                    Draw draw{NumberSet(), 0, y};
                    draw.dropOrder[size_t(n - 1)] = v;
                    return draw;
                };
                for (std::u16string_view w : kPositionWords)
                    check(Play(int(Play::Position1) + n - 1), wordUnit(betWordIndex(w)), nth);
                // 正码特 takes a number where 正码 takes a word, so this unit has a number and no word.
                Unit number;
                number.numbers.insert(17);
                check(Play(int(Play::PositionNumber1) + n - 1), number, nth);
            }
        }
}

// The results of a unit add up to 1, and its expected return is their
// chances at its odds, 和 the stake back.
TEST(Probability, EveryUnitsResultsAddUpAndPriceItsExpectedReturn)
{
    // Gives every key a value, so that no row lacks a price; the tie key is left out because it is
    // a switch, not odds. The value grows with the key's length: four characters give 20400.
    Odds odds;
    for (const std::u16string& key : oddsKeys())
        if (key != kTieKey)
            odds.set(key, 20000 + 100 * (long long)key.size());
    for (bool tie : {true, false}) {
        // The table reads the tie rule from the odds while resultChances takes it as an argument;
        // both have to be given the same one.
        odds.setTieOn49(tie);
        for (const ProbabilityRow& row : probabilityTable(odds, year(2020))) {
            const std::vector<ResultChance> chances = resultChances(row.kind, row.unit, year(2020), tie);
            // The chances are added as fractions, reduced at each step, so the sum must be exactly
            // 1 and the products stay small.
            Fraction total{0, 1};
            long double expected = 0;
            for (const ResultChance& r : chances) {
                total = exact(total.numerator * r.probability.denominator + r.probability.numerator * total.denominator,
                              total.denominator * r.probability.denominator);
                // A lost unit has no odds, so reading them would dereference an empty optional; it
                // adds nothing to the return anyway. 和 is included, at odds of 1.
                if (r.outcome != Outcome::Lost)
                    expected += (long double)r.probability.numerator / r.probability.denominator *
                                *oddsFor(odds, row.kind, row.unit, r.outcome, year(2020));
            }
            EXPECT_EQ(total, exact(1, 1)) << toUtf8(row.play);
            // An assertion that ends the test, because the next line dereferences the value.
            ASSERT_TRUE(row.expectedReturn) << toUtf8(row.play);
            // The table holds a whole number of ten-thousandths, so rounding may move it by half a
            // unit; the extra 0.0001 is for floating-point error.
            EXPECT_NEAR((long double)*row.expectedReturn, expected, 0.5001L) << toUtf8(row.play);
            EXPECT_EQ(expectedReturn(row.kind, row.unit, odds, year(2020)), row.expectedReturn);
        }
    }
    // Two zodiacs and no odds at all: the expected return is unknown, not zero.
    Unit pair;
    pair.zodiacs = 0b11;
    EXPECT_EQ(expectedReturn(Play::Zodiacs2, pair, Odds(), year(2020)), std::nullopt);
    // Neither zodiac is 2019's own, so they cover 4 + 4 = 8 numbers; 49 is 和 and the other 40
    // lose.
    EXPECT_EQ(resultChances(Play::ZodiacGroup, pair, year(2019), true),
              (std::vector<ResultChance>{
                  {Outcome::Won, exact(8, 49)}, {Outcome::Tie, exact(1, 49)}, {Outcome::Lost, exact(40, 49)}}));
}

TEST(Probability, TableShowsOddsAndTheExpectedReturnOfEachPlay)
{
    Odds odds;
    odds.set(u"特码", 490000); // 49: exactly even
    odds.set(u"特码属性", 19800);
    odds.set(u"特码.红", 28000);
    odds.set(u"平特", 18000);
    odds.set(u"三中二.中三", 1000000);
    odds.set(u"三中二.中二", 200000);
    // With one result of a play unpriced, the expected return is a dash on both of its rows,
    // though the row for 中二 still shows its own odds of 50.
    odds.set(u"二中特.中二", 500000); // 二中特.中特 unknown
    // The figures below can be redone by hand: 特码.单 returns (24 * 1.98 + 1) / 49 = 99.02%, the 1
    // being the stake back on 49. Rows of one play share a return, as 三中二 does: 100 * 5/4606 + 20
    // * 645/18424 = 80.87%.
    const std::u16string text = probabilityText(probabilityTable(odds, year(2019)));
    // Apart from the header, the expected texts start with a line break, so a match begins at the
    // start of a row and not inside a longer name.
    for (const char* line : {
             "玩法\t结果\t概率\t百分比\t赔率\t期望返还\n特码\t中\t1/49\t2.0408%\t49\t100.00%\n",
             "\n特码.红\t中\t17/49\t34.6939%\t2.8\t97.14%\n",
             "\n特码.单\t中\t24/49\t48.9796%\t1.98\t99.02%\n特码.单\t和\t1/49\t2.0408%\t1\t99.02%\n",
             "\n特码.绿双\t中\t1/7\t14.2857%\t-\t-\n", // 特码属性 prices 两面 only
             "\n平码\t中\t6/49\t12.2449%\t-\t-\n",
             "\n平特.猪\t中\t12574/22701\t55.3896%\t1.8\t99.70%\n",
             "\n平特.马\t中\t7139/15134\t47.1719%\t1.8\t84.91%\n",
             "\n四全中\t中\t15/211876\t0.0071%\t-\t-\n",
             "\n三中二\t中三\t5/4606\t0.1086%\t100\t80.87%\n三中二\t中二\t645/18424\t3.5009%\t20\t80.87%\n",
             "\n二中特\t中二\t5/392\t1.2755%\t50\t-\n二中特\t中特\t1/196\t0.5102%\t-\t-\n",
             "\n官方六码\t一等\t1/13983816\t0.0000%\t-\t-\n",
             "\n官方六码\t七等\t4100/249711\t1.6419%\t-\t-\n",
         })
        EXPECT_NE(toUtf8(text).find(line), std::string::npos) << line;

    // Without the tie rule 49 wins for 单 and loses for 双: 25 * 1.98 / 49 = 101.02% against 24 *
    // 1.98 / 49 = 96.98%.
    odds.setTieOn49(false);
    const std::string noTie = toUtf8(probabilityText(probabilityTable(odds, year(2019))));
    EXPECT_NE(noTie.find("\n特码.单\t中\t25/49\t51.0204%\t1.98\t101.02%\n特码.双\t中\t24/49\t48.9796%\t1.98\t96.98%\n"),
              std::string::npos);
    // The 和 rows vanish altogether; they are not kept with a chance of zero.
    EXPECT_EQ(noTie.find("\t和\t"), std::string::npos);
}
