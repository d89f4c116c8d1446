/*
 * Checks money arithmetic done wholly in integers: stakes and amounts in cents, odds in
 * ten-thousandths. Texts are parsed into those units and formatted back, a payout combines the two
 * with rounding, and sums are tested at the limits of a 64-bit integer. Tables hold the edge
 * cases, with the input printed on failure in the parsing, payout and sum tests.
 */
#include "money/money.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace numpick;

// Leading zeros are accepted, but signs, commas, full-width digits, a bare point at either end and
// a third decimal are not. Zero is refused as a stake, and 10000000 lies just past the largest
// one, 9999999.99.
TEST(Money, StakesAndAmountsInCents)
{
    const std::pair<std::u16string, long long> stakes[] = {
        {u"10", 1000}, {u"2.5", 250}, {u"2.50", 250}, {u"0.05", 5}, {u"010", 1000}, {u"9999999.99", kMaxStakeCents},
    };
    for (const auto& [text, cents] : stakes)
        EXPECT_EQ(parseStake(text), cents) << toUtf8(text);
    for (std::u16string_view bad : {u"", u"0", u"0.00", u"1.234", u"-1", u".5", u"5.", u"1,5", u"１０", u"10000000"})
        EXPECT_FALSE(parseStake(bad)) << toUtf8(bad);
    // Money text has two decimals at all times, while stake text drops trailing zeros: 250 gives
    // "2.50" and "2.5". The "-" entries are fillers, as negative amounts skip the stake check.
    const std::tuple<long long, std::string, std::string> amounts[] = {
        {0, "0.00", "0"},       {5, "0.05", "0.05"}, {250, "2.50", "2.5"},
        {-1000, "-10.00", "-"}, {-5, "-0.05", "-"},  {123456789012, "1234567890.12", "1234567890.12"},
    };
    for (const auto& [cents, money, stake] : amounts) {
        EXPECT_EQ(toUtf8(moneyText(cents)), money);
        if (cents >= 0) {
            EXPECT_EQ(toUtf8(stakeText(cents)), stake);
        }
    }
}

TEST(Money, DecimalOddsToFourPlaces)
{
    const std::pair<std::u16string, long long> good[] = {
        {u"47.5", 475000}, {u"1.985", 19850}, {u"2", 20000}, {u"0.0001", 1}, {u"999999.9999", kMaxOdds},
    };
    for (const auto& [text, odds] : good) {
        EXPECT_EQ(parseOddsValue(text), odds) << toUtf8(text);
        EXPECT_EQ(oddsText(odds), text);
    }
    for (std::u16string_view bad :
         {u"", u"0", u"0.0000", u"1.23456", u"-1", u"1e3", u"47.5x", u"1000000", u"４７", u".5", u"5.", u"1,5"})
        EXPECT_FALSE(parseOddsValue(bad)) << toUtf8(bad);
}

TEST(Money, PayoutIsRoundedHalfUpToTheCent)
{
    const std::tuple<long long, long long, long long> cases[] = {
        {1, 15000, 2}, {1, 14999, 1}, {3, 15000, 5}, {100, 19850, 199}, {kMaxStakeCents, kMaxOdds, 999999998900000},
    };
    for (const auto& [stake, odds, cents] : cases)
        EXPECT_EQ(payout(stake, odds), cents) << stake << " x " << odds;
}

TEST(Money, SumsBeyondSixtyFourBitsAreRefusedNotWrapped)
{
    const long long max = std::numeric_limits<long long>::max(), min = std::numeric_limits<long long>::min();
    for (const auto& [start, add, fits] : std::vector<std::tuple<long long, long long, bool>>{{max - 1, 1, true},
                                                                                              {max, 1, false},
                                                                                              {min + 1, -1, true},
                                                                                              {min, -1, false},
                                                                                              {-5, max, true},
                                                                                              {5, min, true}}) {
        long long total = start;
        EXPECT_EQ(addChecked(total, add), fits) << start << " + " << add;
        // A refused sum must leave the total untouched. The conditional also keeps this line from
        // computing an overflowing sum itself, which would be undefined behaviour.
        EXPECT_EQ(total, fits ? start + add : start);
    }
}
