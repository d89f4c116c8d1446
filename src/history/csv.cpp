#include "history/csv.h"

#include "catalogue/catalogue.h"
#include "history/grid.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <algorithm>

namespace numpick::history {
namespace {

std::string csvField(std::u16string_view text)
{
    std::string s = toUtf8(text);
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string quoted = "\"";
    for (char c : s) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::u16string trim(std::u16string_view s)
{
    auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == 0x3000; };
    size_t a = 0, b = s.size();
    while (a < b && space(s[a]))
        ++a;
    while (b > a && space(s[b - 1]))
        --b;
    return std::u16string(s.substr(a, b - a));
}

// Fields of one line; double quotes group commas and "" is one quote.
std::vector<std::u16string> splitCsvLine(std::u16string_view line)
{
    std::vector<std::u16string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.back() += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (auto& f : fields)
        f = trim(f);
    return fields;
}

bool allDigits(std::u16string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Spreadsheet programs drop leading zeros, so "8" is read like "08".
int numberField(std::u16string_view s)
{
    if (s.size() < 1 || s.size() > 2 || !allDigits(s))
        return 0;
    const int v = s.size() == 1 ? s[0] - u'0' : (s[0] - u'0') * 10 + (s[1] - u'0');
    return isNumber(v) ? v : 0;
}

Error rowError(size_t lineNumber, std::u16string_view what)
{
    return Error{u"CSV 文件第 " + decimal((long long)lineNumber) + u" 行：" + std::u16string(what)};
}

bool isOneOf(std::u16string_view field, std::u16string_view characters)
{
    return field.size() == 1 && characters.find(field[0]) != std::u16string_view::npos;
}

} // namespace

std::string drawLine(std::string_view issue, std::string_view date, const int (&regular)[6], int special,
                     std::u16string_view zodiac, std::u16string_view element)
{
    auto two = [](int n) { return std::string{char('0' + n / 10 % 10), char('0' + n % 10)}; };
    std::string line(issue);
    line += ' ';
    line += date;
    for (int i = 0; i < 6; ++i) {
        line += ' ';
        line += two(regular[i]);
    }
    line += ' ';
    line += two(special);
    line += ' ';
    line += toGbk(zodiac);
    line += ' ';
    line += toGbk(element);
    return line;
}

CsvExport exportCsv(const DrawHistory& history)
{
    CsvExport out;
    out.text = std::string(kCsvHeader) + "\r\n";
    for (const DrawRecord& r : history.records()) {
        if (r.empty())
            continue;
        if (!r.isWellFormed()) {
            ++out.skipped;
            continue;
        }
        std::string row = std::string(r.issueCode()) + ',' + std::string(r.date());
        for (int k = 1; k <= 6; ++k)
            row += ',' + std::string(r.regular(k));
        row += ',' + std::string(r.special());
        row += ',' + csvField(fieldText(r.zodiac()));
        row += ',' + csvField(fieldText(r.element()));
        out.text += row;
        out.text += "\r\n";
        ++out.rows;
    }
    return out;
}

Result<std::vector<std::string>> importCsv(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::u16string text = decodeUtf8OrGbk(bytes);

    std::vector<std::string> lines;
    bool headerSeen = false;
    long long lastIssue = -1;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string_view raw = std::u16string_view(text).substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (trim(raw).empty())
            continue;
        const auto f = splitCsvLine(raw);
        if (!headerSeen) {
            std::u16string joined;
            for (size_t i = 0; i < f.size(); ++i) {
                if (i)
                    joined += u',';
                for (char16_t c : f[i])
                    joined += c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
            }
            if (joined != toU16(kCsvHeader))
                return rowError(lineNumber, u"第一行应为表头 " + toU16(kCsvHeader));
            headerSeen = true;
            continue;
        }
        if (f.size() != 11)
            return rowError(lineNumber, u"应有 11 列，实有 " + decimal((long long)f.size()) + u" 列");
        if (f[0].size() != 7 || !allDigits(f[0]))
            return rowError(lineNumber, u"期数应为 7 位数字（4 位年份加 3 位期号）");
        if (f[1].size() != 8 || !allDigits(f[1]))
            return rowError(lineNumber, u"日期应为 8 位数字（年月日）");
        const std::string date = toUtf8(f[1]);
        const int y = std::stoi(date.substr(0, 4)), m = std::stoi(date.substr(4, 2)), d = std::stoi(date.substr(6, 2));
        if (!isValidDate(y, m, d))
            return rowError(lineNumber, u"日期 " + f[1] + u" 不存在");
        int regular[6];
        NumberSet seen;
        for (int k = 0; k < 6; ++k) {
            regular[k] = numberField(f[size_t(2 + k)]);
            if (!regular[k])
                return rowError(lineNumber, u"n" + decimal(k + 1) + u" 应为 01 至 49 的号码");
            if (seen.contains(regular[k]))
                return rowError(lineNumber, u"平码 " + numberText(regular[k]) + u" 重复");
            seen.insert(regular[k]);
        }
        const int special = numberField(f[8]);
        if (!special)
            return rowError(lineNumber, u"special 应为 01 至 49 的号码");
        if (seen.contains(special))
            return rowError(lineNumber, u"特别号码 " + numberText(special) + u" 与平码重复");
        if (!isOneOf(f[9], u"鼠牛虎兔龙蛇马羊猴鸡狗猪"))
            return rowError(lineNumber, u"zodiac 应为鼠牛虎兔龙蛇马羊猴鸡狗猪之一");
        if (!isOneOf(f[10], u"金木水火土"))
            return rowError(lineNumber, u"element 应为金木水火土之一");
        const long long issue = std::stoll(toUtf8(f[0]));
        if (issue <= lastIssue)
            return rowError(lineNumber, u"期数 " + f[0] + u" 应大于上一行的期数");
        lastIssue = issue;
        lines.push_back(drawLine(toUtf8(f[0]), date, regular, special, f[9], f[10]));
    }
    if (!headerSeen)
        return Error{u"CSV 文件是空的：第一行应为表头 " + toU16(kCsvHeader)};
    if (lines.empty())
        return Error{std::u16string(u"CSV 文件中没有开奖记录。")};
    return lines;
}

} // namespace numpick::history
