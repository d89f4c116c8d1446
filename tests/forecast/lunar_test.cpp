#include "forecast/lunar.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace numpick;

namespace {

struct Case {
    CivilDate date;
    const char16_t* text;
    LunarDate lunar;
};

void expectDays(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c) {
        const auto l = lunarDate(c->date);
        ASSERT_TRUE(l.ok()) << c->date.year << "-" << c->date.month << "-" << c->date.day;
        EXPECT_EQ(*l, c->lunar) << c->date.year << "-" << c->date.month << "-" << c->date.day;
        EXPECT_EQ(lunarDateText(*l), c->text);
    }
}

CivilDate nextDay(CivilDate d)
{
    if (++d.day > daysInMonth(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

} // namespace

TEST(Lunar, KnownDays)
{
    const Case cases[] = {
        {{2019, 2, 5}, u"己亥年正月初一", {36, 1, false, 1}},
        {{2019, 2, 4}, u"戊戌年腊月三十", {35, 12, false, 30}},
        {{2020, 1, 25}, u"庚子年正月初一", {37, 1, false, 1}},
        // The leap fourth month of 2020 and the day before it.
        {{2020, 5, 23}, u"庚子年闰四月初一", {37, 4, true, 1}},
        {{2020, 5, 22}, u"庚子年四月三十", {37, 4, false, 30}},
        {{2023, 3, 22}, u"癸卯年闰二月初一", {40, 2, true, 1}},
        // 2033: the month without a principal term that is leap is the
        // eleventh, not the seventh.
        {{2033, 11, 22}, u"癸丑年冬月初一", {50, 11, false, 1}},
        {{2033, 12, 22}, u"癸丑年闰冬月初一", {50, 11, true, 1}},
        {{2034, 1, 20}, u"癸丑年腊月初一", {50, 12, false, 1}},
        {{2019, 2, 19}, u"己亥年正月十五", {36, 1, false, 15}},
        {{2019, 12, 26}, u"己亥年腊月初一", {36, 12, false, 1}},
        {{2019, 11, 26}, u"己亥年冬月初一", {36, 11, false, 1}},
        {{2019, 3, 26}, u"己亥年二月二十", {36, 2, false, 20}},
        {{2019, 3, 27}, u"己亥年二月廿一", {36, 2, false, 21}},
        // Some tables in circulation start these months a day off; the
        // published calendar is as here.
        {{1933, 7, 22}, u"癸酉年闰五月三十", {10, 5, true, 30}},
        {{1954, 11, 25}, u"甲午年冬月初一", {31, 11, false, 1}},
        {{1956, 12, 2}, u"丙申年冬月初一", {33, 11, false, 1}},
        {{1978, 9, 2}, u"戊午年七月三十", {55, 7, false, 30}},
    };
    expectDays(std::begin(cases), std::end(cases));
}

// Where ICU's Chinese calendar, which the date box used before, is off: a
// new moon within minutes of midnight in Beijing put on the wrong day, and
// three leap months placed elsewhere than the calendars then issued. Every
// other day from 1900 to 2099 is as ICU had it.
TEST(Lunar, DaysIcuHadWrong)
{
    const Case cases[] = {
        {{1917, 3, 23}, u"丁巳年闰二月初一", {54, 2, true, 1}}, // ICU 三月初一
        {{1917, 4, 21}, u"丁巳年三月初一", {54, 3, false, 1}}, // ICU 闰三月初一
        {{1917, 5, 20}, u"丁巳年三月三十", {54, 3, false, 30}},
        {{1922, 6, 25}, u"壬戌年闰五月初一", {59, 5, true, 1}}, // ICU 六月初一
        {{1922, 7, 24}, u"壬戌年六月初一", {59, 6, false, 1}}, // ICU 闰六月初一
        {{1954, 2, 3}, u"甲午年正月初一", {31, 1, false, 1}}, // ICU 癸巳年腊月三十
        {{1955, 2, 22}, u"乙未年二月初一", {32, 2, false, 1}}, // ICU 正月三十
        {{1987, 7, 26}, u"丁卯年闰六月初一", {4, 6, true, 1}}, // ICU 七月初一
        {{1987, 8, 24}, u"丁卯年七月初一", {4, 7, false, 1}}, // ICU 闰七月初一
        {{1987, 9, 23}, u"丁卯年八月初一", {4, 8, false, 1}},
        {{1999, 1, 17}, u"戊寅年腊月初一", {15, 12, false, 1}}, // ICU 冬月三十
        {{2012, 8, 17}, u"壬辰年七月初一", {29, 7, false, 1}}, // ICU 六月三十
        {{2018, 11, 7}, u"戊戌年九月三十", {35, 9, false, 30}}, // ICU 十月初一
        {{2018, 11, 8}, u"戊戌年十月初一", {35, 10, false, 1}},
        {{2027, 2, 5}, u"丙午年腊月廿九", {43, 12, false, 29}},
        {{2027, 2, 6}, u"丁未年正月初一", {44, 1, false, 1}}, // ICU 丙午年腊月三十
        {{2027, 3, 7}, u"丁未年正月三十", {44, 1, false, 30}}, // ICU 正月廿九
        {{2030, 2, 2}, u"己酉年腊月三十", {46, 12, false, 30}}, // ICU 庚戌年正月初一
        {{2030, 2, 3}, u"庚戌年正月初一", {47, 1, false, 1}},
        {{2057, 9, 28}, u"丁丑年九月初一", {14, 9, false, 1}}, // ICU 八月三十
        {{2070, 3, 12}, u"庚寅年二月初一", {27, 2, false, 1}}, // ICU 正月三十
    };
    expectDays(std::begin(cases), std::end(cases));
}

TEST(Lunar, EndsOfTheDateBoxRange)
{
    const Case cases[] = {
        // 庚子 began on 1900-01-31, so the range's first month is 己亥's last.
        {{1900, 1, 1}, u"己亥年腊月初一", {36, 12, false, 1}},
        {{1900, 1, 30}, u"己亥年腊月三十", {36, 12, false, 30}},
        {{1900, 1, 31}, u"庚子年正月初一", {37, 1, false, 1}},
        {{2099, 12, 31}, u"己未年冬月二十", {56, 11, false, 20}},
        // The month grid shows these around the range.
        {{1899, 12, 31}, u"己亥年冬月廿九", {36, 11, false, 29}},
        {{2100, 1, 9}, u"己未年冬月廿九", {56, 11, false, 29}},
        // The ends of the table.
        {{1899, 12, 3}, u"己亥年冬月初一", {36, 11, false, 1}},
        {{2100, 2, 8}, u"己未年腊月三十", {56, 12, false, 30}},
    };
    expectDays(std::begin(cases), std::end(cases));
    for (const CivilDate& outside : {CivilDate{1899, 12, 2}, CivilDate{2100, 2, 9}, CivilDate{1, 1, 1}}) {
        const auto l = lunarDate(outside);
        ASSERT_FALSE(l.ok()) << outside.year;
        EXPECT_EQ(l.error().message, u"只能查1900年至2099年的农历日期");
    }
}

// Every day of the table follows the one before it: the next day of the
// month, or the first of the next month after a 29th or 30th, a leap month
// after the month of its number, a new cycle year only at 正月初一.
TEST(Lunar, EveryDayFollowsTheDayBefore)
{
    auto previous = lunarDate({1899, 12, 3});
    ASSERT_TRUE(previous.ok());
    int newYears = 0;
    int leapMonths = 0;
    for (CivilDate d = nextDay({1899, 12, 3}); !(d == CivilDate{2100, 2, 9}); d = nextDay(d)) {
        const auto l = lunarDate(d);
        ASSERT_TRUE(l.ok()) << d.year << "-" << d.month << "-" << d.day;
        const LunarDate& p = *previous;
        if (l->day != 1) {
            ASSERT_EQ(*l, (LunarDate{p.cycleYear, p.month, p.leapMonth, p.day + 1}))
                << d.year << "-" << d.month << "-" << d.day;
        } else {
            ASSERT_TRUE(p.day == 29 || p.day == 30) << d.year << "-" << d.month << "-" << d.day;
            if (l->month == 1 && !l->leapMonth) {
                ASSERT_EQ(p.month, 12) << d.year;
                ASSERT_EQ(l->cycleYear, p.cycleYear % 60 + 1) << d.year;
                ++newYears;
            } else {
                ASSERT_EQ(l->cycleYear, p.cycleYear) << d.year << "-" << d.month;
                const bool leapAfterItsMonth = l->leapMonth && !p.leapMonth && l->month == p.month;
                const bool nextMonth = !l->leapMonth && l->month == p.month + 1;
                ASSERT_TRUE(leapAfterItsMonth || nextMonth) << d.year << "-" << d.month << "-" << d.day;
                leapMonths += l->leapMonth ? 1 : 0;
            }
        }
        previous = l;
    }
    EXPECT_EQ(newYears, 200);
    EXPECT_EQ(leapMonths, 74);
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
