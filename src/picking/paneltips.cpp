#include "picking/paneltips.h"

#include "catalogue/tips.h"

namespace numpick {

std::vector<RegisteredTip> registeredTips(const CategoryCatalogue& catalogue)
{
    std::vector<RegisteredTip> out;
    out.reserve(239);
    for (const Category* c : catalogue.panelCategories())
        out.push_back({0, std::u16string(kCategoryBoxPrefix) + c->key, tipHtml(tipBody(catalogue, *c))});
    for (std::u16string_view word : kStatsTipWords)
        out.push_back({1, std::u16string(word), tipHtml(statsButtonTipBody(catalogue, word))});
    out.push_back({5, u"G编辑框_数据", tipHtml(kHistoryQueryTip)});
    out.push_back({5, u"G选择框_加入统计", tipHtml(kHistoryAddToStatsTip)});
    out.push_back({7, u"F选择框_开奖记录显示详细项目", tipHtml(kDetailedHistoryTip)});
    out.push_back({7, u"F选择框_统计时过滤括号内容", tipHtml(kBracketFilterTip)});
    return out;
}

} // namespace numpick
