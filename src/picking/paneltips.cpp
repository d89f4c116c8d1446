/*
 * Builds one tip per panel category; each entry points at a Category it does not own, which must
 * outlive it.
 */
#include "picking/paneltips.h"

#include "catalogue/tips.h"

namespace numpick {

std::vector<PanelTip> panelTips(const CategoryCatalogue& catalogue)
{
    std::vector<PanelTip> out;
    out.reserve(catalogue.panelCategories().size());
    for (const Category* c : catalogue.panelCategories())
        out.push_back({c, tipHtml(tipBody(catalogue, *c))});
    return out;
}

} // namespace numpick
