#pragma once
// Hover-tip texts of the Category controls: simple HTML with a blue body, a
// red rule and the program's footer line.
#include "catalogue/catalogue.h"

#include <array>
#include <string>
#include <string_view>

namespace numpick {

// The body of a Category's tip: its label and members, animals for the
// zodiac groups.
std::u16string tipBody(const CategoryCatalogue& catalogue, const Category& category);
// The statistics page's zodiac buttons: "鼠： 12 24 36 48 ".
std::u16string animalTipBody(const CategoryCatalogue& catalogue, Zodiac animal);
// The statistics page's item buttons, by the item word on the button: the
// body of the Category the word stands for (红 → 红波, 金 → 金号, 0尾 → 尾0,
// 1合 → 合1 ...) or, for the 12 animals, animalTipBody. Empty for a word
// without a tip.
std::u16string statsButtonTipBody(const CategoryCatalogue& catalogue, std::u16string_view itemWord);
// The 115 item words whose buttons carry a tip.
extern const std::array<std::u16string_view, 115> kStatsTipWords;
// "<font color=#0000FF>" body "</font><br><hr color=red><br>" footer, the
// footer kept on one line.
std::u16string tipHtml(std::u16string_view body);

// Tips of single controls on other pages, given in full.
extern const std::u16string_view kHistoryQueryTip;
extern const std::u16string_view kHistoryAddToStatsTip;
extern const std::u16string_view kDetailedHistoryTip;
extern const std::u16string_view kBracketFilterTip;

} // namespace numpick
