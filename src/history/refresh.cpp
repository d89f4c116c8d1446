#include "history/refresh.h"

#include "history/drawdate.h"
#include "history/historychange.h"
#include "history/historyedit.h"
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
// the element: the writer's 43 bytes, or 42 without that separator.
constexpr size_t kShortestWholeRecord = DrawRecord::kLineBytes - 1;
constexpr size_t kLongestWholeRecord = DrawRecord::kLineBytes;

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

// The start of a record, as a download cut inside it leaves it: shorter
// than a whole one, with digits at every digit position it reaches.
bool isCutRecord(const DrawRecord& r)
{
    const std::string_view line(r.line());
    if (line.size() >= kLongestWholeRecord)
        return false;
    for (size_t i = 0; i < line.size(); ++i)
        if (DrawRecord::isDigitPosition(i + 1) && (line[i] < '0' || line[i] > '9'))
            return false;
    return true;
}

// Why the text does not end in a whole record: cut short, or something
// after the last draw. Nothing when it does.
std::optional<std::u16string_view> badEnd(const DrawHistory& history)
{
    for (size_t i = history.size(); i-- > 0;) {
        if (history[i].empty())
            continue;
        if (isWholeRecord(history[i]))
            return std::nullopt;
        return isCutRecord(history[i]) ? kIncompleteText : kTrailingText;
    }
    return kIncompleteText;
}

// The rule of every draw written anew, for the draws the download adds or
// corrects against the file it replaces (all of them against none); the
// draws it holds as the file does were stored before and stay as they are.
std::optional<std::u16string> newDateError(const DrawHistory& history, const HistoryChange& change)
{
    std::vector<std::uint32_t> changed;
    changed.reserve(change.added.size() + change.corrected.size());
    for (const auto* issues : {&change.added, &change.corrected})
        for (const std::string& issue : *issues)
            changed.push_back(issueValue(issue));
    std::sort(changed.begin(), changed.end());
    const IssueIndex index(history);
    auto dated = [&](std::optional<size_t> record) -> std::optional<DatedIssue> {
        if (!record)
            return std::nullopt;
        return datedIssue(history[*record]);
    };
    // Each draw's own year first, so a draw dated in another year is named
    // itself rather than as the neighbour a good draw runs against.
    for (const bool againstNeighbours : {false, true}) {
        for (const DrawRecord& r : history.records()) {
            if (!r.isWellFormed())
                continue;
            const DatedIssue draw = datedIssue(r);
            if (!std::binary_search(changed.begin(), changed.end(), draw.issue))
                continue;
            auto checked = againstNeighbours
                               ? checkDrawDate(draw, dated(index.before(draw.issue)), dated(index.after(draw.issue)))
                               : checkDrawDate(draw);
            if (!checked)
                return u"下载的开奖记录中" + checked.error().message + u"，原有的开奖记录保持不变。";
        }
    }
    return std::nullopt;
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
    if (auto bad = badEnd(history)) {
        outcome.status = RefreshStatus::Refused;
        outcome.message = *bad;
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
                outcome.message = kFewerText;
                return outcome;
            }
            replaced = std::move(*current);
        }
    }
    HistoryChange change = compareHistories(replaced ? &*replaced : nullptr, &history);
    if (auto outOfOrder = newDateError(history, change)) {
        outcome.status = RefreshStatus::Refused;
        outcome.message = std::move(*outOfOrder);
        return outcome;
    }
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
