// The history file from any bytes: decryption, the line split, every field
// cut by position, every grid cell and every query kind on the records.
// Checked: re-encrypting the decrypted text gives the file's bytes back (up
// to the NUL that ends the text) and joining the lines gives the text back;
// every field and cell is the bytes at its positions of its own line; the
// rows of a query are draws of the grid that match it, or the draw right
// after one.
#include "history/drawrecord.h"
#include "history/grid.h"
#include "history/historyfile.h"
#include "history/query.h"
#include "history/rc4.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace numpick::history;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Bytes first..last (1-based) of the line, cut to its length.
std::string_view cut(std::string_view line, size_t first, size_t last)
{
    if (first > line.size())
        return {};
    return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}

bool inside(std::string_view field, const std::string& line)
{
    return field.empty() || (field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size());
}

void checkRecord(const DrawRecord& r)
{
    const std::string& line = r.line();
    const std::string_view element =
        line.size() <= 2 ? std::string_view(line) : std::string_view(line).substr(line.size() - 2);
    const std::pair<std::string_view, std::string_view> fields[] = {
        {r.issueCode(), cut(line, 1, 7)}, {r.issueNumber(), cut(line, 5, 7)}, {r.date(), cut(line, 9, 16)},
        {r.drawYear(), cut(line, 9, 12)}, {r.monthDay(), cut(line, 13, 16)},  {r.regularBlock(), cut(line, 18, 34)},
        {r.special(), cut(line, 36, 37)}, {r.zodiac(), cut(line, 39, 40)},    {r.element(), element},
    };
    for (const auto& [field, expected] : fields)
        check(field == expected && inside(field, line));
    for (int k = 1; k <= 6; ++k) {
        const size_t first = 18 + size_t(k - 1) * 3;
        check(r.regular(k) == cut(line, first, first + 1) && inside(r.regular(k), line));
    }
    check(r.regular(0).empty() && r.regular(7).empty());
    const std::pair<int, std::string_view> cells[] = {
        {1, r.issueCode()}, {2, r.date()}, {4, r.regularBlock()}, {5, r.special()}, {6, r.zodiac()}, {7, r.element()},
    };
    for (const auto& [column, field] : cells)
        check(cellText(r, column, 1) == fieldText(field));
}

void checkQuery(const DrawHistory& history, std::u16string_view text, QueryOptions options)
{
    const Query query = parseQuery(text);
    const QueryOutcome outcome = runQuery(history, text, options);
    size_t lastMatch = SIZE_MAX;
    for (const QueryRow& row : outcome.rows) {
        check(row.record < history.size());
        if (row.next) {
            check(lastMatch != SIZE_MAX && row.record == lastMatch + 1);
        } else {
            check(matches(query, history[row.record]));
            check(lastMatch == SIZE_MAX || row.record > lastMatch);
            lastMatch = row.record;
        }
    }
    if (query.kind == QueryKind::Nothing)
        check(outcome.rows.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const std::string key = historyKey(kDefaultHistoryPassword);
    const std::string decrypted = decryptHistory(bytes, key);
    check(decrypted.find('\0') == std::string::npos && decrypted.size() <= bytes.size());
    check(rc4(key, decrypted) == bytes.substr(0, decrypted.size()));
    check(decrypted.size() == bytes.size() || rc4(key, bytes)[decrypted.size()] == '\0');
    // Both the encrypted path and plaintext straight into the cutter.
    for (const std::string& plain : {decrypted, std::string(bytes)}) {
        const DrawHistory history = DrawHistory::fromPlaintext(plain);
        std::string joined;
        for (size_t i = 0; i < history.size(); ++i)
            joined += (i ? "\r\n" : "") + history[i].line();
        check(joined == plain);
        size_t row = 0;
        for (const DrawRecord& record : history.records()) {
            (void)record.isWellFormed();
            checkRecord(record);
            for (int column = 0; column < kColumnCount; ++column) {
                (void)cellText(record, column, ++row);
                (void)cellBackground(record, column);
            }
            (void)sortedRegularText(record);
            (void)ballNumber(record);
        }
        for (std::u16string_view query : {u"08", u"018", u"p106", u"p706", u"0108", u"2018", u"1"})
            for (bool next : {false, true})
                checkQuery(history, query, QueryOptions{next, next});
    }
    return 0;
}
