/*
 * Checks the long reference text that is generated from the standard catalogue: its line format,
 * the order of its sections and a sample of exact lines. Each test builds the text anew, converts
 * it to UTF-8 and splits it into lines, so lengths and offsets here count bytes and not
 * characters.
 */
#include "catalogue/reference.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace numpick;

namespace {

// Splits at CR LF and keeps empty lines, so "a", an empty line and "b" give three entries. The
// text has to end in CR LF: after the last pair start equals the size, and the loop stops without
// adding an empty entry.
std::vector<std::string> lines(const std::u16string& text)
{
    std::vector<std::string> out;
    const std::string s = toUtf8(text);
    size_t start = 0;
    while (start < s.size()) {
        const size_t end = s.find("\r\n", start);
        out.push_back(s.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Compares whole lines, so a missing or extra space at the end counts as a difference.
bool has(const std::vector<std::string>& ls, const std::string& line)
{
    return std::find(ls.begin(), ls.end(), line) != ls.end();
}

} // namespace

TEST(ReferenceText, EveryLineStartsWithASpaceOrIsEmptyAndEndsWithCrLf)
{
    const std::u16string text = referenceText(CategoryCatalogue::standard());
    // Must stop the test when it fails, as size() - 2 would wrap around for a shorter text.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\r'), std::count(text.begin(), text.end(), u'\n'));
    for (const std::string& l : lines(text))
        EXPECT_TRUE(l.empty() || (l[0] == ' ' && l.size() > 1 && l[1] != ' ')) << l;
}

TEST(ReferenceText, SectionsInOrder)
{
    const std::vector<std::string> expected = {"尾数类",         "合尾类", "合数类", "五行类", "生肖类", "段数类",
                                               "头数（门数）类", "半头类", "波色类", "半波类", "半单双", "模三类",
                                               "模四类",         "模六类", "模七类", "单双类", "合单双", "大小类",
                                               "大小尾",         "合大小", "码　类"};
    std::vector<std::string> found;
    const std::string open = " 〓〓【", close = "】〓〓";
    std::vector<std::string> ls = lines(referenceText(CategoryCatalogue::standard()));
    // Runs by index because a heading is checked together with the line before it.
    for (size_t i = 0; i < ls.size(); ++i) {
        const std::string& l = ls[i];
        if (l.rfind(open, 0) == 0) {
            // What is left between the two marks is the section name; the closing mark is cut off
            // by its length.
            found.push_back(l.substr(open.size(), l.size() - open.size() - close.size()));
            // An empty line stands before every heading but the first.
            if (i > 0) {
                EXPECT_EQ(ls[i - 1], "") << l;
            }
        }
    }
    // Comparing whole lists catches a section that is missing, added or out of place.
    EXPECT_EQ(found, expected);
}

TEST(ReferenceText, ExactLines)
{
    // The gaps before the counts are part of the format. 红 has 17 numbers and two spaces, 蓝 has 16
    // and five: a missing number is replaced by three spaces, so the counts line up.
    const std::vector<std::string> ls = lines(referenceText(CategoryCatalogue::standard()));
    for (const char* line : std::initializer_list<const char*>{
             " 0尾：10 20 30 40",
             " 9尾：09 19 29 39 49",
             " 0合尾：19 28 37 46",
             " 13合：49",
             " 号码（每年一变）：",
             " [2004年五行]",
             " [2019年五行]",
             " 金：05 06 19 20 27 28 35 36 49",
             " 土肖：牛 龙 羊 狗",
             " 生肖（01、02、03……肖。固定不变）：",
             " 01肖：01 13 25 37 49",
             " 天肖：牛 兔 龙 马 猴 猪",
             " 单笔画生肖：鼠 龙 蛇 马 鸡 猪",
             " 0头（一门）：01 02 03 04 05 06 07 08 09",
             " 0头双：02 04 06 08",
             " 红：01 02 07 08 12 13 18 19 23 24 29 30 34 35 40 45 46  (17码)",
             " 蓝：03 04 09 10 14 15 20 25 26 31 36 37 41 42 47 48     (16码)",
             " 3余1：01 04 07 10 13 16 19 22 25 28 31 34 37 40 43 46 49  (17码)",
             " 东　码：31 32 33 34 35 36 37 38 39 40 41 42     (12码)",
             " 北　码：01 02 03 04 05 06 43 44 45 46 47 48 49  (13码)",
         })
        EXPECT_TRUE(has(ls, line)) << line;
    // The element tables of 2004 to 2019, each made by the same rule.
    int yearHeadings = 0;
    for (const std::string& l : ls) {
        yearHeadings += l.rfind(" [", 0) == 0 && l.find("年五行]") != std::string::npos;
    }
    // Both end years are included: 2019 - 2004 + 1 = 16.
    EXPECT_EQ(yearHeadings, 16);
    EXPECT_TRUE(has(ls, " 左边码：01 02 03 04 08 09 10 11 15 16 17 18 22 23 24 29 30 31 36 37 38 43 44 45     (24码)"));
}
