/*
 * Runs the command line program's forecast and lunar commands and checks exit code, output and
 * error text. Good dates must print exact text with CR LF line ends; bad ones must fail before
 * anything is printed.
 */
#include "platform/text.h"
#include "support/run_cli.h"

#include <gtest/gtest.h>

using numpick::test::runCli;

TEST(ForecastCli, PrintsTheReportOfTheDate)
{
    auto r = runCli({"forecast", "2019-02-05"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "\r\n墨川选号助理2019\r\n官方网站：见“软件设置”中的网站地址\r\n预测时间：2019年2月5日\r\n"
                     "预测单双：双\r\n预测大小：小\r\n预测杀头：0 4 2 头\r\n预测杀尾：0 9 3 尾\r\n"
                     "预测杀肖：11 04 03 肖\r\n\r\n声明：仅供娱乐研究。\r\n\r\n");
    // The default output is UTF-8. Converting it must give the very bytes of the GBK run, so the
    // encoding option changes nothing else.
    auto g = runCli({"--encoding", "gbk", "forecast", "2019-02-05"});
    ASSERT_EQ(g.exitCode, 0);
    EXPECT_EQ(g.out, numpick::toGbk(numpick::fromUtf8(r.out)));
}

TEST(ForecastCli, LunarDates)
{
    // A date and the complete line that lunar prints for it.
    struct Case {
        const char* date;
        const char* text;
    };
    // The new year of 2027, which ICU's Chinese calendar puts a day late.
    for (const Case& c : {Case{"2019-02-05", "己亥年正月初一\r\n"}, Case{"2020-05-23", "庚子年闰四月初一\r\n"},
                          Case{"2027-02-06", "丁未年正月初一\r\n"}, Case{"2027-02-05", "丙午年腊月廿九\r\n"},
                          Case{"1900-01-01", "己亥年腊月初一\r\n"}}) {
        auto r = runCli({"lunar", c.date});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.text);
    }
}

TEST(ForecastCli, BadDatesAreUsageErrors)
{
    // Covers a missing date, a day that does not exist, dates just outside 1900 to 2099, a surplus
    // argument, an unknown option and a word that is no date. No list is empty, so back() below is
    // valid.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"forecast"},
                                               {"forecast", "2019-02-30"},
                                               {"forecast", "2100-01-01"},
                                               {"forecast", "2019-02-05", "x"},
                                               {"forecast", "--bogus", "2019-02-05"},
                                               {"lunar"},
                                               {"lunar", "tomorrow"},
                                               {"lunar", "1899-12-31"}}) {
        auto r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        // One newline means that the message is a single line, without a usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}
