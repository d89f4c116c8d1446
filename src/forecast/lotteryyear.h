#pragma once
// The lottery year of a draw date. The market moves its zodiac and element
// tables on at the lunar new year (正月初一): a draw on 2020-01-14, 己亥年
// 腊月二十, is still settled by the table of 2019. Some published histories
// store the calendar year's table instead, so the calendar year stays
// available as the other convention (the setting 生肖换年).
#include "forecast/forecast.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace numpick {

enum class NewYear : std::uint8_t {
    Spring, // 春节: the year of the last 正月初一 on or before the date
    Calendar, // 元旦: the calendar year of the date
};

// The setting's values, "春节" and "元旦".
std::u16string_view newYearName(NewYear rule);
// "元旦" is the calendar year; anything else, a missing key too, the lunar
// new year.
NewYear newYearFromSetting(std::u16string_view value);
NewYear otherNewYear(NewYear rule);

// 正月初一 of a Gregorian year from 1900 to 2099; none outside them.
std::optional<CivilDate> lunarNewYear(int year);

// The year whose zodiac and element table a draw on this date is settled
// by. Outside 1900 to 2099 there is no table of new years, and the calendar
// year stands.
int lotteryYear(const CivilDate& date, NewYear rule);
// The same for a date as the history lines and CSV rows hold it, YYYYMMDD.
int lotteryYear(std::uint32_t yyyymmdd, NewYear rule);

} // namespace numpick
