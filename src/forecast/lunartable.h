#pragma once
// The months of the Chinese calendar from 庚子 (1900) to 己未 (2099) as the
// published calendar has them. Both the lunar dates and the lottery year's
// 正月初一 come from this one table, so the date box and the settlement
// cannot disagree. ICU's Chinese calendar is no substitute: it puts a few
// new moons that fall within minutes of midnight in Beijing on the wrong day
// (the new years of 1954, 2027 and 2030 among them) and places the leap
// months of 1917, 1922 and 1987 elsewhere than the calendars issued.
#include "forecast/forecast.h"

#include <array>
#include <cstdint>

namespace numpick::lunartable {

inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2099;
inline constexpr int kYears = kLastYear - kFirstYear + 1;

// One entry a lunar year, in the compact form the published tables use:
// bits 15..4 are months 1..12, set for a long month (30 days), clear for a
// short one (29); bits 3..0 are the leap month (0: none), which follows the
// month of its number; bit 16 is set when the leap month is long.
inline constexpr std::array<std::uint32_t, kYears> kMonths = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260, 0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2, // 1900-1909
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255, 0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977, // 1910-1919
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40, 0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970, // 1920-1929
    0x06566, 0x0d4a0, 0x0ea50, 0x16a95, 0x05ad0, 0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950, // 1930-1939
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4, 0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557, // 1940-1949
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5b0, 0x14573, 0x052b0, 0x0a9a8, 0x0e950, 0x06aa0, // 1950-1959
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570, 0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0, // 1960-1969
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4, 0x0d250, 0x0d558, 0x0b540, 0x0b6a0, 0x195a6, // 1970-1979
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a, 0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570, // 1980-1989
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50, 0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0, // 1990-1999
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552, 0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5, // 2000-2009
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9, 0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930, // 2010-2019
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60, 0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530, // 2020-2029
    0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0, 0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45, // 2030-2039
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577, 0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0, // 2040-2049
    0x14b63, 0x09370, 0x049f8, 0x04970, 0x064b0, 0x168a6, 0x0ea50, 0x06aa0, 0x1a6c4, 0x0aae0, // 2050-2059
    0x092e0, 0x0d2e3, 0x0c960, 0x0d557, 0x0d4a0, 0x0da50, 0x05d55, 0x056a0, 0x0a6d0, 0x055d4, // 2060-2069
    0x052d0, 0x0a9b8, 0x0a950, 0x0b4a0, 0x0b6a6, 0x0ad50, 0x055a0, 0x0aba4, 0x0a5b0, 0x052b0, // 2070-2079
    0x0b273, 0x06930, 0x07337, 0x06aa0, 0x0ad50, 0x14b55, 0x04b60, 0x0a570, 0x054e4, 0x0d160, // 2080-2089
    0x0e968, 0x0d520, 0x0daa0, 0x16aa6, 0x056d0, 0x04ae0, 0x0a9d4, 0x0a2d0, 0x0d150, 0x0f252, // 2090-2099
};

constexpr int leapMonth(std::uint32_t months)
{
    return int(months & 0xf);
}

constexpr int monthDays(std::uint32_t months, int month)
{
    return (months & (0x10000u >> month)) != 0 ? 30 : 29;
}

constexpr int leapMonthDays(std::uint32_t months)
{
    if (leapMonth(months) == 0)
        return 0;
    return (months & 0x10000u) != 0 ? 30 : 29;
}

constexpr int yearDays(std::uint32_t months)
{
    int days = leapMonthDays(months);
    for (int m = 1; m <= 12; ++m)
        days += monthDays(months, m);
    return days;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
constexpr std::int32_t dayNumber(const CivilDate& date)
{
    const int y = date.month <= 2 ? date.year - 1 : date.year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr CivilDate civilDate(std::int32_t dayNumber)
{
    const std::int32_t z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = int(z - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// 正月初一 of every year of the table as a day number, and last the day
// after the table's end (正月初一 of 2100).
inline constexpr std::array<std::int32_t, kYears + 1> kNewYearDays = [] {
    std::array<std::int32_t, kYears + 1> days{};
    days[0] = dayNumber({kFirstYear, 1, 31});
    for (int i = 0; i < kYears; ++i)
        days[size_t(i) + 1] = days[size_t(i)] + yearDays(kMonths[size_t(i)]);
    return days;
}();

// The table starts at 庚子's new year, but the date box starts on
// 1900-01-01 and its month grid shows 1899-12-31: the last two months of
// 己亥 come first, as the calendar of the time had them.
struct LeadingMonth {
    std::int32_t firstDay;
    int month;
    int days;
};
inline constexpr int kLeadingCycleYear = 36; // 己亥
inline constexpr std::array<LeadingMonth, 2> kLeadingMonths = {{
    {dayNumber({1899, 12, 3}), 11, 29},
    {dayNumber({1900, 1, 1}), 12, 30},
}};
static_assert(kLeadingMonths[0].firstDay + kLeadingMonths[0].days == kLeadingMonths[1].firstDay);
static_assert(kLeadingMonths[1].firstDay + kLeadingMonths[1].days == kNewYearDays[0]);

// 1..60 in the sixty-year cycle of a lunar year of the table; 1900 is 庚子.
constexpr int cycleYear(int year)
{
    return (year - kFirstYear + 36) % 60 + 1;
}

} // namespace numpick::lunartable
