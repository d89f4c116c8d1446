/*
 * Exercises the text form of a bet: lines are parsed, written back in the program's own form,
 * split into units, and refused with exact messages when malformed. A bet that parses goes through
 * betText, expandUnits, unitCount and unitAt, which have to agree on the units and their order.
 * The last test builds bets from a NumberSet instead of a typed line and holds numberBet to the
 * result of parseBet. The tests share no state and touch no files, so they can run in any order.
 */
#include "bets/bet.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace numpick;
using namespace numpick::bets;

namespace {

// Units become UTF-8 strings in the order expandUnits gives them, so comparing the whole vector
// checks order as well as content.
std::vector<std::string> unitTexts(const Bet& bet)
{
    std::vector<std::string> out;
    for (const Unit& u : expandUnits(bet))
        out.push_back(toUtf8(unitText(u)));
    return out;
}

} // namespace

TEST(BetLine, ReadsEveryPlayAndListsItsUnitsInLexicographicOrder)
{
    struct Case {
        std::u16string line;
        std::u16string written;
        std::vector<std::string> units;
    };
    // Input spacing, separators and number order vary on purpose, while the written form has
    // single spaces, sorted two-digit numbers and no trailing zeros in the stake: "20,8" becomes
    // "08,20" and "2.50" becomes "2.5". The unit lists are spelled out by hand; seven numbers in a
    // play of six give C(7, 6) = 7.
    const Case cases[] = {
        {u"2019015 特码 20,8 10", u"2019015 特码 08,20 10", {"08", "20"}},
        {u"2019015\t特码\t红波\t5.5", u"2019015 特码 红 5.5", {"红"}},
        {u"  2019015  特码 3余0 0.05 ", u"2019015 特码 3余0 0.05", {"3余0"}},
        {u"2019015　平码　49，01 1", u"2019015 平码 01,49 1", {"01", "49"}},
        {u"2019015 平特 马 010", u"2019015 平特 马 10", {"马"}},
        {u"2019015 平特 0尾 2.50", u"2019015 平特 0尾 2.5", {"0尾"}},
        {u"2019015 二全中 09,01,05 2", u"2019015 二全中 01,05,09 2", {"01 05", "01 09", "05 09"}},
        {u"2019015 三全中 01,02,03 2", u"2019015 三全中 01,02,03 2", {"01 02 03"}},
        {u"2019015 四全中 5,4,3,2,1 1",
         u"2019015 四全中 01,02,03,04,05 1",
         {"01 02 03 04", "01 02 03 05", "01 02 04 05", "01 03 04 05", "02 03 04 05"}},
        {u"2019015 三中二 04,01,02,03 1",
         u"2019015 三中二 01,02,03,04 1",
         {"01 02 03", "01 02 04", "01 03 04", "02 03 04"}},
        {u"2019015 二中特 01,02 1", u"2019015 二中特 01,02 1", {"01 02"}},
        {u"2019015 特串 01,02,49 1", u"2019015 特串 01,02,49 1", {"01 02", "01 49", "02 49"}},
        {u"2019015 官方六码 07,06,05,04,03,02,01 9999999.99",
         u"2019015 官方六码 01,02,03,04,05,06,07 9999999.99",
         {"01 02 03 04 05 06", "01 02 03 04 05 07", "01 02 03 04 06 07", "01 02 03 05 06 07", "01 02 04 05 06 07",
          "01 03 04 05 06 07", "02 03 04 05 06 07"}},
    };
    for (const Case& c : cases) {
        auto bet = parseBet(c.line);
        // ASSERT rather than EXPECT, because the lines below dereference the bet; a failure here
        // also ends the test before the remaining cases.
        ASSERT_TRUE(bet.ok()) << toUtf8(c.line) << ": " << toUtf8(bet.error().message);
        EXPECT_EQ(toUtf8(betText(*bet)), toUtf8(c.written));
        EXPECT_EQ(unitTexts(*bet), c.units) << toUtf8(c.line);
        EXPECT_EQ(unitCount(*bet), (long long)c.units.size());
        // The written form has to be a fixed point: it may differ from the typed line, but reading
        // it again must give an equal bet.
        EXPECT_EQ(parseBet(betText(*bet)).value(), *bet) << "the written form reads back the same";
    }
}

TEST(BetLine, ManyNumbersMakeTheCombinationsOfThePlaysSize)
{
    auto bet = parseBet(u"2019015 官方六码 01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20 1");
    ASSERT_TRUE(bet.ok());
    const std::vector<Unit> units = expandUnits(*bet);
    // Stops the test on a wrong size, since front(), units[1] and back() below need a filled
    // vector.
    ASSERT_EQ(units.size(), 38760u); // C(20, 6)
    EXPECT_EQ(toUtf8(unitText(units.front())), "01 02 03 04 05 06");
    // The last position moves first, so 06 turns into 07 while the five numbers before it stay.
    EXPECT_EQ(toUtf8(unitText(units[1])), "01 02 03 04 05 07");
    EXPECT_EQ(toUtf8(unitText(units.back())), "15 16 17 18 19 20");
    // Strictly less rules out duplicate units as well as disorder. The loop starts at 1 because
    // each unit is compared with the one before it.
    for (size_t i = 1; i < units.size(); ++i)
        ASSERT_LT(units[i - 1].numbers.numbers(), units[i].numbers.numbers()) << "unit " << i;
    // A table row finds its unit without the ones before it.
    for (size_t i = 0; i < units.size(); ++i)
        ASSERT_EQ(unitAt(*bet, (long long)i), units[i]) << "unit " << i;
    // Random access is checked for the other shapes too: a word that is one unit, a play with one
    // unit per number, and a pair play where three numbers give C(3, 2) = 3 units.
    for (const char16_t* line : {u"2019015 特码 红 1", u"2019015 平码 08,20 1", u"2019015 二中特 01,02,03 1"}) {
        const Bet small = parseBet(line).value();
        const std::vector<Unit> all = expandUnits(small);
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(unitAt(small, (long long)i), all[i]) << toUtf8(line) << " unit " << i;
    }
}

TEST(BetLine, MalformedLinesSayWhatIsWrong)
{
    const std::u16string kBadStake = u"应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5";
    // The cases follow the fields from left to right: field count, issue, play, selection, stake.
    // Full-width digits are refused in the issue and the stake, although full-width spaces and
    // commas are accepted as separators. 10000000 lies just above the largest stake, 9999999.99,
    // which the first test accepts.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"2019015 特码 08", u"应有期数、玩法、选择、金额四项，这一行有 3 项"},
        {u"2019015 特码 08 1 2", u"应有期数、玩法、选择、金额四项，这一行有 5 项"},
        {u"201915 特码 08 1", u"期数“201915”应为 7 位数字，如 2019015"},
        {u"２０１９０１５ 特码 08 1", u"期数“２０１９０１５”应为 7 位数字，如 2019015"},
        {u"2019015 三中三 01,02,03 1",
         u"不认识的玩法“三中三”，可用的玩法：特码 平码 平特 二全中 三全中 四全中 三中二 二中特 特串 官方六码"},
        {u"2019015 三中二 01,02 1", u"三中二至少要选 3 个号码，这里只有 2 个"},
        {u"2019015 官方六码 01,02,03,04,05 1", u"官方六码至少要选 6 个号码，这里只有 5 个"},
        {u"2019015 二全中 红 1", u"二全中只能选号码，不能选“红”"},
        {u"2019015 平码 单 1", u"平码只能选号码，不能选“单”"},
        {u"2019015 平特 红 1", u"平特只能选一个生肖或尾数（如 马、3尾），不能选“红”"},
        {u"2019015 平特 08 1", u"平特只能选一个生肖或尾数（如 马、3尾），不能选“08”"},
        {u"2019015 平特 马,羊 1", u"平特只能选一个生肖或尾数（如 马、3尾），不能选“马,羊”"},
        {u"2019015 特码 家畜 1", u"特码的选择“家畜”既不是号码，也不是属性词（如 红、单、大、鼠、3尾、金）"},
        {u"2019015 特码 红,蓝 1", u"“红”不是 01 到 49 的号码（属性词一注只能选一个）"},
        {u"2019015 特码 08,50 1", u"“50”不是 01 到 49 的号码"},
        {u"2019015 特码 00 1", u"“00”不是 01 到 49 的号码"},
        {u"2019015 特码 008 1", u"“008”不是 01 到 49 的号码"},
        {u"2019015 平码 08,,09 1", u"选择中有空项（逗号之间没有号码）"},
        {u"2019015 平码 08, 1", u"选择中有空项（逗号之间没有号码）"},
        {u"2019015 二全中 08,09,8 1", u"号码 08 重复了"},
        {u"2019015 特码 08 0", u"金额“0”" + kBadStake},
        {u"2019015 特码 08 0.00", u"金额“0.00”" + kBadStake},
        {u"2019015 特码 08 1.234", u"金额“1.234”" + kBadStake},
        {u"2019015 特码 08 -1", u"金额“-1”" + kBadStake},
        {u"2019015 特码 08 .5", u"金额“.5”" + kBadStake},
        {u"2019015 特码 08 5.", u"金额“5.”" + kBadStake},
        {u"2019015 特码 08 1,5", u"金额“1,5”" + kBadStake},
        {u"2019015 特码 08 １０", u"金额“１０”" + kBadStake},
        {u"2019015 特码 08 10000000", u"金额“10000000”" + kBadStake},
    };
    for (const auto& [line, message] : cases) {
        auto bet = parseBet(line);
        // error() is read next, so a line that parses after all must end the test here.
        ASSERT_FALSE(bet.ok()) << toUtf8(line);
        EXPECT_EQ(toUtf8(bet.error().message), toUtf8(message)) << toUtf8(line);
    }
    std::u16string numbers = u"01"; // 01,02,...,40
    for (int n = 2; n <= 40; ++n)
        numbers += u"," + numberText(n);
    // The first number takes two characters and each later one three with its comma, so 25 numbers
    // take 3 * 25 - 1 = 74 characters and the cut leaves no trailing comma.
    EXPECT_EQ(toUtf8(parseBet(u"2019015 官方六码 " + numbers.substr(0, 3 * 25 - 1) + u" 1").error().message),
              "这一注拆开是 177100 注，超过了 100000 注的上限"); // C(25, 6)
    // The limit counts units, not chosen numbers: 40 numbers pass in a play of four, while 25 fail
    // in a play of six.
    EXPECT_TRUE(parseBet(u"2019015 四全中 " + numbers + u" 1").ok()) << "C(40, 4) = 91390";
}

TEST(BetLine, BetsOnNumbersTheProgramHandsOver)
{
    NumberSet numbers;
    // Inserted out of order, yet the bet must equal the one parsed from "03,12,40".
    for (int n : {12, 3, 40})
        numbers.insert(n);
    EXPECT_EQ(numberBet(u"2019016", Play::ThreeTwo, numbers, u"2.5").value(),
              parseBet(u"2019016 三中二 03,12,40 2.5").value());
    const std::pair<Play, std::u16string> refused[] = {
        {Play::SixNumbers, u"官方六码至少要选 6 个号码，这里只有 3 个"},
        {Play::AnyOfSeven, u"平特只能选一个生肖或尾数（如 马、3尾），不能选“03,12,40”"},
    };
    for (const auto& [play, message] : refused)
        EXPECT_EQ(toUtf8(numberBet(u"2019016", play, numbers, u"1").error().message), toUtf8(message));
    // Boxes of their own: an empty one, or one with a blank, is named.
    const std::tuple<std::u16string, std::u16string, std::string> boxes[] = {
        {u"2019016", u"0", "金额“0”应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5"},
        {u"2019016", u"", "金额“”应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5"},
        {u"2019016", u"1 0", "金额“1 0”应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5"},
        {u"", u"10", "期数“”应为 7 位数字，如 2019015"},
        {u"2019 016", u"10", "期数“2019 016”应为 7 位数字，如 2019015"},
    };
    // Three numbers suit Play::Regular, so only the issue or the stake can be at fault. In a typed
    // line the blank in "1 0" would split the stake into two fields; here it stays within one
    // value and is quoted whole.
    for (const auto& [issue, stake, message] : boxes)
        EXPECT_EQ(toUtf8(numberBet(issue, Play::Regular, numbers, stake).error().message), message);
    EXPECT_EQ(toUtf8(numberBet(u"2019016", Play::Regular, NumberSet(), u"1").error().message), "没有号码可以投注");

    // The order within each list matters, as whole vectors are compared. Size 5 has no play, and
    // AnyOfSeven appears under no size, in line with its refusal of numbers above.
    const std::pair<int, std::vector<Play>> sizes[] = {
        {1, {Play::Special, Play::Regular}},
        {2, {Play::TwoAll, Play::TwoSpecial, Play::SpecialPair}},
        {3, {Play::ThreeAll, Play::ThreeTwo}},
        {4, {Play::FourAll}},
        {5, {}},
        {6, {Play::SixNumbers}},
    };
    for (const auto& [k, plays] : sizes)
        EXPECT_EQ(playsOfSize(k), plays) << k;
}
