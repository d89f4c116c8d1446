/*
 * Lays out finished counts as text, one section for the numbers and one for each family that was
 * hit. Both kinds of section go through the same grouping step, which prints a line per distinct
 * count, and differ in their label function and closing tally. The copy functions wrap a finished
 * report in its title and date.
 */
#include "stats/report.h"

#include "platform/appinfo.h"
#include "platform/text.h"
#include "stats/normalise.h"

#include <map>

namespace numpick {
namespace {

std::u16string fullWidthNumber(std::int64_t value)
{
    return toFullWidth(decimal(value));
}

// One line per count: the items with that count, ascending counts; the
// zero line first when some item has none.
template <class Label>
void appendCountLines(std::u16string& out, const std::vector<std::int64_t>& counts, Label label, bool withTally)
{
    // The map sorts the counts and each vector keeps item order: counts 2, 0, 2 give a line for 0
    // with item 1, then a line for 2 with items 0 and 2.
    std::map<std::int64_t, std::vector<size_t>> byCount;
    for (size_t i = 0; i < counts.size(); ++i)
        byCount[counts[i]].push_back(i);
    for (const auto& [count, items] : byCount) {
        out += u"〖";
        out += countLabel(count);
        out += u"次〗";
        for (size_t i : items) {
            out += label(i);
            out += u' ';
        }
        if (withTally) {
            out += u" (共";
            out += fullWidthNumber(std::int64_t(items.size()));
            out += u"码)";
        }
        out += kCrLf;
    }
}

} // namespace

std::u16string countLabel(std::int64_t count)
{
    // The padding zero is full-width like the digits after it; a negative count would go through
    // unpadded.
    if (count >= 0 && count < 10)
        return u"０" + fullWidthNumber(count);
    return fullWidthNumber(count);
}

std::u16string buildReport(const CoverageCount& coverage, const std::array<FamilyCount, kItemFamilyCount>& families)
{
    std::u16string out = u"【综合统计】(总次数:";
    out += fullWidthNumber(coverage.total);
    out += u"次)";
    out += kCrLf;
    // The coverage counts are indexed by the number itself, so slot 0 is dropped and the label
    // adds the 1 back: position 0 prints as 01.
    const std::vector<std::int64_t> numbers(coverage.counts.begin() + 1, coverage.counts.end());
    appendCountLines(
        out, numbers, [](size_t i) { return numberText(int(i) + 1); }, true);

    for (size_t f = 0; f < families.size(); ++f) {
        const FamilyCount& fc = families[f];
        // Leaving before the line break keeps a family without hits from adding a blank line.
        if (fc.total <= 0)
            continue;
        const ItemFamily& family = kItemFamilies[f];
        out += kCrLf;
        out += u"【";
        out += family.title;
        out += u"】(总次数:";
        out += fullWidthNumber(fc.total);
        out += u"次)";
        out += kCrLf;
        // The position of a count picks its label, so fc.counts must run parallel to family.items.
        appendCountLines(
            out, fc.counts, [&](size_t i) { return std::u16string(family.items[i]); }, false);
    }
    return out;
}

std::u16string buildReport(const StatisticsCounts& counts)
{
    return buildReport(counts.coverage, counts.families);
}

std::u16string statisticsReport(std::u16string_view input, bool filterBrackets, const CategoryCatalogue& catalogue)
{
    return buildReport(countStatistics(input, filterBrackets, catalogue));
}

std::u16string copyText(std::u16string_view windowTitle, std::u16string_view report, const DateTime& today)
{
    std::u16string out(kCrLf);
    out += windowTitle;
    out += kCrLf;
    out += kSiteLine;
    out += kCrLf;
    out += kCrLf;
    out += report;
    out += kCrLf;
    out += kCrLf;
    out += u"【";
    out += formatChineseDate(today);
    out += u"】";
    out += kCrLf;
    return out;
}

std::u16string copyText(std::u16string_view windowTitle, std::u16string_view report)
{
    // The date is that of the copying, not of the count.
    return copyText(windowTitle, report, appClock().now());
}

} // namespace numpick
