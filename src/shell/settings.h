#pragma once
// The running program's settings: what the settings page's boxes hold and
// the other pages read when they run, the settings file's key table, and
// the three routines that move settings between the file and the boxes.
#include "platform/ini.h"
#include "platform/result.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace numpick {

enum class ThemeStyle { Standard = 0, Blue = 1, Green = 2, Silver = 3 };
enum class PanelLayout { Number, Zodiac };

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
};

// Every key the program reads or writes, in one place.
enum class SettingId : std::uint8_t {
    AlwaysOnTop,
    Style,
    Layout,
    OnlyNumbers,
    DetailedHistory,
    HistoryFontColour,
    HistoryFontSize,
    HistoryPassword,
    BracketFilter,
    LiveUrl1,
    LiveUrl2,
    LiveUrl3,
    MemoBold,
    MemoItalic,
    MemoStrikeout,
    MemoUnderline,
    MemoFace,
    MemoSize,
    MemoColour,
    MemoAutoBackup,
    SiteUrl,
    CatalogueYear,
};

enum class SettingKind : std::uint8_t { Bool, Choice, Text, Number };

struct SettingDef {
    SettingId id;
    std::u16string_view section;
    std::u16string_view key;
    SettingKind kind;
    std::u16string_view restoredDefault; // written by RestoreDefaults; empty: not restored
};

namespace settings_keys {
inline constexpr std::u16string_view kSoftware = u"软件设置参数";
inline constexpr std::u16string_view kHistory = u"开奖记录参数";
inline constexpr std::u16string_view kStats = u"统计器";
inline constexpr std::u16string_view kLive = u"开奖网址";
inline constexpr std::u16string_view kMemo = u"备忘录参数";
inline constexpr std::u16string_view kServer = u"服务器";
} // namespace settings_keys

// In RestoreDefaults' writing order first.
inline constexpr SettingDef kSettingTable[] = {
    {SettingId::AlwaysOnTop, settings_keys::kSoftware, u"置顶", SettingKind::Bool, u"真"},
    {SettingId::Style, settings_keys::kSoftware, u"风格", SettingKind::Choice, u"标准"},
    {SettingId::Layout, settings_keys::kSoftware, u"排列", SettingKind::Choice, u"号码"},
    {SettingId::OnlyNumbers, settings_keys::kSoftware, u"显示", SettingKind::Bool, u"假"},
    {SettingId::DetailedHistory, settings_keys::kHistory, u"开奖记录显示详细项目", SettingKind::Bool, u"假"},
    {SettingId::BracketFilter, settings_keys::kStats, u"统计时过滤括号内容", SettingKind::Bool, u"真"},
    {SettingId::HistoryFontColour, settings_keys::kHistory, u"字体颜色", SettingKind::Number, u""},
    {SettingId::HistoryFontSize, settings_keys::kHistory, u"字体大小", SettingKind::Number, u""},
    {SettingId::HistoryPassword, settings_keys::kHistory, u"密码", SettingKind::Text, u""},
    {SettingId::LiveUrl1, settings_keys::kLive, u"网址1", SettingKind::Text, u""},
    {SettingId::LiveUrl2, settings_keys::kLive, u"网址2", SettingKind::Text, u""},
    {SettingId::LiveUrl3, settings_keys::kLive, u"网址3", SettingKind::Text, u""},
    {SettingId::MemoBold, settings_keys::kMemo, u"加粗", SettingKind::Bool, u""},
    {SettingId::MemoItalic, settings_keys::kMemo, u"倾斜", SettingKind::Bool, u""},
    {SettingId::MemoStrikeout, settings_keys::kMemo, u"删除线", SettingKind::Bool, u""},
    {SettingId::MemoUnderline, settings_keys::kMemo, u"下划线", SettingKind::Bool, u""},
    {SettingId::MemoFace, settings_keys::kMemo, u"字体名称", SettingKind::Text, u""},
    {SettingId::MemoSize, settings_keys::kMemo, u"字体大小", SettingKind::Number, u""},
    {SettingId::MemoColour, settings_keys::kMemo, u"字体颜色", SettingKind::Number, u""},
    {SettingId::MemoAutoBackup, settings_keys::kMemo, u"自动备份", SettingKind::Bool, u""},
    {SettingId::SiteUrl, settings_keys::kServer, u"网站", SettingKind::Text, u""},
    {SettingId::CatalogueYear, settings_keys::kSoftware, u"生肖年份", SettingKind::Number, u""},
};

// The three live-draw addresses, channel by channel.
inline constexpr SettingId kLiveUrlSettings[3] = {SettingId::LiveUrl1, SettingId::LiveUrl2, SettingId::LiveUrl3};

constexpr const SettingDef& settingDef(SettingId id)
{
    for (const SettingDef& d : kSettingTable)
        if (d.id == id)
            return d;
    return kSettingTable[0];
}

// Reads and writes one key of the table.
std::u16string readSetting(const IniDocument& doc, SettingId id);
IniEntry settingEntry(SettingId id, std::u16string value);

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

// Start-up: applies an existing file to the boxes, or writes the defaults.
LoadedSettings loadSettings(const std::filesystem::path& file, const SettingsState& current);
// Applies a file's keys to the boxes (LoadSettings' steps 2 to 8).
LoadedSettings applySettings(const IniDocument& doc, const SettingsState& current);
// Writes the six defaults in order and ticks the default boxes; nothing
// else changes, in the file or the window.
Result<void> restoreDefaults(const std::filesystem::path& file, SettingsState& boxes);
void tickDefaults(SettingsState& boxes);
// Writes each box's key from its ticked state, in the page's order.
Result<void> saveSettings(const std::filesystem::path& file, const SettingsState& boxes);
std::vector<IniEntry> settingsEntries(const SettingsState& boxes);

} // namespace numpick
