// The UTF-8 half of platform/text.h, on the standard library alone: file
// names and messages need it on every system, including builds without ICU
// (the Windows file code is built and run with nothing else). Ill-formed
// input is replaced the way ICU replaces it, one U+FFFD for each maximal
// subpart, so that both halves agree.
#include "platform/text.h"

#include <cstdint>

namespace numpick {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decodes the sequence starting at bytes[i]; advances i past it. A negative
// result is an ill-formed subpart, i then past its bytes (at least one).
int32_t nextCodePoint(std::string_view bytes, size_t& i)
{
    const auto byte = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned lead = byte(i++);
    if (lead < 0x80)
        return int32_t(lead);
    int more = 0;
    int32_t c = 0;
    unsigned low = 0x80, high = 0xBF; // the range the second byte must fall in
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = int32_t(lead & 0x1F);
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = int32_t(lead & 0x0F);
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = int32_t(lead & 0x07);
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return -1;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= bytes.size())
            return -1;
        const unsigned b = byte(i);
        if (b < low || b > high)
            return -1;
        c = (c << 6) | int32_t(b & 0x3F);
        ++i;
        low = 0x80;
        high = 0xBF;
    }
    return c;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();)
        if (static_cast<unsigned char>(bytes[i]) < 0x80)
            ++i;
        else if (nextCodePoint(bytes, i) < 0)
            return false;
    return true;
}

std::u16string fromUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(char16_t(b));
            ++i;
            continue;
        }
        const int32_t c = nextCodePoint(bytes, i);
        if (c < 0) {
            out.push_back(kReplacement);
        } else if (c < 0x10000) {
            out.push_back(char16_t(c));
        } else {
            out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement; // a lone surrogate
        }
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string toU16(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string inQuotes(std::u16string_view text)
{
    // A message names what was typed so the user finds it, not to echo a
    // whole pasted page back; the cut falls between characters, never
    // between the two halves of one beyond the BMP.
    size_t end = 0;
    for (size_t characters = 0; end < text.size() && characters < kQuotedCharacters; ++characters) {
        const bool pair = end + 1 < text.size() && text[end] >= 0xD800 && text[end] <= 0xDBFF &&
                          text[end + 1] >= 0xDC00 && text[end + 1] <= 0xDFFF;
        end += pair ? 2 : 1;
    }
    // Appended, not added: GCC 12 at -O3 reports a false overlap
    // (-Wrestrict) for the literal-plus-temporary form.
    std::u16string quoted;
    quoted.reserve(end + 3);
    quoted.push_back(u'“');
    quoted.append(text.substr(0, end));
    if (end < text.size())
        quoted.push_back(u'…');
    quoted.push_back(u'”');
    return quoted;
}

std::u16string decimal(long long value)
{
    return toU16(std::to_string(value));
}

std::optional<long long> leadingDecimal(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size() || text[i] < u'0' || text[i] > u'9')
        return std::nullopt;
    long long v = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (v < 10'000'000'000LL)
            v = v * 10 + (text[i] - u'0');
    return negative ? -v : v;
}

std::optional<int> plainDecimal(std::u16string_view text, size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits || maxDigits > 9)
        return std::nullopt;
    int v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    return v;
}

std::optional<int> fixedDecimal(std::u16string_view text, size_t digits)
{
    return text.size() == digits ? plainDecimal(text, digits) : std::nullopt;
}

void appendZeroPadded(std::string& out, unsigned long long value, size_t width)
{
    char digits[24];
    size_t n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (width > n)
        out.append(width - n, '0');
    while (n > 0)
        out += digits[--n];
}

std::string zeroPadded(unsigned long long value, size_t width)
{
    std::string out;
    appendZeroPadded(out, value, width);
    return out;
}

} // namespace numpick
