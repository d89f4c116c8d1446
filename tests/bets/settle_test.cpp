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
        {u"特码 猪", "猪 中", "猪 未中"}, {u"特码 鼠", "鼠 未中", "鼠 中"}, {u"特码 土", "土 中", "土 未中"},
        {u"特码 火", "火 未中", "火 中"}, {u"平特 狗", "狗 中", "狗 未中"}, {u"平特 鼠", "鼠 未中", "鼠 中"},
        {u"平特 猪", "猪 中", "猪 中"}, // 02 14 26 38 in 2020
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
