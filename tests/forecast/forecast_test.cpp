/*
 * Pins the forecast for a date at three levels: the finished report text, the separate fields, and
 * the parsing of a typed date. forecastReport takes its title from the caller and sets the values
 * between fixed lines, so the whole string is compared, CRLF line ends included. forecastFor
 * returns the values without that frame. parseForecastDate decides which texts become a date at
 * all.
 */
#include "forecast/forecast.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace numpick;

TEST(Forecast, ReportOfTheWorkedExampleByteForByte)
{
    const std::u16string expected = u"\r\n墨川选号助理2019\r\n官方网站：见“软件设置”中的网站地址\r\n"
                                    u"预测时间：2019年2月5日\r\n"
                                    u"预测单双：双\r\n"
                                    u"预测大小：小\r\n"
                                    u"预测杀头：0 4 2 头\r\n"
                                    u"预测杀尾：0 9 3 尾\r\n"
                                    u"预测杀肖：11 04 03 肖\r\n"
                                    u"\r\n声明：仅供娱乐研究。\r\n\r\n";
    EXPECT_EQ(forecastReport(u"墨川选号助理2019", {2019, 2, 5}), expected);
}

TEST(Forecast, TitleIsTheCallersAndDateHasNoLeadingZeros)
{
    const std::u16string r = forecastReport(u"别的标题", {2020, 2, 29});
    // Searching backwards from position 0 can match only at the very start, so the report must
    // open with an empty line and then the title.
    EXPECT_EQ(r.rfind(u"\r\n别的标题\r\n", 0), 0u);
    EXPECT_NE(r.find(u"\r\n预测时间：2020年2月29日\r\n"), std::u16string::npos);
}

TEST(Forecast, ValuesOfOtherDates)
{
    // Worked by hand from P = Y × M × D and the eleven draws.
    struct Case {
        CivilDate date;
        const char16_t* oddEven;
        const char16_t* bigSmall;
        // The number lists are neither sorted nor rid of repeats, and a space follows the last
        // number too, as in "4 2 2 ".
        const char16_t* heads;
        const char16_t* tails;
        const char16_t* zodiacs;
    };
    const Case cases[] = {
        // P = 117160, a leap day.
        {{2020, 2, 29}, u"双", u"小", u"1 0 2 ", u"7 1 7 ", u"03 10 01 "},
        // P = 780828, the largest P of the date box.
        {{2099, 12, 31}, u"双", u"小", u"2 1 0 ", u"5 1 5 ", u"11 11 03 "},
        // P = 1900, the smallest of the date box.
        {{1900, 1, 1}, u"单", u"大", u"0 0 0 ", u"5 5 7 ", u"11 11 07 "},
        // P = 90855: 单, 大 and a zodiac remainder 0 written "12", twice.
        {{2019, 3, 15}, u"单", u"大", u"4 2 2 ", u"7 6 2 ", u"07 12 12 "},
    };
    for (const Case& c : cases) {
        const Forecast f = forecastFor(c.date);
        SCOPED_TRACE(c.date.year * 10000 + c.date.month * 100 + c.date.day);
        EXPECT_EQ(f.oddEven, c.oddEven);
        EXPECT_EQ(f.bigSmall, c.bigSmall);
        EXPECT_EQ(f.heads, c.heads);
        EXPECT_EQ(f.tails, c.tails);
        EXPECT_EQ(f.zodiacs, c.zodiacs);
    }
}

TEST(Forecast, DateTextParsing)
{
    struct Case {
        const char* text;
        bool ok;
        CivilDate date;
    };
    // Month and day may drop their leading zero. The date must exist and lie in 1900 to 2099, and
    // a space before it, a sign inside it or a time after it is refused.
    const Case cases[] = {
        {"2019-02-05", true, {2019, 2, 5}},
        {"2019-2-5", true, {2019, 2, 5}},
        {"1900-01-01", true, {1900, 1, 1}},
        {"2099-12-31", true, {2099, 12, 31}},
        {"2020-02-29", true, {2020, 2, 29}},
        {"2019-02-29", false, {}},
        {"1899-12-31", false, {}},
        {"2100-01-01", false, {}},
        {"2019-13-01", false, {}},
        {"2019-02-05 08:00:00", false, {}},
        {" 2019-02-05", false, {}},
        {"2019-+2-05", false, {}},
        {"19-02-05", false, {}},
        {"20190205", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto d = parseForecastDate(c.text);
        EXPECT_EQ(d.has_value(), c.ok) << c.text;
        // The check above does not end the test on failure, so an empty result must not reach the
        // dereference.
        if (d && c.ok) {
            EXPECT_EQ(*d, c.date) << c.text;
        }
    }
}
