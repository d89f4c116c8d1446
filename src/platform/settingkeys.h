#pragma once
// The settings file's key table: every key any part of the program reads or
// writes, with its section and kind, so the file is described in one place.
// Core subsystems read their own keys through it without knowing the shell.
#include "platform/ini.h"
#include "platform/result.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick {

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
    NewYear,
    LotteryList,
    CurrentLottery,
    LotterySite,
    LotteryPath,
    LotteryPassword,
    Count // not a key: the number of keys
};

// LotteryText: a text key of one lottery's own section, [彩种:NAME].
enum class SettingKind : std::uint8_t { Bool, Choice, Text, Number, LotteryText };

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
inline constexpr std::u16string_view kLotteries = u"彩种";
// The section of a lottery other than the first is this followed by its
// name.
inline constexpr std::u16string_view kLotterySection = u"彩种:";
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
    // 春节 or 元旦: when a draw's zodiac year begins.
    {SettingId::NewYear, settings_keys::kSoftware, u"生肖换年", SettingKind::Choice, u""},
    // The lotteries' names, first the program directory's own, separated
    // by | (which no name holds), and the one in force.
    {SettingId::LotteryList, settings_keys::kLotteries, u"列表", SettingKind::Text, u""},
    {SettingId::CurrentLottery, settings_keys::kLotteries, u"当前", SettingKind::Text, u""},
    // A further lottery's data web site, the history's path on it and the
    // history password, as the first keeps them in 服务器/网站 and
    // 开奖记录参数/密码.
    {SettingId::LotterySite, settings_keys::kLotterySection, u"网站", SettingKind::LotteryText, u""},
    {SettingId::LotteryPath, settings_keys::kLotterySection, u"路径", SettingKind::LotteryText, u""},
    {SettingId::LotteryPassword, settings_keys::kLotterySection, u"密码", SettingKind::LotteryText, u""},
};

namespace settings_keys {
consteval bool listsEveryKeyOnce()
{
    for (int id = 0; id < int(SettingId::Count); ++id) {
        int seen = 0;
        for (const SettingDef& d : kSettingTable)
            seen += int(d.id) == id;
        if (seen != 1)
            return false;
    }
    return std::size(kSettingTable) == size_t(SettingId::Count);
}
} // namespace settings_keys
static_assert(settings_keys::listsEveryKeyOnce(), "kSettingTable must list every SettingId exactly once");

constexpr const SettingDef& settingDef(SettingId id)
{
    for (const SettingDef& d : kSettingTable)
        if (d.id == id)
            return d;
    // Unreachable: the table lists every key (checked above).
    return kSettingTable[0];
}

// A key whose kind is part of its type: reading or writing it as another
// kind does not compile. Make one with setting<SettingId::X>.
template <SettingKind K> struct SettingKey {
    SettingId id;
};
using BoolKey = SettingKey<SettingKind::Bool>;
using ChoiceKey = SettingKey<SettingKind::Choice>;
using TextKey = SettingKey<SettingKind::Text>;
using NumberKey = SettingKey<SettingKind::Number>;
using LotteryKey = SettingKey<SettingKind::LotteryText>;
template <SettingId Id> inline constexpr SettingKey<settingDef(Id).kind> setting{Id};

// The three live-draw addresses, channel by channel.
inline constexpr TextKey kLiveUrlSettings[3] = {setting<SettingId::LiveUrl1>, setting<SettingId::LiveUrl2>,
                                                setting<SettingId::LiveUrl3>};

// One key's new value, ready to be written.
struct SettingValue {
    SettingId id;
    IniEntry entry;
};

// Reads of one key; the key's kind decides how its text is read ("真" is
// the only true, numbers by leadingDecimal).
bool readBool(const IniDocument& doc, BoolKey key);
// Empty when the key is missing or holds no number.
std::optional<long long> readNumber(const IniDocument& doc, NumberKey key);
std::u16string readText(const IniDocument& doc, TextKey key);
std::u16string readChoice(const IniDocument& doc, ChoiceKey key);
// Writes take exactly the key's type: no number passes for a flag.
SettingValue writeNumber(NumberKey key, long long value);
template <class T>
requires std::same_as<T, bool> SettingValue writeNumber(NumberKey key, T value)
= delete;
SettingValue writeText(TextKey key, std::u16string value);
SettingValue writeChoice(ChoiceKey key, std::u16string value);
// A key of a further lottery's own section, by the lottery's name.
std::u16string lotterySection(std::u16string_view lottery);
std::u16string readLotteryText(const IniDocument& doc, LotteryKey key, std::u16string_view lottery);
SettingValue writeLotteryText(LotteryKey key, std::u16string_view lottery, std::u16string value);

// Writes the values in order in one replace of the file.
Result<void> writeSettings(const std::filesystem::path& file, const std::vector<SettingValue>& values);

// The raw value text of any key, as the file holds it.
std::u16string readSetting(const IniDocument& doc, SettingId id);

SettingValue writeFlag(BoolKey key, bool on);
inline SettingValue writeBool(BoolKey key, std::same_as<bool> auto on)
{
    return writeFlag(key, on);
}

// Said by every page and command that needs the 数据网站 setting while it is
// empty; it names the box the user fills in, not the file.
inline constexpr std::u16string_view kSiteMissingText = u"尚未设置数据网站：请在“软件设置”页填写“数据网站”。";

} // namespace numpick
