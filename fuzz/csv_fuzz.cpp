// The CSV importer from any bytes: a file it accepts must export again to
// the same rows.
#include "history/csv.h"
#include "history/drawrecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace numpick;
using namespace numpick::history;

// Turns the input into record lines, builds a history from them, exports it and imports the export
// under the same Spring setting, comparing the two line lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto lines = importCsv(bytes, numpick::NewYear::Spring);
    // Refused input ends the run normally, as there are no rows to compare.
    if (!lines)
        return 0;
    std::vector<DrawRecord> records;
    for (const std::string& line : *lines) {
        DrawRecord record(line);
        if (!record.isWellFormed())
            std::abort();
        records.push_back(std::move(record));
    }
    const CsvExport exported = exportCsv(DrawHistory(std::move(records)));
    auto again = importCsv(exported.text, numpick::NewYear::Spring);
    // A refused second import aborts too; testing it first keeps the dereference valid.
    if (!again || *again != *lines)
        std::abort();
    return 0;
}
