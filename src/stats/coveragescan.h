#pragma once
// How often each Number is covered, read in one pass.
//
// The expansions hold only digits and spaces and begin and end with a
// space, so they never make an item word, never take part in one and never
// join digits around them. Replacing the words one by one in the expansion
// order therefore takes exactly those occurrences in the original text that
// no taken occurrence of an earlier word overlaps (no item word overlaps
// itself). Overlapping occurrences form short clusters settled by that
// rule; the characters no occurrence takes are read for two-digit Numbers,
// and every taken word adds its members.
#include "stats/familyautomaton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace numpick::counting {

struct ScanCounts {
    std::array<std::int64_t, kItemKeywordCount> words{}; // occurrences taken, by keyword
    std::array<std::int64_t, kNumberCount + 1> digits{}; // two-digit Numbers read; [0] unused
    std::array<std::int64_t, kItemKeywordCount> familyCounts{}; // by familyCounterBases()
};

// The coverage scan of the text; with automata it also steps them over
// every character, so the two chains of lookups overlap, and fills
// familyCounts.
ScanCounts scanText(std::u16string_view text, FamilyAutomata* families);

// The same over a text that comes in parts. A part must end where no
// occurrence of a word runs across (safeCut), except the last; the figures
// of the parts are then those of the whole.
class CoverageScan {
public:
    explicit CoverageScan(FamilyAutomata* families);
    ~CoverageScan();
    void feed(std::u16string_view text);
    ScanCounts finish();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The largest i, 0 < i < text.size() - 1, with i >= from, such that no
// occurrence of a word holds both text[i - 1] and text[i]; 0 if there is
// none. The character after i is looked at, so a cut never rests on
// characters not yet read. `from` lets a caller that found no cut in a
// shorter text look only at what is new.
size_t safeCut(std::u16string_view text, size_t from = 0);

} // namespace numpick::counting
