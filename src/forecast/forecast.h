#pragma once
// The date forecast: pure arithmetic on a date's year, month and day, and
// the report the forecast page appends to its result box.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace numpick {

struct CivilDate {
    int year = 2019;
    int month = 1;
    int day = 1;
    bool operator==(const CivilDate&) const = default;
};

// The range of the date box; the report's arithmetic is only defined for
// these years.
inline constexpr CivilDate kFirstForecastDate{1900, 1, 1};
inline constexpr CivilDate kLastForecastDate{2099, 12, 31};
bool inForecastRange(const CivilDate& date);

// "YYYY-MM-DD" (one or two digits for month and day) of a real date inside
// the date box's range; nothing otherwise.
std::optional<CivilDate> parseForecastDate(std::string_view text);

struct Forecast {
    std::u16string oddEven; // 单 / 双
    std::u16string bigSmall; // 大 / 小
    std::u16string heads; // three digits, each followed by a space
    std::u16string tails; // as heads
    std::u16string zodiacs; // three zodiac numbers "01".."12", each followed by a space
};

// The same as numbers: heads 0..4, tails 0..9, zodiacs 1..12 (the picking
// panel's zodiac buttons), each in the report's order.
struct ForecastDigits {
    bool odd = false;
    bool big = false;
    std::array<int, 3> heads{}, tails{}, zodiacs{};
};

// Duplicates are kept: the same digit or zodiac may come out twice.
ForecastDigits forecastDigits(const CivilDate& date);
Forecast forecastFor(const CivilDate& date);

// CR LF lines, starting with an empty line and ending with two line ends,
// so consecutive reports stack with one blank line between them. The title
// is the main window's current title.
std::u16string forecastReport(std::u16string_view title, const CivilDate& date);

} // namespace numpick
