#include "bets/settle.h"
#include "draws.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace numpick;
using namespace numpick::bets;

namespace {

std::vector<SettledUnit> settleBets(const std::vector<Bet>& bets, const history::DrawHistory& history, const Odds& odds,
                                    NewYear newYear)
{
    std::vector<SettledUnit> units;
    settleEachBet(bets, history, newYear, odds, [&](const Bet&, const SettledUnit& u) {
        units.push_back(u);
        return true;
    });
    return units;
}

// "08 中|20 未中": each unit and its result. The draws of draws.h were worked
// out with the calendar year's tables (元旦).
std::string settled(const std::u16string& line, const history::DrawHistory& history, bool tieOn49 = true,
                    NewYear newYear = NewYear::Calendar)
{
    auto bet = parseBet(line);
    if (!bet)
        return "malformed: " + toUtf8(bet.error().message);
    Odds odds;
    odds.setTieOn49(tieOn49);
    std::string out;
    for (const SettledUnit& u : settleBets({*bet}, history, odds, newYear))
        out += (out.empty() ? "" : "|") + toUtf8(unitText(u.unit)) + " " + toUtf8(outcomeText(u.outcome));
    return out;
}

Odds someOdds()
{
    Odds odds;
    odds.set(u"特码", 475000);
    odds.set(u"特码属性", 19800);
    odds.set(u"特码.红", 28000);
    odds.set(u"平特", 18000);
    odds.set(u"三中二.中二", 200000);
    return odds;
}

} // namespace

TEST(Settle, EveryPlayAndResultOnDrawsWorkedOutByHand)
{
    struct Case {
        std::u16string line;
        std::string result;
        std::string withoutTie = {}; // with 49和局=0, when it differs
    };
    const Case cases[] = {
        // 2019015: regulars 01 03 05 12 40 49, special 08 (2019: 龙, 水, red).
        {u"2019015 特码 08,20 1", "08 中|20 未中"},
        {u"2019015 特码 红 1", "红 中"},
        {u"2019015 特码 红波 1", "红 中"},
        {u"2019015 特码 蓝 1", "蓝 未中"},
        {u"2019015 特码 龙 1", "龙 中"},
        {u"2019015 特码 猪 1", "猪 未中"},
        {u"2019015 特码 水 1", "水 中"},
        {u"2019015 特码 金 1", "金 未中"},
        {u"2019015 特码 8尾 1", "8尾 中"},
        {u"2019015 特码 红双 1", "红双 中"},
        {u"2019015 特码 双 1", "双 中"},
        {u"2019015 特码 单 1", "单 未中"},
        {u"2019015 特码 小双 1", "小双 中"},
        {u"2019015 特码 大 1", "大 未中"},
        {u"2019015 特码 合大 1", "合大 中"},
        {u"2019015 特码 大尾 1", "大尾 中"},
        {u"2019015 特码 8合尾 1", "8合尾 中"},
        {u"2019015 特码 0头双 1", "0头双 中"},
        {u"2019015 特码 2段 1", "2段 中"},
        {u"2019015 特码 3余2 1", "3余2 中"},
        {u"2019015 特码 7余0 1", "7余0 未中"},
        {u"2019015 平码 01,02,49 1", "01 中|02 未中|49 中"},
        {u"2019015 平码 08 1", "08 未中"},
        {u"2019015 平特 猪 1", "猪 中"}, // 01 13 25 37 49: five numbers, 01 and 49 drawn
        {u"2019015 平特 龙 1", "龙 中"}, // through the special 08
        {u"2019015 平特 兔 1", "兔 未中"},
        {u"2019015 平特 8尾 1", "8尾 中"},
        {u"2019015 平特 0尾 1", "0尾 中"},
        {u"2019015 平特 7尾 1", "7尾 未中"},
        {u"2019015 二全中 01,03,08 1", "01 03 中|01 08 未中|03 08 未中"},
        {u"2019015 三全中 01,03,05,08 1", "01 03 05 中|01 03 08 未中|01 05 08 未中|03 05 08 未中"},
        {u"2019015 四全中 01,03,05,12 1", "01 03 05 12 中"},
        {u"2019015 四全中 01,03,05,08 1", "01 03 05 08 未中"},
        {u"2019015 三中二 01,03,05 1", "01 03 05 中三"},
        {u"2019015 三中二 01,03,08,20 1", "01 03 08 中二|01 03 20 中二|01 08 20 未中|03 08 20 未中"},
        {u"2019015 二中特 01,03,08,20 1", "01 03 中二|01 08 中特|01 20 未中|03 08 中特|03 20 未中|08 20 未中"},
        {u"2019015 特串 01,03,08 1", "01 03 未中|01 08 中|03 08 中"},
        {u"2019015 官方六码 01,03,05,12,40,49 1", "01 03 05 12 40 49 一等"},
        {u"2019015 官方六码 01,03,05,08,12,40 1", "01 03 05 08 12 40 二等"},
        {u"2019015 官方六码 01,02,03,05,12,40 1", "01 02 03 05 12 40 三等"},
        {u"2019015 官方六码 01,02,03,05,08,12 1", "01 02 03 05 08 12 四等"},
        {u"2019015 官方六码 01,02,03,04,05,12 1", "01 02 03 04 05 12 五等"},
        {u"2019015 官方六码 01,02,03,04,05,08 1", "01 02 03 04 05 08 六等"},
        {u"2019015 官方六码 01,02,03,04,05,06 1", "01 02 03 04 05 06 七等"},
        {u"2019015 官方六码 01,02,03,04,06,08 1", "01 02 03 04 06 08 未中"},
        {u"2019015 官方六码 01,03,05,08,12,40,49 1",
         "01 03 05 08 12 40 二等|01 03 05 08 12 49 二等|01 03 05 08 40 49 二等|01 03 05 12 40 49 一等|"
         "01 03 08 12 40 49 二等|01 05 08 12 40 49 二等|03 05 08 12 40 49 二等"},
        // 2019016: special 49 (猪, 金, green, 4头单, 13合).
        {u"2019016 特码 49 1", "49 中"},
        {u"2019016 特码 单 1", "单 和", "单 中"},
        {u"2019016 特码 双 1", "双 和", "双 未中"},
        {u"2019016 特码 大 1", "大 和", "大 中"},
        {u"2019016 特码 小 1", "小 和", "小 未中"},
        {u"2019016 特码 大单 1", "大单 和", "大单 中"},
        {u"2019016 特码 小双 1", "小双 和", "小双 未中"},
        {u"2019016 特码 合单 1", "合单 和", "合单 中"},
        {u"2019016 特码 合双 1", "合双 和", "合双 未中"},
        {u"2019016 特码 合大 1", "合大 和", "合大 中"},
        {u"2019016 特码 合小 1", "合小 和", "合小 未中"},
        {u"2019016 特码 大尾 1", "大尾 和", "大尾 中"},
        {u"2019016 特码 小尾 1", "小尾 和", "小尾 未中"},
        {u"2019016 特码 绿 1", "绿 中"},
        {u"2019016 特码 绿单 1", "绿单 中"},
        {u"2019016 特码 红 1", "红 未中"},
        {u"2019016 特码 猪 1", "猪 中"},
        {u"2019016 特码 金 1", "金 中"},
        {u"2019016 特码 4头单 1", "4头单 中"},
        {u"2019016 特码 13合 1", "13合 中"},
        {u"2019016 特码 3余1 1", "3余1 中"},
        {u"2019016 平特 猪 1", "猪 中"},
        {u"2019016 特串 33,49 1", "33 49 中"},
        // 2020001: special 13, in 2020 鼠 and 火 (in 2019 it was 猪 and 土).
        {u"2020001 特码 鼠 1", "鼠 中"},
        {u"2020001 特码 猪 1", "猪 未中"},
        {u"2020001 特码 火 1", "火 中"},
        {u"2020001 特码 土 1", "土 未中"},
        {u"2020001 平特 猪 1", "猪 中"}, // 02 14 26 38 in 2020
        {u"2020001 平特 牛 1", "牛 未中"},
        // The plays over the seven numbers. 2019015 in 2019: 05 羊, 12 鼠,
        // 03 鸡, 40 猴, 49 and 01 猪, 08 龙; tails 0 1 2 3 5 8 9; the sum 118.
        {u"2019015 特码 红小 1", "红小 中"},
        {u"2019015 特码 红大 1", "红大 未中"},
        {u"2019015 特码 红小双 1", "红小双 中"},
        {u"2019015 特码 红小单 1", "红小单 未中"},
        {u"2019015 特码 野兽 1", "野兽 中"},
        {u"2019015 特码 家禽 1", "家畜 未中"},
        {u"2019015 特肖 龙,猪 1", "龙 中|猪 未中"},
        {u"2019015 一肖 猪 1", "猪 中"},
        {u"2019015 尾数 8尾 1", "8尾 中"},
        {u"2019015 三中三 01,03,05 1", "01 03 05 中"},
        {u"2019015 二连肖 鼠,猪 1", "鼠 猪 中"},
        {u"2019015 三连肖 鼠,牛,龙,猪 1", "鼠 牛 龙 未中|鼠 牛 猪 未中|鼠 龙 猪 中|牛 龙 猪 未中"},
        {u"2019015 五连肖 鼠,羊,猴,鸡,猪 1", "鼠 羊 猴 鸡 猪 中"},
        {u"2019015 二连肖不中 牛,虎,兔 1", "牛 虎 中|牛 兔 中|虎 兔 中"},
        {u"2019015 二连肖不中 鼠,牛 1", "鼠 牛 未中"},
        {u"2019015 二连尾 0尾,9尾 1", "0尾 9尾 中"},
        {u"2019015 三连尾 4尾,6尾,8尾 1", "4尾 6尾 8尾 未中"},
        {u"2019015 二连尾不中 4尾,6尾,7尾 1", "4尾 6尾 中|4尾 7尾 中|6尾 7尾 中"},
        {u"2019015 二连尾不中 0尾,4尾 1", "0尾 4尾 未中"},
        {u"2019015 合肖 龙,马 1", "龙 马 中"},
        {u"2019015 六肖 牛,虎,兔,蛇,马,羊 1", "牛 虎 兔 蛇 马 羊 未中"},
        {u"2019015 五不中 02,04,06,07,09 1", "02 04 06 07 09 中"},
        {u"2019015 五不中 02,04,06,07,08 1", "02 04 06 07 08 未中"},
        {u"2019015 六不中 02,04,06,07,09,12 1", "02 04 06 07 09 12 未中"},
        // Drop order 05 12 03 40 49 01.
        {u"2019015 正1特 05,01 1", "01 未中|05 中"},
        {u"2019015 正6特 01 1", "01 中"},
        {u"2019015 正码1 单 1", "单 中"},
        {u"2019015 正码1 大 1", "大 未中"},
        {u"2019015 正码4 大 1", "大 中"},
        {u"2019015 正码5 单 1", "单 和", "单 中"},
        {u"2019015 正码5 小 1", "小 和", "小 未中"},
        {u"2019015 正码5 绿 1", "绿 中"},
        {u"2019015 正码2 红 1", "红 中"},
        {u"2019015 正码3 蓝 1", "蓝 中"},
        {u"2019015 正码4 合双 1", "合双 中"},
        {u"2019015 正码2 大尾 1", "大尾 未中"},
        {u"2019015 正码6 小尾 1", "小尾 中"},
        {u"2019015 总和 小 1", "小 中"},
        {u"2019015 总和 大 1", "大 未中"},
        {u"2019015 总和 双 1", "双 中"},
        {u"2019015 三全中 01拖03,05,08 1", "01 03 05 中|01 03 08 未中|01 05 08 未中"},
        {u"2019015 三全中 05拖01,03 1", "01 03 05 中"},
        {u"2019015 二中特 08拖01,20 1", "01 08 中特|08 20 未中"},
        {u"2019015 三中二 01,03拖05,08,20 1", "01 03 05 中三|01 03 08 中二|01 03 20 中二"},
        {u"2019015 特串 08拖01,03,20 1", "01 08 中|03 08 中|08 20 未中"},
        // 2019016: 10 虎, 20 龙, 30 马, 11 牛, 22 虎, 33 兔, 49 猪 (green, big,
        // odd, 家畜); tails 0 1 2 3 9; the sum 175.
        {u"2019016 特码 绿大 1", "绿大 和", "绿大 中"},
        {u"2019016 特码 红大 1", "红大 和", "红大 未中"},
        {u"2019016 特码 绿大单 1", "绿大单 和", "绿大单 中"},
        {u"2019016 特码 绿大双 1", "绿大双 和", "绿大双 未中"},
        {u"2019016 特码 家畜 1", "家畜 和", "家畜 中"},
        {u"2019016 特码 野兽 1", "野兽 和", "野兽 未中"},
        {u"2019016 特肖 猪 1", "猪 中"},
        {u"2019016 合肖 狗,猪 1", "狗 猪 和", "狗 猪 中"},
        {u"2019016 合肖 鼠,牛 1", "鼠 牛 和", "鼠 牛 未中"},
        {u"2019016 总和 大 1", "大 中"},
        {u"2019016 总和 小 1", "小 未中"},
        {u"2019016 总和 单 1", "单 中"},
        {u"2019016 正码1 小 1", "小 中"},
        {u"2019016 二连尾 0尾,1尾 1", "0尾 1尾 中"},
        {u"2019016 四连肖 牛,虎,兔,龙 1", "牛 虎 兔 龙 中"},
        {u"2019016 二连肖不中 鼠,蛇 1", "鼠 蛇 中"},
        // 2020001 in 2020: 02 14 猪, 04 16 鸡, 06 18 羊, 13 鼠 (the year's own).
        {u"2020001 二连肖 鼠,猪 1", "鼠 猪 中"},
        {u"2020001 合肖 鼠,狗 1", "鼠 狗 中"},
        {u"2020001 三连尾不中 1尾,5尾,7尾 1", "1尾 5尾 7尾 中"},
        // No draw, or only a garbled line with that issue.
        {u"2019099 特码 01,02 1", "01 未开奖|02 未开奖"},
        {u"2019017 平特 马 1", "马 未开奖"},
    };
    const history::DrawHistory draws = test::betDraws();
    for (const Case& c : cases) {
        EXPECT_EQ(settled(c.line, draws), c.result) << toUtf8(c.line);
        EXPECT_EQ(settled(c.line, draws, false), c.withoutTie.empty() ? c.result : c.withoutTie)
            << toUtf8(c.line) << " with 49和局=0";
    }
}

// The lunar new year of 2020 fell on 25 January. The same numbers drawn two
// days before and three days after it: regulars 02 04 06 16 18 20, special
// 13. In 2019's table 13 is 猪 土 and 02 狗; in 2020's 13 is 鼠 火 and 狗 is
// 03 15 27 39, none drawn. Under 春节 the first draw is still 2019's; under
// 元旦 both are 2020's. The stored zodiac (牛 here, fitting neither) is never
// read.
TEST(Settle, ZodiacAndElementBetsOnEitherSideOfTheLunarNewYear)
{
    const history::DrawHistory draws = history::DrawHistory::fromPlaintext(test::plaintext(test::lines({
        {"2020004", "20200123", "02 04 06 16 18 20", "13", u"牛", u"木"},
        {"2020005", "20200128", "02 04 06 16 18 20", "13", u"牛", u"木"},
    })));
    struct Case {
        std::u16string_view play; // on both draws
        const char* springBefore; // 2020004 under 春节
        const char* otherwise; // 2020004 under 元旦, and 2020005 under both
    };
    const Case cases[] = {
        {u"特码 猪", "猪 中", "猪 未中"},
        {u"特码 鼠", "鼠 未中", "鼠 中"},
        {u"特码 土", "土 中", "土 未中"},
        {u"特码 火", "火 未中", "火 中"},
        {u"平特 狗", "狗 中", "狗 未中"},
        {u"平特 鼠", "鼠 未中", "鼠 中"},
        {u"平特 猪", "猪 中", "猪 中"}, // 02 14 26 38 in 2020
        // The seven in 2019: 狗 猴 马 龙 猪; in 2020: 猪 鸡 羊 蛇 鼠.
        {u"二连肖 鼠,猪", "鼠 猪 未中", "鼠 猪 中"},
        {u"二连肖不中 狗,马", "马 狗 未中", "马 狗 中"},
        {u"合肖 鼠,牛", "鼠 牛 未中", "鼠 牛 中"},
        {u"特码 家畜", "家畜 中", "家畜 未中"},
    };
    for (const Case& c : cases) {
        const std::u16string before = u"2020004 " + std::u16string(c.play) + u" 1",
                             after = u"2020005 " + std::u16string(c.play) + u" 1";
        EXPECT_EQ(settled(before, draws, true, NewYear::Spring), c.springBefore) << toUtf8(c.play);
        EXPECT_EQ(settled(before, draws, true, NewYear::Calendar), c.otherwise) << toUtf8(c.play);
        for (const NewYear rule : {NewYear::Spring, NewYear::Calendar})
            EXPECT_EQ(settled(after, draws, true, rule), c.otherwise) << toUtf8(c.play);
    }
}

TEST(Settle, ReturnsFollowTheOddsAndTheLedgerAddsUpWhatIsKnown)
{
    const std::vector<std::u16string> lines = {
        u"2019015 特码 08,20 10",     u"2019015 特码 红 10", u"2019015 特码 小 10",
        u"2019016 特码 单 5",         u"2019015 平特 鼠 10", u"2019015 三中二 01,03,05 2",
        u"2019015 三中二 01,03,08 2", u"2019015 平码 01 1",  u"2019099 特码 01 1",
    };
    std::vector<Bet> bets;
    for (const auto& line : lines)
        bets.push_back(parseBet(line).value());
    const std::vector<SettledUnit> units = settleBets(bets, test::betDraws(), someOdds(), NewYear::Calendar);
    std::vector<std::string> returns;
    for (const SettledUnit& u : units)
        returns.push_back(u.returnCents ? toUtf8(moneyText(*u.returnCents)) : "-");
    // 特码 47.5; 特码.红 2.8 before 特码属性 1.98; 和 the stake; 平特 1.8 for 鼠;
    // no odds for 三中二.中三 and 平码; nothing for the issue not drawn.
    EXPECT_EQ(returns,
              (std::vector<std::string>{"475.00", "0.00", "28.00", "19.80", "5.00", "18.00", "-", "40.00", "-", "-"}));
    // Every stake counts; the return and the net only where they are known:
    // not the two units without odds (2 + 1 staked) nor the one not drawn (1).
    const std::vector<Ledger> ledgers = settleEachBet(bets, test::betDraws(), NewYear::Calendar, someOdds()).value();
    ASSERT_EQ(ledgers.size(), bets.size());
    EXPECT_EQ(ledgers[0].units, 2);
    EXPECT_EQ(ledgers[0].returnCents, 47500);
    EXPECT_EQ(ledgers[0].outcomes[size_t(Outcome::Won)], 1);
    EXPECT_EQ(ledgers[0].outcomes[size_t(Outcome::Lost)], 1);
    const Ledger ledger = totalOf(ledgers);
    EXPECT_EQ(ledger.units, 10);
    EXPECT_EQ(ledger.drawn, 9);
    EXPECT_EQ(ledger.stakeCents, 6100);
    EXPECT_EQ(ledger.pendingStakeCents, 100);
    EXPECT_EQ(ledger.missingOddsStakeCents, 300);
    EXPECT_EQ(ledger.knownStakeCents(), 5700);
    EXPECT_EQ(ledger.returnCents, 58580);
    EXPECT_EQ(ledger.netCents(), 52880);
    EXPECT_EQ(ledger.missingOdds, 2);
    EXPECT_FALSE(ledger.tooLarge);
}

// A unit holding the year's own zodiac, or 0尾, is priced by its own key;
// 特码属性 prices the 两面 words only, so a zodiac won with nothing but it
// has no odds.
TEST(Settle, EachUnitIsPricedByItsFamily)
{
    Odds odds;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char16_t*, long long>>{
             {u"特码属性", 19700},
             {u"二连肖", 40000},
             {u"二连肖.本命", 35000},
             {u"二连尾", 20000},
             {u"二连尾.0尾", 25000},
             {u"合肖.2", 58000},
             {u"正码.两面", 19000},
             {u"总和.两面", 19500},
         })
        odds.set(key, value);
    const std::vector<std::u16string> lines = {
        u"2019015 二连肖 鼠,龙,猪 10", // 鼠 龙 plain, 鼠 猪 and 龙 猪 with 猪, 2019's own
        u"2019015 二连尾 0尾,8尾,9尾 10", // 0尾 8尾 and 0尾 9尾 with 0尾, 8尾 9尾 plain
        u"2019015 特码 龙 10", // won, and 特码属性 does not price it
        u"2019015 合肖 龙,马 10",
        u"2019015 正码5 单 10", // 49: 和, the stake back
        u"2019015 总和 双 10",
    };
    std::vector<Bet> bets;
    for (const std::u16string& line : lines)
        bets.push_back(parseBet(line).value());
    std::vector<std::string> returns;
    for (const SettledUnit& u : settleBets(bets, test::betDraws(), odds, NewYear::Calendar))
        returns.push_back(toUtf8(unitText(u.unit)) + " " + (u.returnCents ? toUtf8(moneyText(*u.returnCents)) : "-"));
    EXPECT_EQ(returns,
              (std::vector<std::string>{"鼠 龙 40.00", "鼠 猪 35.00", "龙 猪 35.00", "0尾 8尾 25.00", "0尾 9尾 25.00",
                                        "8尾 9尾 20.00", "龙 -", "龙 马 58.00", "单 10.00", "双 19.50"}));
    // A table row settles its unit the same way.
    const DrawLookup draws(test::betDraws(), NewYear::Calendar);
    const SettledUnit row = settleUnitOf(bets[0], unitAt(bets[0], 1), draws.find("2019015"), odds);
    EXPECT_EQ(row.returnCents, 3500);
}

TEST(Settle, UnitsAreSettledOneAtATimeUpToACapForTheWholeBook)
{
    const Bet line =
        parseBet(u"2019015 官方六码 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22 1").value(); // 74,613
    std::vector<Bet> bets(134, line);
    EXPECT_EQ(checkedUnitCount(bets).value(), 9998142);
    // The sink sees each unit as it is settled, and stopping stops it all.
    long long seen = 0;
    EXPECT_FALSE(settleEachBet(bets, test::betDraws(), NewYear::Calendar, Odds(),
                               [&](const Bet&, const SettledUnit&) { return ++seen < 3; }));
    EXPECT_EQ(seen, 3);
    bets.push_back(line);
    EXPECT_EQ(toUtf8(checkedUnitCount(bets).error().message), "投注共 10072755 注，超过了 10000000 注的上限");
}

TEST(Settle, OpenBetsSettleOnceTheirDrawIsInTheHistory)
{
    const std::vector<Bet> bets = {parseBet(u"2019016 特码 单 5").value(),
                                   parseBet(u"2019016 二全中 10,20,21 1").value()};
    const std::vector<std::string> lines = test::betDrawLines();
    const auto results = [&](const history::DrawHistory& history) {
        std::string out;
        for (const SettledUnit& u : settleBets(bets, history, Odds(), NewYear::Spring))
            out += toUtf8(outcomeText(u.outcome)) + " ";
        return out;
    };
    EXPECT_EQ(results(history::DrawHistory::fromPlaintext(test::plaintext({lines[0]}))),
              "未开奖 未开奖 未开奖 未开奖 ");
    EXPECT_EQ(results(history::DrawHistory::fromPlaintext(test::plaintext({lines[0], lines[1]}))), "和 中 未中 未中 ");
}

TEST(Settle, TotalsBeyondSixtyFourBitsAreAnError)
{
    const long long huge = std::numeric_limits<long long>::max() / 2 + 1;
    Ledger ledger;
    for (int i = 0; i < 2; ++i)
        ledger.add(SettledUnit{0, Unit{}, 100, Outcome::Won, huge});
    EXPECT_TRUE(ledger.tooLarge);
    EXPECT_TRUE(totalOf(std::vector<Ledger>{ledger, Ledger()}).tooLarge);
    EXPECT_EQ(toUtf8(totalsText(ledger).error().message), "金额太大，无法合计");
}
