#include "forecast/lotteryyear.h"

#include "forecast/lunartable.h"

#include <array>

namespace numpick {
namespace {

constexpr int kFirstYear = lunartable::kFirstYear;
constexpr int kLastYear = lunartable::kLastYear;

// 正月初一 of every year as MMDD, for comparing with a date's month and
// day; from the lunar calendar's own table, so money is settled by the new
// year the date box shows.
constexpr auto kNewYearMonthDay = [] {
    std::array<std::uint16_t, lunartable::kYears> monthDays{};
    for (size_t i = 0; i < monthDays.size(); ++i) {
        const CivilDate d = lunartable::civilDate(lunartable::kNewYearDays[i]);
        monthDays[i] = std::uint16_t(d.month * 100 + d.day);
    }
    return monthDays;
}();

int newYearMonthDay(int year)
{
    return kNewYearMonthDay[size_t(year - kFirstYear)];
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
