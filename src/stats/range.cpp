/*
 * Expands two typed ends into a spaced list of numbers running from the first towards the second.
 * Each end is trimmed and read by a strict decimal parser, and both must pass before any text is
 * built. The values drive the loop, while the trimmed text is kept for ends that are not whole.
 */
#include "stats/range.h"

#include "catalogue/catalogue.h"
#include "platform/text.h"

#include <cmath>

namespace numpick {
namespace {

std::u16string trimmed(std::u16string_view text)
{
    std::u16string t = toHalfWidth(text);
    const size_t from = t.find_first_not_of(u" \t\r\n");
    if (from == std::u16string::npos)
        return {};
    const size_t to = t.find_last_not_of(u" \t\r\n");
    return t.substr(from, to - from + 1);
}

// A plain decimal number: optional sign, digits, optional fraction.
bool parseValue(const std::u16string& t, double& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    double v = 0;
    size_t digits = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digits)
        v = v * 10 + (t[i] - u'0');
    if (i < t.size() && t[i] == u'.') {
        double scale = 0.1;
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digits, scale /= 10)
            v += (t[i] - u'0') * scale;
    }
    // Whole and fraction digits count together towards the 12, so "5." and ".5" pass while "." and
    // "5x" fail; value is then left untouched.
    if (digits == 0 || i != t.size() || digits > 12)
        return false;
    value = negative ? -v : v;
    return true;
}

std::u16string endText(const std::u16string& t, double value)
{
    // A whole value is rewritten whatever its spelling: 5, +5 and 5.0 all become 05.
    if (value == std::floor(value))
        return numberText(int(value));
    return t;
}

} // namespace

RangeInsertion insertRangeText(std::u16string_view first, std::u16string_view second)
{
    RangeInsertion out;
    // Tested before trimming, so a box of blanks is Invalid, not Empty.
    if (first.empty() || second.empty()) {
        out.error = RangeError::Empty;
        return out;
    }
    const std::u16string a = trimmed(first), b = trimmed(second);
    double va = 0, vb = 0;
    if (!parseValue(a, va) || !parseValue(b, vb) || va == vb || va > 49 || vb > 49 || va <= 0 || vb <= 0) {
        out.error = RangeError::Invalid;
        return out;
    }
    const int i = int(va), j = int(vb);
    out.text = endText(a, va) + u" ";
    if (i < j) {
        for (int k = i + 1; k < j; ++k)
            out.text += numberText(k) + u" ";
    } else {
        // Equal whole parts land here too: 5.2 and 5.7 start k at 4, so nothing is added.
        for (int k = i - 1; k > j; --k)
            out.text += numberText(k) + u" ";
    }
    out.text += endText(b, vb) + u" ";
    return out;
}

} // namespace numpick
