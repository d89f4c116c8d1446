#pragma once
// Adding, correcting and deleting single draws of a loaded history, giving
// the lines of the new file and what changed, and writing them the way the
// refresh writes its file.
#include "history/drawentry.h"
#include "history/drawrecord.h"
#include "history/historychange.h"
#include "platform/result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numpick::history {

struct EditedHistory {
    // The new file's lines; only worth writing when the change is not empty.
    std::vector<std::string> lines;
    HistoryChange change;
    // For the user; names the issue.
    std::u16string message;
};

enum class SameIssue {
    Refuse, // the issue with other numbers is an error
    Correct, // the issue with other numbers takes the new ones
};

// Adds a draw after the last well-formed draw with a smaller issue (at the
// start when there is none), so lines that are no draws stay where they are
// and a trailing empty line stays last. Its date may be neither before the
// date of that draw nor after the date of the next larger issue. The same
// issue with the same date and numbers is already there: no change. The
// numbers compare as a set, so a draw typed in ascending order matches the
// one stored in drop order; a different date or set is another draw, an
// error unless asked to correct.
Result<EditedHistory> addDraw(const DrawHistory& history, const DrawEntry& entry, SameIssue sameIssue);
// Replaces the draw with this issue by the entry, which may carry another
// issue (then it moves to the place of that issue); the date checks are
// those of addDraw without the old draw.
Result<EditedHistory> correctDraw(const DrawHistory& history, std::string_view issue, const DrawEntry& entry);
// The draw with this issue may go when it is there and is not the file's
// only draw: a file without a draw cannot be read back. deleteDraw checks
// the same, so a question before it can be spared when it would be refused.
Result<void> checkDeletable(const DrawHistory& history, std::string_view issue);
Result<EditedHistory> deleteDraw(const DrawHistory& history, std::string_view issue);

// Encrypts the lines and replaces the history file with them, keeping the
// file it replaces as the backup when there is none yet (replaceHistoryFile).
Result<void> saveHistoryLines(const std::filesystem::path& file, const std::filesystem::path& backup,
                              const std::vector<std::string>& lines, std::string_view key);

// The well-formed draws of a history by issue, for placing and finding
// draws. Issue codes are seven digits, so their values order like the texts.
class IssueIndex {
public:
    explicit IssueIndex(const DrawHistory& history, std::optional<size_t> leaveOut = std::nullopt);

    // The first record with this issue.
    std::optional<size_t> find(std::uint32_t issue) const;
    // The record with the largest issue below this one, and the one with the
    // smallest issue above it.
    std::optional<size_t> before(std::uint32_t issue) const;
    std::optional<size_t> after(std::uint32_t issue) const;

private:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> byIssue_; // issue, record
};

std::uint32_t issueValue(std::string_view sevenDigits);

} // namespace numpick::history
