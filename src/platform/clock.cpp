/*
 * Reads local time through a replaceable process-wide clock and turns dates to and from text.
 * gClock points to the built-in system clock until setAppClock swaps it, and appClock returns
 * whatever it points to at that moment. parseDateTime checks its fields with isValidDate, which
 * takes month lengths and leap years from daysInMonth.
 */
#include "platform/clock.h"

#include "platform/text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace numpick {
namespace {
const SystemClock kSystemClock;
const Clock* gClock = &kSystemClock;
} // namespace

DateTime SystemClock::now() const
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // tm counts years from 1900 and months from 0, so February 2019 arrives as 119 and 1.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

const Clock& appClock()
{
    return *gClock;
}

void setAppClock(const Clock* c)
{
    // The pointer is kept, not a copy, so the caller's clock must outlive its use here.
    gClock = c ? c : &kSystemClock;
}

std::u16string formatTimestamp(const DateTime& t)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return toU16(buf);
}

std::u16string formatChineseDate(const DateTime& t)
{
    return decimal(t.year) + u"年" + decimal(t.month) + u"月" + decimal(t.day) + u"日";
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // By this rule 2000 is a leap year and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

bool parseDateTime(std::string_view text, DateTime& out)
{
    DateTime t{};
    t.hour = t.minute = t.second = 0;
    int consumed = 0;
    const std::string s(text);
    // %n gives the length scanned, which must be the whole text. "2019-02-05 20:31" yields five
    // fields here, then the date-only form consumes 10 of its 16 characters, so it is refused.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &consumed) == 6 &&
        size_t(consumed) == s.size()) {
    } else if (consumed = 0, std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &t.year, &t.month, &t.day, &consumed) == 3 &&
                                 size_t(consumed) == s.size()) {
        t.hour = t.minute = t.second = 0;
    } else {
        return false;
    }
    if (!isValidDate(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        t.second < 0 || t.second > 59)
        return false;
    out = t;
    return true;
}

} // namespace numpick
