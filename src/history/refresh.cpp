#include "history/refresh.h"

#include "history/historychange.h"
#include "history/historyfile.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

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

// A record's fields end with the zodiac at bytes 39-40, one separator and
// the element: 43 bytes, or 42 without that separator.
constexpr size_t kShortestWholeRecord = 42;
constexpr size_t kLongestWholeRecord = 43;

bool isGbkCharacter(std::string_view two)
{
    if (two.size() != 2)
        return false;
    const auto lead = static_cast<unsigned char>(two[0]), trail = static_cast<unsigned char>(two[1]);
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// The digits alone show neither a line cut inside its element nor junk
// run on after it.
bool isWholeRecord(const DrawRecord& r)
{
    const size_t length = r.line().size();
    return r.isWellFormed() && length >= kShortestWholeRecord && length <= kLongestWholeRecord &&
           isGbkCharacter(r.element());
}

bool endsInWholeRecord(const DrawHistory& history)
{
    for (size_t i = history.size(); i-- > 0;)
        if (!history[i].empty())
            return isWholeRecord(history[i]);
    return false;
}

std::vector<std::string_view> wellFormedLines(const DrawHistory& history)
{
    std::vector<std::string_view> lines;
    for (const DrawRecord& r : history.records())
        if (r.isWellFormed())
            lines.push_back(r.line());
    return lines;
}

// " 更正了 2 期：2019001、2019002。", at most kListedIssues of them named.
constexpr size_t kListedIssues = 10;

void appendIssues(std::u16string& text, std::u16string_view what, const std::vector<std::string>& issues)
{
    if (issues.empty())
        return;
    text += u' ';
    text += what;
    text += u' ';
    text += decimal(static_cast<long long>(issues.size()));
    text += u" 期：";
    for (size_t i = 0; i < issues.size() && i < kListedIssues; ++i) {
        if (i > 0)
            text += u'、';
        text += fromUtf8(issues[i]);
    }
    if (issues.size() > kListedIssues)
        text += u" 等";
    text += u'。';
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
    // A dropped connection without a length, or junk after the last draw,
    // still decrypts to good draws; only the end of the text tells.
    if (!endsInWholeRecord(history)) {
        outcome.status = RefreshStatus::Refused;
        outcome.message = kIncompleteText;
        return outcome;
    }
    // The file replaced, when it reads with the key; against nothing, all
    // the draws are added.
    std::optional<DrawHistory> replaced;
    if (fileExists(file)) {
        if (auto current = readHistoryFile(file, key)) {
            const std::vector<std::string_view> now = wellFormedLines(*current);
            const std::vector<std::string_view> fetched = wellFormedLines(history);
            if (fetched == now) {
                outcome.status = RefreshStatus::UpToDate;
                outcome.history = std::move(history);
                return outcome;
            }
            // Issue codes are seven digits, so their texts order like the
            // draws.
            if (lastWellFormedIssue(history) < lastWellFormedIssue(*current)) {
                outcome.status = RefreshStatus::Refused;
                outcome.message = kOlderText;
                return outcome;
            }
            if (fetched.size() < now.size()) {
                outcome.status = RefreshStatus::Refused;
                outcome.message = kIncompleteText;
                return outcome;
            }
            replaced = std::move(*current);
        }
    }
    HistoryChange change = compareHistories(replaced ? &*replaced : nullptr, &history);
    if (auto written = replaceHistoryFile(file, backup, body); !written) {
        outcome.status = RefreshStatus::NotStored;
        outcome.message = withDetail(kNotStoredText, written.error());
        return outcome;
    }
    outcome.status = RefreshStatus::Stored;
    outcome.history = std::move(history);
    change.kind = HistoryChangeKind::Refreshed;
    outcome.change = std::move(change);
    return outcome;
}

std::u16string refreshedText(const RefreshOutcome& outcome)
{
    if (outcome.status != RefreshStatus::Stored)
        return std::u16string(kUpToDateText);
    std::u16string text(kRefreshedText);
    appendIssues(text, u"更正了", outcome.change.corrected);
    appendIssues(text, u"删去了", outcome.change.removed);
    return text;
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
    // Renaming a file over another name of itself succeeds and does
    // nothing, which would be reported as a restore.
    if (std::error_code ec; std::filesystem::equivalent(file, backup, ec))
        return Error{std::u16string(kSameFileBackupText)};
    // One rename over the file instead of delete-then-rename: there is never
    // a moment without a history file, and a failed rename changes nothing.
    // A history that is a link gets the backup behind the link, which stays
    // (to another file system as a copy, the backup removed after it).
    if (auto moved = moveOnto(backup, file); !moved)
        return Error{withDetail(kRestoreFailedText, moved.error())};
    return success();
}

} // namespace numpick::history
