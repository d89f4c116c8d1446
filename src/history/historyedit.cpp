#include "history/historyedit.h"

#include "history/drawdate.h"
#include "history/historyfile.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace numpick::history {
namespace {

std::u16string issueName(std::string_view issue)
{
    return u"第 " + toU16(issue) + u" 期";
}

// The same draw: date, the six regular numbers in any order, the special.
bool sameDraw(const DrawRecord& r, const DrawEntry& e)
{
    std::array<int, 6> regular = e.regular;
    std::sort(regular.begin(), regular.end());
    return r.date() == e.date && r.sortedRegular() == regular && fieldValue(r.special()) == e.special;
}

// The entry's date against its issue and the draws next to it.
Result<void> checkDateOrder(const DrawHistory& history, const IssueIndex& index, const DrawEntry& entry)
{
    const std::uint32_t issue = issueValue(entry.issue);
    auto neighbour = [&](std::optional<size_t> record) -> std::optional<DatedIssue> {
        if (!record)
            return std::nullopt;
        return datedIssue(history[*record]);
    };
    const DatedIssue draw{issue, std::uint32_t(fieldValue(entry.date))};
    if (auto checked = checkDrawDate(draw, neighbour(index.before(issue)), neighbour(index.after(issue))); !checked)
        return Error{checked.error().message + u"，请检查日期或期数"};
    return success();
}

// The history's lines with `line` placed after the anchor (at the start
// without one) and the record `leaveOut` dropped.
std::vector<std::string> linesWith(const DrawHistory& history, std::optional<size_t> anchor, const std::string& line,
                                   std::optional<size_t> leaveOut = std::nullopt)
{
    std::vector<std::string> lines;
    lines.reserve(history.size() + 1);
    if (!anchor)
        lines.push_back(line);
    for (size_t i = 0; i < history.size(); ++i) {
        if (i != leaveOut)
            lines.push_back(history[i].line());
        if (i == anchor)
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> allLines(const DrawHistory& history)
{
    std::vector<std::string> lines;
    lines.reserve(history.size());
    for (const DrawRecord& r : history.records())
        lines.push_back(r.line());
    return lines;
}

// The first draw with this issue; nothing for a text that is no issue.
std::optional<size_t> findIssue(const DrawHistory& history, std::string_view issue)
{
    if (issue.size() != 7 || issue.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return IssueIndex(history).find(issueValue(issue));
}

std::u16string differsText(const DrawRecord& stored, const DrawEntry& entry)
{
    return issueName(entry.issue) + u"已经在开奖记录中，但号码不同：开奖记录中为 " + drawText(stored) + u"；新输入为 " +
           drawText(entry) + u"。";
}

} // namespace

std::uint32_t issueValue(std::string_view sevenDigits)
{
    return std::uint32_t(fieldValue(sevenDigits));
}

IssueIndex::IssueIndex(const DrawHistory& history, std::optional<size_t> leaveOut)
{
    for (size_t i = 0; i < history.size(); ++i)
        if (i != leaveOut && history[i].isWellFormed())
            byIssue_.emplace_back(issueValue(history[i].issueCode()), std::uint32_t(i));
    std::sort(byIssue_.begin(), byIssue_.end());
}

std::optional<size_t> IssueIndex::find(std::uint32_t issue) const
{
    auto it = std::lower_bound(byIssue_.begin(), byIssue_.end(), std::pair<std::uint32_t, std::uint32_t>(issue, 0));
    if (it == byIssue_.end() || it->first != issue)
        return std::nullopt;
    return it->second;
}

std::optional<size_t> IssueIndex::before(std::uint32_t issue) const
{
    auto it = std::lower_bound(byIssue_.begin(), byIssue_.end(), std::pair<std::uint32_t, std::uint32_t>(issue, 0));
    if (it == byIssue_.begin())
        return std::nullopt;
    return std::prev(it)->second;
}

std::optional<size_t> IssueIndex::after(std::uint32_t issue) const
{
    auto it =
        std::upper_bound(byIssue_.begin(), byIssue_.end(), std::pair<std::uint32_t, std::uint32_t>(issue, UINT32_MAX));
    if (it == byIssue_.end())
        return std::nullopt;
    return it->second;
}

Result<EditedHistory> addDraw(const DrawHistory& history, const DrawEntry& entry, SameIssue sameIssue)
{
    if (auto checked = checkDrawEntry(entry); !checked)
        return checked.error();
    const IssueIndex index(history);
    if (auto existing = index.find(issueValue(entry.issue))) {
        const DrawRecord& stored = history[*existing];
        if (sameDraw(stored, entry))
            return EditedHistory{
                allLines(history), {}, issueName(entry.issue) + u"已经在开奖记录中，号码相同，没有改动。"};
        if (sameIssue == SameIssue::Refuse)
            return Error{differsText(stored, entry)};
        return correctDraw(history, entry.issue, entry);
    }
    if (auto ordered = checkDateOrder(history, index, entry); !ordered)
        return ordered.error();
    EditedHistory edited;
    edited.lines = linesWith(history, index.before(issueValue(entry.issue)), entryLine(entry));
    edited.change.added.push_back(entry.issue);
    edited.message = issueName(entry.issue) + u"已添加：" + drawText(entry);
    return edited;
}

Result<EditedHistory> correctDraw(const DrawHistory& history, std::string_view issue, const DrawEntry& entry)
{
    if (auto checked = checkDrawEntry(entry); !checked)
        return checked.error();
    const auto old = findIssue(history, issue);
    if (!old)
        return Error{u"开奖记录中没有" + issueName(issue) + u"。"};
    const std::string line = entryLine(entry);
    if (history[*old].line() == line)
        return EditedHistory{allLines(history), {}, issueName(entry.issue) + u"没有改动。"};
    const IssueIndex others(history, *old);
    if (entry.issue != issue && others.find(issueValue(entry.issue)))
        return Error{issueName(entry.issue) + u"已经在开奖记录中，不能把" + issueName(issue) + u"改成这一期。"};
    if (auto ordered = checkDateOrder(history, others, entry); !ordered)
        return ordered.error();
    EditedHistory edited;
    if (entry.issue == issue) {
        // The corrected draw keeps its line's place.
        edited.lines = allLines(history);
        edited.lines[*old] = line;
        edited.change.corrected.push_back(entry.issue);
    } else {
        edited.lines = linesWith(history, others.before(issueValue(entry.issue)), line, *old);
        edited.change.removed.emplace_back(issue);
        edited.change.added.push_back(entry.issue);
    }
    edited.message = issueName(entry.issue) + u"已更正：" + drawText(entry);
    return edited;
}

Result<void> checkDeletable(const DrawHistory& history, std::string_view issue)
{
    const auto old = findIssue(history, issue);
    if (!old)
        return Error{u"开奖记录中没有" + issueName(issue) + u"。"};
    // A file without any draw cannot be read back (it looks like a wrong
    // password), so the last draw stays.
    for (size_t i = 0; i < history.size(); ++i)
        if (i != *old && history[i].isWellFormed())
            return success();
    return Error{issueName(issue) + u"是开奖记录中唯一的一期，不能删除。"};
}

Result<EditedHistory> deleteDraw(const DrawHistory& history, std::string_view issue)
{
    if (auto deletable = checkDeletable(history, issue); !deletable)
        return deletable.error();
    const size_t old = *findIssue(history, issue);
    EditedHistory edited;
    edited.lines.reserve(history.size());
    for (size_t i = 0; i < history.size(); ++i)
        if (i != old)
            edited.lines.push_back(history[i].line());
    edited.change.removed.emplace_back(issue);
    edited.message = issueName(issue) + u"已删除。";
    return edited;
}

Result<void> saveHistoryLines(const std::filesystem::path& file, const std::filesystem::path& backup,
                              const std::vector<std::string>& lines, std::string_view key)
{
    return replaceHistoryFile(file, backup, encryptHistory(lines, key));
}

} // namespace numpick::history
