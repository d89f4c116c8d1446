#include "history/merge.h"

#include "history/drawdate.h"
#include "history/drawentry.h"
#include "history/historyfile.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace numpick::history {
namespace {

bool equalDraw(const DrawRecord& r, const CsvDraw& d)
{
    if (r.date() != d.dateText() || fieldValue(r.special()) != d.special())
        return false;
    std::array<int, 6> given{};
    std::copy_n(d.numbers.begin(), 6, given.begin());
    std::sort(given.begin(), given.end());
    if (r.sortedRegular() != given)
        return false;
    if (d.zodiacGiven && r.zodiac() != std::string_view(d.zodiac.data(), 2))
        return false;
    if (d.elementGiven && r.element() != std::string_view(d.element.data(), 2))
        return false;
    return true;
}

// An added draw goes before the history's record `anchor` - 1's successor:
// anchor 0 is the start of the file, anchor i + 1 right after record i.
struct Placement {
    std::uint32_t anchor = 0;
    std::uint32_t csvDraw = 0;
};

enum class Kind : std::uint8_t { Added, Equal, Differing };

struct Classified {
    std::vector<Placement> added; // by anchor, in CSV order within one
    size_t equal = 0;
    std::vector<DifferingDraw> differing; // in CSV order
    std::vector<Kind> kinds; // per CSV draw
};

DatedIssue datedIssue(const CsvDraw& d)
{
    return {d.issue, d.date};
}

// The dates of the merged file: every CSV draw written (added, or replacing
// when asked) against the history's draws next to it by issue, as the file
// will hold them. Two CSV draws side by side were checked as the CSV was
// read, and two of the history's are stored already: neither is looked at.
Result<void> checkMergedDates(const DrawHistory& history, const CsvDraws& csv, const IssueIndex& index,
                              const std::vector<Kind>& kinds, bool replaceDiffering)
{
    // The history's draw `record` as the file will hold it beside CSV draw
    // i, on its earlier or later side: none when the CSV's next draw on that
    // side is nearer, or is the same issue in the CSV's version.
    const auto historyNeighbour = [&](std::optional<size_t> record, size_t i,
                                      bool earlier) -> std::optional<DatedIssue> {
        if (!record)
            return std::nullopt;
        const DatedIssue stored = datedIssue(history[*record]);
        const bool hasOther = earlier ? i > 0 : i + 1 < csv.draws.size();
        if (!hasOther)
            return stored;
        const size_t other = earlier ? i - 1 : i + 1;
        const std::uint32_t otherIssue = csv.draws[other].issue;
        if (otherIssue == stored.issue)
            return kinds[other] == Kind::Differing && !replaceDiffering ? std::optional(stored) : std::nullopt;
        const bool otherNearer = earlier ? otherIssue > stored.issue : otherIssue < stored.issue;
        return otherNearer ? std::nullopt : std::optional(stored);
    };
    for (size_t i = 0; i < csv.draws.size(); ++i) {
        if (kinds[i] == Kind::Equal || (kinds[i] == Kind::Differing && !replaceDiffering))
            continue;
        const CsvDraw& d = csv.draws[i];
        if (auto checked = checkDrawDate(datedIssue(d), historyNeighbour(index.before(d.issue), i, true),
                                         historyNeighbour(index.after(d.issue), i, false), u"开奖记录中的");
            !checked)
            return Error{u"CSV 文件第 " + decimal(d.lineNumber) + u" 行：" + checked.error().message +
                         u"，合并后日期顺序不对，开奖记录保持不变。"};
    }
    return success();
}

Classified classify(const DrawHistory& history, const CsvDraws& csv, const IssueIndex& index)
{
    Classified c;
    c.kinds.reserve(csv.draws.size());
    for (size_t i = 0; i < csv.draws.size(); ++i) {
        const CsvDraw& d = csv.draws[i];
        if (auto record = index.find(d.issue)) {
            if (equalDraw(history[*record], d)) {
                ++c.equal;
                c.kinds.push_back(Kind::Equal);
            } else {
                c.differing.push_back({*record, i});
                c.kinds.push_back(Kind::Differing);
            }
            continue;
        }
        const auto before = index.before(d.issue);
        c.added.push_back({before ? std::uint32_t(*before + 1) : 0, std::uint32_t(i)});
        c.kinds.push_back(Kind::Added);
    }
    // The CSV is in issue order, so a stable sort keeps the issue order of
    // the draws that go to one place.
    std::stable_sort(c.added.begin(), c.added.end(),
                     [](const Placement& a, const Placement& b) { return a.anchor < b.anchor; });
    return c;
}

} // namespace

MergePlan planMerge(const DrawHistory& history, const CsvDraws& csv)
{
    const IssueIndex index(history);
    Classified c = classify(history, csv, index);
    MergePlan plan{c.added.size(), c.equal, {}, {}};
    if (auto ordered = checkMergedDates(history, csv, index, c.kinds, false); !ordered)
        plan.outOfOrder = ordered.error();
    plan.differing = std::move(c.differing);
    return plan;
}

std::u16string differingText(const DrawHistory& history, const CsvDraws& csv, const DifferingDraw& draw)
{
    const CsvDraw& d = csv.draws[draw.csvDraw];
    return u"第 " + toU16(d.issueCode()) + u" 期不同：开奖记录中为 " + drawText(history[draw.record]) +
           u"；CSV 文件第 " + decimal(d.lineNumber) + u" 行为 " + drawText(DrawRecord(d)) + u"。";
}

Result<MergeOutcome> writeMerge(const DrawHistory& history, const CsvDraws& csv, bool replaceDiffering,
                                const std::filesystem::path& file, const std::filesystem::path& backup,
                                std::string_view key, const ImportControl& control)
{
    const IssueIndex index(history);
    const Classified c = classify(history, csv, index);
    if (auto ordered = checkMergedDates(history, csv, index, c.kinds, replaceDiffering); !ordered)
        return ordered.error();
    MergeOutcome outcome;
    outcome.added = c.added.size();
    outcome.equal = c.equal;
    std::vector<DifferingDraw> replacements;
    if (replaceDiffering)
        replacements = c.differing;
    outcome.replaced = replacements.size();
    if (outcome.added == 0 && outcome.replaced == 0)
        return outcome;
    std::sort(replacements.begin(), replacements.end(),
              [](const DifferingDraw& a, const DifferingDraw& b) { return a.record < b.record; });

    ImportProgress progress(control);
    const size_t total = history.size() + c.added.size();
    auto written = replaceHistoryFileStreamed(file, backup, [&](StreamedFile& out) -> Result<void> {
        EncryptedLineWriter writer(key, [&](std::string_view piece) { out.write(piece); });
        size_t done = 0, next = 0, replacement = 0;
        auto step = [&]() -> bool {
            if (done++ % 4096 != 0)
                return true;
            if (control.cancelled())
                return false;
            progress.at(done, total + 1);
            return true;
        };
        auto addUpTo = [&](std::uint32_t anchor) -> bool {
            for (; next < c.added.size() && c.added[next].anchor == anchor; ++next) {
                if (!step())
                    return false;
                writer.line(DrawRecord::write(csv.draws[c.added[next].csvDraw]));
            }
            return true;
        };
        if (!addUpTo(0))
            return Error{std::u16string(kImportCancelledText)};
        for (size_t i = 0; i < history.size(); ++i) {
            if (!step())
                return Error{std::u16string(kImportCancelledText)};
            if (replacement < replacements.size() && replacements[replacement].record == i)
                writer.line(DrawRecord::write(csv.draws[replacements[replacement++].csvDraw]));
            else
                writer.line(history[i].line());
            if (!addUpTo(std::uint32_t(i + 1)))
                return Error{std::u16string(kImportCancelledText)};
        }
        writer.finish();
        progress.at(1, 1);
        return success();
    });
    if (!written)
        return written.error();
    outcome.written = true;
    outcome.change.added.reserve(c.added.size());
    for (const Placement& p : c.added)
        outcome.change.added.push_back(csv.draws[p.csvDraw].issueCode());
    for (const DifferingDraw& d : replacements)
        outcome.change.corrected.push_back(csv.draws[d.csvDraw].issueCode());
    return outcome;
}

} // namespace numpick::history
