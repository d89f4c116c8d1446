/*
 * Derives a fixed set of "predictions" from a calendar date alone, so the same date gives the same
 * result each time. forecastDigits multiplies year, month and day and puts the product through
 * small modular formulas; forecastFor turns the digits into text, and forecastReport frames that
 * text with title, site line and date. parseForecastDate guards the input side and accepts only
 * real dates within the forecast range.
 */
#include "forecast/forecast.h"

#include "platform/appinfo.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <charconv>

namespace numpick {
namespace {

struct Draw {
    long long addend;
    long long modulus;
};

// In the order they run; each item's reduction is applied by its caller.
constexpr Draw kOddEven{63, 159};
constexpr Draw kBigSmall{1, 1089};
constexpr Draw kHeads[3] = {{200, 368}, {314, 339}, {15, 372}};
constexpr Draw kTails[3] = {{83, 407}, {177, 438}, {67, 128}};
constexpr Draw kZodiacs[3] = {{302, 395}, {19, 79}, {99, 414}};

// For 2024-05-01 the product p is 10120, so kOddEven gives (10120 + 63) % 159 = 7.
long long draw(long long p, Draw d)
{
    return (p + d.addend) % d.modulus;
}

bool before(const CivilDate& a, const CivilDate& b)
{
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    return a.day < b.day;
}

// Checks for digits first, because from_chars alone would accept a minus sign and stop quietly at
// trailing text.
bool parseNumber(std::string_view text, size_t minDigits, size_t maxDigits, int& out)
{
    if (text.size() < minDigits || text.size() > maxDigits)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

} // namespace

// Both end dates belong to the range, as before() is strict.
bool inForecastRange(const CivilDate& date)
{
    return isValidDate(date.year, date.month, date.day) && !before(date, kFirstForecastDate) &&
           !before(kLastForecastDate, date);
}

// Month and day may have one digit, so "2024-5-1" passes. A third dash lands in the day text and
// fails its digit check.
std::optional<CivilDate> parseForecastDate(std::string_view text)
{
    const size_t first = text.find('-');
    const size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    CivilDate d;
    if (!parseNumber(text.substr(0, first), 4, 4, d.year) ||
        !parseNumber(text.substr(first + 1, second - first - 1), 1, 2, d.month) ||
        !parseNumber(text.substr(second + 1), 1, 2, d.day) || !inForecastRange(d))
        return std::nullopt;
    return d;
}

// Only the product counts: 2024-05-01 and 2024-01-05 both give 10120 and therefore the same
// digits.
ForecastDigits forecastDigits(const CivilDate& date)
{
    const long long p = static_cast<long long>(date.year) * date.month * date.day;
    ForecastDigits f;
    f.odd = draw(p, kOddEven) % 2 != 0;
    // Remainders 25 to 48 are big. For 10120: 10121 % 1089 = 320, and 320 % 49 = 26, so big.
    f.big = draw(p, kBigSmall) % 49 > 24;
    for (size_t i = 0; i < 3; ++i) {
        // Each pick stands alone and repeats are kept: 10120 gives the heads 1, 4 and 1.
        f.heads[i] = int(draw(p, kHeads[i]) % 5);
        f.tails[i] = int(draw(p, kTails[i]) % 10);
        // Remainder 0 becomes 12, so zodiacs run from 1 to 12.
        const int z = int(draw(p, kZodiacs[i]) % 12);
        f.zodiacs[i] = z == 0 ? 12 : z;
    }
    return f;
}

Forecast forecastFor(const CivilDate& date)
{
    const ForecastDigits d = forecastDigits(date);
    Forecast f;
    f.oddEven = d.odd ? u"单" : u"双";
    f.bigSmall = d.big ? u"大" : u"小";
    for (size_t i = 0; i < 3; ++i) {
        f.heads += char16_t(u'0' + d.heads[i]);
        f.heads += u' ';
        f.tails += char16_t(u'0' + d.tails[i]);
        f.tails += u' ';
        // Always two digits, so 8 is written "08".
        f.zodiacs += char16_t(u'0' + d.zodiacs[i] / 10);
        f.zodiacs += char16_t(u'0' + d.zodiacs[i] % 10);
        f.zodiacs += u' ';
    }
    return f;
}

std::u16string forecastReport(std::u16string_view title, const CivilDate& date)
{
    const Forecast f = forecastFor(date);
    std::u16string r;
    r += u"\r\n";
    r += title;
    r += u"\r\n";
    r += kSiteLine;
    r += u"\r\n预测时间：";
    r += formatChineseDate(DateTime{date.year, date.month, date.day, 0, 0, 0});
    r += u"\r\n预测单双：" + f.oddEven;
    r += u"\r\n预测大小：" + f.bigSmall;
    r += u"\r\n预测杀头：" + f.heads + u"头";
    r += u"\r\n预测杀尾：" + f.tails + u"尾";
    r += u"\r\n预测杀肖：" + f.zodiacs + u"肖";
    r += u"\r\n\r\n声明：仅供娱乐研究。\r\n\r\n";
    return r;
}

} // namespace numpick
