#include "forecast/lunar.h"

#include <gtest/gtest.h>

using namespace numpick;

TEST(Lunar, KnownDays)
{
    struct Case {
        CivilDate date;
        const char16_t* text;
        LunarDate lunar;
    };
    const Case cases[] = {
        {{2019, 2, 5}, u"己亥年正月初一", {36, 1, false, 1}},
        {{2019, 2, 4}, u"戊戌年腊月三十", {35, 12, false, 30}},
        {{2020, 1, 25}, u"庚子年正月初一", {37, 1, false, 1}},
        // The leap fourth month of 2020 and the day before it.
        {{2020, 5, 23}, u"庚子年闰四月初一", {37, 4, true, 1}},
        {{2020, 5, 22}, u"庚子年四月三十", {37, 4, false, 30}},
        {{2023, 3, 22}, u"癸卯年闰二月初一", {40, 2, true, 1}},
        {{2019, 2, 19}, u"己亥年正月十五", {36, 1, false, 15}},
        {{2019, 12, 26}, u"己亥年腊月初一", {36, 12, false, 1}},
        {{2019, 11, 26}, u"己亥年冬月初一", {36, 11, false, 1}},
        {{2019, 3, 26}, u"己亥年二月二十", {36, 2, false, 20}},
        {{2019, 3, 27}, u"己亥年二月廿一", {36, 2, false, 21}},
    };
    for (const Case& c : cases) {
        const auto l = lunarDate(c.date);
        ASSERT_TRUE(l.ok()) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        EXPECT_EQ(*l, c.lunar) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        EXPECT_EQ(lunarDateText(*l), c.text);
    }
}

TEST(Lunar, EndsOfTheDateBoxRange)
{
    // 庚子 began on 1900-01-31, so the range's first day is still in 己亥.
    EXPECT_EQ(lunarDateText(*lunarDate({1900, 1, 31})), u"庚子年正月初一");
    EXPECT_EQ(lunarDateText(*lunarDate({1900, 1, 1})), u"己亥年腊月初一");
    EXPECT_EQ(lunarDateText(*lunarDate({2099, 12, 31})), u"己未年冬月二十");
}

TEST(Lunar, Names)
{
    const char16_t* days[30] = {u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七", u"初八",
                                u"初九", u"初十", u"十一", u"十二", u"十三", u"十四", u"十五", u"十六",
                                u"十七", u"十八", u"十九", u"二十", u"廿一", u"廿二", u"廿三", u"廿四",
                                u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十"};
    for (int d = 1; d <= 30; ++d)
        EXPECT_EQ(lunarDayName(d), days[d - 1]);
    EXPECT_EQ(lunarYearName(1), u"甲子");
    EXPECT_EQ(lunarYearName(60), u"癸亥");
    EXPECT_EQ(lunarMonthName(10, false), u"十月");
    EXPECT_EQ(lunarMonthName(6, true), u"闰六月");
    EXPECT_EQ(lunarDayName(0), u"");
    EXPECT_EQ(lunarDayName(31), u"");
}

TEST(Lunar, InvalidDateIsAnError)
{
    EXPECT_FALSE(lunarDate({2019, 2, 29}).ok());
    EXPECT_FALSE(lunarDate({2019, 0, 1}).ok());
}
