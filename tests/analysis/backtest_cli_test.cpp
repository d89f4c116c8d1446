/*
 * Runs the history backtest command on a small encrypted history and compares exit code, standard
 * output and standard error with figures worked out by hand. BacktestFile writes the history and
 * puts the arguments in order, and results() boils a printed table down to its string of marks.
 * Exit code 2 stands for a refused step or option, 1 for a history that cannot be read.
 */
#include "support/backtest_fixture.h"
#include "support/history_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace numpick;
using numpick::test::outputLines;
using numpick::test::runCli;
using numpick::test::TempDir;

namespace {

// dir stands before file because file is initialised from it; swapped, file would be read from a
// directory not yet built.
struct BacktestFile {
    test::HistoryDir dir;
    std::string file = dir.fileArg();
    explicit BacktestFile(const std::string& key = test::defaultKey()) : dir(test::backtestLines(), true, key) { }

    // history backtest OPTIONS... FILE STEPS...
    test::RunResult run(std::vector<std::string> options, const std::vector<std::string>& steps) const
    {
        options.insert(options.begin(), {"--data-dir", dir.path().string(), "history", "backtest"});
        options.push_back(file);
        options.insert(options.end(), steps.begin(), steps.end());
        return runCli(options);
    }
};

// The 结果 column.
std::string results(const std::string& out)
{
    std::string marks;
    // A draw row has a seven-byte issue such as 2018149 and then a tab. The summary captions put
    // their tab elsewhere: 当前 takes six bytes in UTF-8.
    for (const std::string& l : outputLines(out))
        if (l.size() > 8 && l[7] == '\t' && l.rfind("期数", 0) != 0)
            marks += l.substr(l.rfind('\t') + 1);
    return marks;
}

} // namespace

TEST(BacktestCli, TableThenSummaryExactly)
{
    BacktestFile h;
    // prev-tail strikes the five Numbers that share the previous special's last digit, so 44 stay.
    // 2018151 drew 35 after 25 and is wrong; 2019001 drew 36 after 35 and is right.
    auto r = h.run({}, {"prev-tail"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "期数\t特码\t剩余\t结果\n"
                     "2018149\t25\t44\t错\n"
                     "2018150\t25\t44\t错\n"
                     "2018151\t35\t44\t错\n"
                     "2019001\t36\t44\t对\n"
                     "2019002\t49\t44\t对\n"
                     "2019003\t12\t44\t对\n"
                     "\n"
                     "回测期数\t6\n"
                     "正确\t3\n"
                     "正确率\t50.00%\n"
                     "基准\t89.80%\n"
                     "最长连对\t3\n"
                     "最长连错\t3\n"
                     "当前\t连对3\n"
                     // 1 - P(at most 2 of 6 at 44/49), worked out by hand
                     "机会\t0.9986\n"
                     "结论\t差于随机杀码\n");
    EXPECT_EQ(r.err, "");
}

TEST(BacktestCli, WindowYearAndPassword)
{
    BacktestFile h;
    const auto two = outputLines(h.run({"--window", "2"}, {"prev-head", "kill+:49"}).out);
    // Thirteen lines are the header, two draws, a blank line and nine summary lines. 2019002
    // follows 36, so 30 to 39 and 49 go and 38 Numbers stay.
    ASSERT_EQ(two.size(), 13u);
    EXPECT_EQ(two[1], "2019002\t49\t38\t错");
    EXPECT_EQ(two[2], "2019003\t12\t39\t对"); // 49 was struck already
    EXPECT_EQ(two[two.size() - 3], "当前\t连对1");
    EXPECT_EQ(h.run({"--window=all"}, {"prev-tail"}).out, h.run({}, {"prev-tail"}).out);

    // 金号 of 2019 is 05 06 19 20 27 28 35 36 49; in 2018 36 is 水.
    EXPECT_EQ(results(h.run({}, {"tick:金号"}).out), "对对错错错对");
    EXPECT_EQ(results(h.run({"--year", "2018"}, {"tick:金号"}).out), "对对错对错对");

    // The same draws under another password: the default one fails with exit code 1, the right one
    // gives the identical table.
    BacktestFile other(toGbk(u"自家密码"));
    auto wrong = other.run({}, {"prev-tail"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("开奖记录文件无法识别"), std::string::npos) << wrong.err;
    EXPECT_EQ(other.run({"--password", "自家密码"}, {"prev-tail"}).out, h.run({}, {"prev-tail"}).out);
}

TEST(BacktestCli, MalformedStepsAndOptionsExitTwo)
{
    BacktestFile h;
    struct Case {
        std::vector<std::string> options, steps;
        const char* message; // part of the one line on stderr
    };
    // Positions count from the first character of the formula, not of the step word; for “(T” the
    // third is just past its end.
    const Case cases[] = {
        {{}, {"prev-tail", "formula:T+P1x"}, "formula:T+P1x：公式第 5 个字符：无法识别“x”"},
        {{}, {"formula-tail:(T"}, "公式第 3 个字符：缺少“)”"},
        {{}, {"tick:无此类"}, "没有“无此类”这个类别"},
        {{}, {"hot:3"}, "应写作 hot:K:M"},
        {{"--window", "0"}, {"prev-tail"}, "--window"},
        {{"--window", "1000000000"}, {"prev-tail"}, "from 1 to 999999999"},
        {{"--year", "3000"}, {"prev-tail"}, "--year"},
        {{"--bogus"}, {"prev-tail"}, "--bogus"},
    };
    for (const Case& c : cases) {
        auto r = h.run(c.options, c.steps);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // A malformed step is refused before the file is read.
    auto missing = runCli({"history", "backtest", (h.dir / "none.Hst").string(), "formula:x"});
    // Both calls name the same absent file, so the step word alone decides between 2 and 1.
    EXPECT_EQ(missing.exitCode, 2);
    auto unreadable = runCli({"history", "backtest", (h.dir / "none.Hst").string(), "prev-tail"});
    EXPECT_EQ(unreadable.exitCode, 1);
}
