/*
 * Reads betting lines as people type them and checks the bets, refusal messages and money sums
 * that come out. Text goes through readBetLine or readSlip with a SlipContext that supplies what a
 * line leaves out, and the resulting bets are compared in their canonical text or added to an
 * Exposure. Expected messages and reports are compared word for word, so a change of wording in
 * the reader shows up here. Each test builds its own context or Exposure, so the tests can run in
 * any order.
 */
#include "bets/exposure.h"
#include "bets/slip.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::bets;

namespace {

// After 2019015, with 2019016 the issue of a line that names none. In
// 2019 猪 is 01 13 25 37 49 and 鸡 03 15 27 39.
SlipContext nextIssueContext()
{
    // The issue serves lines that name none, while newestDrawn decides the year of a three-digit
    // issue. The catalogue must be that of 2019, because 各数 turns zodiacs into numbers and these
    // differ from year to year.
    SlipContext context;
    context.issue = u"2019016";
    context.newestDrawn = 2019015;
    context.catalogue = &CategoryCatalogue::forYear(2019);
    return context;
}

// Compares bets through their canonical text, so one vector comparison covers issue, play,
// selection and stake as well as the number and order of the bets. A failure then prints readable
// lines.
std::vector<std::string> linesOf(const std::vector<Bet>& bets)
{
    std::vector<std::string> out;
    for (const Bet& bet : bets)
        out.push_back(toUtf8(betText(bet)));
    return out;
}

} // namespace

TEST(LenientLine, ReadsTheFormsPlayersWrite)
{
    // One input line and the canonical text of the bets it gives, in order. An empty vector means
    // that the line reads successfully but holds no bet, which is different from a refusal.
    struct Case {
        std::u16string line;
        std::vector<std::string> bets;
    };
    // 各 and 各数 split differently: 鸡猪各20 gives two bets of 20, one on each zodiac, while 鸡猪各数5
    // gives a single bet on the 4 + 5 = 9 numbers of both, sorted, at 5 each. Numbers come out
    // with two digits, and the numbers of a 拖 are sorted too, so 18.28.13 becomes 13,18,28.
    const Case cases[] = {
        // The forms of a chat slip.
        {u"03 15 27 39 各10", {"2019016 特码 03,15,27,39 10"}},
        {u"鸡猪各数5", {"2019016 特码 01,03,13,15,25,27,37,39,49 5"}},
        {u"鸡猪各20", {"2019016 特码 鸡 20", "2019016 特码 猪 20"}},
        {u"特码 红单 100", {"2019016 特码 红单 100"}},
        {u"三连肖 鼠虎马猴 5", {"2019016 三连肖 鼠,虎,马,猴 5"}},
        {u"二全中 08拖18.28.13 5", {"2019016 二全中 08拖13,18,28 5"}},
        {u"6不中 02.04.06.08.10.12 10", {"2019016 六不中 02,04,06,08,10,12 10"}},
        // A stake after 各 or 每 is never a number.
        {u"08 20 每10", {"2019016 特码 08,20 10"}},
        {u"3中2 01 02 03 每注2", {"2019016 三中二 01,02,03 2"}},
        {u"2全中 08,09 各2.5元", {"2019016 二全中 08,09 2.5"}},
        // Full-width, traditional, remarks.
        {u"０８．２０各１０", {"2019016 特码 08,20 10"}},
        {u"雞豬各20", {"2019016 特码 鸡 20", "2019016 特码 猪 20"}},
        {u"鼠羊各20（老王）", {"2019016 特码 鼠 20", "2019016 特码 羊 20"}},
        {u"特碼【改】 08 10", {"2019016 特码 08 10"}},
        // Separators; the stake last, with or without its unit.
        {u"08、20/32 10元", {"2019016 特码 08,20,32 10"}},
        {u"平码 8，9;10:11 5块", {"2019016 平码 08,09,10,11 5"}},
        {u"特码：08 20 10米", {"2019016 特码 08,20 10"}},
        {u"特码08.20 10文", {"2019016 特码 08,20 10"}},
        // Issues: seven digits, or three after the newest draw (2019015).
        {u"2019020 特码 08 10", {"2019020 特码 08 10"}},
        {u"016 特码 08 10", {"2019016 特码 08 10"}},
        {u"015 特码 08 10", {"2020015 特码 08 10"}},
        {u"第017期 平特 鸡 狗 各5", {"2019017 平特 鸡 5", "2019017 平特 狗 5"}},
        {u"017期特码08 10", {"2019017 特码 08 10"}},
        // Several words on a line are a bet each; several zodiacs of a
        // play of combinations are one bet.
        {u"2019016 特肖 鸡,猪 10", {"2019016 特码 鸡 10", "2019016 特码 猪 10"}},
        {u"正码1 大 单 各5", {"2019016 正码1 大 5", "2019016 正码1 单 5"}},
        {u"总和 大,单 1", {"2019016 总和 大 1", "2019016 总和 单 1"}},
        {u"特码 红,3尾 1", {"2019016 特码 红 1", "2019016 特码 3尾 1"}},
        {u"二连尾 0尾5尾 2", {"2019016 二连尾 0尾,5尾 2"}},
        {u"六肖 鼠牛虎兔龙蛇 10", {"2019016 合肖 鼠,牛,虎,兔,龙,蛇 10"}},
        {u"二中二 08,09 2", {"2019016 二全中 08,09 2"}},
        {u"12不中 1 2 3 4 5 6 7 8 9 10 11 12 1", {"2019016 十二不中 01,02,03,04,05,06,07,08,09,10,11,12 1"}},
        // The canonical form reads as itself.
        {u"2019015 三中二 01,02拖03,04 2", {"2019015 三中二 01,02拖03,04 2"}},
        // Nothing to read.
        {u"", {}},
        {u"  　", {}},
        {u"# 我的投注", {}},
        {u"（备注）", {}},
    };
    for (const Case& c : cases) {
        auto bets = readBetLine(c.line, nextIssueContext());
        // Has to stop the test here, since the next lines dereference the result. The cases after
        // a failing one are therefore not run.
        ASSERT_TRUE(bets.ok()) << toUtf8(c.line) << ": " << toUtf8(bets.error().message);
        EXPECT_EQ(linesOf(*bets), c.bets) << toUtf8(c.line);
        // What is saved reads back as the same bets, the strict way too.
        for (const Bet& bet : *bets) {
            // The canonical line must give exactly one bet, so a line already split by zodiac must
            // not be split or merged again. Its text names the issue, so the one in the context
            // plays no part.
            EXPECT_EQ(readBetLine(betText(bet), nextIssueContext()).value(), std::vector<Bet>{bet}) << toUtf8(c.line);
            // The strict reader gets no context at all: the canonical text has to carry everything
            // the bet needs.
            EXPECT_EQ(parseBet(betText(bet)).value(), bet) << toUtf8(c.line);
        }
    }
}

TEST(LenientLine, RefusalsSayWhy)
{
    // The common end of the stake messages; each case puts the rejected stake, as it was typed, in
    // front of it.
    const std::u16string badStake = u"应为正数，最多两位小数，不超过 9999999.99，如 10、2.5 或 10元";
    // The message depends on what the reader takes for the stake. In 特码 10 the last word is the
    // stake, so the selection is what is missing; 0820 has neither a space nor 各 to set a stake
    // apart, so there the stake is missing. An unknown play lists the plays that can be used, so
    // adding a play changes that text.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"鸡猪各", u"“各”后面要写每注的金额，如 各10"},
        {u"08 20 每", u"“每”后面要写每注的金额，如 各10"},
        {u"0820", u"少了金额：金额写在最后，用空格隔开（如 特码 08,20 10），或写在“各”后面（如 08.20各10）"},
        {u"08 各0", u"金额“0”" + badStake},
        {u"08 各10.001", u"金额“10.001”" + badStake},
        {u"08 10元元", u"金额“10元元”" + badStake},
        {u"特码 10", u"没有选择：要写号码、生肖或属性词，如 特码 08,20 10 或 鼠羊各20"},
        {u"特码 08,50 10", u"“50”不是 01 到 49 的号码"},
        {u"特码 08,8 10", u"号码 08 重复了"},
        {u"08 鼠 10", u"一行里不能既有号码又有生肖或属性词（“08”和“鼠”），请分成两行"},
        {u"特码 08 天肖 10", u"“天肖”不是 01 到 49 的号码（属性词一注只能选一个）"},
        {u"特码 天肖 1", u"特码的选择“天肖”既不是号码，也不是属性词（如 红、单、大、鼠、3尾、金、红大、家畜）"},
        {u"08 天肖 1", u"“天肖”不是号码，也不是生肖或属性词（如 红、单、大、鼠、3尾、金、红大、家畜）"},
        {u"平特 08 1", u"平特只能选一个生肖或尾数（如 马、3尾），不能选“08”"},
        {u"二连肖 鼠 1", u"二连肖至少要选 2 个生肖，这里只有 1 个"},
        {u"二全中 08拖 5", u"拖头的拖码（“拖”字后的号码）不能为空，如 08拖13,18,28"},
        {u"08拖09 5", u"拖头要先写玩法（二全中 三全中 四全中 三中二 二中特 特串），如 二全中 08拖18.28 5"},
        {u"鸡,08各数5", u"“各数”前面只能写生肖（如 鸡猪各数5），不能写“08”"},
        {u"鸡鸡各数5", u"生肖 鸡 重复了"},
        {u"二全中 鸡猪各数5", u"二全中不能用“各数”：各数是生肖的每个号码，用于特码、平码和正1特…正6特"},
        {u"000 特码 08 10", u"期数“000”不是一期，3 位期数从 001 起"},
        {u"2019015 三中四 01,02,03 1",
         u"不认识的玩法“三中四”，可用的玩法：特码（特肖） 平码 平特（一肖 尾数） 二全中 三全中 四全中 三中二 二中特 "
         u"特串 官方六码 二连肖…五连肖 二连肖不中…五连肖不中 二连尾…五连尾 二连尾不中…五连尾不中 合肖（二肖…十一肖） "
         u"五不中…十二不中 正1特…正6特 正码1…正码6 总和"},
    };
    for (const auto& [line, message] : cases) {
        auto bets = readBetLine(line, nextIssueContext());
        // The streamed part is evaluated only when the assertion fails, which is when the line did
        // read and there are bets to count.
        ASSERT_FALSE(bets.ok()) << toUtf8(line) << " reads as " << (bets.ok() ? linesOf(*bets).size() : 0);
        EXPECT_EQ(toUtf8(bets.error().message), toUtf8(message)) << toUtf8(line);
    }

    // Without an issue of the context a line names its own; without a draw
    // a three-digit issue cannot be read.
    SlipContext bare;
    EXPECT_EQ(toUtf8(readBetLine(u"特码 08 10", bare).error().message),
              "这一行没有期数：期数写在最前面，7 位（如 2019016）或 3 位（如 016）");
    EXPECT_EQ(toUtf8(readBetLine(u"016 特码 08 10", bare).error().message),
              "开奖记录中还没有开奖，无法知道“016”是哪一年的，请写 7 位期数，如 2019016");
    // A seven-digit issue needs neither a default issue nor a newest draw, so the bare context is
    // enough.
    EXPECT_TRUE(readBetLine(u"2019016 特码 08 10", bare).ok());
}

// A three-digit issue takes the year of the newest draw if its number is higher than that draw's,
// otherwise the following year. After 2019015, 016 is 2019016; after 2019016 it is already drawn
// and becomes 2020016. After 9999500 the year would be 10000, which no longer fits seven digits,
// so it is refused. A full issue is taken as it stands, even one before the newest draw.
TEST(LenientLine, ThreeDigitIssuesAreTheNextOfTheirNumber)
{
    struct Case {
        std::u16string issue;
        // Empty when nothing has been drawn yet; a three-digit issue then has no year to start
        // from.
        std::optional<std::uint32_t> newest;
        std::string read; // or the message
        bool ok;
    };
    const Case cases[] = {
        {u"016", 2019015, "2019016", true},
        {u"016", 2019016, "2020016", true},
        {u"150", 2019016, "2019150", true},
        {u"001", 2019150, "2020001", true},
        {u" ０１６ ", 2019015, "2019016", true},
        {u"2018001", 2019015, "2018001", true},
        {u"016", 9999500, "“016”之后没有 7 位的期数了，请写 7 位期数", false},
        {u"016", std::nullopt, "开奖记录中还没有开奖，无法知道“016”是哪一年的，请写 7 位期数，如 2019016", false},
        {u"16", 2019015, "期数“16”应为 7 位数字（如 2019016）或 3 位（如 016）", false},
        {u"2019 016", 2019015, "期数“2019 016”应为 7 位数字（如 2019016）或 3 位（如 016）", false},
    };
    for (const Case& c : cases) {
        auto issue = readIssue(c.issue, c.newest);
        // Must come before the text comparison, which picks the value or the error by the expected
        // c.ok and relies on the result agreeing with it.
        ASSERT_EQ(issue.ok(), c.ok) << toUtf8(c.issue);
        EXPECT_EQ(c.ok ? toUtf8(*issue) : toUtf8(issue.error().message), c.read) << toUtf8(c.issue);
    }
}

TEST(Slip, ReadsEveryLineAndNamesTheOnesItCannot)
{
    const std::u16string slip = u"老王 016期\r\n"
                                u"鼠羊各20\r\n"
                                u"\r\n"
                                u"第017期\r\n"
                                u"08.20各10（加）\r\n"
                                u"二全中 08拖 5\r\n"
                                u"2019018 特码 红单 100\r\n"
                                u"三连肖\t鼠虎马猴 5";
    const Slip read = readSlip(slip, nextIssueContext());
    // The last bet picks three of four zodiacs, which makes 4 units, so the text further down
    // charges it 4 x 5.00 = 20.00.
    EXPECT_EQ(linesOf(read.bets),
              (std::vector<std::string>{"2019016 特码 鼠 20", "2019016 特码 羊 20", "2019017 特码 08,20 10",
                                        "2019018 特码 红单 100", "2019017 三连肖 鼠,虎,马,猴 5"}));
    EXPECT_EQ(read.lines, (std::vector<size_t>{2, 2, 5, 7, 8}));
    ASSERT_EQ(read.errors.size(), 2u);
    EXPECT_EQ(toUtf8(slipErrorText(read.errors[0])),
              "第 1 行\t老王 016期\t金额“016期”应为正数，最多两位小数，不超过 9999999.99，如 10、2.5 或 10元\n");
    EXPECT_EQ(toUtf8(slipErrorText(read.errors[1])),
              "第 6 行\t二全中 08拖 5\t拖头的拖码（“拖”字后的号码）不能为空，如 08拖13,18,28\n");

    // The text of bets parse: each bet's units and money, then the totals.
    EXPECT_EQ(toUtf8(slipText(read.bets).value()), "2019016 特码 鼠 20\t1\t20.00\n"
                                                   "2019016 特码 羊 20\t1\t20.00\n"
                                                   "2019017 特码 08,20 10\t2\t20.00\n"
                                                   "2019018 特码 红单 100\t1\t100.00\n"
                                                   "2019017 三连肖 鼠,虎,马,猴 5\t4\t20.00\n"
                                                   "\n合计\t9\t180.00\n");
    // No bets still give the totals line with the blank line before it.
    EXPECT_EQ(toUtf8(slipText({}).value()), "\n合计\t0\t0.00\n");
    // A TAB of a line that does not read stays inside its field.
    EXPECT_EQ(toUtf8(slipErrorText(SlipLine{3, u"a\tb", {}, u"why"})), "第 3 行\ta b\twhy\n");
}

TEST(Exposure, MoneyPerNumberIsTheSlipsStakesOnNumbersAsSpecial)
{
    // Summed by hand: 鸡 (03 15 27 39) 10 each and again 5 each through
    // 各数, 猪 (01 13 25 37 49) 5 each, 08 20; 鼠 羊 and 平码 ride on no
    // number as 特码.
    const std::u16string slip = u"03 15 27 39 各10\n鸡猪各数5\n08 各20\n鼠羊各20\n平码 08 5\n";
    SlipContext context;
    // The lines of this slip name no issue and the context has none to offer, so they read only
    // because issues are ignored.
    context.issuesIgnored = true;
    context.catalogue = &CategoryCatalogue::forYear(2019);
    Exposure exposure;
    for (const Bet& bet : readSlip(slip, context).bets)
        exposure.add(bet);
    // In cents: 4 x 10.00 + 9 x 5.00 + 20.00 = 105.00 from three bets. The other three, 鼠, 羊 and
    // 平码, come to 20.00 + 20.00 + 5.00 = 45.00 and are kept apart from this total.
    EXPECT_EQ(exposure.totalCents, 10500);
    EXPECT_EQ(exposure.bets, 3);
    EXPECT_EQ(exposure.otherBets, 3);
    EXPECT_EQ(exposure.otherCents, 4500);
    std::string expected;
    // Every number from 1 to 49 has a line, also those without a stake. The second column is the
    // stake times the odds, which are held in ten-thousandths: 475000 is 47.5, so 15.00 pays
    // 712.50.
    for (int n = 1; n <= 49; ++n) {
        const char* line = "0.00\t0.00";
        if (n == 3 || n == 15 || n == 27 || n == 39)
            line = "15.00\t712.50";
        else if (n == 1 || n == 13 || n == 25 || n == 37 || n == 49)
            line = "5.00\t237.50";
        else if (n == 8)
            line = "20.00\t950.00";
        expected += toUtf8(numberText(n)) + "\t" + line + "\n";
    }
    EXPECT_EQ(toUtf8(exposureText(exposure, 475000).value()), expected + "合计\t105.00\n");
    // Without odds nothing is paid out that could be known.
    const std::string bare = toUtf8(exposureText(exposure, std::nullopt).value());
    EXPECT_NE(bare.find("\n08\t20.00\t-\n"), std::string::npos) << bare;

    // The page's report: the same figures, the zodiacs and the waves.
    const std::string report = toUtf8(moneyReport(slip + u"天肖 10\n", 475000, CategoryCatalogue::forYear(2019)));
    // 鸡 is 4 x 15.00 and 猪 5 x 5.00. The waves share out the same 105.00: red has 01, 08 and 13
    // for 30.00, blue 03, 15, 25 and 37 for 40.00, green 27, 39 and 49 for 35.00.
    for (const char* part : {"【按金额统计】(总金额:105.00)\r\n", "第 6 行 “天肖 10”：",
                             "另有 3 条投注不是号码的特码（共 45.00），没有计入。\r\n",
                             "08    20.00         950.00\r\n", "最高派彩：08  950.00\r\n", "鸡    60.00\r\n",
                             "猪    25.00\r\n", "红波  30.00\r\n", "蓝波  40.00\r\n", "绿波  35.00\r\n"})
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
}

TEST(Exposure, SumsBeyondSixtyFourBitsAreNotShown)
{
    Exposure exposure;
    const Bet big = parseBet(u"2019016 特码 08 9999999.99").value();
    // Leaves room for 10 more cents, while the bet brings 999999999. The total is set to the same
    // amount so that it agrees with the single number that has a stake.
    exposure.stakeCents[8] = std::numeric_limits<long long>::max() - 10;
    exposure.totalCents = exposure.stakeCents[8];
    exposure.add(big);
    // The overflow is remembered as a flag, and the text is then refused as a whole instead of
    // showing a wrapped sum.
    EXPECT_TRUE(exposure.tooLarge);
    EXPECT_EQ(toUtf8(exposureText(exposure, 475000).error().message), "金额太大，无法合计");
    // A stake that sums fine may still pay out beyond 64 bits.
    Exposure large;
    // Half the range is a valid sum, but 47.5 times that is not.
    large.stakeCents[8] = large.totalCents = std::numeric_limits<long long>::max() / 2;
    EXPECT_FALSE(exposurePayout(large.stakeCents[8], 475000));
    EXPECT_FALSE(exposureText(large, 475000).ok());
    // Without odds no payout is worked out, so the same stakes can be shown.
    EXPECT_TRUE(exposureText(large, std::nullopt).ok());
}
