#pragma once
// Every hover tip the window registers at start-up: the picking page's 120
// category boxes, the statistics page's 115 item buttons and four single
// controls of the history and settings pages.
#include "catalogue/catalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace numpick {

struct RegisteredTip {
    int page; // the main window's page index: 0, 1, 5 or 7
    std::u16string control; // objectName; on the statistics page (1) the item word on the button
    std::u16string html; // tipHtml(body)
};

inline constexpr std::u16string_view kCategoryBoxPrefix = u"A选择框_";

// In registration order: the category boxes in catalogue order, the item
// words in kStatsTipWords order, then 查询 box, 加入统计, 开奖记录显示详细项目 and
// 统计时过滤括号内容.
std::vector<RegisteredTip> registeredTips(const CategoryCatalogue& catalogue);

} // namespace numpick
