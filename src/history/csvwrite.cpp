/*
 * Turns draws into CSV text or into the encrypted lines of a history file. exportCsv reads stored
 * records and counts what it writes and what it leaves out. The other two functions format parsed
 * CSV draws with DrawRecord::write, reusing one buffer, and pass them to an EncryptedLineWriter,
 * which has to be finished after the last line.
 */
#include "history/csv.h"

#include "history/csvfield.h"
#include "history/historyfile.h"
#include "platform/text.h"

#include <string>

namespace numpick::history {
namespace {

// Quoted as RFC 4180 asks, and also when the import would otherwise trim
// spaces at its edges.
std::string csvField(std::u16string_view text)
{
    std::string s = toUtf8(text);
    // The empty test comes first because front() and back() need at least one character.
    const bool spaceAtEdge = !text.empty() && (isCsvSpace(text.front()) || isCsvSpace(text.back()));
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

} // namespace

CsvExport exportCsv(const DrawHistory& history)
{
    CsvExport out;
    out.text = std::string(kCsvHeader) + "\r\n";
    for (const DrawRecord& r : history.records()) {
        if (r.empty())
            continue;
        // A draw goes out only when the import can give its line back.
        const std::u16string zodiac = fieldText(r.zodiac()), element = fieldText(r.element());
        // Both signs go to text and back to two GBK bytes; a sign that changes on the way puts the
        // draw among the skipped. Records that are empty count as neither written nor skipped.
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

void encryptCsvHistory(const CsvDraws& csv, std::string_view key, const std::function<void(std::string_view)>& sink)
{
    EncryptedLineWriter writer(key, sink);
    std::string line;
    for (const CsvDraw& d : csv.draws) {
        line.clear();
        DrawRecord::write(d, line);
        writer.line(line);
    }
    writer.finish();
}

Result<void> writeCsvHistory(const CsvDraws& csv, const std::filesystem::path& file,
                             const std::filesystem::path& backup, std::string_view key, const ImportControl& control)
{
    ImportProgress progress(control);
    return replaceHistoryFileStreamed(file, backup, [&](StreamedFile& out) -> Result<void> {
        EncryptedLineWriter writer(key, [&](std::string_view piece) { out.write(piece); });
        std::string line;
        for (size_t i = 0; i < csv.draws.size(); ++i) {
            // True at 0, 4096, 8192 and so on, so a cancel is noticed even before the first line.
            if (i % 4096 == 0) {
                if (control.cancelled())
                    return Error{std::u16string(kImportCancelledText)};
                progress.at(i, csv.draws.size());
            }
            line.clear();
            DrawRecord::write(csv.draws[i], line);
            writer.line(line);
        }
        writer.finish();
        // The loop reports at most size - 1, and nothing for an empty CSV, so completion is
        // reported here.
        progress.at(1, 1);
        return success();
    });
}

} // namespace numpick::history
