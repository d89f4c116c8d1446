#include "history/csv.h"

#include "catalogue/catalogue.h"
#include "history/grid.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>

namespace numpick::history {
namespace {

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == 0x3000;
}

// Quoted as RFC 4180 asks, and also when the import would otherwise trim
// spaces at its edges.
std::string csvField(std::u16string_view text)
{
    std::string s = toUtf8(text);
    const bool spaceAtEdge = !text.empty() && (isSpace(text.front()) || isSpace(text.back()));
    if (s.find_first_of(",\"\r\n") == std::string::npos && !spaceAtEdge)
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

struct CsvRecord {
    size_t lineNumber = 0; // where the record starts
    std::vector<std::u16string> fields;
};

// Records as RFC 4180 has them: double quotes group commas and line ends
// and "" is one quote. A record ends at CR LF, LF or a lone CR (the line end
// of some older programs). Spaces around a field are dropped, those inside
// its quotes kept.
std::vector<CsvRecord> splitCsv(std::u16string_view text)
{
    std::vector<CsvRecord> records;
    size_t line = 1;
    CsvRecord record{line, {}};
    std::u16string field;
    std::vector<bool> quotedChar; // per character of field: inside quotes
    auto endField = [&] {
        size_t a = 0, b = field.size();
        while (a < b && !quotedChar[a] && isSpace(field[a]))
            ++a;
        while (b > a && !quotedChar[b - 1] && isSpace(field[b - 1]))
            --b;
        record.fields.push_back(field.substr(a, b - a));
        field.clear();
        quotedChar.clear();
    };
    auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record = CsvRecord{line, {}};
    };
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool lineEnd = c == u'\n' || c == u'\r';
        if (lineEnd && !(c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
            ++line;
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                quotedChar.push_back(true);
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
                quotedChar.push_back(true);
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue; // the LF ends the record
        } else if (lineEnd) {
            endRecord();
        } else {
            field += c;
            quotedChar.push_back(false);
        }
    }
    endRecord();
    return records;
}

bool isBlank(const CsvRecord& r)
{
    return r.fields.size() == 1 && r.fields[0].empty();
}

// UTF-16 as some spreadsheet programs save "Unicode text", by its
// byte-order mark; anything else as UTF-8 or GBK.
std::u16string decodeCsvBytes(std::string_view bytes)
{
    const bool little = bytes.substr(0, 2) == "\xFF\xFE";
    const bool big = bytes.substr(0, 2) == "\xFE\xFF";
    if (!little && !big) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        return decodeUtf8OrGbk(bytes);
    }
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        text += char16_t(little ? a | (b << 8) : (a << 8) | b);
    }
    if (bytes.size() % 2)
        text += u'\xFFFD';
    return text;
}

// A stored zodiac or element: whatever two GBK bytes hold, so long as the
// text gives the same two bytes back.
std::optional<std::string> twoGbkBytes(std::u16string_view field)
{
    // Control characters could end the line (CR LF) or the file (NUL).
    auto unfit = [](char16_t c) { return c < 0x20 || c == 0x7F || c == 0xFFFD; };
    if (field.empty() || std::any_of(field.begin(), field.end(), unfit))
        return std::nullopt;
    std::string bytes = toGbk(field);
    if (bytes.size() != 2 || fromGbk(bytes) != field)
        return std::nullopt;
    return bytes;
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
        // A draw goes out only when the import can give its line back.
        const std::u16string zodiac = fieldText(r.zodiac()), element = fieldText(r.element());
        if (!r.isWellFormed() || twoGbkBytes(zodiac) != r.zodiac() || twoGbkBytes(element) != r.element()) {
            ++out.skipped;
            continue;
        }
        std::string row = std::string(r.issueCode()) + ',' + std::string(r.date());
        for (int k = 1; k <= 6; ++k)
            row += ',' + std::string(r.regular(k));
        row += ',' + std::string(r.special());
        row += ',' + csvField(zodiac);
        row += ',' + csvField(element);
        out.text += row;
        out.text += "\r\n";
        ++out.rows;
    }
    return out;
}

Result<std::vector<std::string>> importCsv(std::string_view bytes)
{
    const std::u16string text = decodeCsvBytes(bytes);

    std::vector<std::string> lines;
    bool headerSeen = false;
    long long lastIssue = -1;
    for (const CsvRecord& record : splitCsv(text)) {
        if (isBlank(record))
            continue;
        const size_t lineNumber = record.lineNumber;
        const std::vector<std::u16string>& f = record.fields;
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
        // Usually one of 鼠牛虎兔龙蛇马羊猴鸡狗猪 and 金木水火土, but a
        // refreshed history may hold any character there, and its export
        // has to come back.
        if (!twoGbkBytes(f[9]))
            return rowError(lineNumber, u"zodiac 应为一个汉字（如鼠牛虎兔龙蛇马羊猴鸡狗猪）");
        if (!twoGbkBytes(f[10]))
            return rowError(lineNumber, u"element 应为一个汉字（如金木水火土）");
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
