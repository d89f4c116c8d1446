/*
 * Drives the bets commands check, odds, parse and exposure through runCli and compares exit codes,
 * standard output and standard error with figures worked out by hand. Each test builds a BetsDir,
 * a temporary data directory with the draws of draws.h, a bets file and an odds file, and its
 * run() points the command at that directory. Tests write further odds, slip and settings files
 * there between runs, so the order of writes and runs matters: a later run sees the settings file
 * as last written.
 */
#include "catalogue/catalogue.h"
#include "draws.h"
#include "platform/text.h"
#include "support/history_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace numpick;
using numpick::test::runCli;
using numpick::test::TempDir;
using numpick::test::writeBytes;

namespace {

// Seven lines that open into 11 units: 特码 08,20 is two, 三中二 01,03,08,20 is C(4,3) = 4, and the
// other five lines are one each. 官方六码 and 平码 have no odds in the fixture and 2019099 has no draw,
// so a missing price and a missing draw both reach the totals.
const std::u16string kBets = u"# 我的投注\r\n"
                             u"2019015 特码 08,20 10\r\n"
                             u"2019015 特码 红波 5\r\n"
                             u"2019016 特码 单 5\r\n"
                             u"2019015 三中二 01,03,08,20 2\r\n"
                             u"2019015 官方六码 01,03,05,12,40,49 1\r\n"
                             u"2020001 平特 鼠 10\r\n"
                             u"2019099 平码 01 3\r\n";

// dir has to be declared first: history and bets are initialised from it, and members are
// initialised in the order of declaration.
struct BetsDir {
    test::HistoryDir dir{test::betDrawLines(), true};
    std::string history = dir.fileArg();
    std::string bets = (dir / "bets.txt").string();
    BetsDir()
    {
        writeBytes(bets, toGbk(kBets));

        // Runs without --odds are priced from this file. 三中二 has odds for 中二 only, which is enough
        // here, because no triple of 01,03,08,20 holds three regular numbers of 2019015.
        writeBytes(dir / "赔率.ini",
                   toGbk(u"[赔率]\r\n特码=47.5\r\n特码属性=1.98\r\n特码.波色=1.98\r\n三中二.中二=20\r\n平特=1.8\r\n"));
    }
    // The arguments are taken by value because the fixed prefix is inserted into them; input
    // becomes the command's standard input, which matters only where "-" stands for a file.
    test::RunResult run(std::vector<std::string> args, const std::string& input = {}) const
    {
        // Inserted at the front so that --data-dir comes before the word bets and the test's own
        // subcommand and options come after it.
        args.insert(args.begin(), {"--data-dir", dir.path().string(), "bets"});
        return runCli(args, input);
    }
};

} // namespace

TEST(BetsCli, CheckPrintsEveryUnitThenTheTotalsExactly)
{
    BetsDir d;
    // The draws were worked out under 元旦 (draws.h).
    const auto r = d.run({"check", "--new-year", "calendar", d.history, d.bets});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 08 pays 10 × 47.5 = 475.00 and 红 pays 5 × 1.98 = 9.90. 单 on the special 49 is 和 and returns
    // its stake. In 三中二 only 01 and 03 are regular, so the two triples holding both pay 2 × 20.
    // 已开奖 counts 10 units, but 金额 leaves out the winner without odds as well as the undrawn unit:
    // 52 − 3 − 1 = 48.00, and 587.90 − 48.00 = 539.90.
    EXPECT_EQ(r.out, "期数\t玩法\t选择\t金额\t结果\t返还\t盈亏\n"
                     "2019015\t特码\t08\t10.00\t中\t475.00\t465.00\n"
                     "2019015\t特码\t20\t10.00\t未中\t0.00\t-10.00\n"
                     "2019015\t特码\t红\t5.00\t中\t9.90\t4.90\n"
                     "2019016\t特码\t单\t5.00\t和\t5.00\t0.00\n"
                     "2019015\t三中二\t01 03 08\t2.00\t中二\t40.00\t38.00\n"
                     "2019015\t三中二\t01 03 20\t2.00\t中二\t40.00\t38.00\n"
                     "2019015\t三中二\t01 08 20\t2.00\t未中\t0.00\t-2.00\n"
                     "2019015\t三中二\t03 08 20\t2.00\t未中\t0.00\t-2.00\n"
                     "2019015\t官方六码\t01 03 05 12 40 49\t1.00\t一等\t-\t-\n"
                     "2020001\t平特\t鼠\t10.00\t中\t18.00\t8.00\n"
                     "2019099\t平码\t01\t3.00\t未开奖\t-\t-\n"
                     "\n"
                     "注数\t11\n"
                     "已开奖\t10\n"
                     "未开奖金额\t3.00\n"
                     "金额\t48.00\n"
                     "返还\t587.90\n"
                     "盈亏\t539.90\n"
                     "缺少赔率\t1\n");
    // Neither the missing odds nor the undrawn issue is a warning: both are told in the table
    // alone, with exit code 0.
    EXPECT_EQ(r.err, "");
    // The setting 生肖换年 of the program directory is the default.
    writeBytes(d.dir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n生肖换年=元旦\r\n"));
    // Without --new-year the setting must give the same text as the explicit option did.
    EXPECT_EQ(d.run({"check", d.history, d.bets}).out, r.out);
    // Under 春节 2020-01-02 is still 2019's: 鼠 is 12 24 36 48, none drawn.
    writeBytes(d.dir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n生肖换年=春节\r\n"));
    const auto spring = d.run({"check", d.history, d.bets});
    ASSERT_EQ(spring.exitCode, 0) << spring.err;
    // The leading and closing line breaks pin a whole row, so a longer row that merely contains
    // this text cannot match.
    EXPECT_NE(spring.out.find("\n2020001\t平特\t鼠\t10.00\t未中\t0.00\t-10.00\n"), std::string::npos) << spring.out;
    // The lost 平特 takes its 18.00 off both sums, 587.90 − 18 and 539.90 − 18, while 金额 stays at
    // 48.00 since the stake still counts.
    EXPECT_NE(spring.out.find("\n返还\t569.90\n盈亏\t521.90\n"), std::string::npos) << spring.out;
    EXPECT_EQ(d.run({"check", "--new-year", "spring", d.history, d.bets}).out, spring.out);

    // Standard input, UTF-8, and odds from another file: 官方六码.一等 known,
    // so no line of missing odds; a loss is a loss.
    writeBytes(d.dir / "other.ini", toGbk(u"[赔率]\r\n官方六码.一等=500000\r\n"));
    // The file given by --odds replaces 赔率.ini rather than adding to it.
    const auto other = d.run({"check", "--odds", (d.dir / "other.ini").string(), d.history, "-"},
                             "2019015 官方六码 01,03,05,12,40,49 1\n2019015 特码 20 10\n");
    ASSERT_EQ(other.exitCode, 0) << other.err;
    // 特码 has no odds in this file, yet the losing 20 still counts in full, because a loss needs no
    // price: 金额 is 1 + 10, and 500000 − 11 = 499989.00.
    EXPECT_EQ(other.out, "期数\t玩法\t选择\t金额\t结果\t返还\t盈亏\n"
                         "2019015\t官方六码\t01 03 05 12 40 49\t1.00\t一等\t500000.00\t499999.00\n"
                         "2019015\t特码\t20\t10.00\t未中\t0.00\t-10.00\n"
                         "\n注数\t2\n已开奖\t2\n未开奖金额\t0.00\n金额\t11.00\n返还\t500000.00\n盈亏\t499989.00\n");
}

// The names players use are echoed as the plays they stand for; a unit of
// zodiacs is written in their order, 拖头 as its numbers.
TEST(BetsCli, CheckReadsTheNewPlaysAndTheNamesPlayersUse)
{
    BetsDir d;
    writeBytes(d.dir / "menu.ini", toGbk(u"[赔率]\r\n特码.生肖=11.8\r\n二连肖.本命=3.5\r\n"));
    // 特肖 comes back as 特码 and 三中三 as 三全中. 01拖05,03 fixes 01 and adds both others, which makes the
    // single unit 01 03 05. 正码5 is the fifth regular in drop order, 49 in 2019015, so 单 is 和.
    const auto r = d.run({"check", "--new-year", "calendar", "--odds", (d.dir / "menu.ini").string(), d.history, "-"},
                         "2019015 特肖 猪,龙 10\n2019015 二连肖 猪,鼠 2\n2019015 三中三 01拖05,03 1\n"
                         "2019015 正码5 单 1\n");
    // The totals leave out only the winning 三全中, which has no odds: 金额 is 10 + 10 + 2 + 1 = 23.00
    // and 返还 118 + 7 + 1 = 126.00. The losing 猪 has no odds either, but is not counted under 缺少赔率.
    // 二连肖 takes the 本命 odds because the pair holds 猪.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 猪 is 2019's own zodiac: 特码.生肖 does not price it.
    EXPECT_EQ(r.out, "期数\t玩法\t选择\t金额\t结果\t返还\t盈亏\n"
                     "2019015\t特码\t龙\t10.00\t中\t118.00\t108.00\n"
                     "2019015\t特码\t猪\t10.00\t未中\t0.00\t-10.00\n"
                     "2019015\t二连肖\t鼠 猪\t2.00\t中\t7.00\t5.00\n"
                     "2019015\t三全中\t01 03 05\t1.00\t中\t-\t-\n"
                     "2019015\t正码5\t单\t1.00\t和\t1.00\t0.00\n"
                     "\n注数\t5\n已开奖\t5\n未开奖金额\t0.00\n金额\t23.00\n返还\t126.00\n盈亏\t103.00\n缺少赔率\t1\n");
}

TEST(BetsCli, CheckFailuresAndTheirExitCodes)
{
    BetsDir d;
    writeBytes(d.dir / "bad.txt", toGbk(u"# 第一行\r\n2019015 特码 08 10\r\n2019015 三中四 01,02,03 1\r\n"));
    writeBytes(d.dir / "bad.ini", toGbk(u"[赔率]\r\n特码=四十七\r\n"));
    // 135 lines of 74,613 units each: every line within its limit, the file
    // beyond the one of all lines together.
    std::string many;
    // Each line picks 6 of 22 numbers, C(22,6) = 74613 units. 134 lines would make 9998142 and
    // still fit under 10000000; the 135th takes the sum to 10072755.
    for (int i = 0; i < 135; ++i)
        many += toGbk(u"2019015 官方六码 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22 1\r\n");
    writeBytes(d.dir / "many.txt", many);
    const std::string bad = (d.dir / "bad.txt").string(), badOdds = (d.dir / "bad.ini").string(),
                      tooMany = (d.dir / "many.txt").string();
    // An empty message means that the wording is not compared; the exit code, the empty output and
    // the single line of error text still are.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // Code 2 stands for wrong usage or content that cannot be read as bets or odds, code 1 for a
    // file that is missing or does not open with the password given.
    const Case cases[] = {
        {{"check", d.history, bad},
         2,
         "numpick-cli: " + bad +
             " 第 3 行：不认识的玩法“三中四”，可用的玩法：特码（特肖） 平码 平特（一肖 尾数） 二全中 三全中 四全中 "
             "三中二 二中特 特串 官方六码 二连肖…五连肖 二连肖不中…五连肖不中 二连尾…五连尾 二连尾不中…五连尾不中 "
             "合肖（二肖…十一肖） 五不中…十二不中 正1特…正6特 正码1…正码6 总和\n"},
        {{"check", "--odds", badOdds, d.history, d.bets},
         2,
         "numpick-cli: " + badOdds +
             "：[赔率] 特码 的值“四十七”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5\n"},
        {{"check", "-", "-"}, 2, "numpick-cli: FILE.Hst and BETS cannot both be standard input\n"},
        {{"check", d.history, tooMany},
         2,
         "numpick-cli: " + tooMany + "：投注共 10072755 注，超过了 10000000 注的上限\n"},
        {{"check", d.history, (d.dir / "none.txt").string()}, 1, ""},
        {{"check", "--odds", (d.dir / "none.ini").string(), d.history, d.bets},
         1,
         "numpick-cli: 找不到赔率文件：" + (d.dir / "none.ini").string() + "\n"},
        {{"check", "--password", "wrong", d.history, d.bets}, 1, ""},
        {{"check", d.history}, 2, ""},
    };
    for (const Case& c : cases) {
        const auto r = d.run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << ": " << r.err;
        EXPECT_EQ(r.out, "");
        // Exactly one line break, so a failure is told in one line and nothing follows it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        if (!c.message.empty()) {
            EXPECT_EQ(r.err, c.message);
        }
    }
}

TEST(BetsCli, OddsListsTheChanceOfEveryPlayInTheYearsCatalogue)
{
    BetsDir d;
    const auto r = d.run({"odds", "--year", "2020"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The inner find gives the end of the header and the outer one the end of the first row, so
    // just these two lines are compared. The expected return is 47.5 / 49 = 96.94%.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1),
              "玩法\t结果\t概率\t百分比\t赔率\t期望返还\n特码\t中\t1/49\t2.0408%\t47.5\t96.94%\n");
    // 特码属性 prices the 两面 words, not the zodiacs.
    for (const char* line :
         {"\n特码.鼠\t中\t5/49\t10.2041%\t-\t-\n", "\n特码.单\t中\t24/49\t48.9796%\t1.98\t99.02%\n",
          "\n平特.鼠\t中\t12574/22701\t55.3896%\t1.8\t99.70%\n",
          "\n官方六码\t七等\t4100/249711\t1.6419%\t-\t-\n二连肖\t中\t209801/1022626\t20.5159%\t-\t-\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // 总和 ends the table; the year used follows an empty line.
    EXPECT_TRUE(r.out.ends_with("\n总和.双\t中\t21221/42441\t50.0012%\t-\t-\n\n生肖年份\t2020\n")) << r.out;

    // The odds of the families, the year's own zodiac (鼠 in 2020) apart.
    writeBytes(d.dir / "families.ini", toGbk(u"[赔率]\r\n特码.生肖=11.8\r\n特码.生肖.本命=9.8\r\n二连肖=4.1\r\n"
                                             u"二连肖.本命=3.5\r\n合肖.6=1.9\r\n总和.两面=1.95\r\n"));
    // 鼠 takes the 本命 price, 9.8 × 5/49 = 100.00%, and 猪 the general one, 11.8 × 4/49 = 96.33%. For
    // 合肖.6 the return includes the stake given back on 和, (24 × 1.9 + 1) / 49 = 95.10%, and both
    // of its rows show it. 合肖.6.本命 stays without odds: the price of 合肖.6 is not carried over to
    // it.
    const auto families = d.run({"odds", "--year", "2020", "--odds", (d.dir / "families.ini").string()});
    ASSERT_EQ(families.exitCode, 0) << families.err;
    for (const char* line : {
             "\n特码.鼠\t中\t5/49\t10.2041%\t9.8\t100.00%\n",
             "\n特码.猪\t中\t4/49\t8.1633%\t11.8\t96.33%\n",
             "\n二连肖\t中\t209801/1022626\t20.5159%\t4.1\t84.12%\n"
             "二连肖.本命\t中\t744427/3067878\t24.2652%\t3.5\t84.93%\n",
             "\n合肖.6\t中\t24/49\t48.9796%\t1.9\t95.10%\n合肖.6\t和\t1/49\t2.0408%\t1\t95.10%\n"
             "合肖.6.本命\t中\t24/49\t48.9796%\t-\t-\n",
             "\n总和.大\t中\t21714479/42950292\t50.5572%\t1.95\t98.59%\n",
         })
        EXPECT_NE(families.out.find(line), std::string::npos) << line;

    // No odds file: chances only, of the default year.
    TempDir empty;
    // Called directly because BetsDir always holds an odds file. 猪 at 5/49 shows that the default
    // year is 2019, where 猪 has five numbers.
    const auto bare = runCli({"--data-dir", empty.path().string(), "bets", "odds"});
    ASSERT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_NE(bare.out.find("\n特码.猪\t中\t5/49\t10.2041%\t-\t-\n"), std::string::npos);
    EXPECT_TRUE(bare.out.ends_with("\n\n生肖年份\t2019\n"));

    // --date: the lottery year of a draw on that day. 2020-01-24 is the last
    // day of 己亥; 2020-01-25 is 正月初一.
    const std::pair<std::vector<std::string>, const char*> dates[] = {
        {{"--date", "2020-01-24"}, "2019"},
        {{"--date", "2020-01-25"}, "2020"},
        {{"--date", "2020-01-24", "--new-year", "calendar"}, "2020"},
        {{"--date", "2027-01-05"}, "2026"},
    };
    // The whole table must equal the one for --year, so the date only selects the year and changes
    // nothing else. args[1], the date, labels a failure.
    for (const auto& [args, year] : dates) {
        std::vector<std::string> all = {"odds"};
        all.insert(all.end(), args.begin(), args.end());
        const auto dated = d.run(all);
        ASSERT_EQ(dated.exitCode, 0) << dated.err;
        EXPECT_TRUE(dated.out.ends_with(std::string("\n\n生肖年份\t") + year + "\n")) << args[1];
        EXPECT_EQ(dated.out, d.run({"odds", "--year", year}).out) << args[1];
    }
    // A date together with a year, a day that does not exist and an unknown kind of new year are
    // each refused as wrong usage.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"odds", "--date", "2020-01-24", "--year", "2020"},
             {"odds", "--date", "2020-02-30"},
             {"odds", "--new-year", "lunar"},
         })
        EXPECT_EQ(d.run(args).exitCode, 2) << args[1];
}

// A chat slip in GBK, traditional and full-width in places, read into the
// program's lines; the newest draw is 2020001.
TEST(BetsCli, ParseReadsASlipIntoBetLinesExactly)
{
    BetsDir d;
    const std::string slip = (d.dir / "slip.txt").string();
    // The slip mixes the forms to be read: a note in brackets, full-width digits, traditional
    // characters, an empty line, and a line holding only an issue, which applies to the lines
    // after it until one names its own.
    writeBytes(slip, toGbk(u"鼠羊各20（老王）\r\n"
                           u"０３ １５ ２７ ３９ 各10\r\n"
                           u"雞豬各數5\r\n"
                           u"\r\n"
                           u"特码 红单 100\r\n"
                           u"三连肖 鼠虎马猴 5\r\n"
                           u"第017期\r\n"
                           u"二全中 08拖18.28.13 5\r\n"
                           u"001 6不中 02.04.06.08.10.12 10元\r\n"));
    // A fixed clock keeps the expected issues and zodiac year the same on whatever day the test
    // runs.
    const std::string now = "2020-01-05 12:00:00";
    const auto r = d.run({"parse", "--now", now, d.history, slip});
    // 各 on zodiacs makes one unit per zodiac, but 各数 spreads the stake over their numbers: 鸡 and 猪
    // give 4 + 5 = 9 units of 5. Four zodiacs in 三连肖 are C(4,3) = 4 units, and 08拖 with three
    // numbers is 3 pairs. The short issue 017 becomes 2020017, but 001 becomes 2021001, since
    // 2020001 is already drawn.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 2020-01-05 falls in 2019's zodiac year (春节): 鸡 03 15 27 39, 猪 01
    // 13 25 37 49.
    EXPECT_EQ(r.out, "2020002 特码 鼠 20\t1\t20.00\n"
                     "2020002 特码 羊 20\t1\t20.00\n"
                     "2020002 特码 03,15,27,39 10\t4\t40.00\n"
                     "2020002 特码 01,03,13,15,25,27,37,39,49 5\t9\t45.00\n"
                     "2020002 特码 红单 100\t1\t100.00\n"
                     "2020002 三连肖 鼠,虎,马,猴 5\t4\t20.00\n"
                     "2020017 二全中 08拖13,18,28 5\t3\t15.00\n"
                     "2021001 六不中 02,04,06,08,10,12 10\t1\t10.00\n"
                     "\n合计\t24\t270.00\n");
    EXPECT_EQ(r.err, "");
    // Naming the year that the clock already implies must change nothing.
    EXPECT_EQ(d.run({"parse", "--now", now, "--year", "2019", d.history, slip}).out, r.out);
    // 2020's zodiacs: 鸡 04 16 28 40, 猪 02 14 26 38.
    const auto later = d.run({"parse", "--now", now, "--year", "2020", d.history, "-"}, "鸡猪各数5\n");
    // The same words now cover 4 + 4 = 8 numbers, because 猪 has only four in 2020.
    EXPECT_EQ(later.out, "2020002 特码 02,04,14,16,26,28,38,40 5\t8\t40.00\n\n合计\t8\t40.00\n");
    // --issue is the issue of the lines that name none; a line's own
    // issue is its own. Standard input reads the same way.
    const auto given = d.run({"parse", "--issue", "016", d.history, "-"}, "08 20 各10\n2019099 平码 01 3\n");
    ASSERT_EQ(given.exitCode, 0) << given.err;
    // 016 is completed to 2020016 from the history, as no --now is given here. 2019099 is kept
    // although no draw of that issue exists.
    EXPECT_EQ(given.out, "2020016 特码 08,20 10\t2\t20.00\n2019099 平码 01 3\t1\t3.00\n\n合计\t3\t23.00\n");
}

TEST(BetsCli, ParseNamesEveryLineItCannotReadAndPrintsNothing)
{
    BetsDir d;
    const auto r = d.run({"parse", d.history, "-"}, "鼠羊各20\n08拖09 5\n特码 08,50\t10\n鸡猪各\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "第 2 行\t08拖09 5\t拖头要先写玩法（二全中 三全中 四全中 三中二 二中特 特串），如 二全中 08拖18.28 5\n"
              "第 3 行\t特码 08,50 10\t“50”不是 01 到 49 的号码\n"
              "第 4 行\t鸡猪各\t“各”后面要写每注的金额，如 各10\n");
    // An issue of two digits is refused as usage, code 2, while a wrong password and missing files
    // give 1.
    const std::pair<std::vector<std::string>, int> failures[] = {
        {{"parse", "--issue", "16", d.history, "-"}, 2},          {{"parse", "-", "-"}, 2},
        {{"parse", "--password", "wrong", d.history, "-"}, 1},    {{"parse", (d.dir / "none.Hst").string(), "-"}, 1},
        {{"parse", d.history, (d.dir / "none.txt").string()}, 1},
    };
    for (const auto& [args, code] : failures) {
        // The piped line is a good one, so each failure comes from the arguments and not from the
        // slip.
        const auto failed = d.run(args, "08 各10\n");
        EXPECT_EQ(failed.exitCode, code) << args[1] << ": " << failed.err;
        EXPECT_EQ(failed.out, "");
    }
}

// Lines as players write them settle as the program's own would.
TEST(BetsCli, CheckReadsLinesAsPlayersWriteThem)
{
    BetsDir d;
    // Written in the program's own form, this output is the measure for the second run. 2020002 is
    // not drawn, so its row shows that the short 002 below is completed to the same issue.
    const auto strict = d.run({"check", "--new-year", "calendar", d.history, "-"},
                              "2019015 特码 08,20 10\n2019015 特码 红 5\n2019015 特码 龙,猪 2\n2020002 平特 鼠 10\n");
    ASSERT_EQ(strict.exitCode, 0) << strict.err;
    const auto lenient = d.run({"check", "--new-year", "calendar", d.history, "-"},
                               "# 我的投注\n2019015 特码 08.20 各10元\n２０１９０１５ 特碼 紅波 5\n"
                               "2019015 特肖 龙猪 2\n002 平特 鼠 10\n");
    ASSERT_EQ(lenient.exitCode, 0) << lenient.err;
    // Equal output means that the separators, 各, 元, the full-width issue, the traditional
    // characters and 龙猪 without a comma all end up as the same units.
    EXPECT_EQ(lenient.out, strict.out);
    // A line that reads neither way is named as before.
    const auto bad = d.run({"check", d.history, "-"}, "2019015 特码 08 10\n2019015 特码 08.50 10\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "numpick-cli: 标准输入 第 2 行：“50”不是 01 到 49 的号码\n");
}

TEST(BetsCli, ExposureSumsTheSlipByNumber)
{
    BetsDir d;
    const std::string slip = "03 15 27 39 各10\n鸡猪各数5\n08 各20\n鼠羊各20\n平码 08 5\n";
    // exposure takes no history file, only the slip; the year is given because 鸡 and 猪 have to be
    // turned into numbers.
    const auto r = d.run({"exposure", "--year", "2019", "-"}, slip);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string expected;
    // All 49 numbers are listed, also those without a stake. 03 collects 10 from the first line
    // and 5 from 鸡, so 15.00 is at stake and 15 × 47.5 = 712.50 would be paid. The total is 4 × 15
    // + 5 × 5 + 20 = 105.00.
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
    EXPECT_EQ(r.out, expected + "合计\t105.00\n");
    // 鼠, 羊 and 平码 08 are the three bets left out, 20 + 20 + 5 = 45.00. The note goes to standard
    // error, so the table stays clean, and the exit code is still 0.
    EXPECT_EQ(r.err, "另有 3 条投注不是号码的特码（共 45.00），没有计入\n");
    // Odds from another file, without 特码: no payout is known.
    writeBytes(d.dir / "other.ini", toGbk(u"[赔率]\r\n平码=8\r\n"));
    // Without a 特码 price the payout is "-" even for a number with no stake, where 0.00 would
    // otherwise stand.
    const auto bare = d.run({"exposure", "--odds", (d.dir / "other.ini").string(), "--year", "2019", "-"}, "08 各20\n");
    ASSERT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_NE(bare.out.find("\n08\t20.00\t-\n09\t0.00\t-\n"), std::string::npos) << bare.out;
    EXPECT_TRUE(bare.out.ends_with("\n合计\t20.00\n"));
    // A stake of 0 is an error and not an empty bet, and the good first line is not summed either.
    const auto bad = d.run({"exposure", "-"}, "08 各20\n08 各0\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "第 2 行\t08 各0\t金额“0”应为正数，最多两位小数，不超过 9999999.99，如 10、2.5 或 10元\n");
}
