/*
 * Turns a parsed settings document into the state of the settings page's boxes, looking up one key
 * per field with section names from settings_keys.
 */
#include "shell/settings.h"

#include "platform/text.h"

namespace numpick {

SettingsState readSettingsState(const IniDocument& doc)
{
    using namespace settings_keys;
    SettingsState s;
    s.alwaysOnTop = iniIsTrue(doc.get(kSoftware, u"置顶"));
    const std::u16string style = doc.get(kSoftware, u"风格");
    if (style == u"蓝色")
        s.style = ThemeStyle::Blue;
    else if (style == u"绿色")
        s.style = ThemeStyle::Green;
    else if (style == u"银色")
        s.style = ThemeStyle::Silver;
    // Only an exact 生肖 picks the zodiac layout; another text or an empty one gives the number
    // layout.
    s.layout = doc.get(kSoftware, u"排列") == u"生肖" ? PanelLayout::Zodiac : PanelLayout::Number;
    s.onlyNumbers = iniIsTrue(doc.get(kSoftware, u"显示"));
    s.detailedHistory = iniIsTrue(doc.get(kHistory, u"开奖记录显示详细项目"));
    s.bracketFilter = iniIsTrue(doc.get(kStats, u"统计时过滤括号内容"));
    // The keys count from 1: i = 0 reads 网址1.
    for (int i = 0; i < 3; ++i)
        s.liveUrls[size_t(i)] = doc.get(kLive, u"网址" + decimal(i + 1));
    s.siteUrl = doc.get(kServer, u"网站");
    return s;
}

} // namespace numpick
