/*
 * Checks the text of a draw and turns it into a fixed-width history line. makeDrawEntry parses raw
 * text field by field, then checks the seven numbers together; checkDrawEntry puts a ready-made
 * entry through the same issue, date and number checks. A checked entry goes to entryFields, which
 * adds the zodiac and element, and from there to DrawRecord::write. Separately, newestIssue,
 * nextIssueAfter and nextIssue work out which issue to offer next from the stored records.
 */
#include "history/drawentry.h"

#include "platform/clock.h"
#include "platform/text.h"

#include <algorithm>

namespace numpick::history {
namespace {

// Full-width digits and separators as ASCII, spaces around cut.
std::u16string plainText(std::u16string_view text)
{
    const std::u16string out = toHalfWidth(text);
    const size_t first = out.find_first_not_of(u" \t");
    if (first == std::u16string::npos)
        return {};
    // A character other than a blank exists here, so find_last_not_of can't return npos.
    return out.substr(first, out.find_last_not_of(u" \t") - first + 1);
}

std::u16string notAnIssue(std::u16string_view text)
{
    return u"期数" + inQuotes(text) + u"应为 7 位数字：4 位年份加 3 位期号（如 2026001）";
}

std::u16string issuePrefix(std::string_view issue)
{
    return u"第 " + toU16(issue) + u" 期：";
}

} // namespace

// Number 1 takes the element of the lottery year itself, and each higher number that of one year
// earlier: for 2026, number 8 takes the element of 2019. A special outside the range gets the
// defaults of SpecialSigns without an error, so it has to be checked beforehand.
SpecialSigns specialSigns(int special, int lotteryYear)
{
    if (!isNumber(special))
        return {};
    // The catalogue's own rules, without building (and keeping) a whole
    // catalogue for every year: an import whose draws span thousands of
    // years would otherwise hold one for each.
    return {zodiacOfYear(lotteryYear - zodiacIndexOf(special) + 1), nayinElementOfYear(lotteryYear - special + 1)};
}

int DrawEntry::drawYear() const
{
    return fieldValue(std::string_view(date).substr(0, 4));
}

int DrawEntry::lotteryYear() const
{
    // Qualified because the member of the same name hides the free function.
    return numpick::lotteryYear(std::uint32_t(fieldValue(date)), newYear);
}

std::array<int, 7> DrawEntry::numbers() const
{
    return {regular[0], regular[1], regular[2], regular[3], regular[4], regular[5], special};
}

Result<std::string> parseIssue(std::u16string_view text)
{
    const std::u16string s = plainText(text);
    const std::optional<int> code = fixedDecimal(s, 7);
    if (!code)
        return Error{notAnIssue(text)};
    // 2026000 has seven digits but no issue number, so it is refused here.
    if (*code % 1000 == 0)
        return Error{u"期数" + inQuotes(text) + u"的期号应为 001 至 999"};
    return toUtf8(s);
}

Result<std::string> parseDrawDate(std::u16string_view text)
{
    const std::u16string s = plainText(text);
    int y = 0, m = 0, d = 0;
    bool read = false;
    if (const std::optional<int> digits = fixedDecimal(s, 8)) {
        y = *digits / 10000;
        m = *digits / 100 % 100;
        d = *digits % 100;
        read = true;
    } else {
        const size_t a = s.find(u'-'), b = a == std::u16string::npos ? a : s.find(u'-', a + 1);
        // 2026-1-3 has its dashes at 4 and 6, which leaves one character each for month and day.
        // The npos test on b stands before the arithmetic that uses it.
        if (a == 4 && b != std::u16string::npos && b - a - 1 >= 1 && b - a - 1 <= 2 && s.size() - b - 1 >= 1 &&
            s.size() - b - 1 <= 2) {
            const std::u16string_view all(s);
            const auto year = plainDecimal(all.substr(0, 4), 4), month = plainDecimal(all.substr(a + 1, b - a - 1), 2),
                       day = plainDecimal(all.substr(b + 1), 2);
            if (year && month && day) {
                y = *year;
                m = *month;
                d = *day;
                read = true;
            }
        }
    }
    if (!read)
        return Error{u"日期" + inQuotes(text) + u"应为 YYYY-MM-DD 或 YYYYMMDD（如 2026-01-03）"};
    // Both forms meet here. The floor of 1000 refuses 09990101, which has the right number of
    // digits.
    if (y < 1000 || !isValidDate(y, m, d))
        return Error{u"日期" + inQuotes(text) + u"不存在"};
    return zeroPadded((unsigned long long)(y * 10000 + m * 100 + d), 8);
}

Result<int> parseNumber(std::u16string_view text)
{
    const std::optional<int> n = plainDecimal(plainText(text), 2);
    if (!n || !isNumber(*n))
        return Error{u"号码" + inQuotes(text) + u"应为 01 至 49"};
    return *n;
}

Result<void> checkNumbers(const std::array<int, 6>& regular, int special)
{
    // The range is tested before the set is touched, so seen holds only 1 to 49. The special is in
    // the list too, so it can't repeat a regular number.
    NumberSet seen;
    for (int n : {regular[0], regular[1], regular[2], regular[3], regular[4], regular[5], special}) {
        if (!isNumber(n))
            return Error{u"号码 " + decimal(n) + u" 应为 01 至 49"};
        if (seen.contains(n))
            return Error{u"号码 " + numberText(n) + u" 出现了两次：六个平码和特码应各不相同"};
        seen.insert(n);
    }
    return success();
}

Result<DrawEntry> makeDrawEntry(std::u16string_view issue, std::u16string_view date,
                                const std::array<std::u16string_view, 7>& numbers)
{
    // The issue is read first because its normalised digits go in front of every later message.
    auto parsedIssue = parseIssue(issue);
    if (!parsedIssue)
        return parsedIssue.error();
    const std::u16string prefix = issuePrefix(*parsedIssue);
    auto parsedDate = parseDrawDate(date);
    if (!parsedDate)
        return Error{prefix + parsedDate.error().message};
    // newYear keeps its default, Spring; a caller with another convention has to set it before
    // entryFields derives the signs.
    DrawEntry entry{*parsedIssue, *parsedDate, {}, 0};
    for (size_t i = 0; i < 7; ++i) {
        auto n = parseNumber(numbers[i]);
        if (!n)
            return Error{prefix + n.error().message};
        (i < 6 ? entry.regular[i] : entry.special) = *n;
    }
    if (auto checked = checkNumbers(entry.regular, entry.special); !checked)
        return Error{prefix + checked.error().message};
    return entry;
}

Result<void> checkDrawEntry(const DrawEntry& entry)
{
    auto issue = parseIssue(toU16(entry.issue));
    if (!issue)
        return issue.error();
    // The reader forgives spaces and full-width digits; a stored issue is
    // the seven ASCII digits alone, or every field after it would shift.
    if (*issue != entry.issue)
        return Error{notAnIssue(toU16(entry.issue))};
    auto date = parseDrawDate(toU16(entry.date));
    // 2026-01-03 parses, but to 20260103, so the comparison refuses it.
    if (!date || *date != entry.date)
        return Error{issuePrefix(entry.issue) + u"日期" + inQuotes(toU16(entry.date)) + u"应为 YYYYMMDD"};
    if (auto checked = checkNumbers(entry.regular, entry.special); !checked)
        return Error{issuePrefix(entry.issue) + checked.error().message};
    return success();
}

DrawFields entryFields(const DrawEntry& entry)
{
    // The entry must have been checked: fieldValue gives no error for malformed text, just the
    // value of its leading digits.
    DrawFields fields;
    fields.issue = std::uint32_t(fieldValue(entry.issue));
    fields.date = std::uint32_t(fieldValue(entry.date));
    const std::array<int, 7> numbers = entry.numbers();
    std::copy(numbers.begin(), numbers.end(), fields.numbers.begin());
    const SpecialSigns signs = specialSigns(entry.special, entry.lotteryYear());
    fields.zodiac = signBytes(zodiacName(signs.zodiac));
    fields.element = signBytes(elementName(signs.element));
    return fields;
}

std::string entryLine(const DrawEntry& entry)
{
    return DrawRecord::write(entryFields(entry));
}

std::u16string drawText(const DrawRecord& record)
{
    return fieldText(record.date()) + u" " + fieldText(record.regularBlock()) + u" 特码 " +
           fieldText(record.special()) + u" " + fieldText(record.zodiac()) + u" " + fieldText(record.element());
}

std::u16string drawText(const DrawEntry& entry)
{
    // Goes through the finished line, so the zodiac and element shown are those the line stores.
    return drawText(DrawRecord(entryLine(entry)));
}

std::optional<std::uint32_t> nextIssueAfter(std::uint32_t newest, int drawYear)
{
    const std::uint32_t newestYear = newest / 1000;
    // 2019015 gives 2019016, and 2019999 gives 2020001.
    std::uint32_t next = newest % 1000 < 999 ? newest + 1 : (newestYear + 1) * 1000 + 1;
    // After 2019015, a draw in 2021 gets 2021001; an equal or earlier year changes nothing.
    if (drawYear > 0 && std::uint32_t(drawYear) > newestYear)
        next = std::uint32_t(drawYear) * 1000 + 1;
    if (next > 9999999)
        return std::nullopt;
    return next;
}

std::optional<std::uint32_t> newestIssue(const DrawHistory& history)
{
    std::string_view newest;
    // Well-formed codes all have seven digits, so comparing them as text orders them as numbers,
    // and the records need not be sorted.
    for (const DrawRecord& r : history.records())
        if (r.isWellFormed() && r.issueCode() > newest)
            newest = r.issueCode();
    if (newest.empty())
        return std::nullopt;
    return std::uint32_t(fieldValue(newest));
}

std::string nextIssue(const DrawHistory& history, int drawYear)
{
    const std::optional<std::uint32_t> newest = newestIssue(history);
    // Without a newest issue, 001 of drawYear is offered. The clamp keeps a negative year from
    // wrapping in the unsigned cast and a year above 9999 from giving eight digits.
    const std::optional<std::uint32_t> next =
        newest ? nextIssueAfter(*newest, drawYear)
               : std::optional<std::uint32_t>(std::uint32_t(std::clamp(drawYear, 0, 9999)) * 1000 + 1);
    // Past 9999999 there is no seven-digit issue: the largest is offered for
    // the user to change.
    return zeroPadded(next.value_or(9999999), 7);
}

} // namespace numpick::history
