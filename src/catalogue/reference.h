#pragma once
// The text of the 号码属性 page: every attribute table of the catalogue.
#include "catalogue/catalogue.h"

#include <string>

namespace numpick {

// Lines start with one space and end with CR LF; an empty line separates
// sections and subsections. The five-element tables cover the fifteen years
// before the catalogue's year and the year itself.
std::u16string referenceText(const CategoryCatalogue& catalogue);

} // namespace numpick
