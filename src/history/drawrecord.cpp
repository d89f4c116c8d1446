/*
 * Writes and reads the fixed-width history line, whose fields are found by byte position, not by
 * searching for separators. write() lays the fields out; the accessors return views into the
 * stored line, and isWellFormed, fieldValue and fieldText judge or convert them. A short line
 * gives empty views and zeros instead of errors, so isWellFormed belongs before any use of the
 * numbers.
 */
#include "history/drawrecord.h"

#include "platform/text.h"

#include <algorithm>

namespace numpick::history {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view s, size_t length)
{
    return s.size() == length && std::all_of(s.begin(), s.end(), isDigit);
}

void twoDigits(std::string& out, int n)
{
    out += char('0' + n / 10 % 10);
    out += char('0' + n % 10);
}

} // namespace

std::string DrawFields::issueCode() const
{
    return zeroPadded(issue, 7);
}

std::string DrawFields::dateText() const
{
    return zeroPadded(date, 8);
}

std::array<char, 2> signBytes(std::u16string_view name)
{
    const std::string gbk = toGbk(name);
    // Missing bytes become spaces, so the sign keeps its width of two.
    return {gbk.size() > 0 ? gbk[0] : ' ', gbk.size() > 1 ? gbk[1] : ' '};
}

// Appends without clearing, so a caller that reuses out clears it between draws. Counted from 1,
// the issue takes bytes 1-7, the date 9-16, the seven numbers 18-37, the zodiac 39-40 and the
// element 42-43.
void DrawRecord::write(const DrawFields& fields, std::string& out)
{
    appendZeroPadded(out, fields.issue, 7);
    out += ' ';
    appendZeroPadded(out, fields.date, 8);
    for (int n : fields.numbers) {
        out += ' ';
        twoDigits(out, n);
    }
    out += ' ';
    out.append(fields.zodiac.data(), 2);
    out += ' ';
    out.append(fields.element.data(), 2);
}

std::string DrawRecord::write(const DrawFields& fields)
{
    std::string line;
    line.reserve(kLineBytes);
    write(fields, line);
    return line;
}

bool DrawRecord::isDigitPosition(size_t position)
{
    if ((position >= 1 && position <= 7) || (position >= 9 && position <= 16))
        return true;
    return position >= 18 && position <= 37 && (position - 18) % 3 != 2;
}

std::string_view DrawRecord::bytes(size_t first, size_t last) const
{
    // Positions start at 1 and include both ends: bytes(9, 16) is substr(8, 8). A range that runs
    // past the end is cut short.
    if (first < 1 || last < first || first > line_.size())
        return {};
    const size_t end = std::min(last, line_.size());
    return std::string_view(line_).substr(first - 1, end - first + 1);
}

std::string_view DrawRecord::regular(int k) const
{
    if (k < 1 || k > 6)
        return {};
    const size_t first = 18 + size_t(k - 1) * 3;
    return bytes(first, first + 1);
}

std::array<int, 6> DrawRecord::sortedRegular() const
{
    std::array<int, 6> v{};
    for (int k = 1; k <= 6; ++k)
        v[size_t(k - 1)] = fieldValue(regular(k));
    std::sort(v.begin(), v.end());
    return v;
}

std::string_view DrawRecord::element() const
{
    const std::string_view all(line_);
    // Counted from the end of the line, whatever its length.
    return all.size() <= 2 ? all : all.substr(all.size() - 2);
}

bool DrawRecord::isWellFormed() const
{
    // Separators, zodiac, element, repeated numbers and whether the date exists are not looked at.
    if (!allDigits(issueCode(), 7) || !allDigits(date(), 8) || !isNumberText(special()))
        return false;
    for (int k = 1; k <= 6; ++k)
        if (!isNumberText(regular(k)))
            return false;
    return true;
}

std::u16string fieldText(std::string_view bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; }))
        return std::u16string(bytes.begin(), bytes.end());
    return fromGbk(bytes);
}

bool isNumberText(std::string_view text)
{
    if (!allDigits(text, 2))
        return false;
    const int v = (text[0] - '0') * 10 + (text[1] - '0');
    return v >= 1 && v <= 49;
}

int fieldValue(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    int v = 0;
    // The bound ends the loop once v has nine digits, so it stays at or below 999999999 and fits a
    // 32-bit int.
    for (; i < text.size() && isDigit(text[i]) && v < 100000000; ++i)
        v = v * 10 + (text[i] - '0');
    return v;
}

std::vector<std::string_view> splitCrLf(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find("\r\n", start);
        if (at == std::string_view::npos) {
            // Text that ends in CR LF gives a last, empty piece, and empty text gives one empty
            // piece.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
}

DrawHistory DrawHistory::fromPlaintext(std::string_view plaintext)
{
    const auto lines = splitCrLf(plaintext);
    std::vector<DrawRecord> records;
    records.reserve(lines.size());
    for (std::string_view l : lines)
        records.emplace_back(std::string(l));
    return DrawHistory(std::move(records));
}

bool DrawHistory::hasWellFormedRecord() const
{
    return std::any_of(records_.begin(), records_.end(), [](const DrawRecord& r) { return r.isWellFormed(); });
}

const DrawHistory& drawsOrEmpty(const SharedHistory& draws)
{
    // Static, so the reference returned for a null draws stays valid after the call.
    static const DrawHistory kNone;
    return draws ? *draws : kNone;
}

} // namespace numpick::history
