#include "bets/ledger.h"
#include "bets/settle.h"
#include "draws.h"
#include "platform/text.h"
#include "support/history_fixtures.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::bets;
using numpick::test::betsOf;
using numpick::test::oddsOf;

namespace {

// Draws around a year end whose last days are ISO week 53 of 2026:
// 2025-12-28 is a Sunday of 2025-W52, 2025-12-29 the Monday of 2026-W01,
// 2026-12-29 … 2027-01-03 are 2026-W53, 2027-01-05 is in 2027-W01.
DrawLookup yearEndDraws()
{
    const auto history = history::DrawHistory::fromPlaintext(test::plaintext(test::lines({
        {"2025150", "20251228", "41 42 43 44 45 46", "47"},
        {"2025151", "20251229", "41 42 43 44 45 46", "48"},
        {"2026150", "20261229", "01 02 03 04 05 06", "07"},
        {"2026151", "20261231", "11 12 13 14 15 16", "17"},
        {"2027001", "20270102", "21 22 23 24 25 26", "27"},
        {"2027002", "20270105", "31 32 33 34 35 36", "37"},
    })));
    return DrawLookup(history, NewYear::Calendar);
}

const std::vector<Bet>& yearEndBets()
{
    // Won: 2025150, one of 2026150's two, 2027001. 2027003 is not drawn.
    static const std::vector<Bet> bets = betsOf({
        u"2027003 特码 01 10",
        u"2025150 特码 47 10",
        u"2025151 特码 01 10",
        u"2026150 特码 07,08 10",
        u"2026151 特码 01 10",
        u"2027001 特码 27 10",
        u"2027002 特码 01 10",
    });
    return bets;
}

std::vector<std::string> periodsOf(const LedgerReport& report)
{
    std::vector<std::string> out;
    for (const LedgerLine& line : report.lines)
        out.push_back(toUtf8(line.period));
    return out;
}

} // namespace

TEST(Ledger, IsoWeeksBelongToTheYearOfTheirThursday)
{
    const std::pair<std::uint32_t, std::string> cases[] = {
        {20260101, "2026-W01"}, // a Thursday: week 1 of its own year
        {20251229, "2026-W01"}, // the Monday of that week, still 2025 in the calendar
        {20251228, "2025-W52"}, // the Sunday before
        {20261231, "2026-W53"}, // 2026 starts and ends on a Thursday: 53 weeks
        {20270101, "2026-W53"},
        {20270103, "2026-W53"},
        {20270104, "2027-W01"},
        {20210103, "2020-W53"},
        {20200229, "2020-W09"},
        {20190205, "2019-W06"},
        {20230230, ""}, // no such day
        {0, ""},
    };
    for (const auto& [date, week] : cases)
        EXPECT_EQ(toUtf8(isoWeekText(date)), week) << date;
}

TEST(Ledger, PeriodsAcrossAYearEndAndWeek53)
{
    const DrawLookup draws = yearEndDraws();
    const Odds odds = oddsOf({{u"特码", 475000}});
    const auto byWeek = buildLedger(yearEndBets(), draws, odds, PeriodKind::Week);
    ASSERT_TRUE(byWeek);
    // 期望返还: 10 × 47.5 / 49 a unit; the totals add the exact figures,
    // 70 × 47.5 / 49 = 67.857…, not the rounded ones (67.83).
    EXPECT_EQ(toUtf8(*ledgerText(*byWeek)), "期间\t注数\t金额\t未开奖金额\t返还\t盈亏\t期望返还\n"
                                            "2025-W52\t1\t10.00\t0.00\t475.00\t465.00\t9.69\n"
                                            "2026-W01\t1\t10.00\t0.00\t0.00\t-10.00\t9.69\n"
                                            "2026-W53\t4\t40.00\t0.00\t950.00\t910.00\t38.78\n"
                                            "2027-W01\t1\t10.00\t0.00\t0.00\t-10.00\t9.69\n"
                                            "2027003\t1\t10.00\t10.00\t0.00\t0.00\t0.00\n"
                                            "\n"
                                            "合计\t8\t80.00\t10.00\t1425.00\t1355.00\t67.86\n"
                                            "\n"
                                            "玩法\t已开奖\t中奖\t命中率\t期望命中率\n"
                                            "特码\t7\t3\t42.86%\t2.04%\n");

    const auto periods = [&](PeriodKind by) { return periodsOf(*buildLedger(yearEndBets(), draws, odds, by)); };
    EXPECT_EQ(periods(PeriodKind::Month), (std::vector<std::string>{"2025-12", "2026-12", "2027-01", "2027003"}));
    EXPECT_EQ(periods(PeriodKind::Year), (std::vector<std::string>{"2025", "2026", "2027", "2027003"}));
    // By draw date, whatever order the file has them in.
    EXPECT_EQ(periods(PeriodKind::Issue),
              (std::vector<std::string>{"2025150", "2025151", "2026150", "2026151", "2027001", "2027002", "2027003"}));

    // The chart: cumulative 盈亏 and 期望返还 − 金额 of the drawn periods.
    const std::vector<LedgerPoint> points = cumulativeNet(*byWeek);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(toUtf8(points[2].period), "2026-W53");
    EXPECT_EQ(points[2].netCents, 136500);
    EXPECT_EQ(points[2].expectedNetCents, 5816 - 6000); // 60 × 47.5 / 49 = 58.163…
    EXPECT_EQ(points[3].netCents, 135500);
    EXPECT_EQ(points[3].expectedNetCents, 6786 - 7000);
}

TEST(Ledger, ExpectedReturnMatchesTheClosedForms)
{
    // The draws of draws.h under 元旦; one bet alone each, then together.
    const DrawLookup draws(test::betDraws(), NewYear::Calendar);
    const Odds odds = oddsOf({{u"特码", 475000},
                              {u"特码.两面", 19800},
                              {u"三中二.中三", 1000000},
                              {u"三中二.中二", 200000},
                              {u"平特.生肖", 18000},
                              {u"二连肖", 41000}});
    struct Case {
        std::u16string_view line;
        long long expectedCents;
        const char* form;
    };
    const Case cases[] = {
        {u"2019015 特码 08,20 10", 1939, "2 × 10 × 47.5 / 49"},
        {u"2019016 特码 单 5", 495, "5 × (24 × 1.98 + 1 × 1) / 49: 49 is 和, the stake back"},
        {u"2019015 三中二 01,03,08,20 2", 647, "4 × 2 × (20 × 100 + 645 × 20) / 18424"},
        {u"2019015 平特 鼠 10", 849, "10 × 1.8 × (1 − C(45,7) / C(49,7))"},
        {u"2019015 二连肖 鼠,牛 2", 168, "2 × 4.1 × (C(49,7) − 2 C(45,7) + C(41,7)) / C(49,7)"},
    };
    std::vector<Bet> all;
    for (const Case& c : cases) {
        const std::vector<Bet> bets = betsOf({c.line});
        all.insert(all.end(), bets.begin(), bets.end());
        const auto report = buildLedger(bets, draws, odds, PeriodKind::Year);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->total.expectedReturnCents(), c.expectedCents) << c.form;
        EXPECT_EQ(report->total.unpricedUnits, 0) << c.form;
    }
    const auto report = buildLedger(all, draws, odds, PeriodKind::Year);
    EXPECT_EQ(report->total.expectedReturnCents(), 4098); // 40.98181…
    EXPECT_EQ(report->total.pricedUnits, 9);

    // A thousand units of 0.01 at 47.5: each 0.969… cents, together 9.69,
    // where rounding each unit would say 10.00.
    std::vector<Bet> cents(1000, betsOf({u"2019015 特码 01 0.01"}).front());
    EXPECT_EQ(buildLedger(cents, draws, odds, PeriodKind::Issue)->total.expectedReturnCents(), 969);
}

TEST(Ledger, UnitsWithoutOddsStayOutOfTheExpectedReturn)
{
    const DrawLookup draws(test::betDraws(), NewYear::Calendar);
    // 三中二 has odds for 中二 only: its units are not priced, though the
    // ones that lost have a return (0) that 返还 and 盈亏 count, as bets
    // check counts them.
    const std::vector<Bet> bets = betsOf({u"2019015 特码 08 10", u"2019015 三中二 06,17,32,40 2"});
    const Odds odds = oddsOf({{u"特码", 475000}, {u"三中二.中二", 200000}});
    const auto report = buildLedger(bets, draws, odds, PeriodKind::Issue);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->total.pricedUnits, 1);
    EXPECT_EQ(report->total.unpricedUnits, 4);
    EXPECT_EQ(report->total.pricedReturnCents, 47500);
    EXPECT_EQ(report->total.expectedReturnCents(), 969);
    // The same 返还 and 盈亏 as bets check.
    const Ledger checked = totalOf(*settleEachBet(bets, draws, odds));
    EXPECT_EQ(report->total.ledger, checked);
    const std::string text = toUtf8(*ledgerText(*report));
    EXPECT_NE(text.find("\n合计\t5\t18.00\t0.00\t475.00\t457.00\t9.69\n赔率不全\t4\n\n玩法\t"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\n三中二\t4\t0\t0.00%\t3.61%\n"), std::string::npos) << text; // 中三 and 中二: 3.6095%

    // The CSV holds the same, for a spreadsheet.
    const std::string csv = toUtf8(*ledgerCsv(*report));
    EXPECT_EQ(csv.rfind("期间,注数,金额,未开奖金额,返还,盈亏,期望返还\r\n2019015,5,18.00,0.00,", 0), 0u) << csv;
    EXPECT_NE(csv.find("\r\n合计,5,18.00,0.00,475.00,457.00,9.69\r\n赔率不全,4\r\n\r\n玩法,"), std::string::npos);
}

TEST(Ledger, FiguresBeyond64BitsAreRefused)
{
    const DrawLookup draws(test::betDraws(), NewYear::Calendar);
    // Ten thousand wins of the largest stake at the largest odds.
    std::vector<Bet> bets(10000, betsOf({u"2019015 特码 08 9999999.99"}).front());
    const auto report = buildLedger(bets, draws, oddsOf({{u"特码", 9999999999}}), PeriodKind::Issue);
    ASSERT_TRUE(report);
    EXPECT_EQ(toUtf8(ledgerText(*report).error().message), toUtf8(kTotalsTooLarge));
    EXPECT_TRUE(cumulativeNet(*report).empty());
}

TEST(Ledger, ProgressStopsIt)
{
    const DrawLookup draws(test::betDraws(), NewYear::Calendar);
    const std::vector<Bet> bets = betsOf({u"2019015 官方六码 01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16 1"});
    long long seen = 0;
    EXPECT_FALSE(buildLedger(bets, draws, {}, PeriodKind::Issue, [&](long long done) {
        seen = done;
        return false;
    }));
    EXPECT_EQ(seen, 4096);
}
