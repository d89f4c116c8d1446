#include "support/fourdraws.h"
#include "support/history_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "support/twelve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace numpick;
using numpick::test::outputLines;
using numpick::test::runCli;
using numpick::test::TempDir;

namespace {

bool hasLine(const std::vector<std::string>& lines, const std::string& l)
{
    return std::find(lines.begin(), lines.end(), l) != lines.end();
}

struct TwelveFile {
    test::HistoryDir dir;
    std::string file = dir.fileArg();
    explicit TwelveFile(const std::string& key = test::defaultKey()) : dir(test::twelveLines(), true, key) { }
    test::RunResult run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--data-dir", dir.path().string(), "history", "analyse"});
        args.push_back(file);
        return runCli(args);
    }
};

} // namespace

TEST(AnalyseCli, NumberTableThenCategoryTable)
{
    TwelveFile h;
    auto r = h.run({});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    const auto lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), 1u + 49u + 1u + 1u + 132u);
    EXPECT_EQ(lines[0], "号码\t次数\t当前遗漏\t最大遗漏\t平均遗漏");
    EXPECT_EQ(lines[1], "01\t0\t12\t12\t12.00");
    EXPECT_EQ(lines[5], "05\t3\t5\t5\t2.25");
    EXPECT_EQ(lines[33], "33\t3\t0\t3\t2.25");
    EXPECT_EQ(lines[50], "");
    EXPECT_EQ(lines[51], "类别\t次数\t当前遗漏\t最大遗漏\t平均遗漏");
    // Categories by their labels, zodiacs as stored with each draw.
    EXPECT_TRUE(hasLine(lines, "3尾\t3\t0\t3\t2.25"));
    EXPECT_TRUE(hasLine(lines, "马\t2\t9\t9\t3.33"));
    EXPECT_TRUE(hasLine(lines, "家畜\t6\t5\t5\t0.86"));
    EXPECT_EQ(lines.back(), "猪\t2\t7\t7\t3.33");
}

TEST(AnalyseCli, WindowsAndAllNumbers)
{
    TwelveFile h;
    const std::string whole = h.run({}).out;
    EXPECT_EQ(h.run({"--window", "all"}).out, whole);
    EXPECT_EQ(h.run({"--window", "100"}).out, whole); // longer than the history

    const auto ten = outputLines(h.run({"--window", "10"}).out);
    ASSERT_GT(ten.size(), 7u);
    EXPECT_EQ(ten[5], "05\t2\t5\t5\t2.67");
    EXPECT_EQ(ten[7], "07\t1\t2\t7\t4.50");

    auto seven = h.run({"--window=all", "--all-numbers", "--new-year", "calendar"});
    ASSERT_EQ(seven.exitCode, 0) << seven.err;
    const auto lines = outputLines(seven.out);
    ASSERT_EQ(lines.size(), 1u + 49u + 1u + 1u + 98u + 12u);
    EXPECT_EQ(lines[48], "48\t1\t0\t11\t5.50");
    EXPECT_EQ(lines[49], "49\t0\t12\t12\t12.00");
    EXPECT_FALSE(hasLine(lines, "家畜\t6\t5\t5\t0.86"));
    EXPECT_TRUE(hasLine(lines, "7段\t1\t0\t11\t5.50"));
    // The twelve animals close the table, by the catalogue of each draw's
    // lottery year, under 元旦 the calendar year. 鼠 is 11 23 35 47 in 2018
    // and 12 24 36 48 in 2019: draws 1 3 5 (11), 8 (12) and 11 (48). 猪 is
    // 12 24 36 48 in 2018 and 01 13 25 37 49 in 2019: draws 1 4 (12) and all
    // from 6 on (01 or 13).
    EXPECT_EQ(lines[lines.size() - 12], "鼠\t5\t0\t2\t1.17");
    EXPECT_EQ(lines.back(), "猪\t8\t0\t2\t0.44");
    // Under 春节, the default without a setting, the January draws are still
    // 2018's: 鼠 comes with every 11 (the odd draws), 猪 with 12 (draws 1 4 8)
    // and 48 (11).
    const auto spring = outputLines(h.run({"--all-numbers"}).out);
    ASSERT_EQ(spring.size(), lines.size());
    EXPECT_EQ(spring[spring.size() - 12], "鼠\t6\t0\t1\t0.86");
    EXPECT_EQ(spring.back(), "猪\t4\t0\t3\t1.60");
}

TEST(AnalyseCli, UsageErrorsAndUnreadableFiles)
{
    TwelveFile h;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--window", "0"}, {"--window", "ten"}, {"--bogus"}, {"extra.Hst"}}) {
        auto r = h.run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }

    TwelveFile other(toGbk(u"自家密码"));
    auto wrong = other.run({});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("开奖记录文件无法识别"), std::string::npos) << wrong.err;
    EXPECT_EQ(other.run({"--password", "自家密码"}).out, h.run({}).out);
}

TEST(AnalysisScreenshot, WrittenWithTheSampleHistory)
{
    TempDir data, shots;
    std::filesystem::copy_file(std::string(NUMPICK_SOURCE_DIR) + "/data/sample/开奖记录.Hst", data / "开奖记录.Hst");
    auto r =
        test::runProgram(NUMPICK_GUI_PATH, {"--data-dir", data.path().string(), "--screenshot", shots.path().string()},
                         {}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string analysis = test::readBytes(shots / "page-5-analysis.png");
    const std::string grid = test::readBytes(shots / "page-5.png");
    ASSERT_GT(analysis.size(), 24u);
    EXPECT_EQ(analysis.substr(1, 3), "PNG");
    // The whole window, as big as the picture of the grid.
    EXPECT_EQ(analysis.substr(16, 8), grid.substr(16, 8));
    EXPECT_NE(analysis, grid);
    // The 重号连号 tab of the same view, the 录入开奖 dialog and page 0's
    // combinations dialog.
    const std::string draws = test::readBytes(shots / "page-5-analysis-draws.png");
    EXPECT_EQ(draws.substr(16, 8), grid.substr(16, 8));
    EXPECT_NE(draws, analysis);
    EXPECT_EQ(test::readBytes(shots / "page-5-draw.png").substr(1, 3), "PNG");
    EXPECT_EQ(test::readBytes(shots / "page-0-combinations.png").substr(1, 3), "PNG");
    // The 回测 part and the kill records, which the pictures only show:
    // nothing is locked into the data directory.
    const std::string backtest = test::readBytes(shots / "page-5-analysis-backtest.png");
    const std::string records = test::readBytes(shots / "page-5-analysis-records.png");
    EXPECT_EQ(backtest.substr(16, 8), grid.substr(16, 8));
    EXPECT_NE(backtest, analysis);
    EXPECT_EQ(records.substr(16, 8), grid.substr(16, 8));
    EXPECT_NE(records, backtest);
    EXPECT_FALSE(std::filesystem::exists(data / "杀码记录.txt"));
    // The 我的投注 view over the same page.
    const std::string bets = test::readBytes(shots / "page-5-bets.png");
    EXPECT_EQ(bets.substr(16, 8), grid.substr(16, 8));
    EXPECT_NE(bets, analysis);
    EXPECT_NE(bets, grid);
}

namespace {

test::RunResult analyseLines(const std::vector<std::string>& lines, std::vector<std::string> args)
{
    const test::HistoryDir dir(lines, true);
    args.insert(args.begin(), "analyse");
    args.push_back(dir.fileArg());
    return dir.history(args);
}

} // namespace

TEST(AnalyseCli, DrawTableByteForByte)
{
    auto r = analyseLines(test::fourDraws(), {"--draws"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "期数\t重号\t邻号\t连号\n"
                     "2019001\t-\t-\t2\n"
                     "2019002\t2\t5\t0\n"
                     "2019003\t0\t2\t4\n"
                     "2019004\t2\t2\t1\n");
    // The window's first draw is still compared with the one before it.
    EXPECT_EQ(analyseLines(test::fourDraws(), {"--draws", "--window", "2"}).out,
              "期数\t重号\t邻号\t连号\n2019003\t0\t2\t4\n2019004\t2\t2\t1\n");
}

TEST(AnalyseCli, TwentyPairsWithTiesInOrder)
{
    auto r = analyseLines(test::pairDraws(), {"--pairs", "--window=all"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "号码对\t次数");
    const std::vector<std::string> head = {"02-03\t3", "01-02\t2", "01-03\t2", "04-05\t2", "01-04\t1"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 6), head);
    // 01 pairs with 02..09 and 02 then with 04..09 and 20..23 (02-03 is
    // already above).
    EXPECT_EQ(lines[10], "01-09\t1");
    EXPECT_EQ(lines[11], "02-04\t1");
    EXPECT_EQ(lines[20], "02-23\t1");
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST(AnalyseCli, TablesExcludeEachOther)
{
    EXPECT_EQ(analyseLines(test::pairDraws(), {"--pairs", "--draws"}).exitCode, 2);
    EXPECT_EQ(analyseLines(test::pairDraws(), {"--draws", "--all-numbers"}).exitCode, 2);
}
