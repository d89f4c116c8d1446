#include "history/merge.h"

#include "history/drawentry.h"
#include "history/grid.h"
#include "history/historyfile.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdint>

namespace numpick::history {
namespace {

bool equalDraw(const DrawRecord& r, const CsvDraw& d)
{
    if (r.date() != d.dateText() || fieldValue(r.special()) != d.special())
        return false;
    NumberSet given;
    for (size_t k = 0; k < 6; ++k)
        given.insert(d.numbers[k]);
    if (regularNumbers(r) != given)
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

struct Classified {
    std::vector<Placement> added; // by anchor, in CSV order within one
    size_t equal = 0;
    std::vector<DifferingDraw> differing; // in CSV order
};

Classified classify(const DrawHistory& history, const CsvDraws& csv)
{
    Classified c;
    const IssueIndex index(history);
    for (size_t i = 0; i < csv.draws.size(); ++i) {
        const CsvDraw& d = csv.draws[i];
        if (auto record = index.find(d.issue)) {
            if (equalDraw(history[*record], d))
                ++c.equal;
            else
                c.differing.push_back({*record, i});
            continue;
        }
        const auto before = index.before(d.issue);
        c.added.push_back({before ? std::uint32_t(*before + 1) : 0, std::uint32_t(i)});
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
    Classified c = classify(history, csv);
    return {c.added.size(), c.equal, std::move(c.differing)};
}

std::u16string differingText(const DrawHistory& history, const CsvDraws& csv, const DifferingDraw& draw)
{
    const CsvDraw& d = csv.draws[draw.csvDraw];
    return u"第 " + toU16(d.issueCode()) + u" 期不同：开奖记录中为 " + drawText(history[draw.record]) +
           u"；CSV 文件第 " + decimal(d.lineNumber) + u" 行为 " + drawText(DrawRecord(d.line())) + u"。";
}

Result<MergeOutcome> writeMerge(const DrawHistory& history, const CsvDraws& csv, bool replaceDiffering,
                                const std::filesystem::path& file, const std::filesystem::path& backup,
                                std::string_view key, const ImportControl& control)
{
    const Classified c = classify(history, csv);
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
                writer.line(csv.draws[c.added[next].csvDraw].line());
            }
            return true;
        };
        if (!addUpTo(0))
            return Error{std::u16string(kImportCancelledText)};
        for (size_t i = 0; i < history.size(); ++i) {
            if (!step())
                return Error{std::u16string(kImportCancelledText)};
            if (replacement < replacements.size() && replacements[replacement].record == i)
                writer.line(csv.draws[replacements[replacement++].csvDraw].line());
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
