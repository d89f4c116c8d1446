#pragma once
// What a change of the loaded draws did, by issue code: the history store
// announces it, and a refresh says it to the user.
#include "history/drawrecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace numpick::history {

enum class HistoryChangeKind : std::uint8_t {
    Loaded, // first read of the file
    Refreshed, // a download became the file
    Restored, // the backup was put back
    Imported, // a CSV became the file
    Edited, // draws added, corrected or removed one by one
    Unloaded, // the file could not be read after it changed: no draws
};

struct HistoryChange {
    HistoryChangeKind kind = HistoryChangeKind::Loaded;
    // Issue codes of well-formed draws, against the draws loaded before
    // (all of them for the first load).
    std::vector<std::string> added;
    std::vector<std::string> corrected; // same issue, other line
    std::vector<std::string> removed;
};

// What changed from one list of draws to another, by issue code.
HistoryChange compareHistories(const DrawHistory* before, const DrawHistory* after);

} // namespace numpick::history
