// numpick-cli bets ledger: the ledger's exact text, the luck check's last
// lines, and the defaults of the lottery in force.
#include "draws.h"
#include "platform/text.h"
#include "support/history_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace numpick;
using numpick::test::runCli;
using numpick::test::writeBytes;

namespace {

// On the draws of draws.h, under 元旦: 08 wins at 47.5 and 20 loses; 单 on
// 49 is 和; 01 and 03 of 三中二 are regular (中二 twice at 20); 鼠 is drawn
// in 2020001 (13); 2019099 is not drawn.
const std::u16string kBets = u"# 我的投注\r\n"
                             u"2019015 特码 08,20 10\r\n"
                             u"2019016 特码 单 5\r\n"
                             u"2019015 三中二 01,03,08,20 2\r\n"
                             u"2020001 平特 鼠 10\r\n"
                             u"2019099 平码 01 3\r\n";

// As dir supplies the paths in history and bets, it must stay the first member.
struct LedgerDir {
    test::HistoryDir dir{test::betDrawLines(), true};
    std::string history = dir.fileArg();
    std::string bets = (dir / "bets.txt").string();
    LedgerDir()
    {
        writeBytes(bets, toGbk(kBets));
        // Both results of 三中二 have odds, so its units count as fully priced in the expected
        // return; 平码 has none, but its only bet is not drawn.
        writeBytes(dir / "赔率.ini",
                   toGbk(u"[赔率]\r\n特码=47.5\r\n特码属性=1.98\r\n三中二.中三=100\r\n三中二.中二=20\r\n平特=1.8\r\n"));
        // With the change of year set here, the runs need no --new-year, and 2020001 settles under
        // 2020's zodiacs.
        writeBytes(dir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n生肖换年=元旦\r\n"));
    }
    test::RunResult run(std::vector<std::string> args, const std::string& input = {}) const
    {
        // Puts the data directory and the two command words first, so a test lists only the
        // options and files of ledger.
        args.insert(args.begin(), {"--data-dir", dir.path().string(), "bets", "ledger"});
        return runCli(args, input);
    }
};

} // namespace

TEST(BetsLedgerCli, PeriodsTotalsPlaysAndTheLuckCheckExactly)
{
    LedgerDir d;
    // 和 counts as drawn but not as a win, so 特码 has one hit in three, against (1 + 1 + 24) / 49 /
    // 3 = 17.69% expected. A 三中二 unit wins with two or three regulars, (645 + 20) / 18424 = 3.61%.
    // The 43.00 in the house edge is the stake already drawn, 46 − 3.
    const auto r = d.run({d.history, d.bets});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 期望返还: 2 × 10 × 47.5 / 49 + 4 × 2 × (20 × 100 + 645 × 20) / 18424 =
    // 25.857…; 5 × (24 × 1.98 + 1) / 49; 10 × 1.8 × (1 − C(44, 7) / C(49, 7))
    // (鼠 is 2020's own zodiac, five numbers). 庄家优势 is 43.00 − 40.78.
    EXPECT_EQ(r.out, "期间\t注数\t金额\t未开奖金额\t返还\t盈亏\t期望返还\n"
                     "2019015\t6\t28.00\t0.00\t555.00\t527.00\t25.86\n"
                     "2019016\t1\t5.00\t0.00\t5.00\t0.00\t4.95\n"
                     "2020001\t1\t10.00\t0.00\t18.00\t8.00\t9.97\n"
                     "2019099\t1\t3.00\t3.00\t0.00\t0.00\t0.00\n"
                     "\n"
                     "合计\t9\t46.00\t3.00\t578.00\t535.00\t40.78\n"
                     "\n"
                     "玩法\t已开奖\t中奖\t命中率\t期望命中率\n"
                     "特码\t3\t1\t33.33%\t17.69%\n"
                     "平码\t0\t0\t-\t-\n"
                     "平特\t1\t1\t100.00%\t55.39%\n"
                     "三中二\t4\t2\t50.00%\t3.61%\n"
                     "\n"
                     "运气\t99.98%\n"
                     "误差\t0.01%\n"
                     "庄家优势\t2.22\n"
                     "结论\t好于随机结果\n");
    EXPECT_EQ(r.err, "");

    // The same seed gives the same figures; another seed and fewer runs
    // others, the ledger itself unchanged.
    EXPECT_EQ(d.run({d.history, d.bets}).out, r.out);
    const auto other = d.run({"--runs", "1000", "--seed", "7", d.history, d.bets});
    ASSERT_EQ(other.exitCode, 0) << other.err;
    // Everything before this word is calculated and everything after it comes from the simulated
    // runs, so the text is split here. The offset serves both outputs because their first parts
    // must be equal.
    const size_t luck = r.out.find("运气");
    EXPECT_EQ(other.out.substr(0, luck), r.out.substr(0, luck));
    // The error grows with fewer runs: √(0.997 × 0.003 / 1000) is about 0.17%. The house edge does
    // not depend on the runs and stays at 2.22.
    EXPECT_EQ(other.out.substr(luck), "运气\t99.70%\n误差\t0.17%\n庄家优势\t2.22\n结论\t好于随机结果\n");

    // The periods of the draw dates; the bet not drawn is its issue, last.
    const auto months = d.run({"--by", "month", "--runs", "10", d.history, d.bets});
    ASSERT_EQ(months.exitCode, 0) << months.err;
    // Cut at the first empty line, which leaves the period table alone. February 2019 joins two
    // issues: 6 + 1 units, 28 + 5 staked and 555 + 5 returned.
    EXPECT_EQ(months.out.substr(0, months.out.find("\n\n")), "期间\t注数\t金额\t未开奖金额\t返还\t盈亏\t期望返还\n"
                                                             "2019-02\t7\t33.00\t0.00\t560.00\t527.00\t30.81\n"
                                                             "2020-01\t1\t10.00\t0.00\t18.00\t8.00\t9.97\n"
                                                             "2019099\t1\t3.00\t3.00\t0.00\t0.00\t0.00");
    // 5 and 7 February 2019 both fall in ISO week 6, so its row has the same 7 units as the month.
    EXPECT_NE(d.run({"--by", "week", "--runs", "10", d.history, d.bets}).out.find("\n2019-W06\t7\t"),
              std::string::npos);
    EXPECT_NE(d.run({"--by", "year", "--runs", "10", d.history, d.bets}).out.find("\n2020\t1\t10.00\t"),
              std::string::npos);

    // Without priced units there is nothing to check.
    writeBytes(d.dir / "none.ini", "[赔率]\r\n");
    const auto unpriced = d.run({"--odds", (d.dir / "none.ini").string(), d.history, d.bets});
    ASSERT_EQ(unpriced.exitCode, 0) << unpriced.err;
    // 单 still returns 5.00, as 和 needs no odds, and the losers still lose: −10 − 2 − 2 = −14.00.
    // The four winners have no price and are left out. All 8 drawn units count as 赔率不全, the losers
    // too, because an expected return needs the odds in any case.
    EXPECT_NE(unpriced.out.find("\n合计\t9\t46.00\t3.00\t5.00\t-14.00\t0.00\n赔率不全\t8\n"), std::string::npos)
        << unpriced.out;
    EXPECT_NE(
        unpriced.out.find("\n\n运气\t-\n误差\t-\n庄家优势\t0.00\n结论\t没有已开奖、赔率齐全的投注，无法检验运气\n"),
        std::string::npos)
        << unpriced.out;
}

TEST(BetsLedgerCli, TheLotteryInForceGivesThePasswordAndTheOdds)
{
    LedgerDir d;
    // A listed lottery's own files are looked for under 彩种 and its name in the data directory.
    const std::filesystem::path macau = d.dir.path() / "彩种" / "新澳门";
    std::filesystem::create_directories(macau);
    writeBytes(
        d.dir / "NumPick.ini",
        toGbk(
            u"[软件设置参数]\r\n生肖换年=元旦\r\n[彩种]\r\n列表=香港|新澳门\r\n[彩种:新澳门]\r\n密码=澳门的密码\r\n"));
    // The history is written with the GBK bytes of the same password that the settings give for
    // this lottery; the two must agree for the run to open it.
    test::writeHistoryFile(macau / "开奖记录.Hst", test::betDrawLines(), true, toGbk(u"澳门的密码"));
    writeBytes(macau / "赔率.ini", toGbk(u"[赔率]\r\n特码=48\r\n"));
    const std::string macauHistory = (macau / "开奖记录.Hst").string();

    // Called directly because --lottery stands before the word bets, where run() leaves no room
    // for it.
    auto r = runCli({"--data-dir", d.dir.path().string(), "--lottery", "新澳门", "bets", "ledger", "--runs", "10",
                     macauHistory, d.bets});
    // Neither --password nor --odds is passed, so success shows that both came from the lottery.
    // 盈亏 is 480 − 10 for 08, less 10 for 20 and 2 × 2 for the losing triples: 456.00. The winning
    // triples have no odds and are left out.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Only 特码 is priced, at 48: 2 × 10 × 48 / 49 = 19.59.
    EXPECT_NE(r.out.find("\n2019015\t6\t28.00\t0.00\t480.00\t456.00\t19.59\n"), std::string::npos) << r.out;
    // The first lottery's password does not open it.
    r = d.run({"--runs", "10", macauHistory, d.bets});
    // The same file fails without --lottery, which shows that the password above was really
    // needed.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
}

TEST(BetsLedgerCli, RefusalsAndTheirExitCodes)
{
    LedgerDir d;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err; // a part of the message
    };
    writeBytes(d.dir / "bad.txt", toGbk(u"2019015 特码 08 10\r\n2019015 三中四 01,02 2\r\n"));
    // The runs are tried just outside both ends of 1 to 1000000, and the seed just below 0. As in
    // check, usage and unreadable bets give 2, and files that are missing give 1.
    const Case cases[] = {
        {{"--by", "day", d.history, d.bets}, 2, "--by"},
        {{"--runs", "0", d.history, d.bets}, 2, "needs a number of runs from 1 to 1000000"},
        {{"--runs", "1000001", d.history, d.bets}, 2, "needs a number of runs from 1 to 1000000"},
        {{"--seed", "-1", d.history, d.bets}, 2, "needs a seed from 0 to 999999999"},
        {{d.history, (d.dir / "bad.txt").string()}, 2, "bad.txt 第 2 行：不认识的玩法“三中四”"},
        {{d.history, (d.dir / "missing.txt").string()}, 1, "missing.txt"},
        {{(d.dir / "missing.Hst").string(), d.bets}, 1, "missing.Hst"},
        {{"--odds", (d.dir / "missing.ini").string(), d.history, d.bets}, 1, "找不到赔率文件"},
        {{"-", "-"}, 2, "cannot both be standard input"},
    };
    for (const Case& c : cases) {
        const auto r = d.run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.front() << ": " << r.err;
        // Only a part of the message is looked for, so the paths and the rest of the wording are
        // left open.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.args.front();
    }
    // The bets from standard input.
    const auto piped = d.run({"--runs", "10", d.history, "-"}, toGbk(kBets));
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_NE(piped.out.find("\n合计\t9\t46.00\t3.00\t578.00\t535.00\t40.78\n"), std::string::npos);
}
