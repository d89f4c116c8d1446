#include "forecast/lunar.h"

#include "forecast/lunartable.h"
#include "platform/clock.h"

#include <algorithm>

namespace numpick {
namespace {

constexpr std::u16string_view kStems = u"甲乙丙丁戊己庚辛壬癸";
constexpr std::u16string_view kBranches = u"子丑寅卯辰巳午未申酉戌亥";
constexpr std::u16string_view kMonthNames[12] = {u"正月", u"二月", u"三月", u"四月", u"五月", u"六月",
                                                 u"七月", u"八月", u"九月", u"十月", u"冬月", u"腊月"};
constexpr std::u16string_view kDigits = u"一二三四五六七八九十";

// The day `offset` days after 正月初一 of a year with these months.
LunarDate dateInYear(int cycleYear, std::uint32_t months, int offset)
{
    const int leap = lunartable::leapMonth(months);
    for (int m = 1; m <= 12; ++m) {
        const int days = lunartable::monthDays(months, m);
        if (offset < days)
            return {cycleYear, m, false, offset + 1};
        offset -= days;
        if (m == leap) {
            const int leapDays = lunartable::leapMonthDays(months);
            if (offset < leapDays)
                return {cycleYear, m, true, offset + 1};
            offset -= leapDays;
        }
    }
    return {}; // not reached: the caller's offset is inside the year
}

} // namespace

Result<LunarDate> lunarDate(const CivilDate& date)
{
    using namespace lunartable;
    if (!isValidDate(date.year, date.month, date.day))
        return Error{u"日期无效"};
    const std::int32_t day = dayNumber(date);
    if (day < kLeadingMonths.front().firstDay || day >= kNewYearDays.back())
        return Error{u"只能查1900年至2099年的农历日期"};
    if (day < kNewYearDays.front()) {
        const LeadingMonth& m = day < kLeadingMonths.back().firstDay ? kLeadingMonths.front() : kLeadingMonths.back();
        return LunarDate{kLeadingCycleYear, m.month, false, int(day - m.firstDay) + 1};
    }
    const auto next = std::upper_bound(kNewYearDays.begin(), kNewYearDays.end(), day);
    const size_t year = size_t(next - kNewYearDays.begin()) - 1;
    return dateInYear(cycleYear(kFirstYear + int(year)), kMonths[year], int(day - kNewYearDays[year]));
}

std::u16string lunarYearName(int cycleYear)
{
    if (cycleYear < 1 || cycleYear > 60)
        return {};
    std::u16string name;
    name += kStems[size_t((cycleYear - 1) % 10)];
    name += kBranches[size_t((cycleYear - 1) % 12)];
    return name;
}

std::u16string lunarMonthName(int month, bool leapMonth)
{
    if (month < 1 || month > 12)
        return {};
    std::u16string name = leapMonth ? u"闰" : u"";
    name += kMonthNames[size_t(month - 1)];
    return name;
}

std::u16string lunarDayName(int day)
{
    if (day < 1 || day > 30)
        return {};
    std::u16string name;
    if (day <= 10) {
        name = u"初";
        name += kDigits[size_t(day - 1)];
    } else if (day < 20) {
        name = u"十";
        name += kDigits[size_t(day - 11)];
    } else if (day == 20) {
        name = u"二十";
    } else if (day < 30) {
        name = u"廿";
        name += kDigits[size_t(day - 21)];
    } else {
        name = u"三十";
    }
    return name;
}

std::u16string lunarDateText(const LunarDate& date)
{
    return lunarYearName(date.cycleYear) + u"年" + lunarMonthName(date.month, date.leapMonth) + lunarDayName(date.day);
}

} // namespace numpick
