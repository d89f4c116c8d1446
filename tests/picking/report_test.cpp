/*
 * Builds the remaining-number report from a picking panel and compares it with text put together
 * from head(), a body and tail(), down to spaces and line breaks. Most cases drive the panel with
 * step strings through panelAfter(), which also refreshes its count, and then call report() with
 * the fixed time kNow. The count is panel state that the report only reads, so a test that touches
 * the panel directly and skips the refresh sees the old figure.
 */
#include "picking/report.h"
#include "picking/steps.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace numpick;

namespace {

// The closing line in tail() and the literal endings below spell this moment out, so they have to
// change with it. The one-digit month and day appear there padded, as 02-05.
const DateTime kNow{2019, 2, 5, 20, 31, 7};

std::u16string head()
{
    return u"\r\n墨川选号助理2019\r\n" + std::u16string(kSiteLine) + u"\r\n\r\n";
}

// The count comes in as text because it need not match the numbers listed above it.
std::u16string tail(std::u16string_view count)
{
    return u"\r\n\r\n号码数：" + std::u16string(count) + u"码\r\n\r\n【2019-02-05 20:31:07】\r\n";
}

PickingPanel panelAfter(const std::vector<std::u16string>& steps)
{
    PickingPanel p;
    // A step that fails is reported and the remaining steps still run; an ASSERT cannot be used in
    // a function that returns a value.
    for (const auto& s : steps)
        EXPECT_TRUE(applyPanelStep(p, s).ok()) << toUtf8(s);
    p.refreshCount();
    return p;
}

std::u16string report(const PickingPanel& p, PanelLayout layout, bool onlyNumbers)
{
    ReportOptions o;
    o.layout = layout;
    o.onlyNumbers = onlyNumbers;
    return buildRemainingReport(p, o, kNow);
}

// Every number carries a trailing space, and the last line has no line break because tail()
// supplies it. The first line has five numbers, since 1 + 4 * 12 = 49 is still in range; the
// others have four.
const std::u16string kAllByNumber =
    u"猪：01 13 25 37 49 \r\n狗：02 14 26 38 \r\n鸡：03 15 27 39 \r\n猴：04 16 28 40 \r\n"
    u"羊：05 17 29 41 \r\n马：06 18 30 42 \r\n蛇：07 19 31 43 \r\n龙：08 20 32 44 \r\n"
    u"兔：09 21 33 45 \r\n虎：10 22 34 46 \r\n牛：11 23 35 47 \r\n鼠：12 24 36 48 ";

} // namespace

TEST(RemainingReport, GroupedFormByteForByte)
{
    const std::u16string allByZodiac =
        u"鼠：12 24 36 48 \r\n牛：11 23 35 47 \r\n虎：10 22 34 46 \r\n兔：09 21 33 45 \r\n龙：08 20 32 44 \r\n"
        u"蛇：07 19 31 43 \r\n马：06 18 30 42 \r\n羊：05 17 29 41 \r\n猴：04 16 28 40 \r\n鸡：03 15 27 39 \r\n"
        u"狗：02 14 26 38 \r\n猪：01 13 25 37 49 ";
    std::u16string gap13 = kAllByNumber;
    // Swaps only the first line, up to its line break. A number takes three characters, so killing
    // 13 turns "13 " into three blanks and leaves four spaces between 01 and 25.
    gap13.replace(0, gap13.find(u"\r\n"), u"猪：01    25 37 49 ");
    const std::u16string allKilled =
        u"猪：               \r\n狗：            \r\n鸡：            \r\n猴：            \r\n"
        u"羊：            \r\n马：            \r\n蛇：            \r\n龙：            \r\n"
        u"兔：            \r\n虎：            \r\n牛：            \r\n鼠：            ";
    struct Case {
        const char* name;
        std::vector<std::u16string> steps;
        PanelLayout layout;
        std::u16string expected;
    };
    const Case cases[] = {
        {"all remaining by number", {}, PanelLayout::Number, head() + kAllByNumber + tail(u"49")},
        {"all remaining by zodiac", {}, PanelLayout::Zodiac, head() + allByZodiac + tail(u"49")},
        {"13 killed leaves an aligned gap", {u"number:13"}, PanelLayout::Number, head() + gap13 + tail(u"48")},
        {"all killed", {u"keep:"}, PanelLayout::Number, head() + allKilled + tail(u"0")},
    };
    for (const Case& c : cases) {
        const std::u16string got = report(panelAfter(c.steps), c.layout, false);
        EXPECT_EQ(toUtf8(got), toUtf8(c.expected)) << c.name;
        // Everything survives the clipboard's GBK.
        EXPECT_EQ(fromGbk(toGbk(got)), got) << c.name;
    }
}

TEST(RemainingReport, OnlyNumbersFormByteForByte)
{
    struct Case {
        std::vector<std::u16string> steps;
        std::u16string line;
    };
    const Case cases[] = {
        {{u"keep:05 49"}, u"挑码结果：05 49 (共２码)"},
        {{u"keep:"}, u"挑码结果：(共０码)"},
        {{u"tick:大"}, u"挑码结果：01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 (共２４码)"},
        {{},
         u"挑码结果：01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
         u"31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 (共４９码)"},
    };
    for (const Case& c : cases) {
        const PickingPanel p = panelAfter(c.steps);
        const std::u16string expected = head() + c.line + u"\r\n\r\n【2019-02-05 20:31:07】\r\n";
        // The layout does not change a sorted line.
        EXPECT_EQ(toUtf8(report(p, PanelLayout::Number, true)), toUtf8(expected));
        // The same expected line serves both layouts.
        EXPECT_EQ(report(p, PanelLayout::Zodiac, true), expected);
    }
}

TEST(RemainingReport, CountIsTheLastTickNotARecount)
{
    PickingPanel p;
    p.toggleNumber(13);
    std::u16string gap13 = kAllByNumber;
    gap13.replace(0, gap13.find(u"\r\n"), u"猪：01    25 37 49 ");
    // 13 is gone from the body while the count still reads 49, because nothing refreshed it after
    // toggleNumber().
    EXPECT_EQ(report(p, PanelLayout::Number, false), head() + gap13 + tail(u"49"));
    p.setKillKeepText(u"05 49");
    p.setKillKeepMode(KillKeepMode::Keep);
    p.applyKillKeep();
    EXPECT_EQ(report(p, PanelLayout::Number, true),
              head() + u"挑码结果：05 49 (共４９码)\r\n\r\n【2019-02-05 20:31:07】\r\n");
}

TEST(RemainingReport, TitleAndClock)
{
    FixedClock clock({2019, 12, 1, 8, 1, 9});
    setAppClock(&clock);
    PickingPanel p;
    ReportOptions o;
    o.title = u"另一个标题";
    o.onlyNumbers = true;
    const std::u16string got = buildRemainingReport(p, o);
    // The application clock points at a local object, so it is put back before the test returns.
    setAppClock(nullptr);
    EXPECT_EQ(got.rfind(u"\r\n另一个标题\r\n", 0), 0u);
    EXPECT_TRUE(got.ends_with(u"\r\n\r\n【2019-12-01 08:01:09】\r\n"));
}

TEST(RemainingReport, ZodiacLinesKeepTheirWidth)
{
    PickingPanel p;
    p.toggleZodiac(1);
    p.toggleNumber(2);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(zodiacLineText(p, k).size(), k == 1 ? 15u : 12u) << k;
    EXPECT_EQ(zodiacLineText(p, 2), u"   14 26 38 ");
}
