#pragma once
// The hover tips of the picking panel's 120 category boxes. Every other page
// sets the tips of its own controls.
#include "catalogue/catalogue.h"

#include <string>
#include <vector>

namespace numpick {

struct PanelTip {
    const Category* category;
    std::u16string html; // tipHtml(body)
};

// The object name prefix of the category boxes: A选择框_<category key>.
inline constexpr std::u16string_view kCategoryBoxPrefix = u"A选择框_";

// In catalogue order.
std::vector<PanelTip> panelTips(const CategoryCatalogue& catalogue);

} // namespace numpick
