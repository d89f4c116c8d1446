#pragma once
// The figures of one count run: how often each Number is covered, and how
// often each item word of each family is written.
#include "catalogue/catalogue.h"
#include "stats/vocabulary.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace numpick {

struct CoverageCount {
    std::array<std::int64_t, kNumberCount + 1> counts{}; // [1..49]; [0] unused
    std::int64_t total = 0;
    std::int64_t operator[](int n) const { return counts[size_t(n)]; }
    bool operator==(const CoverageCount&) const = default;
};

struct FamilyCount {
    std::vector<std::int64_t> counts; // one per item, in the family's report order
    std::int64_t total = 0;
    bool operator==(const FamilyCount&) const = default;
};

struct StatisticsCounts {
    CoverageCount coverage;
    std::array<FamilyCount, kItemFamilyCount> families;
    bool operator==(const StatisticsCounts&) const = default;
};

// Every item word replaced by its Numbers in the expansion order, then each
// Number's two digits counted; members in the catalogue's year.
CoverageCount countCoverage(std::u16string_view input, bool filterBrackets,
                            const CategoryCatalogue& catalogue = CategoryCatalogue::standard());
// The family's words removed in their order, then its items counted.
FamilyCount countFamily(std::u16string_view input, bool filterBrackets, const ItemFamily& family);
// Both of the above for all 20 families in one pass over the text.
StatisticsCounts countStatistics(std::u16string_view input, bool filterBrackets,
                                 const CategoryCatalogue& catalogue = CategoryCatalogue::standard());

// countStatistics of a text that comes in pieces, for texts too large to
// hold: the pieces fed in order count as their concatenation. Only what a
// later piece may still change is held back: a few characters where the
// pieces meet (more where item words run on across them) and what the
// bracket filter holds.
class StatisticsCounter {
public:
    explicit StatisticsCounter(bool filterBrackets, const CategoryCatalogue& catalogue = CategoryCatalogue::standard());
    ~StatisticsCounter();
    StatisticsCounter(const StatisticsCounter&) = delete;
    StatisticsCounter& operator=(const StatisticsCounter&) = delete;

    void feed(std::u16string_view piece);
    StatisticsCounts finish();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace numpick
