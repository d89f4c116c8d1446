#include "history/csv.h"

#include "catalogue/catalogue.h"
#include "history/csvfield.h"
#include "history/drawdate.h"
#include "history/drawentry.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace numpick::history {
namespace {

// Records as RFC 4180 has them: double quotes group commas and line ends
// and "" is one quote. A record ends at CR LF, LF or a lone CR (the line end
// of some older programs). Spaces around a field are dropped, those inside
// its quotes kept. The text comes in pieces; one character is held back, so
// a CR LF or a "" split between two pieces reads as if it were whole.
class CsvSplitter {
public:
    // Gets each record with the line it starts on; false stops the split.
    using Sink = std::function<bool(size_t lineNumber, const std::vector<std::u16string>& fields)>;
    explicit CsvSplitter(Sink sink) : sink_(std::move(sink)) { }

    // False once the sink has stopped the split.
    bool feed(std::u16string_view text)
    {
        for (char16_t c : text) {
            if (stopped_)
                return false;
            if (!held_) {
                held_ = c;
                continue;
            }
            const bool consumed = step(*held_, c, true);
            held_ = consumed ? std::nullopt : std::optional<char16_t>(c);
        }
        return !stopped_;
    }

    bool finish()
    {
        if (held_ && !stopped_)
            step(*held_, u'\0', false);
        held_.reset();
        if (!stopped_)
            endRecord();
        return !stopped_;
    }

private:
    // One character with the one after it; true when that one was used too.
    bool step(char16_t c, char16_t next, bool hasNext)
    {
        const bool crLf = c == u'\r' && hasNext && next == u'\n';
        const bool lineEnd = c == u'\n' || c == u'\r';
        if (lineEnd && !crLf)
            ++line_;
        if (quoted_) {
            if (c == u'"' && hasNext && next == u'"') {
                field_ += u'"';
                quotedChar_.push_back(true);
                return true;
            }
            if (c == u'"') {
                quoted_ = false;
            } else {
                field_ += c;
                quotedChar_.push_back(true);
            }
        } else if (c == u'"') {
            quoted_ = true;
        } else if (c == u',') {
            endField();
        } else if (crLf) {
            // the LF ends the record
        } else if (lineEnd) {
            endRecord();
        } else {
            field_ += c;
            quotedChar_.push_back(false);
        }
        return false;
    }

    void endField()
    {
        size_t a = 0, b = field_.size();
        while (a < b && !quotedChar_[a] && isCsvSpace(field_[a]))
            ++a;
        while (b > a && !quotedChar_[b - 1] && isCsvSpace(field_[b - 1]))
            --b;
        fields_.push_back(field_.substr(a, b - a));
        field_.clear();
        quotedChar_.clear();
    }

    void endRecord()
    {
        endField();
        if (!sink_(recordLine_, fields_))
            stopped_ = true;
        fields_.clear();
        recordLine_ = line_;
    }

    Sink sink_;
    size_t line_ = 1;
    size_t recordLine_ = 1;
    bool quoted_ = false;
    bool stopped_ = false;
    std::optional<char16_t> held_;
    std::u16string field_;
    std::vector<bool> quotedChar_; // per character of field_: inside quotes
    std::vector<std::u16string> fields_;
};

// Spreadsheet programs drop leading zeros, so "8" is read like "08".
int numberField(std::u16string_view s)
{
    const std::optional<int> v = plainDecimal(s, 2);
    return v && isNumber(*v) ? *v : 0;
}

Error rowError(size_t lineNumber, std::u16string_view what)
{
    return Error{u"CSV 文件第 " + decimal((long long)lineNumber) + u" 行：" + std::u16string(what)};
}

// The names the history page gives the columns.
constexpr std::array<std::u16string_view, 7> kNumberColumns = {
    u"第一个平码", u"第二个平码", u"第三个平码", u"第四个平码", u"第五个平码", u"第六个平码", u"特码",
};
constexpr size_t kLeastColumns = 9; // without zodiac and element

std::array<char, 2> pair(std::string_view two)
{
    return {two.size() > 0 ? two[0] : ' ', two.size() > 1 ? two[1] : ' '};
}

// The zodiac and element bytes of every number, one table per draw year.
class DerivedSigns {
public:
    struct Signs {
        std::array<char, 2> zodiac{}, element{};
    };
    const Signs& of(int year, int special)
    {
        auto& table = years_[year];
        if (!table) {
            table = std::make_unique<std::array<Signs, kNumberCount + 1>>();
            for (int n = 1; n <= kNumberCount; ++n) {
                const SpecialSigns s = specialSigns(n, year);
                (*table)[size_t(n)] = {signBytes(zodiacName(s.zodiac)), signBytes(elementName(s.element))};
            }
        }
        return (*table)[size_t(special)];
    }

private:
    std::map<int, std::unique_ptr<std::array<Signs, kNumberCount + 1>>> years_;
};

// Checks rows one at a time and packs the good ones.
class RowChecker {
public:
    explicit RowChecker(NewYear newYear) : newYear_(newYear) { }

    // False with the error kept when the row is bad.
    bool row(size_t lineNumber, const std::vector<std::u16string>& f)
    {
        if (f.size() == 1 && f[0].empty())
            return true; // a blank line
        if (!headerSeen_)
            return header(lineNumber, f);
        auto packed = check(lineNumber, f);
        if (!packed) {
            error_ = packed.error();
            return false;
        }
        out_.contradictions += packed->contradicts ? 1 : 0;
        out_.draws.push_back(*packed);
        return true;
    }

    Result<CsvDraws> finish()
    {
        if (error_)
            return *error_;
        if (!headerSeen_)
            return Error{u"CSV 文件是空的：第一行应为表头 " + toU16(kCsvHeader)};
        if (out_.draws.empty())
            return Error{std::u16string(u"CSV 文件中没有开奖记录。")};
        return std::move(out_);
    }

    const std::optional<Error>& error() const { return error_; }

private:
    bool header(size_t lineNumber, const std::vector<std::u16string>& f)
    {
        std::u16string joined;
        for (size_t i = 0; i < f.size(); ++i) {
            if (i)
                joined += u',';
            for (char16_t c : f[i])
                joined += c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
        }
        // The whole header, or without element, or without both.
        const std::u16string full = toU16(kCsvHeader);
        for (size_t columns = 11; columns >= kLeastColumns; --columns) {
            size_t end = 0;
            for (size_t k = 0; k < columns; ++k)
                end = full.find(u',', end) + 1;
            const std::u16string wanted = columns == 11 ? full : full.substr(0, end - 1);
            if (joined == wanted) {
                columns_ = columns;
                headerSeen_ = true;
                return true;
            }
        }
        error_ = rowError(lineNumber, u"第一行应为表头 " + full + u"（最后的 zodiac、element 两列可以省略）");
        return false;
    }

    Result<CsvDraw> check(size_t lineNumber, const std::vector<std::u16string>& f)
    {
        if (f.size() < kLeastColumns || f.size() > columns_)
            return rowError(lineNumber, u"应有 " + decimal((long long)columns_) + u" 列，实有 " +
                                            decimal((long long)f.size()) + u" 列");
        const std::optional<int> issueDigits = fixedDecimal(f[0], 7);
        if (!issueDigits)
            return rowError(lineNumber, u"期数应为 7 位数字（4 位年份加 3 位期号）");
        const std::optional<int> dateDigits = fixedDecimal(f[1], 8);
        if (!dateDigits)
            return rowError(lineNumber, u"日期应为 8 位数字（年月日）");
        const std::uint32_t date = std::uint32_t(*dateDigits);
        const int y = int(date / 10000), m = int(date / 100 % 100), d = int(date % 100);
        if (!isValidDate(y, m, d))
            return rowError(lineNumber, u"日期 " + f[1] + u" 不存在");
        CsvDraw draw;
        draw.lineNumber = std::uint32_t(lineNumber);
        draw.date = date;
        NumberSet seen;
        for (size_t k = 0; k < 6; ++k) {
            const int n = numberField(f[2 + k]);
            if (!n)
                return rowError(lineNumber, std::u16string(kNumberColumns[k]) + u"应为 01 至 49 的号码");
            if (seen.contains(n))
                return rowError(lineNumber, u"平码 " + numberText(n) + u" 重复");
            seen.insert(n);
            draw.numbers[k] = std::uint8_t(n);
        }
        const int special = numberField(f[8]);
        if (!special)
            return rowError(lineNumber, u"特码应为 01 至 49 的号码");
        if (seen.contains(special))
            return rowError(lineNumber, u"特码 " + numberText(special) + u" 与平码重复");
        draw.numbers[6] = std::uint8_t(special);
        // Usually one of 鼠牛虎兔龙蛇马羊猴鸡狗猪 and 金木水火土, but a
        // refreshed history may hold any character there, and its export
        // has to come back.
        const DerivedSigns::Signs& derived = signs_.of(lotteryYear(date, newYear_), special);
        draw.zodiac = derived.zodiac;
        draw.element = derived.element;
        if (f.size() > 9 && !f[9].empty()) {
            auto given = twoGbkBytes(f[9]);
            if (!given)
                return rowError(lineNumber, u"特肖应为一个汉字（如鼠牛虎兔龙蛇马羊猴鸡狗猪），或留空");
            draw.zodiac = pair(*given);
            draw.zodiacGiven = true;
        }
        if (f.size() > 10 && !f[10].empty()) {
            auto given = twoGbkBytes(f[10]);
            if (!given)
                return rowError(lineNumber, u"五行应为一个汉字（如金木水火土），或留空");
            draw.element = pair(*given);
            draw.elementGiven = true;
        }
        draw.contradicts = draw.zodiac != derived.zodiac || draw.element != derived.element;
        const std::uint32_t issue = std::uint32_t(*issueDigits);
        if (last_ && issue <= last_->issue)
            return rowError(lineNumber, u"期数 " + f[0] + u" 应大于上一行的期数");
        const DatedIssue dated{issue, date};
        if (auto checked = checkDrawDate(dated, last_); !checked)
            return rowError(lineNumber, checked.error().message);
        last_ = dated;
        draw.issue = issue;
        return draw;
    }

    bool headerSeen_ = false;
    size_t columns_ = 11;
    std::optional<DatedIssue> last_;
    std::optional<Error> error_;
    NewYear newYear_;
    DerivedSigns signs_;
    CsvDraws out_;
};

// Where the bytes come from: a file read in pieces, or bytes in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual Result<size_t> read(char* data, size_t capacity) = 0;
    virtual Result<void> rewind() = 0;
    virtual std::uint64_t size() const = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) { }
    Result<size_t> read(char* data, size_t capacity) override
    {
        const size_t n = std::min(capacity, bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, n, data);
        at_ += n;
        return n;
    }
    Result<void> rewind() override
    {
        at_ = 0;
        return success();
    }
    std::uint64_t size() const override { return bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

class FileSource final : public ByteSource {
public:
    explicit FileSource(FileReader& reader) : reader_(reader) { }
    Result<size_t> read(char* data, size_t capacity) override { return reader_.read(data, capacity); }
    Result<void> rewind() override { return reader_.rewind(); }
    std::uint64_t size() const override { return reader_.size(); }

private:
    FileReader& reader_;
};

enum class Decoding { Utf8, Gbk, Utf16Little, Utf16Big };

constexpr size_t kPieceBytes = 1 << 20;

// The bytes before which a piece may end: in GBK and UTF-8 a byte below
// 0x40 is never part of a longer character.
size_t safeCut(std::string_view bytes, Decoding decoding)
{
    if (decoding == Decoding::Utf16Little || decoding == Decoding::Utf16Big)
        return bytes.size() & ~size_t(1);
    for (size_t i = bytes.size(); i-- > 0;)
        if (static_cast<unsigned char>(bytes[i]) < 0x40)
            return i + 1;
    return 0;
}

std::u16string utf16Units(std::string_view bytes, bool little)
{
    std::u16string text;
    text.reserve(bytes.size() / 2 + 1);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        text += char16_t(little ? a | (b << 8) : (a << 8) | b);
    }
    if (bytes.size() % 2)
        text += u'\xFFFD';
    return text;
}

// The outcome of one reading: the draws or the error, or word that the
// file is not UTF-8 after all.
struct Attempt {
    std::optional<Result<CsvDraws>> result;
    bool notUtf8 = false;
};

// Reads the whole source with one decoding. UTF-8 is what a file is taken
// for until a byte says otherwise; then the whole file is GBK, as it would
// be decoded at once (so a bad row found early is only reported once the
// rest of the file proved UTF-8).
Attempt readWith(ByteSource& source, Decoding decoding, NewYear newYear, const ImportControl& control,
                 ImportProgress& progress)
{
    Attempt attempt;
    if (auto rewound = source.rewind(); !rewound) {
        attempt.result.emplace(rewound.error());
        return attempt;
    }
    RowChecker checker(newYear);
    CsvSplitter splitter([&](size_t line, const std::vector<std::u16string>& f) { return checker.row(line, f); });
    std::string carry;
    std::uint64_t consumed = 0;
    bool atStart = true;
    for (;;) {
        if (control.cancelled()) {
            attempt.result.emplace(Error{std::u16string(kImportCancelledText)});
            return attempt;
        }
        const size_t had = carry.size();
        carry.resize(had + kPieceBytes);
        auto n = source.read(carry.data() + had, kPieceBytes);
        if (!n) {
            attempt.result.emplace(n.error());
            return attempt;
        }
        carry.resize(had + *n);
        const bool atEnd = *n == 0;
        if (atStart) {
            if (carry.size() < 3 && !atEnd)
                continue;
            // Byte-order marks: UTF-16's were seen before, UTF-8's is dropped.
            const std::string_view head(carry);
            if (head.substr(0, 3) == "\xEF\xBB\xBF" && decoding != Decoding::Utf16Little &&
                decoding != Decoding::Utf16Big)
                carry.erase(0, 3);
            else if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF")
                carry.erase(0, 2);
            consumed += had + *n - carry.size();
            atStart = false;
        }
        const size_t cut = atEnd ? carry.size() : safeCut(carry, decoding);
        const std::string_view piece = std::string_view(carry).substr(0, cut);
        const bool rowsFailed = checker.error().has_value();
        if (decoding == Decoding::Utf8 && !isValidUtf8(piece)) {
            attempt.notUtf8 = true;
            return attempt;
        }
        if (!rowsFailed) {
            std::u16string text;
            switch (decoding) {
            case Decoding::Utf8:
                text = fromUtf8(piece);
                break;
            case Decoding::Gbk:
                text = fromGbk(piece);
                break;
            case Decoding::Utf16Little:
            case Decoding::Utf16Big:
                text = utf16Units(piece, decoding == Decoding::Utf16Little);
                break;
            }
            if (!splitter.feed(text) && decoding != Decoding::Utf8)
                break; // the first bad row, in a file that cannot turn out otherwise
        }
        consumed += cut;
        carry.erase(0, cut);
        progress.at(consumed, source.size());
        if (atEnd)
            break;
    }
    if (!checker.error())
        splitter.finish();
    attempt.result = checker.finish();
    return attempt;
}

Result<CsvDraws> readCsv(ByteSource& source, NewYear newYear, const ImportControl& control)
{
    // UTF-16 only by its byte-order mark, as some spreadsheet programs save
    // "Unicode text"; anything else as UTF-8 or GBK.
    char head[2] = {};
    if (auto rewound = source.rewind(); !rewound)
        return rewound.error();
    auto n = source.read(head, 2);
    if (!n)
        return n.error();
    const std::string_view mark(head, *n);
    ImportProgress progress(control);
    if (mark == "\xFF\xFE" || mark == "\xFE\xFF")
        return *readWith(source, mark == "\xFF\xFE" ? Decoding::Utf16Little : Decoding::Utf16Big, newYear, control,
                         progress)
                    .result;
    Attempt utf8 = readWith(source, Decoding::Utf8, newYear, control, progress);
    if (!utf8.notUtf8)
        return std::move(*utf8.result);
    return std::move(*readWith(source, Decoding::Gbk, newYear, control, progress).result);
}

} // namespace

bool isCsvSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == 0x3000;
}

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

std::u16string contradictionText(const CsvDraw& draw, NewYear newYear)
{
    const int year = lotteryYear(draw.date, newYear);
    const SpecialSigns derived = specialSigns(draw.special(), year);
    return u"CSV 文件第 " + decimal(draw.lineNumber) + u" 行：第 " + toU16(draw.issueCode()) + u" 期特码 " +
           numberText(draw.special()) + u" 按 " + decimal(year) + u" 年应为 " +
           std::u16string(zodiacName(derived.zodiac)) + u" " + std::u16string(elementName(derived.element)) +
           u"，文件中为 " + fieldText(std::string_view(draw.zodiac.data(), 2)) + u" " +
           fieldText(std::string_view(draw.element.data(), 2)) + u"，保留文件中的。";
}

Result<CsvDraws> readCsvFile(const std::filesystem::path& csv, NewYear newYear, const ImportControl& control)
{
    FileReader reader(csv);
    if (auto opened = reader.open(); !opened)
        return opened.error();
    FileSource source(reader);
    return readCsv(source, newYear, control);
}

Result<CsvDraws> readCsvBytes(std::string_view bytes, NewYear newYear, const ImportControl& control)
{
    MemorySource source(bytes);
    return readCsv(source, newYear, control);
}

Result<std::vector<std::string>> importCsv(std::string_view bytes, NewYear newYear)
{
    auto csv = readCsvBytes(bytes, newYear);
    if (!csv)
        return csv.error();
    std::vector<std::string> lines;
    lines.reserve(csv->draws.size());
    for (const CsvDraw& d : csv->draws)
        lines.push_back(DrawRecord::write(d));
    return lines;
}

} // namespace numpick::history
