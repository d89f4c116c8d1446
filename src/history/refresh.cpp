#include "history/refresh.h"

#include "history/historyfile.h"
#include "platform/files.h"

#include <algorithm>

namespace numpick::history {
namespace {

// A text of exactly this length is an answer of the history data server
// that is not a history file.
constexpr size_t kServerErrorPageBytes = 1308;

std::u16string withDetail(std::u16string_view text, const Error& error)
{
    std::u16string message(text);
    if (!error.message.empty()) {
        message += u'\n';
        message += error.message;
    }
    return message;
}

} // namespace

bool passesServerCheck(std::string_view body)
{
    const size_t text = std::min(body.find('\0'), body.size());
    return text != 0 && text != kServerErrorPageBytes;
}

RefreshOutcome storeDownloadedHistory(std::string_view body, const std::filesystem::path& file,
                                      const std::filesystem::path& backup, std::string_view key)
{
    RefreshOutcome outcome;
    if (!passesServerCheck(body)) {
        outcome.message = kUnreadableText;
        return outcome;
    }
    // An error page, a half-sent file or one under another password would
    // otherwise replace a good history.
    DrawHistory history = DrawHistory::fromPlaintext(decryptHistory(body, key));
    if (!history.hasWellFormedRecord()) {
        outcome.message = kUnreadableText;
        return outcome;
    }
    if (auto written = replaceHistoryFile(file, backup, body); !written) {
        outcome.status = RefreshStatus::NotStored;
        outcome.message = withDetail(kNotStoredText, written.error());
        return outcome;
    }
    outcome.status = RefreshStatus::Stored;
    outcome.history = std::move(history);
    return outcome;
}

std::string_view lastWellFormedIssue(const DrawHistory& history)
{
    for (size_t i = history.size(); i-- > 0;)
        if (history[i].isWellFormed())
            return history[i].issueCode();
    return {};
}

Result<void> restoreHistoryBackup(const std::filesystem::path& file, const std::filesystem::path& backup)
{
    if (!fileExists(backup))
        return Error{std::u16string(kNoBackupText)};
    // One rename over the file instead of delete-then-rename: there is never
    // a moment without a history file, and a failed rename changes nothing.
    if (auto renamed = renameFile(backup, file, true); !renamed)
        return Error{withDetail(kRestoreFailedText, renamed.error())};
    return success();
}

} // namespace numpick::history
