/*
 * Owns the lotteries of a program directory with their stores, switches between them and changes
 * their list in steps. lotteries_ and list_.names run in parallel, so an index means the same
 * lottery in both, and 0 is the program directory's own. The plan methods check a change and
 * describe it without altering anything; prepare() does its work on disk, commit() brings the
 * memory into line, and undo() takes a folder rename back. A plan carries an index and the whole
 * new list, so it must be committed against the list it was planned from.
 */
#include "lottery/lotteries.h"

#include "bets/bet.h"
#include "history/drawentry.h"
#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/systemreason.h"
#include "platform/text.h"

#include <limits>
#include <system_error>
#include <unordered_set>

namespace fs = std::filesystem;

namespace numpick::lottery {
namespace {

// Without a readable settings file the list is the default one, which holds just the first
// lottery.
LotteryList listOf(const ProgramDir& dir)
{
    const fs::path config = dir.configFile();
    if (!fileExists(config))
        return {};
    auto bytes = readFileBytes(config);
    return bytes ? readLotteryList(IniDocument::parse(*bytes)) : LotteryList{};
}

std::u16string nameQuoted(std::u16string_view name)
{
    return u"“" + std::u16string(name) + u"”";
}

// The keys of a lottery's own section go with its name; the old section
// keeps nothing a later lottery of that name would take for its own.
void moveSection(std::vector<SettingValue>& values, const fs::path& config, std::u16string_view from,
                 std::u16string_view to)
{
    std::string bytes;
    if (fileExists(config))
        if (auto read = readFileBytes(config))
            bytes = std::move(*read);
    const IniDocument doc = IniDocument::parse(bytes);
    for (LotteryKey key :
         {setting<SettingId::LotterySite>, setting<SettingId::LotteryPath>, setting<SettingId::LotteryPassword>}) {
        const std::u16string section = lotterySection(from);
        const std::u16string_view name = settingDef(key.id).key;
        // A key the old section lacks is skipped, so the new section gets no empty entry for it.
        // Each key found adds two values: its text under the new name and an empty one under the
        // old.
        if (!doc.find(section, name))
            continue;
        values.push_back(writeLotteryText(key, to, doc.get(section, name)));
        values.push_back(writeLotteryText(key, from, {}));
    }
}

} // namespace

// The list is read through dir_, not through the parameter, which has been moved from by then.
Lotteries::Lotteries(ProgramDir dir) : dir_(std::move(dir)), list_(listOf(dir_))
{
    for (size_t i = 0; i < list_.names.size(); ++i)
        lotteries_.push_back(makeLottery(list_.names[i], i));
}

Lotteries::~Lotteries() = default;

fs::path Lotteries::folderOf(const LotteryList& list, size_t index) const
{
    return lotteryFolder(dir_.path(), list, index);
}

std::unique_ptr<Lottery> Lotteries::makeLottery(std::u16string name, size_t index) const
{
    auto lottery = std::make_unique<Lottery>();
    lottery->name = std::move(name);
    // The index matters only for this flag; the lottery doesn't keep it, since removing another
    // one shifts the places.
    lottery->first = index == 0;
    lottery->folder = lotteryFolder(dir_.path(), lottery->first, lottery->name);
    const ProgramDir files(lottery->folder);
    if (lottery->first) {
        // Exactly as the program directory had them before there were more.
        lottery->history =
            std::make_unique<history::HistoryStore>(dir_.historyFile(), dir_.historyBackup(), dir_.configFile());
    } else {
        // The password is read at each use, under the name the lottery has
        // by then.
        lottery->history = std::make_unique<history::HistoryStore>(
            files.historyFile(), files.historyBackup(), [config = dir_.configFile(), l = lottery.get()] {
                // The pointer stays good while lotteries_ grows, shrinks or shifts, because the
                // vector moves only the unique_ptr and the Lottery stays where it is. The store
                // belongs to that same Lottery.
                return readLotterySource(config, l->first, l->name).password;
            });
    }
    lottery->bets = std::make_unique<bets::BetStore>(files.betsFile(), files.oddsFile());
    lottery->killRecords = std::make_unique<analysis::KillRecordStore>(files.killRecordFile());
    return lottery;
}

// The problems returned don't stop the switch: a folder that can't be made or a file that can't be
// loaded is reported, and the new lottery is in force all the same. Only an index out of range or
// the current one changes nothing.
std::vector<std::u16string> Lotteries::switchTo(size_t index)
{
    std::vector<std::u16string> problems;
    if (index >= lotteries_.size() || index == list_.current)
        return problems;
    // Both are taken before list_.current changes; after that, current() would already give the
    // new lottery.
    Lottery& from = current();
    Lottery& to = at(index);
    // A folder gone since the lottery was added (or a list written by
    // hand) is made again, so what the player enters there can be saved.
    std::error_code ec;
    if (!to.first && !fs::is_directory(to.folder, ec) && !fs::create_directories(to.folder, ec))
        problems.push_back(u"无法建立文件夹“" + lotteryFolderText(list_, index) + u"”：" + systemReason(ec));
    // Only what was loaded for the old lottery is loaded for the new one. A history file that does
    // not exist yet is no problem and is passed over.
    if (from.history->isLoaded() && !to.history->isLoaded() && fileExists(to.history->file()))
        if (auto loaded = to.history->load(); !loaded)
            problems.push_back(loaded.error().message);
    if (from.bets->isLoaded())
        to.bets->load();
    if (from.killRecords->isLoaded() && !to.killRecords->isLoaded())
        if (auto loaded = to.killRecords->load(); !loaded)
            problems.push_back(loaded.error().message);
    // Every view reads the new lottery's stores by the time any of them
    // hears of the switch.
    list_.current = index;
    from.history->handOver(*to.history);
    from.bets->handOver(*to.bets);
    from.killRecords->handOver(*to.killRecords);
    return problems;
}

Result<LotteryChange> Lotteries::planAdd(std::u16string_view name) const
{
    if (auto checked = checkLotteryName(name, list_.names); !checked)
        return checked.error();
    LotteryChange change;
    change.kind = LotteryChangeKind::Add;
    change.name = std::u16string(name);
    change.after = list_;
    change.after.names.push_back(change.name);
    // The new lottery takes the last place, so no other index shifts and the current one stays in
    // force.
    change.index = change.after.names.size() - 1;
    change.values = lotteryListValues(change.after);
    change.to = folderOf(change.after, change.index);
    const std::u16string where = lotteryFolderText(change.after, change.index);
    std::error_code ec;
    const auto status = fs::status(change.to, ec);
    // A missing folder is the usual case and no error. An existing one is taken over with its
    // files, which is how a removed lottery comes back; only something that is not a folder stands
    // in the way.
    if (fs::exists(status) && !fs::is_directory(status))
        return Error{u"无法添加彩种" + nameQuoted(name) + u"：程序目录中的“" + where + u"”已存在，但不是文件夹。"};
    change.message = fs::is_directory(status)
                         ? u"已添加彩种" + nameQuoted(name) + u"，沿用已有的文件夹“" + where + u"”中的文件。"
                         : u"已添加彩种" + nameQuoted(name) + u"，它的文件放在程序目录的“" + where + u"”文件夹中。";
    return change;
}

Result<LotteryChange> Lotteries::planRename(size_t index, std::u16string_view name) const
{
    if (index >= lotteries_.size())
        return Error{u"没有这个彩种。"};
    const std::u16string& old = list_.names[index];
    if (name == old)
        return Error{u"新名称与原来的相同。"};
    // Its own name is left out of the check, or changing only the case of a name would be refused
    // as a duplicate.
    if (auto checked = checkLotteryName(name, list_.othersThan(index)); !checked)
        return checked.error();
    LotteryChange change;
    change.kind = LotteryChangeKind::Rename;
    change.index = index;
    change.name = std::u16string(name);
    change.after = list_;
    change.after.names[index] = change.name;
    change.values = lotteryListValues(change.after);
    change.message = u"已把彩种" + nameQuoted(old) + u"改名为" + nameQuoted(name) + u"。";
    // The first lottery's files and settings don't depend on its name. from and to stay empty, so
    // prepare() and undo() touch nothing on disk.
    if (index == 0)
        return change;
    moveSection(change.values, dir_.configFile(), old, name);
    change.from = folderOf(list_, index);
    change.to = folderOf(change.after, index);
    // symlink_status looks at the entry itself, so a link whose target is gone also counts as
    // being there.
    std::error_code ec;
    // A case-only rename is the same folder on Windows; anything else there
    // already (a removed lottery's files) is not merged into.
    if (!sameLotteryName(old, name) && fs::exists(fs::symlink_status(change.to, ec)))
        return Error{u"无法改名：程序目录中已有“" + lotteryFolderText(change.after, index) +
                     u"”（也许是删除过的彩种的文件），请换一个名称。"};
    // An empty from tells prepare() and undo() that there is no folder to rename. to stays set,
    // since commit() needs the new place in either case.
    if (!fs::exists(fs::symlink_status(change.from, ec)))
        change.from.clear(); // nothing on disk yet to move
    else
        change.message += u"它的文件已移到“" + lotteryFolderText(change.after, index) + u"”。";
    return change;
}

Result<LotteryChange> Lotteries::planRemove(size_t index) const
{
    if (index >= lotteries_.size())
        return Error{u"没有这个彩种。"};
    const std::u16string& name = list_.names[index];
    if (index == 0)
        return Error{u"彩种" + nameQuoted(name) + u"的文件就是程序目录自己的文件，不能删除。"};
    // Unsaved bets and odds exist only in memory, and the stores can't be reached through the list
    // after the removal.
    if (at(index).hasUnsavedChanges())
        return Error{u"彩种" + nameQuoted(name) + u"还有尚未保存的投注或赔率，请先在“我的投注”中保存，再删除它。"};
    LotteryChange change;
    change.kind = LotteryChangeKind::Remove;
    change.index = index;
    change.name = name;
    change.after = list_;
    change.after.names.erase(change.after.names.begin() + std::ptrdiff_t(index));
    // Keeps the same lottery in force where it can. With current 3, removing 1 gives 2, removing 3
    // gives 0, and removing 4 leaves 3.
    if (list_.current == index)
        change.after.current = 0;
    else if (list_.current > index)
        change.after.current = list_.current - 1;
    change.values = lotteryListValues(change.after);
    change.message = u"已删除彩种" + nameQuoted(name) + u"。它的文件没有删除，仍在程序目录的“" +
                     lotteryFolderText(list_, index) + u"”文件夹中；再添加同名的彩种即可沿用。";
    return change;
}

// Run this before commit(): the error texts take the old folder name from list_, which commit()
// replaces. A removal has nothing to do here, as its files stay.
Result<void> Lotteries::prepare(const LotteryChange& change) const
{
    std::error_code ec;
    if (change.kind == LotteryChangeKind::Add) {
        fs::create_directories(change.to, ec);
        // The result of create_directories is no guide, because it is false for a folder that was
        // already there. The error code and a look at the folder decide.
        if (ec || !fs::is_directory(change.to))
            return Error{u"无法建立文件夹“" + lotteryFolderText(change.after, change.index) + u"”：" +
                         systemReason(ec)};
        return success();
    }
    if (change.kind == LotteryChangeKind::Rename && !change.from.empty()) {
        fs::rename(change.from, change.to, ec);
        if (ec)
            return Error{u"无法把文件夹“" + lotteryFolderText(list_, change.index) + u"”改名为“" +
                         lotteryFolderText(change.after, change.index) + u"”：" + systemReason(ec)};
    }
    return success();
}

// Takes back only a rename that prepare() has done. A folder made for an added lottery stays, and
// a failure to rename back is not reported.
void Lotteries::undo(const LotteryChange& change) const
{
    std::error_code ec;
    if (change.kind == LotteryChangeKind::Rename && !change.from.empty())
        fs::rename(change.to, change.from, ec);
}

void Lotteries::commit(const LotteryChange& change)
{
    switch (change.kind) {
    case LotteryChangeKind::Add:
        lotteries_.push_back(makeLottery(change.name, change.index));
        break;
    case LotteryChangeKind::Rename: {
        Lottery& lottery = at(change.index);
        // Changed in place, so the history's password is looked up under the new name from here
        // on.
        lottery.name = change.name;
        if (!lottery.first) {
            lottery.folder = change.to;
            const ProgramDir files(lottery.folder);
            // The store objects stay the same and only learn their new paths, so pointers to them
            // remain valid.
            lottery.history->relocate(files.historyFile(), files.historyBackup());
            lottery.bets->relocate(files.betsFile(), files.oddsFile());
            lottery.killRecords->relocate(files.killRecordFile());
        }
        break;
    }
    case LotteryChangeKind::Remove:
        // Must come before the erase, while the lottery still has its place: switchTo() hands over
        // from its stores to the first one's. Going to 0 agrees with the current that planRemove()
        // put in the new list.
        if (list_.current == change.index)
            (void)switchTo(0);
        // Kept alive and not destroyed, because others may still point to its stores, as
        // RefreshPanel does to its target during a download.
        retired_.push_back(std::move(lotteries_[change.index]));
        lotteries_.erase(lotteries_.begin() + std::ptrdiff_t(change.index));
        break;
    }
    // Last, since the removal above still needs the old list and its current index.
    list_ = change.after;
}

// May load the lottery's history as a side effect. A missing file and a failed load both give no
// issue, without a message.
std::optional<std::uint32_t> Lotteries::newestIssue(size_t index)
{
    history::HistoryStore& store = *at(index).history;
    if (!store.isLoaded() && !fileExists(store.file()))
        return std::nullopt;
    auto draws = store.load();
    if (!draws)
        return std::nullopt;
    return history::newestIssue(**draws);
}

// Tells whether an issue seems to belong to another lottery. If 101 comes next for the current
// lottery and 201 for another, then 101 gives nothing and 201 gives that other one's index. The
// current lottery is asked first, so it wins when several are at the same issue; among the others,
// the first in the list does.
std::optional<size_t> Lotteries::followedBy(std::uint32_t issue, int drawYear)
{
    const auto comesAfter = [&](size_t index) {
        const auto newest = newestIssue(index);
        return newest && history::nextIssueAfter(*newest, drawYear) == issue;
    };
    if (comesAfter(list_.current))
        return std::nullopt;
    for (size_t i = 0; i < lotteries_.size(); ++i)
        if (i != list_.current && comesAfter(i))
            return i;
    return std::nullopt;
}

LotterySummary Lotteries::summary(size_t index)
{
    Lottery& lottery = at(index);
    LotterySummary summary;
    summary.name = lottery.name;
    // Uses the history in memory if there is one and otherwise loads it. A lottery without a
    // history file has no draws and no problem.
    history::SharedHistory draws = lottery.history->draws();
    if (!draws && fileExists(lottery.history->file())) {
        if (auto loaded = lottery.history->load())
            draws = *loaded;
        else
            summary.problem = loaded.error().message;
    }
    // Holds views into the records, not copies; draws must live as long as this set.
    std::unordered_set<std::string_view> drawn;
    if (draws) {
        const history::DrawRecord* newest = nullptr;
        for (const history::DrawRecord& r : draws->records()) {
            if (!r.isWellFormed())
                continue;
            drawn.insert(r.issueCode());
            // Codes are compared as text, which agrees with the order of the numbers as long as
            // they have the same length.
            if (!newest || r.issueCode() > newest->issueCode())
                newest = &r;
        }
        if (newest)
            summary.newest = *newest;
    }
    lottery.bets->load();
    // A bet is open while its issue is not among the drawn ones. If the history could not be
    // loaded, that set is empty and every bet counts as open.
    for (const bets::Bet& bet : lottery.bets->bets()) {
        if (drawn.contains(bet.issue))
            continue;
        constexpr long long kMost = std::numeric_limits<long long>::max();
        const long long units = bets::unitCount(bet);
        // Tests for overflow by dividing, before anything is multiplied. With a limit of 100 and
        // 90 so far, 3 units of 5 fail because 5 > 10 / 3 = 3, while 2 units of 5 pass and give
        // exactly 100. Zero units skip the division and add nothing.
        if (units > 0 && bet.stakeCents > (kMost - summary.openStakeCents) / units) {
            // The sum stops here and covers only the bets before this one, so the flag has to be
            // looked at before the amount.
            summary.openStakeTooLarge = true;
            break;
        }
        summary.openStakeCents += units * bet.stakeCents;
    }
    return summary;
}

void Lotteries::removeSaveLeftovers() const
{
    std::vector<fs::path> names;
    for (std::u16string_view name :
         {kHistoryFileName, kHistoryBackupName, kBetsFileName, kOddsFileName, kKillRecordFileName})
        names.push_back(pathFromU16(name));
    // The first lottery is left out, as its folder is the program directory itself. The numpick::
    // is needed: without it the name would mean this method, which takes no arguments.
    for (const auto& lottery : lotteries_)
        if (!lottery->first)
            numpick::removeSaveLeftovers(lottery->folder, names);
}

} // namespace numpick::lottery
