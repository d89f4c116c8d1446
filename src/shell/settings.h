#pragma once
// The running program's settings: what the settings page's boxes hold and
// the other pages read when they run. The settings file is read into it at
// start-up.
#include "platform/ini.h"

#include <array>
#include <string>

namespace numpick {

enum class ThemeStyle { Standard = 0, Blue = 1, Green = 2, Silver = 3 };
enum class PanelLayout { Number, Zodiac };

struct SettingsState {
    bool alwaysOnTop = false;
    ThemeStyle style = ThemeStyle::Standard;
    PanelLayout layout = PanelLayout::Number;
    bool onlyNumbers = false;     // 挑码结果只显示号码
    bool detailedHistory = false; // 开奖记录显示详细项目
    bool bracketFilter = false;   // 统计时过滤括号内容
    std::array<std::u16string, 3> liveUrls;
    std::u16string siteUrl; // the publisher web site every page's paths hang on
    int catalogueYear = 2019;
};

namespace settings_keys {
inline constexpr std::u16string_view kSoftware = u"软件设置参数";
inline constexpr std::u16string_view kHistory = u"开奖记录参数";
inline constexpr std::u16string_view kStats = u"统计器";
inline constexpr std::u16string_view kLive = u"开奖网址";
inline constexpr std::u16string_view kMemo = u"备忘录参数";
inline constexpr std::u16string_view kServer = u"服务器";
} // namespace settings_keys

// Reads every settings key of an existing file; an empty document gives
// every box unticked.
SettingsState readSettingsState(const IniDocument& doc);

} // namespace numpick
