// One pass over the text instead of one pass per item word: the coverage
// scan (stats/coveragescan.h) reads the Numbers and the words, and steps the
// family automaton (stats/familyautomaton.h) over the same characters.
#include "stats/counter.h"

#include "stats/coveragescan.h"
#include "stats/familyautomaton.h"
#include "stats/normalise.h"

#include <optional>
#include <string>

namespace numpick {
namespace {

using namespace counting;

// A written Number counts once for itself, and an item word counts once for each of its members. A
// word with 4 members written 3 times therefore adds 3 to each of the four and 12 to the total.
CoverageCount coverageOf(const ScanCounts& scanned, const CategoryCatalogue& catalogue)
{
    CoverageCount out;
    for (int n = 1; n <= kNumberCount; ++n)
        out.counts[size_t(n)] = scanned.digits[size_t(n)];
    for (size_t k = 0; k < kItemKeywords.size(); ++k) {
        if (scanned.words[k] == 0)
            continue;
        for (int n : itemMembers(catalogue, kItemKeywords[k]))
            out.counts[size_t(n)] += scanned.words[k];
    }
    for (int n = 1; n <= kNumberCount; ++n)
        out.total += out.counts[size_t(n)];
    return out;
}

// The counts must point to at least as many values as the family has items, in item order. They
// are copied, so the caller's buffer may go away afterwards.
FamilyCount familyCountOf(const ItemFamily& family, const std::int64_t* counts)
{
    FamilyCount out;
    out.counts.assign(counts, counts + family.items.size());
    for (std::int64_t c : out.counts)
        out.total += c;
    return out;
}

// Needs a scan that ran with the family automata, since it reads familyCounts as well as the
// digits and words.
StatisticsCounts statisticsOf(const ScanCounts& scanned, const CategoryCatalogue& catalogue)
{
    StatisticsCounts out;
    out.coverage = coverageOf(scanned, catalogue);
    const std::vector<int> bases = familyCounterBases();
    for (size_t f = 0; f < kItemFamilies.size(); ++f) {
        const ItemFamily& family = kItemFamilies[f];
        std::vector<std::int64_t> counts(family.items.size(), 0);
        for (size_t i = 0; i < family.items.size(); ++i) {
            // These words take their figure from the coverage scan's word counts. The others read
            // the automaton counters, where bases[f] is the family's first slot: with base 40,
            // item 2 is at 42.
            if (isAnimalOrElement(family.items[i]))
                counts[i] = scanned.words[size_t(itemKeywordIndex(family.items[i]))];
            else
                counts[i] = scanned.familyCounts[size_t(bases[f]) + i];
        }
        out.families[f] = familyCountOf(family, counts.data());
    }
    return out;
}

} // namespace

CoverageCount countCoverage(std::u16string_view input, bool filterBrackets, const CategoryCatalogue& catalogue)
{
    // Kept in a named local because the view passed to the scan points into it.
    const std::u16string filtered = filterBrackets ? numpick::filterBrackets(input) : std::u16string();
    return coverageOf(scanText(filterBrackets ? std::u16string_view(filtered) : input, nullptr), catalogue);
}

FamilyCount countFamily(std::u16string_view input, bool filterBrackets, const ItemFamily& family)
{
    const std::u16string filtered = filterBrackets ? numpick::filterBrackets(input) : std::u16string();
    const std::u16string_view text = filterBrackets ? std::u16string_view(filtered) : input;
    return familyCountOf(family, countOneFamily(text, family).data());
}

StatisticsCounts countStatistics(std::u16string_view input, bool filterBrackets, const CategoryCatalogue& catalogue)
{
    const std::u16string filtered = filterBrackets ? numpick::filterBrackets(input) : std::u16string();
    return statisticsOf(scanText(filterBrackets ? std::u16string_view(filtered) : input, &familyAutomata()), catalogue);
}

// Its own automata, so that a counter fed piece by piece and another count
// on the same thread meanwhile do not share states.
struct StatisticsCounter::Parts {
    // Held by reference, so the catalogue must outlive the counter.
    const CategoryCatalogue& catalogue;
    // Declared before the scanner, which takes its address, so it is built first and destroyed
    // last.
    FamilyAutomata automata;
    CoverageScan scanner{&automata};
    std::optional<BracketFilter> filter;
    std::u16string held; // the text since the last cut the scan could take

    Parts(const CategoryCatalogue& c, bool filterBrackets) : catalogue(c)
    {
        if (filterBrackets)
            filter.emplace();
    }

    void scan(std::u16string_view text)
    {
        if (held.empty()) {
            // With nothing held, the piece is scanned in place and only its tail after the cut is
            // copied.
            const size_t cut = safeCut(text);
            scanner.feed(text.substr(0, cut));
            held.assign(text.substr(cut));
            return;
        }
        const size_t before = held.size();
        held.append(text);
        // The search restarts at the last old character, as what follows it is known only now:
        // with 3 held, from index 2.
        const size_t cut = safeCut(held, before > 0 ? before - 1 : 0);
        if (cut == 0)
            return;
        // Feed before erasing, because the view points into held.
        scanner.feed(std::u16string_view(held).substr(0, cut));
        held.erase(0, cut);
    }
};

StatisticsCounter::StatisticsCounter(bool filterBrackets, const CategoryCatalogue& catalogue)
    : parts_(std::make_unique<Parts>(catalogue, filterBrackets))
{
}

// Defaulted here, where Parts is complete, as unique_ptr needs that to delete it.
StatisticsCounter::~StatisticsCounter() = default;

void StatisticsCounter::feed(std::u16string_view piece)
{
    if (parts_->filter)
        parts_->filter->feed(piece, [this](std::u16string_view text) { parts_->scan(text); });
    else
        parts_->scan(piece);
}

StatisticsCounts StatisticsCounter::finish()
{
    // The filter goes first, since the text it releases still passes through scan and may add to
    // held. Then the whole remainder can be fed without a cut, as no later piece can change it.
    if (parts_->filter)
        parts_->filter->finish([this](std::u16string_view text) { parts_->scan(text); });
    parts_->scanner.feed(parts_->held);
    parts_->held.clear();
    return statisticsOf(parts_->scanner.finish(), parts_->catalogue);
}

} // namespace numpick
