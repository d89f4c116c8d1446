// numpick-cli's lotteries: the listing, and --lottery choosing the folder
// and section that give a command its defaults.
#include "history/drawentry.h"
#include "platform/text.h"
#include "support/history_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace numpick {
namespace {

namespace fs = std::filesystem;
using test::Draw;

struct TwoLotteries {
    test::HistoryDir dir{std::vector<Draw>{{"2019015", "20190202", "06 17 24 36 47 49", "32", u"兔", u"火"}}};
    fs::path macau = dir.path() / "彩种" / "新澳门";
    TwoLotteries()
    {
        test::writeBytes(
            dir / "NumPick.ini",
            toGbk(u"[彩种]\r\n列表=香港|新澳门|快乐8\r\n当前=新澳门\r\n[彩种:新澳门]\r\n密码=澳门的密码\r\n"));
        fs::create_directories(macau);
        test::writeHistoryFile(macau / "开奖记录.Hst",
                               std::vector<Draw>{{"2019036", "20190205", "01 02 03 04 05 06", "07", u"猪", u"木"}},
                               false, toGbk(u"澳门的密码"));
        test::writeBytes(macau / "赔率.ini", toGbk(u"[赔率]\r\n特码=48\r\n"));
    }
};

TEST(LotteriesCli, ListsEachLotteryWithItsFolderAndNewestDraw)
{
    TwoLotteries t;
    // 快乐8 has no draws yet.
    auto r = t.dir.cli({"lotteries"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "名称\t目录\t最新一期\t开奖日期\n"
                     "香港\t.\t2019015\t20190202\n"
                     "新澳门\t彩种/新澳门\t2019036\t20190205\n"
                     "快乐8\t彩种/快乐8\t-\t-\n");
    // A history that does not read with its password is listed without
    // draws, and said.
    test::writeBytes(t.dir / "NumPick.ini", toGbk(u"[彩种]\r\n列表=香港|新澳门\r\n"));
    r = t.dir.cli({"lotteries"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "名称\t目录\t最新一期\t开奖日期\n香港\t.\t2019015\t20190202\n新澳门\t彩种/新澳门\t-\t-\n");
    EXPECT_NE(r.err.find("彩种“新澳门”："), std::string::npos) << r.err;
}

TEST(LotteriesCli, AnOldProgramDirectoryIsOneLottery)
{
    test::HistoryDir dir{std::vector<Draw>{{"2019015", "20190202", "06 17 24 36 47 49", "32", u"兔", u"火"}}};
    const auto r = dir.cli({"lotteries"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "名称\t目录\t最新一期\t开奖日期\n香港\t.\t2019015\t20190202\n");
    EXPECT_FALSE(fs::exists(dir / "NumPick.ini"));
}

TEST(LotteriesCli, TheLotteryOptionPicksTheFolderAndSection)
{
    TwoLotteries t;
    const std::string macauFile = (t.macau / "开奖记录.Hst").string();
    // Without it the defaults are the first lottery's, whichever is in
    // force in the program.
    auto r = t.dir.history({"show", macauFile});
    EXPECT_EQ(r.exitCode, 1);
    r = t.dir.history({"show", "--lottery", "新澳门", macauFile});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\t', r.out.find('\t') + 1)), "1\t2019036");
    r = t.dir.cli({"--lottery", "新澳门", "bets", "odds"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("特码\t中\t1/49\t2.0408%\t48\t97.96%"), std::string::npos);
    r = t.dir.cli({"bets", "odds"});
    EXPECT_NE(r.out.find("特码\t中\t1/49\t2.0408%\t-\t-"), std::string::npos);
    // A slip read after that lottery's newest draw, with its password,
    // and summed at its odds.
    r = t.dir.cli({"--lottery", "新澳门", "bets", "parse", "--now", "2019-02-05 12:00:00", macauFile, "-"},
                  "08 各10\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "2019037 特码 08 10\t1\t10.00\n\n合计\t1\t10.00\n");
    EXPECT_EQ(t.dir.cli({"bets", "parse", macauFile, "-"}, "08 各10\n").exitCode, 1);
    r = t.dir.cli({"--lottery", "新澳门", "bets", "exposure", "-"}, "08 各10\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\n08\t10.00\t480.00\n"), std::string::npos) << r.out;

    r = t.dir.cli({"--lottery", "澳门", "bets", "odds"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "numpick-cli: 没有名为“澳门”的彩种（有：香港、新澳门、快乐8）\n");
    EXPECT_TRUE(r.out.empty());
}

// A lottery that draws every day: all 366 days of 2024 and New Year's Day
// 2025 import as one history, and the next draw entered without an issue
// is 2025002.
TEST(DailyDrawsCli, AYearEndImportsAndTheNextIssueFollows)
{
    test::TempDir dir;
    std::string csv = "issue,date,n1,n2,n3,n4,n5,n6,special\n";
    const int lengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int issue = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= lengths[month - 1]; ++day) {
            ++issue;
            csv += zeroPadded(2024000 + issue, 7) + "," + zeroPadded(20240000 + month * 100 + day, 8) +
                   ",01,02,03,04,05,06," + zeroPadded(7 + issue % 40, 2) + "\n";
        }
    csv += "2025001,20250101,11,12,13,14,15,16,17\n";
    EXPECT_EQ(issue, 366);
    test::writeBytes(dir / "daily.csv", csv);
    const std::string file = (dir / "daily.Hst").string();
    auto r = test::runCli({"history", "import", (dir / "daily.csv").string(), file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = test::runCli({"history", "add", "--date", "2025-01-02", file, "--line", "05 12 03 40 49 01 特08"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("第 2025002 期已添加"), std::string::npos) << r.out;
    // A 367th issue of 2024 would be dated in 2025.
    r = test::runCli({"history", "add", file, "2024367", "2025-01-03", "1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("不在 2024 年"), std::string::npos) << r.err;
}

} // namespace
} // namespace numpick
