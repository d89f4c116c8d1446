/*
 * Pins the report text character by character, from the full layout down to the padding of one
 * count label. Expected texts are spelled out here with CRLF line ends instead of being derived
 * from the counter, so a change in spacing, order or section headings shows up at once. The last
 * test covers the frame put around a report for copying, once with a given date and once with the
 * date of the application clock.
 */
#include "platform/appinfo.h"
#include "stats/report.h"

#include <gtest/gtest.h>

using namespace numpick;

namespace {

// Every row gets its CRLF, the last one too, so an empty row makes a blank line between sections.
std::u16string lines(std::initializer_list<std::u16string_view> rows)
{
    std::u16string out;
    for (std::u16string_view r : rows) {
        out += r;
        out += u"\r\n";
    }
    return out;
}

} // namespace

TEST(StatisticsReport, WorkedExampleByteForByte)
{
    // The first total can be checked from the groups: 10×1 + 20×2 + 4×3 + 3×4 + 1×5 = 79, and the
    // group sizes 11, 10, 20, 4, 3 and 1 add up to 49.
    const std::u16string expected = lines({
        u"【综合统计】(总次数:７９次)",
        u"〖００次〗04 06 10 14 16 32 36 38 42 44 48  (共１１码)",
        u"〖０１次〗03 05 09 11 15 17 20 22 26 28  (共１０码)",
        u"〖０２次〗01 02 07 08 12 13 18 19 30 31 33 34 37 39 40 41 43 46 47 49  (共２０码)",
        u"〖０３次〗21 24 35 45  (共４码)",
        u"〖０４次〗23 25 27  (共３码)",
        u"〖０５次〗29  (共１码)",
        u"",
        u"【波色统计】(总次数:１次)",
        u"〖００次〗绿 蓝 ",
        u"〖０１次〗红 ",
        u"",
        u"【半波统计】(总次数:１次)",
        u"〖００次〗红单 蓝单 蓝双 绿单 绿双 ",
        u"〖０１次〗红双 ",
        u"",
        u"【单双统计】(总次数:１次)",
        u"〖００次〗双 ",
        u"〖０１次〗单 ",
        u"",
        u"【半单双统计】(总次数:１次)",
        u"〖００次〗小单 大双 小双 ",
        u"〖０１次〗大单 ",
        u"",
        u"【头数统计】(总次数:１次)",
        u"〖００次〗0头 1头 3头 4头 ",
        u"〖０１次〗2头 ",
        u"",
        u"【半头统计】(总次数:１次)",
        u"〖００次〗0头单 0头双 1头单 1头双 2头双 3头单 3头双 4头单 4头双 ",
        u"〖０１次〗2头单 ",
    });
    EXPECT_EQ(statisticsReport(u"单￥大单&红@红双，2头,2头单", true), expected);
}

TEST(StatisticsReport, EmptyInputIsTwoLines)
{
    std::u16string all;
    // Each number brings its own trailing space; with the one before the closing bracket that
    // makes the two spaces the layout has there.
    for (int n = 1; n <= 49; ++n)
        all += numberText(n) + u" ";
    EXPECT_EQ(statisticsReport(u"", true), lines({u"【综合统计】(总次数:０次)", u"〖００次〗" + all + u" (共４９码)"}));
}

TEST(StatisticsReport, CountLabels)
{
    struct Case {
        std::int64_t count;
        std::u16string_view label;
    };
    for (const Case& c : std::initializer_list<Case>{
             {0, u"００"}, {5, u"０５"}, {7, u"０７"}, {10, u"１０"}, {12, u"１２"}, {100, u"１００"}})
        EXPECT_EQ(countLabel(c.count), c.label) << c.count;
}

TEST(StatisticsReport, NoZeroLineWhenEverythingOccurs)
{
    // 单 and 双 cover every Number once; both items of 单双统计 occur.
    const std::u16string r = statisticsReport(u"单双", true);
    // Sections without an occurrence are left out, so only two remain here.
    EXPECT_EQ(r, lines({u"【综合统计】(总次数:４９次)",
                        u"〖０１次〗01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 "
                        u"28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49  (共４９码)",
                        u"", u"【单双统计】(总次数:２次)", u"〖０１次〗单 双 "}));
}

TEST(StatisticsReport, CountsGroupAscendingAndWavesReportRedGreenBlue)
{
    // Twelve, two and one occurrences make the total of 15.
    std::u16string text;
    for (int i = 0; i < 12; ++i)
        text += u"蓝 ";
    text += u"红 红 绿";
    const std::u16string r = statisticsReport(text, true);
    EXPECT_NE(r.find(u"\r\n【波色统计】(总次数:１５次)\r\n〖０１次〗绿 \r\n〖０２次〗红 \r\n〖１２次〗蓝 \r\n"),
              std::u16string::npos);
    EXPECT_NE(r.find(u"〖１２次〗"), std::u16string::npos);
}

TEST(CopyText, FramesTheReportWithTitleSiteAndDate)
{
    const std::u16string framed = copyText(u"墨川选号助理2019", u"R\r\n", DateTime{2019, 2, 5, 20, 31, 7});
    EXPECT_EQ(framed,
              u"\r\n墨川选号助理2019\r\n" + std::u16string(kSiteLine) + u"\r\n\r\nR\r\n\r\n\r\n【2019年2月5日】\r\n");
    // The clock is a local set by pointer, so it is withdrawn again before the test ends.
    FixedClock clock(DateTime{2020, 12, 31});
    setAppClock(&clock);
    EXPECT_NE(copyText(u"T", u"R").find(u"【2020年12月31日】\r\n"), std::u16string::npos);
    setAppClock(nullptr);
}
