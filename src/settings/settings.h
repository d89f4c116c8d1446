#pragma once
// The running program's settings: what the settings page's boxes hold and
// the other pages read when they run, and the three routines that move
// settings between the file and the boxes. The key table itself is in
// platform/settingkeys.h, where the core subsystems read their own keys.
#include "forecast/lotteryyear.h"
#include "picking/arrangement.h"
#include "platform/ini.h"
#include "platform/result.h"
#include "platform/settingkeys.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace numpick {

enum class ThemeStyle { Standard = 0, Blue = 1, Green = 2, Silver = 3 };

inline constexpr std::array<std::u16string_view, 4> kStyleNames = {u"标准", u"蓝色", u"绿色", u"银色"};

struct SettingsState {
    bool alwaysOnTop = false; // 窗口置顶
    std::optional<ThemeStyle> style; // the ticked style box; none after an unknown 风格
    PanelLayout layout = PanelLayout::Number; // which arrangement box is ticked
    bool onlyNumbers = false; // 挑码结果只显示号码
    bool detailedHistory = false; // 开奖记录显示详细项目
    bool bracketFilter = false; // 统计时过滤括号内容
    std::array<std::u16string, 3> liveUrls;
    std::u16string siteUrl; // the publisher web site every page's paths hang on
    int catalogueYear = 2019;
    NewYear newYear = NewYear::Spring; // 生肖换年
};

inline constexpr int kDefaultCatalogueYearSetting = 2019;
inline constexpr int kMinCatalogueYear = 1900;
inline constexpr int kMaxCatalogueYear = 2200;

// What LoadSettings applies to the window besides ticking boxes.
struct AppliedSettings {
    bool alwaysOnTop = false;
    std::optional<ThemeStyle> look; // a themed look to apply; none: keep the look
    PanelLayout layout = PanelLayout::Number;
    int historyColumns = 8;
};

struct LoadedSettings {
    SettingsState boxes;
    // Empty when the file was missing: the defaults were written and the
    // window keeps its design state in this start.
    std::optional<AppliedSettings> applied;
    Result<void> written = success(); // the defaults' write when the file was missing
};

// One change of settings, as the window's one door for them takes it
// (AppShell::changeSettings).
struct SettingsChange {
    // Written into the settings file in one replace before anything else
    // changes; none: the change holds for this run only (the settings
    // page's boxes until 保存).
    std::vector<SettingValue> written = {};
    // Keys the edit changes besides the written ones.
    std::vector<SettingId> edited = {};
    // Brings the running settings in line once the values are written; a
    // key the running settings hold changes only this way. Without it the
    // running settings stay (a key only the file holds, or 保存 writing
    // what they already are) and the window has nothing to follow.
    std::function<void(SettingsState&)> edit = {};
    // 恢复默认设置: the window and the pages keep what they show until the
    // next start.
    bool followedAtNextStart = false;
};

// Writes the change's values and, once they are written, edits the running
// settings; a failed write changes nothing. The keys every page is to hear
// of, each once: the written ones in order, then the other edited ones;
// none when the change is followed at the next start.
Result<std::vector<SettingId>> applySettingsChange(const std::filesystem::path& file, SettingsState& running,
                                                   const SettingsChange& change);

// Start-up: applies an existing file to the boxes, or writes the defaults.
LoadedSettings loadSettings(const std::filesystem::path& file, const SettingsState& current);
// Applies a file's keys to the boxes (LoadSettings' steps 2 to 8).
LoadedSettings applySettings(const IniDocument& doc, const SettingsState& current);
// Writes the six defaults in order and, once they are written, ticks the
// default boxes; nothing else changes, in the file or the window.
Result<void> restoreDefaults(const std::filesystem::path& file, SettingsState& boxes);
// Those six defaults, as text whatever their kind.
std::vector<SettingValue> restoredDefaults();
void tickDefaults(SettingsState& boxes);
// Writes each box's key from its ticked state, in the page's order.
Result<void> saveSettings(const std::filesystem::path& file, const SettingsState& boxes);
// The same keys as values to write: the boxes always, the zodiac year, the
// new year convention and the web site only when they differ from an absent
// key.
std::vector<SettingValue> savedSettings(const std::filesystem::path& file, const SettingsState& boxes);
std::vector<SettingValue> settingsEntries(const SettingsState& boxes);

} // namespace numpick
