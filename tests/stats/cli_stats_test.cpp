/*
 * Runs the command-line program's stats command and compares its output byte for byte with
 * statisticsReport() called in this process. Text goes in as a file or on standard input, as UTF-8
 * or GBK, and must give the same report by each route. Exit code 0 means a report, 1 a file that
 * cannot be read and 2 wrong usage; in the last two cases standard output stays empty.
 */
#include "platform/appinfo.h"
#include "platform/text.h"
#include "stats/report.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace numpick;
using numpick::test::runCli;

namespace {
constexpr std::u16string_view kExample = u"单￥大单&红@红双，2头,2头单";
}

TEST(CliStats, WorkedExampleFromFileStdinOrGbk)
{
    test::TempDir dir;
    // The true stands for bracket filtering, which the command does unless told otherwise.
    const std::string expected = toUtf8(statisticsReport(kExample, true));
    // Pins the library's report as well, since comparing the program with it would not notice a
    // mistake both share. rfind with position 0 tests for a prefix.
    ASSERT_EQ(expected.rfind("【综合统计】(总次数:７９次)\r\n〖００次〗04 06 10", 0), 0u);
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 31);

    test::writeBytes(dir / "utf8.txt", toUtf8(kExample));
    test::writeBytes(dir / "gbk.txt", toGbk(kExample));
    // No argument names the encoding of either file, so the command has to tell them apart by
    // itself.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"stats", (dir / "utf8.txt").string()}, {"stats", (dir / "gbk.txt").string()}}) {
        auto r = runCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, expected);
    }
    // A dash and a missing file name both mean standard input.
    auto fromStdin = runCli({"stats", "-"}, toUtf8(kExample));
    EXPECT_EQ(fromStdin.out, expected);
    auto noFile = runCli({"stats"}, toUtf8(kExample));
    EXPECT_EQ(noFile.out, expected);
    // The input is still UTF-8 here: the option changes the output and does not stop UTF-8 input
    // from being recognised.
    auto gbkOut = runCli({"--encoding", "gbk", "stats"}, toUtf8(kExample));
    EXPECT_EQ(gbkOut.out, toGbk(fromUtf8(expected)));
}

TEST(CliStats, OptionsChangeWhatIsCounted)
{
    // The remark goes together with its 06, leaving 07 alone; with the filter off both are counted
    // once.
    auto filtered = runCli({"stats"}, "（备注06）07");
    auto unfiltered = runCli({"stats", "--no-bracket-filter"}, "（备注06）07");
    ASSERT_EQ(filtered.exitCode, 0);
    EXPECT_NE(filtered.out.find("〖０１次〗07  (共１码)"), std::string::npos) << filtered.out;
    EXPECT_NE(unfiltered.out.find("〖０１次〗06 07  (共２码)"), std::string::npos) << unfiltered.out;

    // In 2020 the rat holds 01 and every twelfth number after it up to 49, which makes five.
    auto rat2020 = runCli({"stats", "--year", "2020"}, "鼠");
    EXPECT_NE(rat2020.out.find("〖０１次〗01 13 25 37 49  (共５码)"), std::string::npos) << rat2020.out;
}

TEST(CliStats, CopyTextWithAFixedDate)
{
    // A fixed --now keeps the expected text stable. The month and day lose their leading zeros,
    // and the time of day does not appear.
    auto r = runCli({"stats", "--copy-text", "--now", "2019-02-05 20:31:07"}, toUtf8(kExample));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::u16string report = statisticsReport(kExample, true);
    EXPECT_EQ(r.out, toUtf8(u"\r\n" + std::u16string(kWindowTitle) + u"\r\n" + std::u16string(kSiteLine) + u"\r\n\r\n" +
                            report + u"\r\n\r\n【2019年2月5日】\r\n"));
}

TEST(CliStats, AnyBytesCountWithoutFailing)
{
    // 7919 is odd, so any 256 consecutive steps give each byte value once; 4096 steps give each
    // sixteen times.
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 7919) % 256);
    // The length is given because the NUL bytes would end a C string at once. The last byte, 0x81,
    // opens a two-byte GBK character that the following "0" cannot complete.
    bytes += std::string("\0\0\xff\xfe\x81", 5) + "01";
    auto r = runCli({"stats"}, bytes);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("【综合统计】(总次数:", 0), 0u);
}

TEST(CliStats, UsageErrorsAndMissingFile)
{
    test::TempDir dir;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"stats", "--now", "yesterday"},
                                                                                      {"stats", "--now"},
                                                                                      {"stats", "--year", "abc"},
                                                                                      {"stats", "a", "b"},
                                                                                      {"stats", "--bogus"}}) {
        // Valid input is supplied, so the arguments alone can cause the failure.
        auto r = runCli(args, "01");
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    auto missing = runCli({"stats", (dir / "missing.txt").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("missing.txt"), std::string::npos) << missing.err;
    EXPECT_TRUE(missing.out.empty());
}

// A text of several megabytes, in both encodings, is decoded and counted a
// piece at a time: the report is that of the whole text. Remarks in four
// kinds of brackets, most of them repeated, are cut while the text before
// them is handed on.
TEST(CliStats, LongTextsCountAsTheWholeText)
{
    // A fixed seed and plain remainders give the same text with every standard library; the
    // results of the distribution classes may vary.
    std::mt19937 random(29);
    std::u16string text;
    const std::u16string_view marks[][2] = {{u"【", u"】"}, {u"（", u"）"}, {u"〔", u"〕"}, {u"(", u")"}};
    while (text.size() < 1500000) {
        // Of a hundred pieces about 45 are numbers, 35 keywords, 4 bracket remarks, 2 line breaks
        // and 14 single other characters.
        const unsigned kind = random() % 100;
        if (kind < 45)
            text += numberText(int(1 + random() % 49));
        else if (kind < 80)
            text += kItemKeywords[random() % kItemKeywords.size()].word;
        else if (kind < 84) {
            const auto& pair = marks[random() % 4];
            // Thirty numbers in four kinds of brackets allow at most 120 different remarks, so in
            // a text this long they repeat many times.
            text += std::u16string(pair[0]) + u"备注" + numberText(int(1 + random() % 30)) + std::u16string(pair[1]);
        } else if (kind < 86)
            text += u"\r\n";
        else
            text += u"龍馬，￥ "[random() % 5];
        // A separator after each piece keeps neighbours apart; 大 followed directly by 单 would read
        // as another word.
        text += u" ,、，"[random() % 4];
    }
    test::TempDir dir;
    test::writeBytes(dir / "gbk.txt", toGbk(text));
    test::writeBytes(dir / "utf8.txt", toUtf8(text));
    for (bool filter : {true, false}) {
        const std::string expected = toUtf8(statisticsReport(text, filter));
        for (const char* file : {"gbk.txt", "utf8.txt"}) {
            std::vector<std::string> args = {"stats", (dir / file).string()};
            if (!filter)
                args.push_back("--no-bracket-filter");
            auto r = runCli(args);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.out, expected) << file << " " << filter;
        }
    }
}
