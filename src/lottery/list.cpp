/*
 * Turns the settings file's text into the list of lotteries and back, and works out each lottery's
 * folder and download source. Index 0 stands for the program directory's own lottery throughout,
 * and its folder and source are found by other rules than the rest. Reading is lenient: bad names
 * are dropped and an unreadable file counts as empty, so callers get a usable list or a source
 * whose hasAddress() tells what is missing.
 */
#include "lottery/list.h"

#include "history/historyfile.h"
#include "history/refresh.h"
#include "platform/files.h"
#include "platform/text.h"

namespace numpick::lottery {
namespace {

constexpr char16_t kSeparator = u'|';

bool blank(std::u16string_view text)
{
    // Empty text finds no such character either, so it is blank too.
    return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}

} // namespace

std::optional<size_t> LotteryList::find(std::u16string_view name) const
{
    // Compares exactly, so a name in another case is not found.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return i;
    return std::nullopt;
}

std::vector<std::u16string> LotteryList::othersThan(size_t index) const
{
    std::vector<std::u16string> others;
    for (size_t i = 0; i < names.size(); ++i)
        if (i != index)
            others.push_back(names[i]);
    return others;
}

LotteryList readLotteryList(const IniDocument& doc)
{
    LotteryList list;
    const std::u16string text = readText(doc, setting<SettingId::LotteryList>);
    std::vector<std::u16string> parts;
    // "香港||新澳门" has 7 characters and gives "香港", "" and "新澳门"; then start is 8 and the loop ends.
    // Empty text still gives one empty part, so parts.front() exists.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(kSeparator, start), text.size());
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The first place is the program directory's own lottery whatever its
    // name reads: its files are there in any case.
    if (!text.empty() && checkLotteryName(parts.front(), {}))
        list.names.front() = parts.front();
    // Each name is checked against those already taken, so the first of two equal names stays.
    // Dropped names leave no gap: indexes count the names kept, not the parts.
    for (size_t i = 1; i < parts.size(); ++i)
        if (checkLotteryName(parts[i], list.names))
            list.names.push_back(parts[i]);
    if (auto current = list.find(readText(doc, setting<SettingId::CurrentLottery>)))
        list.current = *current;
    return list;
}

std::vector<SettingValue> lotteryListValues(const LotteryList& list)
{
    std::u16string names;
    for (const std::u16string& name : list.names)
        names += (names.empty() ? u"" : u"|") + name;
    return {writeText(setting<SettingId::LotteryList>, names), currentLotteryValue(list)};
}

SettingValue currentLotteryValue(const LotteryList& list)
{
    // at() throws if current lies outside the names, so an index must be put right before the
    // values are made.
    return writeText(setting<SettingId::CurrentLottery>, list.names.at(list.current));
}

std::filesystem::path lotteryFolder(const std::filesystem::path& programDir, bool first, std::u16string_view name)
{
    if (first)
        return programDir;
    return programDir / pathFromU16(kLotteriesFolder) / pathFromU16(name);
}

std::filesystem::path lotteryFolder(const std::filesystem::path& programDir, const LotteryList& list, size_t index)
{
    return lotteryFolder(programDir, index == 0, list.names.at(index));
}

std::u16string lotteryFolderText(const LotteryList& list, size_t index)
{
    if (index == 0)
        return u".";
    return std::u16string(kLotteriesFolder) + u"/" + list.names.at(index);
}

bool LotterySource::hasAddress() const
{
    return !blank(site) && !blank(path);
}

LotterySource lotterySource(const IniDocument& doc, bool first, std::u16string_view name)
{
    LotterySource source;
    if (first) {
        source.site = readText(doc, setting<SettingId::SiteUrl>);
        source.path = std::u16string(history::kRefreshPath);
        source.password = history::historyPassword(doc);
        return source;
    }
    source.site = readLotteryText(doc, setting<SettingId::LotterySite>, name);
    source.path = readLotteryText(doc, setting<SettingId::LotteryPath>, name);
    // "a.txt" becomes "/a.txt". A blank path is left alone, as a "/" would make hasAddress() take
    // it for a set one.
    if (!blank(source.path) && source.path.front() != u'/')
        source.path.insert(source.path.begin(), u'/');
    source.password = readLotteryText(doc, setting<SettingId::LotteryPassword>, name);
    // Only an empty password gets the default; one of blanks is kept as it is.
    if (source.password.empty())
        source.password = std::u16string(history::kDefaultHistoryPassword);
    return source;
}

LotterySource readLotterySource(const std::filesystem::path& configFile, bool first, std::u16string_view name)
{
    // Stays empty when the file is missing or cannot be read, which then reads like a file without
    // settings.
    std::string bytes;
    if (fileExists(configFile))
        if (auto read = readFileBytes(configFile))
            bytes = std::move(*read);
    return lotterySource(IniDocument::parse(bytes), first, name);
}

std::u16string sourceMissingText(std::u16string_view name)
{
    return u"彩种“" + std::u16string(name) +
           u"”尚未设置数据网站和开奖记录路径：请在“软件设置”页的“彩种”中填写。在此之前，可用“录入开奖”和“导入CSV”"
           u"加入它的开奖记录。";
}

} // namespace numpick::lottery
