/*
 * Keeps the record of kills locked before a draw and measures them once the draws are known.
 * parseKillRecords turns GBK text, one tab-separated line per record, into a vector sorted by
 * issue; lockKill and renameMethod change that vector in place, and killRecordBytes turns it back
 * into text. Two rules hold it together: a method has at most one record per issue, and the order
 * by issue is kept on insertion. Settling goes the other way, from a map of issue to special
 * number, through rows marked hit or missed, to rates and chance figures that the text functions
 * print.
 */
#include "analysis/killrecord.h"

#include "history/drawentry.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <unordered_map>

namespace numpick::analysis {
namespace {

// parseKillRecords compares the first line with this whole string, and recordLine must write its
// fields in the same order. The last column stands for however many step fields follow, one per
// step.
constexpr std::u16string_view kHeader = u"期数\t方法\t锁定时间\t开奖日期\t年份\t杀码\t步骤";
// Files written before there were methods.
constexpr std::u16string_view kHeaderWithoutMethod = u"期数\t锁定时间\t开奖日期\t年份\t杀码\t步骤";
constexpr std::uint32_t kLargestIssue = 9999999;

std::u16string fixedDigits(long long value, size_t width)
{
    return toU16(zeroPadded((unsigned long long)value, width));
}

std::u16string dateText(const CivilDate& d)
{
    return fixedDigits(d.year, 4) + u"-" + fixedDigits(d.month, 2) + u"-" + fixedDigits(d.day, 2);
}

std::optional<CivilDate> parseDate(std::u16string_view text)
{
    // The exact length comes first: it makes the fixed offsets below valid and refuses
    // "2024-1-05", which has nine characters.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const auto y = fixedDecimal(text.substr(0, 4), 4), m = fixedDecimal(text.substr(5, 2), 2),
               d = fixedDecimal(text.substr(8, 2), 2);
    if (!y || !m || !d || !isValidDate(*y, *m, *d))
        return std::nullopt;
    return CivilDate{*y, *m, *d};
}

std::optional<DateTime> parseTime(std::u16string_view text)
{
    // The layout is "2024-01-05 21:30:00". Its date part goes through parseDate, so the separators
    // at 4 and 7 are checked there; a second of 60 is refused.
    if (text.size() != 19 || text[10] != u' ' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const auto date = parseDate(text.substr(0, 10));
    const auto h = fixedDecimal(text.substr(11, 2), 2), mi = fixedDecimal(text.substr(14, 2), 2),
               s = fixedDecimal(text.substr(17, 2), 2);
    if (!date || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    return DateTime{date->year, date->month, date->day, *h, *mi, *s};
}

// "01 02 15" exactly as NumberSet::text writes it, or empty.
std::optional<NumberSet> parseNumbers(std::u16string_view text)
{
    NumberSet set;
    // Steps over two digits and a space at a time. In "01 02 15" the numbers start at 0, 3 and 6,
    // and the last needs no space after it because 6 + 2 is the length.
    for (size_t at = 0; at < text.size(); at += 3) {
        const auto n = fixedDecimal(text.substr(at, 2), 2);
        if (!n || !isNumber(*n) || (at + 2 < text.size() && text[at + 2] != u' '))
            return std::nullopt;
        set.insert(*n);
    }
    if (set.text() != text)
        return std::nullopt; // out of order, repeated or a trailing space
    return set;
}

// One code point of text from position i (a lone surrogate counts as one).
char32_t codePointAt(std::u16string_view text, size_t& i)
{
    // i is left after the code point, one unit on or two, so a caller can cut the original text
    // between the old and the new i.
    const char32_t c = text[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
        return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    return c;
}

void appendCodePoint(std::u16string& out, char32_t c)
{
    if (c >= 0x10000) {
        out += char16_t(0xD800 + ((c - 0x10000) >> 10));
        out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        out += char16_t(c);
    }
}

bool survivesGbk(std::u16string_view character)
{
    // Compares the round trip instead of asking the encoder, so it does not matter what toGbk puts
    // in place of a character it cannot write.
    return fromGbk(toGbk(character)) == character;
}

std::u16string escapeStep(std::u16string_view step)
{
    std::u16string out;
    for (size_t i = 0; i < step.size();) {
        const size_t start = i;
        const char32_t c = codePointAt(step, i);
        switch (c) {
        case U'\\':
            out += u"\\\\";
            continue;
        case U'\t':
            out += u"\\t";
            continue;
        case U'\r':
            out += u"\\r";
            continue;
        case U'\n':
            out += u"\\n";
            continue;
        default:
            break;
        }
        const std::u16string_view character = step.substr(start, i - start);
        // ASCII skips the round trip, which would otherwise run two conversions for each plain
        // letter or digit.
        if (c < 0x80 || survivesGbk(character)) {
            out += character;
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%X", unsigned(c));
            out += u"\\u{" + toU16(hex) + u"}";
        }
    }
    return out;
}

std::optional<std::u16string> unescapeStep(std::u16string_view field)
{
    std::u16string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\') {
            out += field[i];
            continue;
        }
        // A backslash at the very end has nothing to escape; escapeStep does not write one, so the
        // field is refused.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case u'\\':
            out += u'\\';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'u': {
            // i is at the u, so the digits lie from i + 2 up to close and number close - i - 2,
            // which must be 1 to 6. The brace and npos tests come before the subtraction, so that
            // it cannot wrap. Lower-case hex is refused below because escapeStep writes upper
            // case.
            const size_t close = field.find(u'}', i);
            if (i + 1 >= field.size() || field[i + 1] != u'{' || close == std::u16string_view::npos ||
                close - i - 2 > 6 || close == i + 2)
                return std::nullopt;
            char32_t c = 0;
            for (size_t k = i + 2; k < close; ++k) {
                const char16_t h = field[k];
                const int v = h >= u'0' && h <= u'9' ? h - u'0' : h >= u'A' && h <= u'F' ? h - u'A' + 10 : -1;
                if (v < 0)
                    return std::nullopt;
                c = c * 16 + char32_t(v);
            }
            // Six hex digits reach FFFFFF, beyond the last code point, so the length test alone is
            // not enough.
            if (c > 0x10FFFF)
                return std::nullopt;
            appendCodePoint(out, c);
            // Leaves i on the closing brace; the loop's own increment then steps past it.
            i = close;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::vector<std::u16string_view> splitTabs(std::u16string_view line)
{
    std::vector<std::u16string_view> out;
    // Returns at least one field, even for an empty line, so element 0 exists. A tab at the end
    // yields an empty last field, which is how an empty last step survives. The views point into
    // line and must not outlive its text.
    for (size_t start = 0;;) {
        const size_t tab = line.find(u'\t', start);
        out.push_back(line.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start));
        if (tab == std::u16string_view::npos)
            return out;
        start = tab + 1;
    }
}

// Names in the order of their code points, the same on every system
// whatever its locale: UTF-16 units sort surrogates (U+10000 and above)
// before U+E000..U+FFFF, so those are moved apart first.
bool codePointLess(std::u16string_view a, std::u16string_view b)
{
    // For example U+1F600 starts with the unit D83D, which becomes 1D83D here and so sorts after
    // U+FF21, as its code point does.
    auto key = [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF ? char32_t(c) + 0x10000 : char32_t(c); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char16_t x, char16_t y) { return key(x) < key(y); });
}

bool isSpaceAround(char16_t c)
{
    return c == u' ' || c == u'\u3000';
}

// The first problem of a method's name, or nothing.
std::optional<std::u16string> nameProblem(std::u16string_view name)
{
    // methodsText prints names without escaping them, so a tab or line break in one would shift
    // its columns.
    if (name.empty())
        return u"方法名不能是空的。";
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return u"方法名不能含有制表符、换行或其他控制字符。";
    return std::nullopt;
}

// withMethod: the line has the 方法 field after the issue.
std::optional<KillRecord> parseLine(std::u16string_view line, bool withMethod)
{
    std::vector<std::u16string_view> f = splitTabs(line);
    KillRecord r;
    if (withMethod) {
        if (f.size() < 2)
            return std::nullopt;
        // As methodName leaves it, or the program did not write it.
        const auto method = unescapeStep(f[1]);
        const auto name = method ? methodName(*method) : Result<std::u16string>(Error{});
        if (!name || *name != *method)
            return std::nullopt;
        r.method = *name;
        // With the method taken out, both formats have the same fields at the same indices from
        // here on. In the old format r.method stays as KillRecord initialises it.
        f.erase(f.begin() + 1);
    }
    // Five fixed fields are required; those after them are steps, and there may be none.
    if (f.size() < 5)
        return std::nullopt;
    const auto issue = fixedDecimal(f[0], 7);
    const auto locked = parseTime(f[1]);
    const auto date = parseDate(f[2]);
    // The recipe's year, which lockKill stores apart from the draw date; the two are not compared.
    const auto year = fixedDecimal(f[3], 4);
    const auto struck = parseNumbers(f[4]);
    if (!issue || !locked || !date || !year || !struck)
        return std::nullopt;
    r.issueCode = std::uint32_t(*issue);
    r.lockedAt = *locked;
    r.drawDate = *date;
    r.year = *year;
    r.struck = *struck;
    for (size_t i = 5; i < f.size(); ++i) {
        auto step = unescapeStep(f[i]);
        if (!step)
            return std::nullopt;
        r.steps.push_back(std::move(*step));
    }
    return r;
}

std::u16string recordLine(const KillRecord& r)
{
    // The field order must match kHeader and the indices in parseLine. The method is escaped as
    // the steps are, since a name may hold characters that GBK lacks.
    std::u16string line = issueText(r.issueCode) + u"\t" + escapeStep(r.method) + u"\t" + formatTimestamp(r.lockedAt) +
                          u"\t" + dateText(r.drawDate) + u"\t" + fixedDigits(r.year, 4) + u"\t" + r.struck.text();
    for (const std::u16string& step : r.steps)
        line += u"\t" + escapeStep(step);
    return line;
}

} // namespace

std::u16string issueText(std::uint32_t issueCode)
{
    return fixedDigits(issueCode, 7);
}

Result<std::u16string> methodName(std::u16string_view text)
{
    // Trims ASCII and full-width spaces at both ends and leaves inner ones alone. Trimming a
    // trimmed name changes nothing, and parseLine relies on that when it demands that a stored
    // name equal its own methodName.
    size_t from = 0, to = text.size();
    while (from < to && isSpaceAround(text[from]))
        ++from;
    while (to > from && isSpaceAround(text[to - 1]))
        --to;
    const std::u16string_view name = text.substr(from, to - from);
    if (auto problem = nameProblem(name))
        return Error{std::move(*problem)};
    return std::u16string(name);
}

Result<std::vector<KillRecord>> parseKillRecords(std::string_view bytes)
{
    const std::u16string text = fromGbk(bytes);
    std::vector<KillRecord> records;
    // A record of many years has millions of lines: each issue is looked up,
    // never compared with every line before it; only the few methods that
    // locked the same issue are compared by name.
    std::unordered_multimap<std::uint32_t, size_t> issues;
    // The first line says which format the file is in; a file without a
    // header is one written before there were methods.
    bool withMethod = false;
    size_t lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        // Only CR LF ends a line; a lone LF stays inside its line. The last line may lack the
        // ending, in which case start jumps to the end of the text and the loop stops.
        const size_t end = text.find(u"\r\n", start);
        const std::u16string_view line =
            std::u16string_view(text).substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        start = end == std::u16string::npos ? text.size() : end + 2;
        // Counted before the header and empty lines are skipped, so that a message gives the line
        // as an editor shows it.
        ++lineNumber;
        if (lineNumber == 1 && (line == kHeader || line == kHeaderWithoutMethod)) {
            withMethod = line == kHeader;
            continue;
        }
        if (line.empty())
            continue;
        auto record = parseLine(line, withMethod);
        if (!record)
            return Error{u"杀码记录第 " + decimal(static_cast<long long>(lineNumber)) + u" 行无法识别。"};
        const auto [first, last] = issues.equal_range(record->issueCode);
        for (auto at = first; at != last; ++at)
            if (records[at->second].method == record->method)
                return Error{u"杀码记录第 " + decimal(static_cast<long long>(lineNumber)) + u" 行：方法" +
                             inQuotes(record->method) + u"的第 " + issueText(record->issueCode) + u" 期重复锁定。"};
        // records.size() is the index the record is about to get, so this must come before
        // push_back. Indices are stored, not pointers, because growth of the vector moves its
        // elements.
        issues.emplace(record->issueCode, records.size());
        records.push_back(std::move(*record));
    }
    // Sorted only after the loop, since sorting earlier would make the indices in issues point at
    // other records. lockKill's binary search needs this order; stability keeps records of one
    // issue in file order.
    std::stable_sort(records.begin(), records.end(),
                     [](const KillRecord& a, const KillRecord& b) { return a.issueCode < b.issueCode; });
    return records;
}

std::string killRecordBytes(const std::vector<KillRecord>& records)
{
    // The header written is the one with the method column, whatever format was read, so saving a
    // file of the old format converts it.
    std::u16string text(kHeader);
    text += kCrLf;
    for (const KillRecord& r : records) {
        text += recordLine(r);
        text += kCrLf;
    }
    return toGbk(text);
}

namespace {

// The newest draw of a series that holds one.
std::uint32_t newestIssue(const BacktestSeries& series)
{
    // Takes the maximum over the whole series, so it does not depend on the order of the draws. An
    // empty series would give 0, which issueToLock rules out beforehand.
    std::uint32_t newest = 0;
    for (size_t i = 0; i < series.size(); ++i)
        newest = std::max(newest, series[i].issueCode);
    return newest;
}

Result<std::uint32_t> issueToLock(const BacktestSeries& series, std::optional<std::uint32_t> issueCode,
                                  const CivilDate& drawDate)
{
    if (series.size() == 0)
        return Error{std::u16string(kNoDrawToLockAfter)};
    const std::uint32_t newest = newestIssue(series);
    std::uint32_t issue = 0;
    // An issue given by the caller is used as it is and may lie beyond the next one; without it
    // the next issue is derived from the newest draw and the year of the draw date. Both then pass
    // the same two checks below.
    if (issueCode) {
        issue = *issueCode;
    } else if (auto next = history::nextIssueAfter(newest, drawDate.year)) {
        issue = *next;
    } else {
        return Error{u"最新一期 " + issueText(newest) + u" 之后没有七位数的期数，请给出要锁定的期数。"};
    }
    for (size_t i = 0; i < series.size(); ++i)
        if (series[i].issueCode == issue)
            return Error{u"第 " + issueText(issue) + u" 期已经开奖，不能再锁定。"};
    // An issue before the newest draw took place already, even when the
    // history lacks it.
    if (issue < newest)
        return Error{u"第 " + issueText(issue) + u" 期在最新一期 " + issueText(newest) + u" 之前，不能锁定。"};
    return issue;
}

} // namespace

Result<std::uint32_t> lockIssue(const history::DrawHistory& history, std::optional<std::uint32_t> issueCode,
                                const CivilDate& drawDate)
{
    return issueToLock(BacktestSeries::fromHistory(history), issueCode, drawDate);
}

Result<Locked> lockKill(std::vector<KillRecord>& records, const history::DrawHistory& history, const Recipe& recipe,
                        const LockRequest& request)
{
    // Everything that can be refused is checked before records is touched, so on an error the
    // caller's vector is unchanged.
    auto method = methodName(request.method);
    if (!method)
        return method.error();
    // Either would make a line the file cannot read back.
    const CivilDate& d = request.drawDate;
    if (!isValidDate(d.year, d.month, d.day) || d.year < 1000 || d.year > 9999 || recipe.year < 1000 ||
        recipe.year > 9999)
        return Error{u"开奖日期无效：" + dateText(d)};
    // Writes the time and reads it back, which tests exactly what parseLine will demand of the
    // saved line.
    if (!parseTime(formatTimestamp(request.now)))
        return Error{u"锁定时间无效：" + formatTimestamp(request.now)};
    const BacktestSeries series = BacktestSeries::fromHistory(history);
    auto issue = issueToLock(series, request.issueCode, request.drawDate);
    if (!issue)
        return issue.error();

    // Worked out before looking for an earlier lock, because a repeat is judged by the numbers
    // struck and not by the recipe's steps.
    auto struck = strikesForNext(series, recipe, NextDraw{*issue, request.drawDate});
    if (!struck)
        return struck.error();
    auto existing = std::find_if(records.begin(), records.end(),
                                 [&](const KillRecord& r) { return r.issueCode == *issue && r.method == *method; });
    // Locking the same numbers again is harmless and returns the stored record, with its first
    // time and steps, and true for already locked. Other numbers are refused: a lock that could be
    // replaced would prove nothing after the draw.
    if (existing != records.end()) {
        if (existing->struck == *struck)
            return Locked{*existing, true};
        return Error{u"方法" + inQuotes(*method) + u"的第 " + issueText(*issue) + u" 期已经锁定了别的号码（" +
                     existing->struck.text() + u"），锁定的记录不能改动。"};
    }

    KillRecord record;
    record.issueCode = *issue;
    record.lockedAt = request.now;
    record.drawDate = request.drawDate;
    record.year = recipe.year;
    record.struck = *struck;
    for (const RecipeStep& step : recipe.steps)
        record.steps.push_back(step.text);
    // Moved from only here, as the search and the error message above still read *method.
    record.method = std::move(*method);
    // upper_bound needs records sorted by issue and puts the new one after those of its own issue:
    // into 5, 7, 7, 9 a new 7 goes before the 9. Reading the saved file back gives the same order.
    const auto at = std::upper_bound(records.begin(), records.end(), *issue,
                                     [](std::uint32_t i, const KillRecord& r) { return i < r.issueCode; });
    records.insert(at, record);
    return Locked{record, false};
}

Result<int> renameMethod(std::vector<KillRecord>& records, std::u16string_view from, std::u16string_view to)
{
    // Only the new name is trimmed and checked; from must match a stored name exactly.
    auto name = methodName(to);
    if (!name)
        return name.error();
    auto has = [&](std::u16string_view method) {
        return std::any_of(records.begin(), records.end(), [&](const KillRecord& r) { return r.method == method; });
    };
    if (!has(from))
        return Error{u"没有方法" + inQuotes(from) + u"的记录。"};
    // Must come before the next test, which would find the method itself and report the name as
    // taken.
    if (*name == from)
        return 0;
    // Two methods that had both locked an issue would, under one name, give that issue two
    // records, and parseKillRecords refuses such a file.
    if (has(*name))
        return Error{u"已经有方法" + inQuotes(*name) + u"：两种方法的记录不能合在一起。"};
    int renamed = 0;
    for (KillRecord& r : records)
        if (r.method == from) {
            r.method = *name;
            ++renamed;
        }
    return renamed;
}

std::vector<std::u16string> methodNames(const std::vector<KillRecord>& records)
{
    std::vector<std::u16string> names;
    for (const KillRecord& r : records)
        names.push_back(r.method);
    // unique removes only neighbours, so equal names have to be brought together first.
    // codePointLess treats two names as equal only when they are identical, so no distinct name is
    // lost.
    std::sort(names.begin(), names.end(), codePointLess);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<KillRecord> recordsOf(const std::vector<KillRecord>& records, std::u16string_view method)
{
    std::vector<KillRecord> out;
    for (const KillRecord& r : records)
        if (r.method == method)
            out.push_back(r);
    return out;
}

namespace {

using Specials = std::unordered_map<std::uint32_t, std::uint8_t>;

// The last draw of each issue, found at once for every record.
Specials specialsOf(const history::DrawHistory& history)
{
    const BacktestSeries series = BacktestSeries::fromHistory(history);
    Specials specials;
    specials.reserve(series.size());
    for (size_t i = 0; i < series.size(); ++i)
        specials[series[i].issueCode] = std::uint8_t(series[i].inputs.special);
    return specials;
}

// The records are moved into the rows: a record of many years is large.
KillRecordSummary settle(std::vector<KillRecord> records, const Specials& specials)
{
    KillRecordSummary summary;
    std::vector<std::uint8_t> remaining;
    long long remainingTotal = 0;
    for (KillRecord& r : records) {
        SettledRecord row;
        row.record = std::move(r);
        // Taken from row after the move, since r no longer holds the numbers. The reference must
        // not be used once row itself is moved into summary.rows.
        const NumberSet& struck = row.record.struck;
        if (const auto drawn = specials.find(row.record.issueCode); drawn != specials.end()) {
            row.drawn = true;
            row.special = drawn->second;
            row.hit = !struck.contains(row.special);
        }
        if (row.drawn) {
            // A random kill of the same size is right with probability left / 49: striking 10
            // leaves 39, or about 79.6%. Undrawn records are kept out, as they have no result to
            // compare.
            const auto left = std::uint8_t(kNumberCount - struck.size());
            remaining.push_back(left);
            remainingTotal += left;
            ++summary.drawn;
            summary.hits += row.hit ? 1 : 0;
        }
        summary.rows.push_back(std::move(row));
    }
    // The caller's records need not be sorted, but settleMethods reads the rows from the newest
    // issue backwards.
    std::stable_sort(summary.rows.begin(), summary.rows.end(), [](const SettledRecord& a, const SettledRecord& b) {
        return a.record.issueCode < b.record.issueCode;
    });
    // With no record drawn the division would be by zero, so baseline and chance keep their
    // defaults. The baseline is the mean share left: draws with 39 and 29 left give 68 / 98, about
    // 69.4%.
    if (summary.drawn > 0) {
        summary.baseline = double(remainingTotal) / (double(kNumberCount) * double(summary.drawn));
        summary.chance = chanceFigure(remaining, summary.hits);
    }
    return summary;
}

bool earlier(const DateTime& a, const DateTime& b)
{
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

} // namespace

KillRecordSummary settleKillRecords(const std::vector<KillRecord>& records, const history::DrawHistory& history)
{
    // settle takes its records by value and empties them, so the copy made here is what leaves the
    // caller's vector intact.
    return settle(records, specialsOf(history));
}

MethodTable settleMethods(const std::vector<KillRecord>& records, const history::DrawHistory& history)
{
    const Specials specials = specialsOf(history);
    // The map hands out methods in no fixed order; the sort at the end, with names as the last
    // criterion, makes the table the same each time.
    std::unordered_map<std::u16string, std::vector<KillRecord>> byMethod;
    for (const KillRecord& r : records)
        byMethod[r.method].push_back(r);
    MethodTable table;
    for (auto& [method, own] : byMethod) {
        MethodRow row;
        row.method = method;
        // A group exists because a record was pushed into it, so front() is valid. Records are
        // ordered by issue and not by time of locking, hence the scan; it has to come before
        // settle, which moves the records away.
        row.firstLock = own.front().lockedAt;
        for (const KillRecord& r : own)
            if (earlier(r.lockedAt, row.firstLock))
                row.firstLock = r.lockedAt;
        row.summary = settle(std::move(own), specials);
        // Counts equal results from the newest drawn record backwards. Undrawn rows are passed
        // over, the first drawn one sets the result to match, and the first different one ends the
        // run: undrawn, 对, 对, 错 from the newest back gives a run of 2.
        for (auto r = row.summary.rows.rbegin(); r != row.summary.rows.rend(); ++r) {
            if (!r->drawn)
                continue;
            if (row.currentRun > 0 && r->hit != row.currentHit)
                break;
            row.currentHit = r->hit;
            ++row.currentRun;
        }
        table.counted += row.summary.drawn > 0 ? 1 : 0;
        table.rows.push_back(std::move(row));
    }
    // Methods with a drawn record come first, then the smallest chance figure, then the name. The
    // first row is therefore the best method whenever one has been drawn, which the correction
    // below and methodsText both depend on.
    std::sort(table.rows.begin(), table.rows.end(), [](const MethodRow& a, const MethodRow& b) {
        const bool aDrawn = a.summary.drawn > 0, bDrawn = b.summary.drawn > 0;
        if (aDrawn != bDrawn)
            return aDrawn;
        if (aDrawn && a.summary.chance.value != b.summary.chance.value)
            return a.summary.chance.value < b.summary.chance.value;
        return codePointLess(a.method, b.method);
    });
    // Only methods with a result count as tries. A best figure of 0.04 among 3 methods becomes 1 -
    // 0.96^3, about 0.115, and no longer reads as better than chance.
    if (table.counted > 0)
        table.corrected = bestOfChance(table.rows.front().summary.chance, table.counted);
    return table;
}

std::u16string methodsText(const MethodTable& table)
{
    std::u16string out = u"方法\t已开奖\t正确\t正确率\t基准\t机会\t结论\t首次锁定\n";
    for (const MethodRow& row : table.rows) {
        const KillRecordSummary& s = row.summary;
        const bool any = s.drawn > 0;
        out += row.method + u"\t" + decimal(s.drawn) + u"\t" + decimal(s.hits) + u"\t";
        // A method with nothing drawn has no rate, so four dashes fill the columns from rate to
        // conclusion and keep the last column in place.
        out += any ? percentText(s.rate()) + u"\t" + percentText(s.baseline) + u"\t" + chanceText(s.chance) + u"\t" +
                         std::u16string(chanceReading(s.chance))
                   : u"-\t-\t-\t-";
        out += u"\t" + dateText(CivilDate{row.firstLock.year, row.firstLock.month, row.firstLock.day}) + u"\n";
    }
    const bool any = table.counted > 0;
    out += u"\n方法数\t" + decimal(table.counted);
    out += u"\n最好\t" + (any ? table.rows.front().method : u"-");
    out += u"\n校正机会\t" + (any ? chanceText(table.corrected) : u"-");
    out += u"\n结论\t" + (any ? std::u16string(chanceReading(table.corrected)) : u"-") + u"\n";
    return out;
}

Result<NextLocks> nextLocks(const std::vector<KillRecord>& records, const history::DrawHistory& history,
                            std::optional<std::uint32_t> issueCode, const CivilDate& drawDate)
{
    // Uses the rules lockKill applies, so the issue reported here is the one a lock with the same
    // arguments would take.
    auto issue = lockIssue(history, issueCode, drawDate);
    if (!issue)
        return issue.error();
    NextLocks next;
    next.issueCode = *issue;
    // The views refer to names inside records, not to the list made by methodNames, so moving
    // those names out below does not disturb the search. Each method ends up in exactly one of the
    // two lists.
    std::vector<std::u16string_view> lockedNow;
    for (const KillRecord& r : records)
        if (r.issueCode == *issue)
            lockedNow.push_back(r.method);
    for (std::u16string& method : methodNames(records)) {
        const bool locked = std::find(lockedNow.begin(), lockedNow.end(), method) != lockedNow.end();
        (locked ? next.locked : next.missing).push_back(std::move(method));
    }
    return next;
}

const KillRecord* newestRecordOf(const std::vector<KillRecord>& records, std::u16string_view method)
{
    // Null when the method has no record; of records with the same issue the later one in the
    // vector wins. The pointer goes into records and is valid only until that vector changes.
    const KillRecord* newest = nullptr;
    for (const KillRecord& r : records)
        if (r.method == method && (!newest || r.issueCode >= newest->issueCode))
            newest = &r;
    return newest;
}

std::u16string killRecordText(const KillRecordSummary& s)
{
    std::u16string out = u"期数\t锁定时间\t杀码数\t特码\t结果\n";
    for (const SettledRecord& row : s.rows) {
        out += issueText(row.record.issueCode) + u"\t" + formatTimestamp(row.record.lockedAt) + u"\t" +
               decimal(row.record.struck.size()) + u"\t";
        // A record whose issue is not in the history shows dashes for the number and the result,
        // and does not enter the totals below.
        out += row.drawn ? numberText(row.special) + (row.hit ? u"\t对\n" : u"\t错\n") : u"-\t-\n";
    }
    // Without a drawn record the counts print as 0 and the four derived figures as dashes, so the
    // default chance value is not shown as a finding.
    const bool any = s.drawn > 0;
    out += u"\n已开奖\t" + decimal(s.drawn);
    out += u"\n正确\t" + decimal(s.hits);
    out += u"\n正确率\t" + (any ? percentText(s.rate()) : u"-");
    out += u"\n基准\t" + (any ? percentText(s.baseline) : u"-");
    out += u"\n机会\t" + (any ? chanceText(s.chance) : u"-");
    out += u"\n结论\t" + (any ? std::u16string(chanceReading(s.chance)) : u"-") + u"\n";
    return out;
}

} // namespace numpick::analysis
