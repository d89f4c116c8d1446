// Merging a history with itself changes nothing: every draw is equal, none
// added or differing, and no file is written. The input is read both as a
// CSV (its draws become the history) and as the lines of a history file
// (merged with its own export).
#include "history/csv.h"
#include "history/drawrecord.h"
#include "history/merge.h"
#include "input.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

using namespace numpick;
using namespace numpick::history;
using numpick::fuzz::check;

namespace {

void mergeWithItself(const DrawHistory& history, const CsvDraws& csv)
{
    const MergePlan plan = planMerge(history, csv);
    check(plan.added == 0 && plan.differing.empty() && plan.equal == csv.draws.size());
    // A directory that is not there: any write would fail.
    const std::filesystem::path nowhere = "/nonexistent-numpick-fuzz/history.Hst";
    auto outcome = writeMerge(history, csv, true, nowhere, nowhere.string() + ".bak", "key");
    check(outcome && !outcome->written && outcome->added == 0 && outcome->replaced == 0 &&
          outcome->equal == csv.draws.size());
    check(outcome->change.added.empty() && outcome->change.corrected.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto csv = readCsvBytes(bytes, numpick::NewYear::Spring)) {
        std::vector<DrawRecord> records;
        records.reserve(csv->draws.size());
        for (const CsvDraw& d : csv->draws)
            records.emplace_back(DrawRecord::write(d));
        mergeWithItself(DrawHistory(std::move(records)), *csv);
    }
    const DrawHistory history = DrawHistory::fromPlaintext(bytes);
    const CsvExport exported = exportCsv(history);
    // The export is the history itself only when it holds every draw: one
    // whose zodiac or element a CSV cannot give back stays out of it, and a
    // later draw of the same issue would be merged against it. A history
    // whose issues repeat or go backwards exports a CSV the importer refuses.
    size_t draws = 0;
    for (const DrawRecord& r : history.records())
        draws += r.isWellFormed() ? 1 : 0;
    if (exported.rows != draws)
        return 0;
    if (auto csv = readCsvBytes(exported.text, numpick::NewYear::Spring))
        mergeWithItself(history, *csv);
    return 0;
}
