/*
 * Reads a pasted line in one pass over its digit runs, then checks what was collected. Each run is
 * tried as a dated year, then as a time of day, and only then sorted by its length into issue,
 * date or number. Counts are judged after the pass, because whether six or seven unmarked numbers
 * are wanted depends on a marker that may come anywhere. The animals read beside the numbers are
 * only stored here; checkPastedZodiacs compares them once the caller knows the lottery year.
 */
#include "history/pasteddraw.h"

#include "catalogue/catalogue.h"
#include "history/drawentry.h"
#include "platform/text.h"
#include "stats/normalise.h"

#include <vector>

namespace numpick::history {
namespace {

// ASCII digits are enough, as parsePastedDraw scans the text toHalfWidth returned.
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a run of one to four digits the scanner found.
int digitsValue(std::u16string_view run)
{
    return plainDecimal(run, 4).value_or(0);
}

// Looks ahead in the text without moving the caller's position. Ranges are half-open, and an end
// of 0 can mean "no match" because a real match ends after at least one digit. It holds a view, so
// the string must outlive it.
class Scanner {
public:
    explicit Scanner(std::u16string_view text) : s_(text) { }

    // The end of the digit run starting at i (i itself when there is none).
    size_t digitsEnd(size_t i) const
    {
        while (i < s_.size() && isDigit(s_[i]))
            ++i;
        return i;
    }
    // Past the end this gives NUL, which equals no separator, so the callers compare without a
    // bounds check.
    char16_t at(size_t i) const { return i < s_.size() ? s_[i] : u'\0'; }
    std::u16string_view text(size_t from, size_t to) const { return s_.substr(from, to - from); }

    // A date whose year is the four digits ending at j: 2026-01-03, 2026/1/3,
    // 2026.1.3 or 2026年1月3日. The end of the date, or 0.
    size_t dateAfterYear(size_t j, int& month, int& day) const
    {
        // The first separator fixes the second: 2026-01/03 is not taken as a date, and neither is
        // 2026年1-3.
        const char16_t first = at(j);
        char16_t second;
        if (first == u'-' || first == u'/' || first == u'.')
            second = first;
        else if (first == u'年')
            second = u'月';
        else
            return 0;
        const size_t monthEnd = digitsEnd(j + 1);
        if (monthEnd - (j + 1) < 1 || monthEnd - (j + 1) > 2 || at(monthEnd) != second)
            return 0;
        const size_t dayEnd = digitsEnd(monthEnd + 1);
        if (dayEnd - (monthEnd + 1) < 1 || dayEnd - (monthEnd + 1) > 2)
            return 0;
        // For 2026-01-03 j is 4, monthEnd 7 and dayEnd 10. Only the shape is checked, so month 13
        // passes here and is left to parseDrawDate.
        month = digitsValue(text(j + 1, monthEnd));
        day = digitsValue(text(monthEnd + 1, dayEnd));
        return at(dayEnd) == u'日' || at(dayEnd) == u'号' ? dayEnd + 1 : dayEnd;
    }

    // 21:30 or 21:30:05 starting with the digits at [i, j); its end, or 0.
    size_t timeOfDay(size_t i, size_t j) const
    {
        // A longer run is no hour, which keeps an issue followed by a colon, as in 2026001:05,
        // from being read as a time.
        if (j - i > 2 || at(j) != u':')
            return 0;
        size_t end = j;
        for (int part = 0; part < 2 && at(end) == u':'; ++part) {
            const size_t next = digitsEnd(end + 1);
            // Minutes are required but seconds are optional: 21:3 is no time at all, while 21:30:5
            // ends after 21:30.
            if (next - (end + 1) != 2)
                return part == 0 ? 0 : end;
            end = next;
        }
        return end;
    }

private:
    std::u16string_view s_;
};

// The animal written at i, after spaces or an opening bracket, in simplified
// or traditional characters (豬 馬 龍 雞).
std::optional<Zodiac> zodiacAt(std::u16string_view s, size_t i)
{
    // Skips only blanks and an opening bracket; any other character before the animal means none
    // was written, which is not an error.
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'('))
        ++i;
    if (i >= s.size())
        return std::nullopt;
    const char16_t c = simplifiedChar(s[i]);
    for (int z = 0; z < kZodiacCount; ++z)
        if (kZodiacNames[size_t(z)][0] == c)
            return Zodiac(z);
    return std::nullopt;
}

} // namespace

Result<PastedDraw> parsePastedDraw(std::u16string_view line)
{
    const std::u16string s = toHalfWidth(line);
    const Scanner scan(s);

    std::vector<std::u16string> issues, dates;
    std::vector<std::string> dateDigits;
    std::vector<int> numbers;
    std::vector<std::optional<Zodiac>> numberZodiacs;
    int special = 0;
    std::optional<Zodiac> specialZodiac;
    bool specialMarked = false, markerPending = false;
    for (size_t i = 0; i < s.size();) {
        const char16_t c = s[i];
        // The marker waits through other characters, so the 码 and colon in 特码：08 do not cancel it.
        // The next digit run uses it up, whatever that run turns out to be.
        if (!isDigit(c)) {
            if (c == u'特' || c == u'+')
                markerPending = true;
            ++i;
            continue;
        }
        const size_t j = scan.digitsEnd(i);
        const std::u16string_view run = scan.text(i, j);
        const bool marked = markerPending;
        markerPending = false;
        int month = 0, day = 0;
        // Must come before the length tests below, where a run of four digits is an error.
        if (run.size() == 4) {
            if (const size_t end = scan.dateAfterYear(j, month, day)) {
                // The user's own spelling is kept for the messages; dateDigits holds the parsed
                // form at the same index.
                const std::u16string written(scan.text(i, end));
                // The same rule as a date typed in the dialog's box.
                auto date = parseDrawDate(
                    toU16(zeroPadded((unsigned long long)(digitsValue(run) * 10000 + month * 100 + day), 8)));
                if (!date)
                    return Error{u"日期" + inQuotes(written) + u"不存在"};
                dates.push_back(written);
                dateDigits.push_back(*date);
                i = end;
                continue;
            }
        }
        // Tested before the short runs, or the 21 and 30 of 21:30 would count as two drawn
        // numbers.
        if (const size_t end = scan.timeOfDay(i, j)) {
            i = end;
            continue;
        }
        if (run.size() == 7) {
            issues.emplace_back(run);
        } else if (run.size() == 8) {
            auto date = parseDrawDate(run);
            if (!date)
                return Error{u"无法识别" + inQuotes(run) + u"：不是日期（如 20260103），期数应为 7 位数字"};
            dates.emplace_back(run);
            dateDigits.push_back(*date);
        } else if (run.size() <= 2) {
            // Two digits allow 0 to 99 here; the values are judged by checkNumbers at the end.
            const int n = digitsValue(run);
            if (marked) {
                if (specialMarked)
                    return Error{std::u16string(u"一行里有两个特码，请只留下一个")};
                specialMarked = true;
                special = n;
                specialZodiac = zodiacAt(s, j);
            } else {
                numbers.push_back(n);
                numberZodiacs.push_back(zodiacAt(s, j));
            }
        } else {
            return Error{u"无法识别" + inQuotes(run) +
                         u"：期数应为 7 位数字（如 2026001），日期如 2026-01-03，号码为 01 至 49"};
        }
        i = j;
    }

    if (issues.size() > 1)
        return Error{u"一行里有两个期数（" + issues[0] + u" 和 " + issues[1] + u"），请只留下一个"};
    if (dates.size() > 1)
        return Error{u"一行里有两个日期（" + dates[0] + u" 和 " + dates[1] + u"），请只留下开奖日期"};
    // With a marked special six others are needed, without one seven. Five plain numbers and a
    // marked one give found 6 and one missing; seven plain and a marked one give found 8 and one
    // too many.
    const size_t wanted = specialMarked ? 6 : 7;
    const size_t found = numbers.size() + (specialMarked ? 1 : 0);
    if (found == 0)
        return Error{std::u16string(u"没有找到号码：需要六个平码和一个特码")};
    if (numbers.size() < wanted)
        return Error{u"只找到 " + decimal((long long)found) + u" 个号码，还缺 " +
                     decimal((long long)(wanted - numbers.size())) + u" 个：需要六个平码和一个特码"};
    if (numbers.size() > wanted)
        return Error{u"找到 " + decimal((long long)found) + u" 个号码，多了 " +
                     decimal((long long)(numbers.size() - wanted)) + u" 个：只能有六个平码和一个特码"};

    PastedDraw draw;
    if (!issues.empty()) {
        auto issue = parseIssue(issues[0]);
        if (!issue)
            return issue.error();
        draw.issue = *issue;
    }
    if (!dateDigits.empty())
        draw.date = dateDigits[0];
    // The count checks above guarantee six entries here, and a seventh exactly when no special was
    // marked, so numbers[6] below is read only when it exists.
    for (size_t k = 0; k < 6; ++k) {
        draw.regular[k] = numbers[k];
        draw.zodiacs[k] = numberZodiacs[k];
    }
    draw.special = specialMarked ? special : numbers[6];
    draw.zodiacs[6] = specialMarked ? specialZodiac : numberZodiacs[6];
    if (auto checked = checkNumbers(draw.regular, draw.special); !checked)
        return checked.error();
    return draw;
}

// Stops at the first number whose written animal differs from the catalogue's. The animal of a
// number depends on the year, so the draw's date must be settled before this is called.
Result<void> checkPastedZodiacs(const PastedDraw& draw, int lotteryYear)
{
    const CategoryCatalogue& catalogue = CategoryCatalogue::forYear(lotteryYear);
    for (size_t k = 0; k < 7; ++k) {
        const int n = k < 6 ? draw.regular[k] : draw.special;
        const std::optional<Zodiac> named = draw.zodiacs[k];
        // A number without an animal has nothing to compare, and one outside the valid range must
        // not reach zodiacIndexOf.
        if (!named || !isNumber(n))
            continue;
        const Zodiac animal = catalogue.animalOf(zodiacIndexOf(n));
        if (*named != animal)
            return Error{(k < 6 ? u"平码 " : u"特码 ") + numberText(n) + u" 按 " + decimal(lotteryYear) + u" 年为 " +
                         std::u16string(zodiacName(animal)) + u"，粘贴的结果写的是 " +
                         std::u16string(zodiacName(*named)) + u"：请检查开奖日期和“生肖换年”设置"};
    }
    return success();
}

} // namespace numpick::history
