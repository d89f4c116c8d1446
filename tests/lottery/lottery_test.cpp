/*
 * Checks the lotteries kept under one program directory by running them on real files in temporary
 * folders and comparing bytes, names and change notices. Most tests start from OldDirectory, a
 * directory with a single lottery, and apply planned changes through make(), which goes through
 * plan, prepare, settings write and commit in that order. The first lottery's files lie in the
 * program directory itself and a further one's under 彩种/ and its name, so a snapshot of the tree
 * shows which lottery an action touched. The last tests build long daily histories to check how
 * issues are numbered across a year end and matched to a lottery.
 */
#include "lottery/lotteries.h"

#include "analysis/backtest.h"
#include "bets/bet.h"
#include "history/drawentry.h"
#include "lottery/name.h"
#include "platform/files.h"
#include "platform/settingkeys.h"
#include "support/history_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace numpick::lottery {
namespace {

namespace fs = std::filesystem;
using test::Draw;

// Both dates come before the lunar new year of 5 February 2019, so the year animal is still the
// dog, which has 01. Counting back through the zodiac gives 10 and 22 to 牛, 8 and 32 to 兔.
const Draw kA{"2019014", "20190131", "11 12 18 32 38 48", "22", u"牛", u"水"};
const Draw kB{"2019015", "20190202", "06 17 24 36 47 49", "32", u"兔", u"火"};

// Every file under a directory with its bytes: what opening must leave
// exactly as it was.
std::map<std::string, std::string> snapshot(const fs::path& dir)
{
    // A map keeps the paths sorted, so two snapshots compare equal with == whatever order the
    // directory is walked in.
    std::map<std::string, std::string> all;
    // A folder is recorded as "/", so a new empty folder also makes two snapshots differ. Keys are
    // relative to dir, for example 彩种/新澳门/赔率.ini.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        all[fs::relative(entry.path(), dir).string()] = entry.is_regular_file() ? test::readBytes(entry.path()) : "/";
    return all;
}

std::string gbk(std::u16string_view text)
{
    return toGbk(text);
}

// A program directory of the program before lotteries: its settings,
// draws, bets, odds and kill record.
struct OldDirectory {
    // As a member this is built before the constructor body runs, so the directory and its history
    // file exist when the body adds the other files.
    test::HistoryDir dir{std::vector<Draw>{kA, kB}};
    OldDirectory()
    {
        // There is no [彩种] section here, which is what makes the directory open as a single
        // lottery named 香港.
        test::writeBytes(dir / "NumPick.ini",
                         gbk(u"[软件设置参数]\r\n风格=标准\r\n[服务器]\r\n网站=http://127.0.0.1:1\r\n"));
        // Issue 2019016 is one past the newest draw, 2019015, so the bet is still open. Its stake
        // of 10 is the 1000 cents the summary reports.
        test::writeBytes(dir / "投注记录.txt", gbk(u"2019016 特码 08 10\r\n"));
        // Odds are read back as whole ten-thousandths: 47.5 becomes 475000.
        test::writeBytes(dir / "赔率.ini", gbk(u"[赔率]\r\n特码=47.5\r\n"));
    }
    fs::path operator/(const std::string& name) const { return dir / name; }
};

// Makes a planned change the way the window does: folder, settings file,
// then the change in force.
void make(Lotteries& lotteries, const Result<LotteryChange>& change)
{
    // A failed ASSERT leaves this helper but not the test that called it, so a refused plan is
    // reported with its message before the plan is dereferenced.
    ASSERT_TRUE(change.ok()) << toUtf8(change.error().message);
    ASSERT_TRUE(lotteries.prepare(*change).ok());
    // The plan carries the settings values and the caller writes them. Commit comes after, so the
    // lotteries in memory do not change unless the file already holds the new list.
    ASSERT_TRUE(writeSettings(lotteries.programDir().configFile(), change->values).ok());
    lotteries.commit(*change);
}

TEST(LotteryName, RefusedWithTheirReason)
{
    // The taken names feed the last two cases. MACAU is refused against Macau, so names are
    // compared without regard to case, and the message quotes the name as it was taken.
    const std::vector<std::u16string> taken{u"香港", u"Macau"};
    const struct {
        std::u16string name;
        const char* reason; // a part of the message
    } cases[] = {
        {u"", "不能为空"},
        {u"一二三四五六七八九十一二三四五六七", "有 17 个字，最多 16 个字"},
        {u"新\n澳门", "控制字符"},
        {u"新\t澳门", "控制字符"},
        {u"新/澳门", "“/”"},
        {u"新\\澳门", "“\\”"},
        {u"a:b", "“:”"},
        {u"a*b", "“*”"},
        {u"a?b", "“?”"},
        {u"a|b", "“|”"},
        {u"a\"b", "“\"”"},
        {u"a<b", "“<”"},
        {u"[新]", "方括号"},
        {u"新澳门.", "结尾"},
        {u"新澳门 ", "结尾"},
        {u"..", "结尾"},
        {u" 新澳门", "开头"},
        {u"CON", "设备名"},
        {u"nul.txt", "设备名"},
        {u"Com1", "设备名"},
        {u"LPT9", "设备名"},
        {u"新澳门😀", "GBK"},
        {u"香港", "已有名为“香港”"},
        {u"MACAU", "已有名为“Macau”"},
    };
    // Each name must fail for its own reason, so a part of the message is compared too. Otherwise
    // a name refused by the wrong rule would pass.
    for (const auto& c : cases) {
        auto checked = checkLotteryName(c.name, taken);
        ASSERT_FALSE(checked.ok()) << toUtf8(c.name);
        EXPECT_NE(toUtf8(checked.error().message).find(c.reason), std::string::npos)
            << toUtf8(c.name) << ": " << toUtf8(checked.error().message);
    }
    // These are near misses of the rules above: exactly 16 characters, COM10 and CONSOLE that only
    // begin like device names, and a dot or a space inside the name instead of at its end.
    for (std::u16string_view good :
         {u"新澳门", u"一二三四五六七八九十一二三四五六", u"COM10", u"CONSOLE", u"a.b", u"六合彩 2"})
        EXPECT_TRUE(checkLotteryName(good, taken).ok()) << toUtf8(good);
}

TEST(LotteryList, NamesThatAreNoNamesNeverBecomeFolders)
{
    // Of six entries three survive. The path out of the folder, the second 新澳门 and the device name
    // CON are dropped without failing the read.
    const IniDocument doc =
        IniDocument::parse(gbk(u"[彩种]\r\n列表=香港|新澳门|../外面|新澳门|CON|快乐8\r\n当前=快乐8\r\n"));
    const LotteryList list = readLotteryList(doc);
    EXPECT_EQ(list.names, (std::vector<std::u16string>{u"香港", u"新澳门", u"快乐8"}));
    // The index counts the names that were kept: 快乐8 is entry 5 of the raw list but 2 after the
    // three are dropped.
    EXPECT_EQ(list.current, 2u);
    EXPECT_EQ(lotteryFolderText(list, 0), u".");
    EXPECT_EQ(lotteryFolderText(list, 1), u"彩种/新澳门");
    // A 当前 that names none of them is the first; no section at all is one
    // lottery, 香港.
    EXPECT_EQ(readLotteryList(IniDocument::parse(gbk(u"[彩种]\r\n列表=澳彩\r\n当前=没有\r\n"))).current, 0u);
    EXPECT_EQ(readLotteryList(IniDocument::parse("")).names, std::vector<std::u16string>{u"香港"});
}

TEST(Lotteries, AnOldProgramDirectoryOpensAsOneLotteryByteForByte)
{
    OldDirectory old;
    // Locking a kill record first puts a 杀码记录.txt in the directory, so the snapshot below covers
    // that file as well.
    old.dir.history({"lock", "--date", "2019-02-05", "--now", "2019-02-03 12:00:00", old.dir.fileArg(),
                     (old / "杀码记录.txt").string(), "prev-tail"});
    const auto before = snapshot(old.dir.path());
    {
        // The inner block ends the lifetime of the lotteries before the second snapshot, so a
        // write made on destruction would be caught too.
        Lotteries lotteries{ProgramDir(old.dir.path())};
        ASSERT_EQ(lotteries.size(), 1u);
        Lottery& only = lotteries.current();
        EXPECT_EQ(only.name, u"香港");
        EXPECT_EQ(only.folder, old.dir.path());
        EXPECT_EQ(only.history->file(), old.dir.file());
        EXPECT_EQ(only.bets->files().bets, old / "投注记录.txt");
        EXPECT_EQ(only.killRecords->file(), old / "杀码记录.txt");
        // Everything read, as the pages and the strip read it.
        ASSERT_TRUE(only.history->load().ok());
        ASSERT_TRUE(only.killRecords->load().ok());
        const LotterySummary summary = lotteries.summary(0);
        ASSERT_TRUE(summary.newest);
        EXPECT_EQ(summary.newest->issueCode(), "2019015");
        EXPECT_EQ(summary.openStakeCents, 1000);
        EXPECT_EQ(only.bets->odds().find(u"特码"), 475000);
        // With nothing left over from a save, the sweep has to leave the directory as it is.
        lotteries.removeSaveLeftovers();
    }
    EXPECT_EQ(snapshot(old.dir.path()), before);
}

TEST(Lotteries, ASecondLotterysDrawsBetsAndLocksNeverTouchTheFirstsFiles)
{
    OldDirectory old;
    Lotteries lotteries{ProgramDir(old.dir.path())};
    make(lotteries, lotteries.planAdd(u"新澳门"));
    ASSERT_EQ(lotteries.size(), 2u);
    // Adding keeps the existing sections as they were and puts [彩种] after them. 当前 still names 香港,
    // because adding a lottery does not switch to it.
    EXPECT_EQ(test::readBytes(old / "NumPick.ini"),
              gbk(u"[软件设置参数]\r\n风格=标准\r\n[服务器]\r\n网站=http://127.0.0.1:1\r\n[彩种]\r\n列表=香港|"
                  u"新澳门\r\n当前=香港\r\n"));
    // Taken after the add, so the new folder and settings are already in it and only what the
    // stores write from here on can differ.
    const auto firsts = snapshot(old.dir.path());

    Lottery& macau = lotteries.at(1);
    const fs::path folder = old.dir.path() / "彩种" / "新澳门";
    EXPECT_EQ(macau.folder, folder);
    history::DrawEntry entry{"2025001", "20250101", {1, 2, 3, 4, 5, 6}, 7};
    ASSERT_TRUE(macau.history->addDraw(entry, history::SameIssue::Refuse).ok());
    auto bet = bets::parseBet(u"2025002 特码 08 10");
    ASSERT_TRUE(bet.ok());
    EXPECT_TRUE(macau.bets->addBets({*bet}).done());
    EXPECT_TRUE(macau.bets->editOdds(u"特码", u"48").done());
    auto recipe = analysis::parseRecipe({u"prev-tail"});
    ASSERT_TRUE(recipe.ok());
    // The lock is made from the second lottery's own draws, with 2 January 2025 as its date, the
    // day after the draw added above.
    ASSERT_TRUE(macau.killRecords->lock(*macau.history->draws(), *recipe, {std::nullopt, {2025, 1, 2}, {}}).ok());

    auto now = snapshot(old.dir.path());
    // erase returns 1 only if the path was there, so this proves that each file was made in the
    // new folder. Once the four are taken out, the rest must equal the earlier snapshot.
    for (const char* name : {"开奖记录.Hst", "投注记录.txt", "赔率.ini", "杀码记录.txt"})
        EXPECT_EQ(now.erase("彩种/新澳门/" + std::string(name)), 1u) << name;
    EXPECT_EQ(now, firsts);
    // The draw reads with the server's password, which it has until its own
    // 密码 is set.
    EXPECT_EQ(test::readBytes(folder / "开奖记录.Hst"), test::historyBytes({history::entryLine(entry)}));
}

TEST(Lotteries, ASwitchHandsTheViewsToTheOtherLotterysStores)
{
    OldDirectory old;
    Lotteries lotteries{ProgramDir(old.dir.path())};
    make(lotteries, lotteries.planAdd(u"新澳门"));
    const fs::path folder = old.dir.path() / "彩种" / "新澳门";
    // The draw is written straight to disk, so the second lottery's store has not read it before
    // the switch.
    test::writeHistoryFile(folder / "开奖记录.Hst", {Draw{"2025001", "20250101", "01 02 03 04 05 06", "07"}});

    std::vector<history::HistoryChange> draws;
    std::vector<bets::BetChange> bets;
    int records = 0;
    ASSERT_TRUE(lotteries.current().history->load().ok());
    lotteries.current().bets->load();
    auto a = lotteries.current().history->subscribe([&](const history::HistoryChange& c) { draws.push_back(c); });
    auto b = lotteries.current().bets->subscribe([&](const bets::BetChange& c) { bets.push_back(c); });
    auto c = lotteries.current().killRecords->subscribe([&](const analysis::KillRecordChange&) { ++records; });

    // A bet added in 香港 and not written waits there across the switch.
    {
        // A limit of 16 bytes makes the save fail, which leaves the bet in memory as unsaved. The
        // limit ends with the block.
        test::FileSizeLimit small(16);
        EXPECT_FALSE(lotteries.current().bets->addBets({*bets::parseBet(u"2019016 平码 01 5")}).done());
    }
    // Drops whatever the failed add reported, so that the count below is of the switch alone.
    bets.clear();

    EXPECT_TRUE(lotteries.switchTo(1).empty());
    EXPECT_EQ(lotteries.currentIndex(), 1u);
    // To a view, a switch is one change that removes the issues of the lottery left and adds those
    // of the one entered. It need not know that the store behind it is another.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, history::HistoryChangeKind::Switched);
    EXPECT_EQ(draws[0].added, std::vector<std::string>{"2025001"});
    EXPECT_EQ(draws[0].removed, (std::vector<std::string>{"2019014", "2019015"}));
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(bets[0].kind, bets::BetChangeKind::Loaded);
    EXPECT_EQ(records, 1);
    // The stores read what the ones left had read, and hold their own bets.
    EXPECT_TRUE(lotteries.current().history->isLoaded());
    EXPECT_TRUE(lotteries.current().bets->unsavedBets().empty());
    EXPECT_EQ(lotteries.at(0).bets->unsavedBets().size(), 1u);

    // From now on the views hear the new lottery's changes, not the old one's.
    draws.clear();
    // The first lottery's store still works after the switch, but its reload must not reach the
    // subscribers, who now follow the current lottery.
    ASSERT_TRUE(lotteries.at(0).history->reload().ok());
    EXPECT_TRUE(draws.empty());
    ASSERT_TRUE(lotteries.current().history->reload().ok());
    EXPECT_EQ(draws.size(), 1u);

    EXPECT_TRUE(lotteries.switchTo(0).empty());
    EXPECT_EQ(draws.back().added, (std::vector<std::string>{"2019014", "2019015"}));
    // The bet that could not be saved is still waiting when 香港 comes back, so switching loses
    // nothing held in memory.
    EXPECT_EQ(lotteries.current().bets->unsavedBets().size(), 1u);
}

TEST(Lotteries, ARemovedLotterysFilesStayAndComeBackWithItsName)
{
    OldDirectory old;
    Lotteries lotteries{ProgramDir(old.dir.path())};
    make(lotteries, lotteries.planAdd(u"新澳门"));
    ASSERT_TRUE(lotteries.at(1).bets->addBets({*bets::parseBet(u"2025002 特码 08 10")}).done());
    (void)lotteries.switchTo(1);
    const auto files = snapshot(old.dir.path() / "彩种");

    // The first lottery cannot be removed; its folder is the program directory itself.
    EXPECT_FALSE(lotteries.planRemove(0).ok());
    auto removal = lotteries.planRemove(1);
    ASSERT_TRUE(removal.ok());
    EXPECT_NE(toUtf8(removal->message).find("仍在程序目录的“彩种/新澳门”文件夹中"), std::string::npos);
    make(lotteries, removal);
    EXPECT_EQ(lotteries.size(), 1u);
    // The lottery removed was the current one, so the first takes its place.
    EXPECT_EQ(lotteries.currentIndex(), 0u);
    EXPECT_EQ(snapshot(old.dir.path() / "彩种"), files);
    EXPECT_EQ(readLotteryList(IniDocument::parse(test::readBytes(old / "NumPick.ini"))).names,
              std::vector<std::u16string>{u"香港"});

    auto again = lotteries.planAdd(u"新澳门");
    ASSERT_TRUE(again.ok());
    EXPECT_NE(toUtf8(again->message).find("沿用已有的文件夹"), std::string::npos);
    make(lotteries, again);
    // The stake of the bet saved before the removal is back: 10, or 1000 cents, on issue 2025002.
    EXPECT_EQ(lotteries.summary(1).openStakeCents, 1000);
}

TEST(Lotteries, ALotteryWithUnsavedBetsIsNotRemoved)
{
    OldDirectory old;
    Lotteries lotteries{ProgramDir(old.dir.path())};
    make(lotteries, lotteries.planAdd(u"新澳门"));
    {
        test::FileSizeLimit small(16);
        EXPECT_FALSE(lotteries.at(1).bets->addBets({*bets::parseBet(u"2025002 特码 08 10")}).done());
    }
    // The bet exists only in memory here, so dropping the store would lose it. The plan is refused
    // before anything is changed.
    auto removal = lotteries.planRemove(1);
    ASSERT_FALSE(removal.ok());
    EXPECT_NE(toUtf8(removal.error().message).find("尚未保存的投注"), std::string::npos);
}

TEST(Lotteries, ARenameMovesTheFolderAndTheSettingsWithTheName)
{
    OldDirectory old;
    Lotteries lotteries{ProgramDir(old.dir.path())};
    make(lotteries, lotteries.planAdd(u"新澳门"));
    const std::string key = toGbk(u"另一个密码");
    // Its own site, path and password, under its name.
    ASSERT_TRUE(writeSettings(old / "NumPick.ini",
                              {writeLotteryText(setting<SettingId::LotterySite>, u"新澳门", u"http://127.0.0.1:2"),
                               writeLotteryText(setting<SettingId::LotteryPath>, u"新澳门", u"am/kj.txt"),
                               writeLotteryText(setting<SettingId::LotteryPassword>, u"新澳门", u"另一个密码")})
                    .ok());
    // Written with the lottery's own password, so the load below succeeds only if the key is taken
    // from the settings under its name.
    test::writeHistoryFile(old.dir.path() / "彩种" / "新澳门" / "开奖记录.Hst", {kA}, false, key);
    ASSERT_TRUE(lotteries.at(1).history->load().ok());
    (void)lotteries.switchTo(1);

    // Another lottery's old folder is never merged into.
    fs::create_directories(old.dir.path() / "彩种" / "旧的");
    EXPECT_FALSE(lotteries.planRename(1, u"旧的").ok());
    // 香港 is refused as a name already in use, 旧的 because a folder of that name exists though no
    // lottery has it.
    EXPECT_FALSE(lotteries.planRename(1, u"香港").ok());

    make(lotteries, lotteries.planRename(1, u"澳门"));
    const fs::path moved = old.dir.path() / "彩种" / "澳门";
    EXPECT_FALSE(fs::exists(old.dir.path() / "彩种" / "新澳门"));
    EXPECT_EQ(lotteries.current().history->file(), moved / "开奖记录.Hst");
    // The key must follow the rename, since the moved file can still be read with no other.
    EXPECT_EQ(lotteries.current().history->key(), key);
    const LotterySource source = readLotterySource(old / "NumPick.ini", false, u"澳门");
    EXPECT_EQ(source.site, u"http://127.0.0.1:2");
    // The path was set as am/kj.txt and reads back with a leading slash.
    EXPECT_EQ(source.path, u"/am/kj.txt");
    EXPECT_TRUE(readLotterySource(old / "NumPick.ini", false, u"新澳门").site.empty());
    // The draws still read, and a new one goes to the moved folder.
    ASSERT_TRUE(lotteries.current().history->reload().ok());
    ASSERT_TRUE(lotteries.current()
                    .history->addDraw({"2019016", "20190205", {1, 2, 3, 4, 5, 6}, 7}, history::SameIssue::Refuse)
                    .ok());
    // Two draws of 43 bytes and 2 bytes more make 88, so the new draw joined the moved one instead
    // of starting a file of its own.
    EXPECT_EQ(test::readBytes(moved / "开奖记录.Hst").size(), 2 * 43 + 2);

    // The first lottery only changes its name.
    make(lotteries, lotteries.planRename(0, u"六合彩"));
    EXPECT_EQ(lotteries.at(0).folder, old.dir.path());
    EXPECT_EQ(readLotteryList(IniDocument::parse(test::readBytes(old / "NumPick.ini"))).names,
              (std::vector<std::u16string>{u"六合彩", u"澳门"}));
}

TEST(Lotteries, WhatKilledSavesLeftBesideAFurtherLotterysFilesIsSwept)
{
    OldDirectory old;
    // Listing the second lottery in the settings is enough for it to exist when the directory is
    // opened; no plan is needed.
    test::writeBytes(old / "NumPick.ini", gbk(u"[彩种]\r\n列表=香港|新澳门\r\n"));
    const fs::path folder = old.dir.path() / "彩种" / "新澳门";
    fs::create_directories(folder);
    for (const char* name : {"开奖记录.Hst", "开奖记录.Hst.bak", "投注记录.txt", "赔率.ini", "杀码记录.txt"})
        test::writeBytes(folder / (std::string(name) + ".tmp1-1"), "killed");
    // It has the ending of an unfinished save, but the sweep goes by the names of a lottery's own
    // files, so this one must stay.
    test::writeBytes(folder / "备忘录.txt.tmp1-1", "not a lottery's file");
    Lotteries{ProgramDir(old.dir.path())}.removeSaveLeftovers();
    EXPECT_EQ(test::namesIn(folder), std::set<std::string>{"备忘录.txt.tmp1-1"});
}

// A lottery that draws every day from New Year's Day: issues 001 to days.
std::vector<std::string> dailyLines(int year, int days)
{
    std::vector<std::string> out;
    int month = 1, day = 1;
    // Dividing by four is enough for the years used here. days must not exceed the length of the
    // year, as there are twelve months to index.
    const int lengths[] = {31, year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int n = 1; n <= days; ++n) {
        // For 2024 and n = 365 this gives issue 2024365 dated 20241230. The last number runs from
        // 7 to 46, so it cannot repeat one of the first six.
        history::DrawEntry e{zeroPadded(year * 1000 + n, 7),
                             zeroPadded(year * 10000 + month * 100 + day, 8),
                             {1, 2, 3, 4, 5, 6},
                             7 + n % 40};
        out.push_back(history::entryLine(e));
        if (++day > lengths[month - 1]) {
            day = 1;
            ++month;
        }
    }
    return out;
}

TEST(DailyDraws, AHistoryAcrossAYearEnd)
{
    OldDirectory old;
    // Replaces the two draws of OldDirectory with 365, which in a leap year end on 30 December and
    // leave one day open.
    test::writeHistoryFile(old.dir.file(), dailyLines(2024, 365));
    Lotteries lotteries{ProgramDir(old.dir.path())};
    history::HistoryStore& store = *lotteries.current().history;
    ASSERT_TRUE(store.load().ok());
    // The 366th issue of a leap year, on its last day, then the next year's
    // first on New Year's Day, each the issue 录入开奖 offers.
    EXPECT_EQ(history::nextIssue(*store.draws(), 2024), "2024366");
    ASSERT_TRUE(store.addDraw({"2024366", "20241231", {1, 2, 3, 4, 5, 6}, 7}, history::SameIssue::Refuse).ok());
    EXPECT_EQ(history::nextIssue(*store.draws(), 2025), "2025001");
    EXPECT_EQ(history::nextIssueAfter(2024366, 2025), 2025001u);
    // Still 2024 by the lunar new year: the zodiac and element of its year.
    history::DrawEntry first{"2025001", "20250101", {1, 2, 3, 4, 5, 6}, 8};
    EXPECT_EQ(first.lotteryYear(), 2024);
    auto added = store.addDraw(first, history::SameIssue::Refuse);
    ASSERT_TRUE(added.ok()) << toUtf8(added.error().message);
    // Index 366 is the 367th draw: 366 of 2024 come before it, so the new year's first was placed
    // at the end.
    EXPECT_EQ((*store.draws())[366].line(), history::entryLine(first));
    // A 367th issue would be dated in another year than its own.
    EXPECT_FALSE(store.addDraw({"2024367", "20250101", {1, 2, 3, 4, 5, 6}, 9}, history::SameIssue::Refuse).ok());
    // A date before the draw before it by issue.
    EXPECT_FALSE(store.addDraw({"2025002", "20241231", {1, 2, 3, 4, 5, 6}, 9}, history::SameIssue::Refuse).ok());
}

TEST(DailyDraws, APastedIssueIsNamedWithTheLotteryItFollows)
{
    OldDirectory old;
    Lotteries lotteries{ProgramDir(old.dir.path())};
    make(lotteries, lotteries.planAdd(u"新澳门"));
    // Forty days from New Year's Day end at issue 2019040.
    test::writeHistoryFile(old.dir.path() / "彩种" / "新澳门" / "开奖记录.Hst", dailyLines(2019, 40));
    // 2019041 follows 新澳门's 2019040, not 香港's 2019015; 2019016 follows
    // the lottery in force.
    EXPECT_EQ(lotteries.followedBy(2019041, 2019), 1u);
    EXPECT_EQ(lotteries.followedBy(2019016, 2019), std::nullopt);
    // An issue must be exactly the next one: 2019045 leaves a gap after 2019040, so it belongs to
    // neither lottery.
    EXPECT_EQ(lotteries.followedBy(2019045, 2019), std::nullopt);
    // The first of a new year comes next after any newest draw of an
    // earlier one, so it is asked about nowhere.
    EXPECT_EQ(lotteries.followedBy(2020001, 2020), std::nullopt);
    (void)lotteries.switchTo(1);
    // With 新澳门 in force the same issue now points to 香港 at index 0. The answer names a lottery
    // other than the current one.
    EXPECT_EQ(lotteries.followedBy(2019016, 2019), 0u);
}

} // namespace
} // namespace numpick::lottery
