#pragma once
// What changed in the loaded draws, as the history store announces it to
// every view and as the edits of single draws and merges report it.
#include <cstdint>
#include <string>
#include <vector>

namespace numpick::history {

enum class HistoryChangeKind : std::uint8_t {
    Loaded, // first read of the file
    Refreshed, // a download became the file
    Restored, // the backup was put back
    Imported, // a CSV became the file, or was merged into it
    Edited, // draws added, corrected or removed one by one
    Unloaded, // the file could not be read after it changed: no draws
    Switched, // another lottery's draws are in force (against the draws of the one before)
};

struct HistoryChange {
    HistoryChangeKind kind = HistoryChangeKind::Edited;
    // Issue codes of well-formed draws, against the draws before (all of
    // them for the first load).
    std::vector<std::string> added;
    std::vector<std::string> corrected; // same issue, other line
    std::vector<std::string> removed;
    bool empty() const { return added.empty() && corrected.empty() && removed.empty(); }
};

class DrawHistory;

// What changed from one list of draws to another, by issue code; a null
// side has no draws.
HistoryChange compareHistories(const DrawHistory* before, const DrawHistory* after);

} // namespace numpick::history
