#pragma once
// The lotteries of a program directory as NumPick.ini lists them, where
// each one's files lie and what its own settings say. [彩种] holds 列表, the
// names separated by | (the program directory's own lottery first), and
// 当前, the one in force; a file without them has one lottery, 香港, whose
// files are the program directory's own. Each further lottery keeps its
// files in 彩种/NAME and its settings in [彩种:NAME]: 网站, 路径 (the
// history's path on that site) and 密码, the history password.
#include "lottery/name.h"
#include "platform/ini.h"
#include "platform/settingkeys.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::lottery {

// The folder of the further lotteries' folders, in the program directory.
inline constexpr std::u16string_view kLotteriesFolder = u"彩种";

struct LotteryList {
    std::vector<std::u16string> names{std::u16string(kFirstLotteryName)};
    size_t current = 0;

    std::optional<size_t> find(std::u16string_view name) const;
    // The names but the one at index, as a rename checks against them.
    std::vector<std::u16string> othersThan(size_t index) const;
};

// A name of 列表 that is no lottery name (checkLotteryName), or one that
// comes twice, is passed over: it never becomes a folder. A 当前 that names
// none of them is the first.
LotteryList readLotteryList(const IniDocument& doc);
// 列表 and 当前 as the list holds them.
std::vector<SettingValue> lotteryListValues(const LotteryList& list);
SettingValue currentLotteryValue(const LotteryList& list);

// The program directory for the first lottery, 彩种/NAME in it for another.
std::filesystem::path lotteryFolder(const std::filesystem::path& programDir, bool first, std::u16string_view name);
std::filesystem::path lotteryFolder(const std::filesystem::path& programDir, const LotteryList& list, size_t index);
// The same relative to the program directory, written with /: "." for the
// first, "彩种/新澳门".
std::u16string lotteryFolderText(const LotteryList& list, size_t index);

// Where a lottery's history is downloaded from and how it reads.
struct LotterySource {
    std::u16string site; // the data web site; empty while none is set
    std::u16string path; // the history's path on it; empty while none is set
    std::u16string password; // the history password, the server's default when none is set
    bool hasAddress() const;
};

// The first lottery's: 服务器/网站, /soft/kaijiangjilu.txt and
// 开奖记录参数/密码; another's from [彩种:NAME] (a path without its first /
// gets one).
LotterySource lotterySource(const IniDocument& doc, bool first, std::u16string_view name);
LotterySource readLotterySource(const std::filesystem::path& configFile, bool first, std::u16string_view name);
// Said by 更新数据 and `history refresh` while a further lottery has no
// site or path: it names where they are filled in.
std::u16string sourceMissingText(std::u16string_view name);

} // namespace numpick::lottery
