#include "forecast/lunar.h"

#include "platform/clock.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace numpick {
namespace {

constexpr std::u16string_view kStems = u"甲乙丙丁戊己庚辛壬癸";
constexpr std::u16string_view kBranches = u"子丑寅卯辰巳午未申酉戌亥";
constexpr std::u16string_view kMonthNames[12] = {u"正月", u"二月", u"三月", u"四月", u"五月", u"六月",
                                                 u"七月", u"八月", u"九月", u"十月", u"冬月", u"腊月"};
constexpr std::u16string_view kDigits = u"一二三四五六七八九十";

// ICU calendars are not thread-safe and costly to create: one pair per
// thread, reused for every day the date picker paints.
struct Calendars {
    std::unique_ptr<icu::Calendar> gregorian;
    std::unique_ptr<icu::Calendar> chinese;
    bool ok = false;

    Calendars()
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Asia/Shanghai"));
        gregorian = std::make_unique<icu::GregorianCalendar>(*zone, status);
        if (U_FAILURE(status))
            return;
        chinese.reset(icu::Calendar::createInstance(*zone, icu::Locale("zh_CN@calendar=chinese"), status));
        ok = U_SUCCESS(status) && chinese;
    }
};

Calendars& calendars()
{
    thread_local Calendars c;
    return c;
}

} // namespace

Result<LunarDate> lunarDate(const CivilDate& date)
{
    if (!isValidDate(date.year, date.month, date.day))
        return Error{u"日期无效"};
    Calendars& c = calendars();
    if (!c.ok)
        return Error{u"无法计算农历日期"};
    UErrorCode status = U_ZERO_ERROR;
    c.gregorian->clear();
    // Noon keeps the day whatever the zone's offset history.
    c.gregorian->set(date.year, date.month - 1, date.day, 12, 0, 0);
    const UDate when = c.gregorian->getTime(status);
    c.chinese->setTime(when, status);
    LunarDate l;
    l.cycleYear = c.chinese->get(UCAL_YEAR, status);
    l.month = c.chinese->get(UCAL_MONTH, status) + 1;
    l.leapMonth = c.chinese->get(UCAL_IS_LEAP_MONTH, status) != 0;
    l.day = c.chinese->get(UCAL_DATE, status);
    if (U_FAILURE(status) || l.cycleYear < 1 || l.cycleYear > 60 || l.month < 1 || l.month > 12 || l.day < 1 ||
        l.day > 30)
        return Error{u"无法计算农历日期"};
    return l;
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
