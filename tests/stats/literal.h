#pragma once
// The counter written the straightforward way: whole-text passes of the
// three primitives exactly as the rules read. The production code must give
// the same figures.
#include "stats/counter.h"

#include <string>
#include <string_view>

namespace numpick::test {

std::u16string literalFilterBrackets(std::u16string_view text);
std::u16string literalPrepare(std::u16string_view text, bool filterBrackets, bool halfWidth);
CoverageCount literalCoverage(std::u16string_view input, bool filterBrackets,
                              const CategoryCatalogue& catalogue = CategoryCatalogue::standard());
FamilyCount literalFamily(std::u16string_view input, bool filterBrackets, const ItemFamily& family);

} // namespace numpick::test
