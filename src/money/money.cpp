/*
 * Turns decimal text into scaled whole numbers and back, working with integers throughout so no
 * amount is ever rounded by floating point. Stakes and odds share one parser and one writer and
 * differ only in scale and limits: two decimals for cents, four for odds. The stake and odds
 * parsers add range checks to the shared syntax check, and payout relies on those limits to stay
 * within 64 bits.
 */
#include "money/money.h"

#include "platform/text.h"

#include <limits>

namespace numpick {
namespace {

bool allAsciiDigits(std::u16string_view s)
{
    if (s.empty())
        return false;
    for (char16_t c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// "12.5" with two decimals splits into "12" and "5", giving 12, then 125, then 1250. A sign, a
// space, ".5" and "5." are refused, because both sides of a point need digits. The sum has no
// overflow check of its own, so wholeDigits plus decimals must stay within 18.
std::optional<long long> parseFixedPoint(std::u16string_view text, size_t wholeDigits, int decimals)
{
    const size_t dot = text.find(u'.');
    // Without a point, dot is npos and this takes the whole text.
    const std::u16string_view whole = text.substr(0, dot);
    const std::u16string_view fraction =
        dot == std::u16string_view::npos ? std::u16string_view() : text.substr(dot + 1);
    if (!allAsciiDigits(whole) || whole.size() > wholeDigits ||
        (dot != std::u16string_view::npos && !allAsciiDigits(fraction)) || fraction.size() > size_t(decimals))
        return std::nullopt;
    long long value = 0;
    for (char16_t c : whole)
        value = value * 10 + (c - u'0');
    for (size_t i = 0; i < size_t(decimals); ++i)
        value = value * 10 + (i < fraction.size() ? fraction[i] - u'0' : 0);
    return value;
}

// Expects a value of zero or more. With four decimals, 19850 splits into 1 and 9850, and dropping
// the last zero gives "1.985".
std::u16string fixedPointText(long long value, int decimals)
{
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::u16string text = decimal(value / scale);
    long long fraction = value % scale;
    if (fraction == 0)
        return text;
    std::u16string digits;
    for (long long unit = scale / 10; unit > 0; unit /= 10) {
        digits += char16_t(u'0' + fraction / unit);
        fraction %= unit;
    }
    // The fraction is not zero here, so a nonzero digit stops the loop before digits runs empty.
    while (digits.back() == u'0')
        digits.pop_back();
    return text + u"." + digits;
}

std::optional<long long> parseStake(std::u16string_view text)
{
    const std::optional<long long> cents = parseFixedPoint(text, 9, 2);
    if (!cents || *cents <= 0 || *cents > kMaxStakeCents)
        return std::nullopt;
    return cents;
}

std::u16string moneyText(long long cents)
{
    const bool negative = cents < 0;
    // Negating as unsigned also works for the lowest 64-bit value, whose positive counterpart does
    // not fit in a long long.
    const unsigned long long magnitude = negative ? 0ull - (unsigned long long)cents : (unsigned long long)cents;
    const unsigned long long fraction = magnitude % 100;
    std::u16string text = negative ? u"-" : u"";
    text += toU16(std::to_string(magnitude / 100));
    text += u'.';
    text += char16_t(u'0' + fraction / 10);
    text += char16_t(u'0' + fraction % 10);
    return text;
}

std::u16string stakeText(long long cents)
{
    return fixedPointText(cents, 2);
}

std::optional<long long> parseOddsValue(std::u16string_view text)
{
    const std::optional<long long> odds = parseFixedPoint(text, 7, kOddsDecimals);
    if (!odds || *odds <= 0 || *odds > kMaxOdds)
        return std::nullopt;
    return odds;
}

std::u16string oddsText(long long odds)
{
    return fixedPointText(odds, kOddsDecimals);
}

// A stake of 5 cents at odds 15000 gives 5 + (25000 + 5000) / 10000 = 8, so 7.5 rounds up.
long long payout(long long stakeCents, long long odds)
{
    // In two parts, so that the largest stake times the largest odds stays
    // within 64 bits.
    return stakeCents * (odds / kOddsScale) + (stakeCents * (odds % kOddsScale) + kOddsScale / 2) / kOddsScale;
}

bool addChecked(long long& total, long long value)
{
    // Compares with the limit before adding, since signed overflow is undefined.
    if ((value > 0 && total > std::numeric_limits<long long>::max() - value) ||
        (value < 0 && total < std::numeric_limits<long long>::min() - value))
        return false;
    total += value;
    return true;
}

} // namespace numpick
