#include "forecast/lotteryyear.h"

#include <array>

namespace numpick {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;

// 正月初一 of every year from 1900 to 2099 as days after 21 January, from
// the published tables of the lunar calendar. ICU's Chinese calendar, which
// the date box shows, puts three of them a day off (1954, 2027 and 2030,
// where the new moon falls within minutes of midnight in Beijing): money is
// settled by these dates, so they are not computed.
constexpr std::array<std::uint8_t, kLastYear - kFirstYear + 1> kNewYearAfterJan21 = {
    10, 29, 18, 8,  26, 14, 4,  23, 12, 1,  20, 9,  28, 16, 5,  24, 13, 2,  21, 11, // 1900-1919
    30, 18, 7,  26, 15, 3,  23, 12, 2,  20, 9,  27, 16, 5,  24, 14, 3,  21, 10, 29, // 1920-1939
    18, 6,  25, 15, 4,  23, 12, 1,  20, 8,  27, 16, 6,  24, 13, 3,  22, 10, 28, 18, // 1940-1959
    7,  25, 15, 4,  23, 12, 0,  19, 9,  27, 16, 6,  25, 13, 2,  21, 10, 28, 17, 7, // 1960-1979
    26, 15, 4,  23, 12, 30, 19, 8,  27, 16, 6,  25, 14, 2,  20, 10, 29, 17, 7,  26, // 1980-1999
    15, 3,  22, 11, 1,  19, 8,  28, 17, 5,  24, 13, 2,  20, 10, 29, 18, 7,  26, 15, // 2000-2019
    4,  22, 11, 1,  20, 8,  27, 16, 5,  23, 13, 2,  21, 10, 29, 18, 7,  25, 14, 3, // 2020-2039
    22, 11, 1,  20, 9,  27, 16, 5,  24, 12, 2,  21, 11, 29, 18, 7,  25, 14, 3,  22, // 2040-2059
    12, 0,  19, 8,  27, 15, 5,  24, 13, 2,  21, 10, 29, 17, 6,  25, 15, 3,  22, 12, // 2060-2079
    1,  19, 8,  27, 16, 5,  24, 13, 3,  20, 9,  28, 17, 6,  25, 15, 4,  22, 11, 0, // 2080-2099
};

// As MMDD, for comparing with a date's month and day.
int newYearMonthDay(int year)
{
    const int day = 21 + kNewYearAfterJan21[size_t(year - kFirstYear)];
    return day <= 31 ? 100 + day : 200 + day - 31;
}

} // namespace

std::u16string_view newYearName(NewYear rule)
{
    return rule == NewYear::Calendar ? u"元旦" : u"春节";
}

NewYear newYearFromSetting(std::u16string_view value)
{
    return value == u"元旦" ? NewYear::Calendar : NewYear::Spring;
}

NewYear otherNewYear(NewYear rule)
{
    return rule == NewYear::Calendar ? NewYear::Spring : NewYear::Calendar;
}

std::optional<CivilDate> lunarNewYear(int year)
{
    if (year < kFirstYear || year > kLastYear)
        return std::nullopt;
    const int monthDay = newYearMonthDay(year);
    return CivilDate{year, monthDay / 100, monthDay % 100};
}

int lotteryYear(std::uint32_t yyyymmdd, NewYear rule)
{
    const int year = int(yyyymmdd / 10000);
    if (rule == NewYear::Calendar || year < kFirstYear || year > kLastYear)
        return year;
    return int(yyyymmdd % 10000) < newYearMonthDay(year) ? year - 1 : year;
}

int lotteryYear(const CivilDate& date, NewYear rule)
{
    if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > 31)
        return date.year;
    return lotteryYear(std::uint32_t(date.year * 10000 + date.month * 100 + date.day), rule);
}

} // namespace numpick
