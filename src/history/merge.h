#pragma once
// Merging an imported CSV into the history: draws the history lacks are
// added, equal ones left alone, differing ones replaced only when asked.
#include "history/csv.h"
#include "history/drawrecord.h"
#include "history/historyedit.h"
#include "platform/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::history {

struct DifferingDraw {
    size_t record = 0; // the history's draw with the issue
    size_t csvDraw = 0; // index into CsvDraws::draws
};

// What a merge would do. A CSV draw equals the history's draw with its
// issue when the date, the six regular numbers (in any order, so a file
// that lists them ascending matches the drop order stored), the special
// number and the zodiac and element the row gives are the same; a row that
// leaves them empty takes the stored ones.
struct MergePlan {
    size_t added = 0;
    size_t equal = 0;
    std::vector<DifferingDraw> differing;
    // Why adding the new draws (the differing ones kept) would put the
    // file's dates out of order: a CSV draw and the history's draw it runs
    // against, both named. writeMerge refuses such a merge in either mode.
    std::optional<Error> outOfOrder;
};
MergePlan planMerge(const DrawHistory& history, const CsvDraws& csv);

// "第 2019015 期不同：开奖记录中为 …；CSV 文件第 7 行为 …。"
std::u16string differingText(const DrawHistory& history, const CsvDraws& csv, const DifferingDraw& draw);

struct MergeOutcome {
    size_t added = 0;
    size_t equal = 0;
    size_t replaced = 0;
    HistoryChange change;
    bool written = false; // false when there was nothing to add or replace
};

// Writes the merged history: every line of the history in its place (the
// differing draws replaced by the CSV's when replaceDiffering is set, else
// kept), each added draw right after the last well-formed draw with a
// smaller issue, as addDraw places one. A CSV draw written whose date runs
// against the history's draws next to it (checkDrawDate) refuses the whole
// merge before anything is written. Written a piece at a time,
// atomically, the old file kept as the backup as replaceHistoryFile does;
// nothing is written when nothing changes, and a cancel leaves both files
// as they were.
Result<MergeOutcome> writeMerge(const DrawHistory& history, const CsvDraws& csv, bool replaceDiffering,
                                const std::filesystem::path& file, const std::filesystem::path& backup,
                                std::string_view key, const ImportControl& control = {});

} // namespace numpick::history
