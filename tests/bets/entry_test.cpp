/*
 * Checks the functions that turn a choice of numbers into bets: which issue a new bet belongs to,
 * how a combination request becomes one bet or many, and how bets are written as lines that read
 * back unchanged. The tests call the library directly and compare bets by their text. Refusals are
 * compared by their full message.
 */
#include "bets/book.h"
#include "bets/draws.h"
#include "bets/entry.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>

using namespace numpick;
using namespace numpick::bets;

namespace {

// Comparing the written lines checks play, numbers, stake and order at once and makes a failed
// comparison readable.
std::vector<std::string> lines(const std::vector<Bet>& bets)
{
    std::vector<std::string> out;
    for (const Bet& bet : bets)
        out.push_back(toUtf8(betText(bet)));
    return out;
}

NumberSet numbers(std::initializer_list<int> list)
{
    NumberSet set;
    for (int n : list)
        set.insert(n);
    return set;
}

// The six numbers are picked so that small counts follow: C(6,3) = 20 triples, of which C(4,3) = 4
// are all odd, from 1, 3, 5 and 25.
CombinationRequest sixNumbers(int size)
{
    CombinationRequest r;
    r.numbers = numbers({1, 2, 3, 5, 25, 26});
    r.size = size;
    return r;
}

} // namespace

TEST(BetEntry, TheNextIssueFollowsTheNewestDraw)
{
    // next is empty when no issue can be given: without a draw to follow, or when the issues run
    // out.
    struct Case {
        std::vector<std::string> lines;
        int year; // today's
        std::optional<std::u16string> next;
    };
    // After 999 the number starts again at 001 of the next year, so 2019999 gives 2020001. Issue
    // 0000999 gives 0001001 with its leading zeros, and 9999999 has no successor in seven digits.
    const Case cases[] = {
        // The garbled 2019017 is no draw; 2020001 is the newest, not the last.
        {test::betDrawLines(), 2020, u"2020002"},
        {{test::line({"2020001", "20200102", "02 04 06 14 16 18", "13"}),
          test::line({"2019016", "20190207", "10 20 30 11 22 33", "49"})},
         2020,
         u"2020002"},
        {{test::line({"2019999", "20191230", "02 04 06 14 16 18", "13"})}, 2019, u"2020001"},
        // A bet made in a new year is on its first draw, as the draw will be
        // entered.
        {{test::line({"2019150", "20191231", "02 04 06 14 16 18", "13"})}, 2020, u"2020001"},
        {{test::line({"0000999", "20191230", "02 04 06 14 16 18", "13"})}, 0, u"0001001"},
        {{test::line({"9999999", "20191230", "02 04 06 14 16 18", "13"})}, 9999, std::nullopt},
        {{"garbled"}, 2019, std::nullopt},
        {{}, 2019, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto history = history::DrawHistory::fromPlaintext(test::plaintext(c.lines));
        EXPECT_EQ(nextBetIssue(history, c.year), c.next) << (c.lines.empty() ? "" : c.lines.front());
    }
}

TEST(BetEntry, CombinationsBecomeOneBetOrOneBetEach)
{
    // Unfiltered: the combinations are exactly the units of one bet.
    auto whole = combinationBets(u"2019016", Play::ThreeAll, sixNumbers(3), u"2");
    ASSERT_TRUE(whole.ok()) << toUtf8(whole.error().message);
    EXPECT_EQ(lines(*whole), std::vector<std::string>{"2019016 三全中 01,02,03,05,25,26 2"});
    EXPECT_EQ(unitCount(whole->front()), 20);

    // Filtered: each combination the filter keeps, in the dialog's order.
    CombinationRequest odd = sixNumbers(3);
    // Both ends 3 means that all three numbers must be odd.
    odd.filter.odd = ValueRange{3, 3};
    auto each = combinationBets(u"2019016", Play::ThreeTwo, odd, u"1");
    ASSERT_TRUE(each.ok()) << toUtf8(each.error().message);
    EXPECT_EQ(lines(*each), (std::vector<std::string>{"2019016 三中二 01,03,05 1", "2019016 三中二 01,03,25 1",
                                                      "2019016 三中二 01,05,25 1", "2019016 三中二 03,05,25 1"}));

    CombinationRequest many;
    many.numbers = NumberSet::all();
    many.size = 3;
    // This range admits any sum, so it removes nothing, but it still counts as a filter: the
    // request becomes C(49,3) = 18424 separate bets and meets the limit of 10000, where without a
    // filter it would be one bet.
    many.filter.sum = ValueRange{0, kLargestCombinationSum};
    CombinationRequest none = sixNumbers(2);
    // No pair can be both big and odd here: 1, 2, 3 and 5 are small, and of 25 and 26 one is even.
    none.filter.big = ValueRange{2, 2};
    none.filter.odd = ValueRange{2, 2};
    // The last request has no filter, so it is a single bet, and it fails on the limit of units
    // within one bet, C(49,6) = 13983816 against 100000.
    const std::tuple<Play, CombinationRequest, std::u16string, std::string> refused[] = {
        {Play::TwoAll, sixNumbers(3), u"1", "二全中每注 2 个号码，组合是每注 3 个"},
        {Play::ThreeAll, many, u"1", "共18424注，超过10000注，不能加入投注。"},
        {Play::TwoAll, none, u"1", "没有符合条件的组合。"},
        {Play::ThreeAll, odd, u"1.234", "金额“1.234”应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5"},
        {Play::ThreeAll, sixNumbers(3), u"", "金额“”应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5"},
        {Play::SixNumbers,
         [] {
             CombinationRequest r;
             r.numbers = NumberSet::all();
             r.size = 6;
             return r;
         }(),
         u"1", "这一注拆开是 13983816 注，超过了 100000 注的上限"},
    };
    for (const auto& [play, request, stake, message] : refused) {
        auto bets = combinationBets(u"2019016", play, request, stake);
        ASSERT_FALSE(bets.ok()) << message;
        EXPECT_EQ(toUtf8(bets.error().message), message);
    }
}

TEST(BetEntry, HandedLinesReadBackAsTheSameBets)
{
    std::vector<Bet> bets{numberBet(u"2019016", Play::Special, numbers({8, 20}), u"10").value(),
                          parseBet(u"2019016 特码 红波 2.5").value()};
    const std::u16string text = betLinesText(bets);
    EXPECT_EQ(toUtf8(text), "2019016 特码 08,20 10\n2019016 特码 红 2.5\n");
    // Equality is tested on the parsed bets, not on the text, so the shortened 红 must still mean
    // what 红波 meant.
    EXPECT_EQ(BetBook::parse(text).value().bets(), bets);
}
