#pragma once
// Chinese lunar dates of Gregorian days, from the program's table of the
// published calendar (forecast/lunartable.h).
#include "forecast/forecast.h"
#include "platform/result.h"

#include <string>

namespace numpick {

struct LunarDate {
    int cycleYear = 1; // 1..60 in the sixty-year cycle; 1 is 甲子
    int month = 1; // 1..12
    bool leapMonth = false;
    int day = 1; // 1..30
    bool operator==(const LunarDate&) const = default;
};

// Fails for an invalid date and outside the table: it holds 1899-12-03
// (己亥年冬月初一) to 2100-02-08 (己未年腊月三十), the date box's years
// 1900 to 2099 and the days its month grid shows around them.
Result<LunarDate> lunarDate(const CivilDate& date);

// 甲子 .. 癸亥
std::u16string lunarYearName(int cycleYear);
// 正月, 二月 .. 十月, 冬月, 腊月; a leap month is prefixed with 闰.
std::u16string lunarMonthName(int month, bool leapMonth);
// 初一 .. 初十, 十一 .. 十九, 二十, 廿一 .. 廿九, 三十
std::u16string lunarDayName(int day);
// "己亥年正月初一"
std::u16string lunarDateText(const LunarDate& date);

} // namespace numpick
