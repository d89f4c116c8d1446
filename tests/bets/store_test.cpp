/*
 * Runs BetStore against real files in temporary directories and checks both what the store holds
 * and the exact bytes on disk. Bets and odds are read on first use. Changes apply in memory at
 * once and are then written; when writing fails they stay in force as unsaved and go in with a
 * later save. Subscribers hear of loads and accepted changes through BetChange. The tests cover
 * files that are damaged, missing, changed from outside or linked, disks that run full, and saves
 * killed half way.
 */
#include "bets/store.h"

#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "support/killed_saves.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace numpick::bets {
namespace {

using test::readBytes;
using test::writeBytes;

// The order of the members matters: each is built from those above it, and destruction runs
// backwards, so the subscription ends before the list it fills and the directory goes last. The
// callback holds this, so a Fixture must not be copied or moved.
struct Fixture {
    test::TempDir dir;
    ProgramDir program{dir.path()};
    BetStore store{program.betsFile(), program.oddsFile()};
    std::vector<BetChange> heard;
    Subscription subscription = store.subscribe([this](const BetChange& c) { heard.push_back(c); });

    std::vector<BetChangeKind> kinds() const
    {
        std::vector<BetChangeKind> out;
        for (const BetChange& c : heard)
            out.push_back(c.kind);
        return out;
    }
    // Reads the file itself rather than asking the store, so a test can tell what was written from
    // what is only in memory.
    std::string bets() const { return readBytes(program.betsFile()); }
    std::string odds() const { return readBytes(program.oddsFile()); }
};

// Builds expected bets from text without a store or file; the text has to parse in full, as the
// result is used unchecked.
std::vector<Bet> betsOf(std::u16string_view text)
{
    return BetBook::parse(text).value().bets();
}

TEST(BetStore, ReadsOnFirstUseAndWritesGbkWithCrLf)
{
    Fixture f;
    EXPECT_FALSE(f.store.isLoaded());
    f.store.load();
    // The second call finds the store loaded and neither reads nor announces anything, hence the
    // single Loaded below.
    f.store.load();
    EXPECT_EQ(f.kinds(), std::vector<BetChangeKind>{BetChangeKind::Loaded}) << "read once";
    EXPECT_TRUE(f.store.bets().empty()) << "no file yet: no bets";
    EXPECT_TRUE(f.store.readOnlyReason().empty());

    // The input has TABs and a bare 8; the file gets the canonical form, with single spaces and
    // 08.
    ASSERT_TRUE(f.store.addBets(betsOf(u"2019015\t特码\t8,20\t10\r\n2019016 平特 马 5\r\n")).done());
    EXPECT_EQ(f.bets(), toGbk(u"2019015 特码 08,20 10\r\n2019016 平特 马 5\r\n"));
    EXPECT_TRUE(f.store.unsavedBets().empty());
    EXPECT_EQ(f.heard.back().kind, BetChangeKind::BetsAdded);
    EXPECT_TRUE(f.heard.back().bets);

    // A file changed outside the program is read again on asking; UTF-8
    // reads too.
    writeBytes(f.program.betsFile(), toUtf8(u"# 本周\r\n2019017 平码 01 5\r\n"));
    // Still the two bets added before, though the file now holds one: the store keeps its copy
    // until reload.
    EXPECT_EQ(f.store.bets().size(), 2u) << "not read again by itself";
    f.store.reload();
    EXPECT_EQ(f.store.bets(), betsOf(u"2019017 平码 01 5"));
    EXPECT_EQ(f.heard.back().kind, BetChangeKind::Loaded);
}

TEST(BetStore, BetsWaitUntilTheFileCanBeWritten)
{
    Fixture f;
    writeBytes(f.program.betsFile(), toGbk(u"2019015 特码 08 10\r\n"));
    f.store.load();
    const std::string before = f.bets();
    {
        // The disk takes a few bytes only: the write fails part way.
        test::FileSizeLimit small(16);
        const BetChangeOutcome added = f.store.addBets(betsOf(u"2019016 平码 05 1"));
        EXPECT_EQ(added.status, BetChangeStatus::Unwritten);
        EXPECT_FALSE(added.reason.empty());
    }
    // A write that fails part way must not cost the bets already saved, so the file has to be byte
    // for byte as before.
    EXPECT_EQ(f.bets(), before);
    EXPECT_EQ(f.store.bets(), betsOf(u"2019015 特码 08 10\n2019016 平码 05 1"));
    // Saved bets come first and waiting ones after them: of the two bets, the first is in the
    // file.
    EXPECT_EQ(f.store.savedCount(), 1u);
    EXPECT_TRUE(f.store.hasUnsavedChanges());

    // A waiting bet is dropped without touching the file.
    ASSERT_TRUE(f.store.addBets(betsOf(u"2019016 平码 06 1")).done());
    EXPECT_EQ(f.bets(), before + toGbk(u"2019016 平码 05 1\r\n2019016 平码 06 1\r\n")) << "both went in";
    // Bets are counted from 0, so 2 is the bet on 06. It has just been written, so its line leaves
    // the file as well.
    ASSERT_TRUE(f.store.deleteBet(2).done());
    EXPECT_EQ(f.bets(), before + toGbk(u"2019016 平码 05 1\r\n"));
    EXPECT_FALSE(f.store.hasUnsavedChanges());
    // The first BetsAdded belongs to the add that could not be written: listeners are told because
    // the bets changed, whether or not the file did.
    EXPECT_EQ(f.kinds(), (std::vector<BetChangeKind>{BetChangeKind::Loaded, BetChangeKind::BetsAdded,
                                                     BetChangeKind::BetsAdded, BetChangeKind::BetDeleted}));
}

TEST(BetStore, ALineThatDoesNotReadKeepsTheFileAsItIs)
{
    Fixture f;
    const std::string file = toGbk(u"2019015 特码 08 10\r\n不是投注\r\n");
    writeBytes(f.program.betsFile(), file);
    f.store.load();
    // A bad line does not cost the good ones: the book is there with its one bet, and only writing
    // is blocked.
    ASSERT_TRUE(f.store.book());
    EXPECT_EQ(f.store.bets(), betsOf(u"2019015 特码 08 10"));
    const std::u16string reason = u"投注记录.txt 第 2 行：应有期数、玩法、选择、金额四项，这一行有 1 项";
    EXPECT_EQ(f.store.readOnlyReason(), reason);

    const BetChangeOutcome added = f.store.addBets(betsOf(u"2019016 平码 05 1"));
    // The bet is accepted and waits. An explicit save meets the same obstacle, and the file keeps
    // its unreadable line untouched.
    EXPECT_EQ(added.status, BetChangeStatus::Unwritten);
    EXPECT_EQ(added.reason, reason);
    EXPECT_EQ(f.store.saveUnsavedBets().status, BetChangeStatus::Unwritten);
    EXPECT_EQ(f.bets(), file);

    // Removing the line lets the waiting bet in.
    EXPECT_EQ(f.store.deleteBadLine(1).status, BetChangeStatus::Refused) << "line 1 is a bet";
    // Takes out the line and writes the waiting bet in the same step; the last event is the
    // deletion, not a further add.
    ASSERT_TRUE(f.store.deleteBadLine(2).done());
    EXPECT_EQ(f.bets(), toGbk(u"2019015 特码 08 10\r\n2019016 平码 05 1\r\n"));
    EXPECT_FALSE(f.store.hasUnsavedChanges());
    EXPECT_EQ(f.heard.back().kind, BetChangeKind::BadLineDeleted);
}

TEST(BetStore, ADeletionOfAFileChangedElsewhereChangesNothing)
{
    Fixture f;
    writeBytes(f.program.betsFile(), toGbk(u"2019015 特码 08 10\r\n2019015 特码 09 10\r\n"));
    f.store.load();
    const std::string elsewhere = toGbk(u"2019015 平码 01 1\r\n");
    writeBytes(f.program.betsFile(), elsewhere);
    // Index 1 was the bet on 09 in the copy the store had read. The file no longer matches that
    // copy, so deleting by position could hit a different bet; the store reads it again instead
    // and leaves it alone.
    const BetChangeOutcome deleted = f.store.deleteBet(1);
    EXPECT_EQ(deleted.status, BetChangeStatus::ChangedElsewhere);
    EXPECT_EQ(deleted.reason, u"投注记录.txt 已在别处修改，已重新读入");
    EXPECT_EQ(f.bets(), elsewhere);
    EXPECT_EQ(f.store.bets(), betsOf(u"2019015 平码 01 1")) << "what the file holds now";
    // The file read again holds one bet, at index 0, so 1 is now out of range.
    EXPECT_EQ(f.store.deleteBet(1).status, BetChangeStatus::Refused);
}

TEST(BetStore, ANamedFileMustBeThere)
{
    test::TempDir dir;
    // Unlike in the Fixture, where a missing file means no bets and the first add creates it, the
    // absence of this file is an error: there is no book, and adding must not create the file.
    BetStore store(BetFiles{dir / "bets.txt", {}, u"bets.txt", true});
    store.load();
    EXPECT_FALSE(store.book());
    EXPECT_NE(store.readOnlyReason().find(u"bets.txt"), std::u16string::npos);
    EXPECT_EQ(store.addBets(betsOf(u"2019015 特码 08 10")).status, BetChangeStatus::Unwritten);
    EXPECT_FALSE(fileExists(dir / "bets.txt"));
}

TEST(BetStore, OddsEditsKeepTheFileAndWaitWhenItCannotBeWritten)
{
    Fixture f;
    f.store.load();
    EXPECT_EQ(f.store.odds().find(u"特码"), std::nullopt) << "no file: no odds";
    // With no odds file the tie on 49 is on; only the value 0 written below turns it off.
    EXPECT_TRUE(f.store.odds().tieOn49());

    ASSERT_TRUE(f.store.editOdds(u"特码", u"47.5").done());
    ASSERT_TRUE(f.store.editOdds(u"49和局", u"0").done());
    EXPECT_EQ(f.odds(), toGbk(u"[赔率]\r\n特码=47.5\r\n49和局=0\r\n"));
    EXPECT_FALSE(f.store.odds().tieOn49());
    EXPECT_EQ(f.heard.back().kind, BetChangeKind::OddsEdited);
    EXPECT_TRUE(f.heard.back().odds);

    // Other lines stay; an empty value clears; a bad value or key changes
    // nothing.
    writeBytes(f.program.oddsFile(), toGbk(u"; 手写\r\n[赔率]\r\n特码=47.5\r\n平码=7\r\n"));
    f.store.reload();
    // Clearing keeps the key with nothing after the equals sign, so the line stays in place in the
    // file.
    ASSERT_TRUE(f.store.editOdds(u"平码", u"").done());
    // The spaces around the value are dropped before it is written, and a key the file lacks is
    // added after the last one.
    ASSERT_TRUE(f.store.editOdds(u"特码.红", u" 2.8 ").done());
    EXPECT_EQ(f.odds(), toGbk(u"; 手写\r\n[赔率]\r\n特码=47.5\r\n平码=\r\n特码.红=2.8\r\n"));
    const std::string before = f.odds();
    // Counted so that the refused edits can be shown to notify nobody.
    const size_t told = f.heard.size();
    const BetChangeOutcome notOdds = f.store.editOdds(u"特码", u"abc");
    EXPECT_EQ(notOdds.status, BetChangeStatus::Refused);
    EXPECT_EQ(toUtf8(notOdds.reason),
              "[赔率] 特码 的值“abc”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5");
    EXPECT_EQ(toUtf8(f.store.editOdds(u"特码.红波", u"2").reason), "赔率表里没有“特码.红波”这一项");
    EXPECT_EQ(f.odds(), before);
    EXPECT_EQ(f.heard.size(), told);
    // Odds are held as whole ten-thousandths, which matches the four decimals allowed: 2.8 is
    // 28000.
    EXPECT_EQ(f.store.odds().find(u"特码.红"), 28000);
    EXPECT_EQ(f.store.odds().find(u"平码"), std::nullopt);

    // A hand-written UTF-8 file stays UTF-8, with what GBK cannot hold; a
    // byte order mark does not hide its first section.
    for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
        writeBytes(f.program.oddsFile(), bom + toUtf8(u"; 我的 \U0001F600 赔率\r\n[赔率]\r\n特码=40\r\n"));
        f.store.reload();
        EXPECT_EQ(f.store.odds().find(u"特码"), 400000);
        ASSERT_TRUE(f.store.editOdds(u"平码", u"7").done());
        EXPECT_EQ(f.odds(), bom + toUtf8(u"; 我的 \U0001F600 赔率\r\n[赔率]\r\n特码=40\r\n平码=7\r\n"));
    }
    // Pure ASCII, and a GBK file, write their new lines in GBK.
    writeBytes(f.program.oddsFile(), "[odds]\r\n");
    f.store.reload();
    // The file has no [赔率] section, so the edit adds one at the end and leaves the [odds] line
    // alone.
    ASSERT_TRUE(f.store.editOdds(u"平码", u"7").done());
    EXPECT_EQ(f.odds(), toGbk(u"[odds]\r\n[赔率]\r\n平码=7\r\n"));

    // Edits that could not be written are in force, and go in together.
    {
        // The file has 24 bytes by now, so with or without the edit it does not fit into 16.
        test::FileSizeLimit small(16);
        EXPECT_EQ(f.store.editOdds(u"平码", u"").status, BetChangeStatus::Unwritten);
        EXPECT_EQ(f.store.editOdds(u"特码", u"47").status, BetChangeStatus::Unwritten);
    }
    EXPECT_EQ(f.odds(), toGbk(u"[odds]\r\n[赔率]\r\n平码=7\r\n"));
    EXPECT_EQ(f.store.odds().find(u"平码"), std::nullopt);
    EXPECT_EQ(f.store.odds().find(u"特码"), 470000);
    EXPECT_TRUE(f.store.hasUnsavedChanges());
    // One call writes both waiting edits, the cleared 平码 and the new 特码.
    ASSERT_TRUE(f.store.saveUnsavedOdds().done());
    EXPECT_EQ(f.odds(), toGbk(u"[odds]\r\n[赔率]\r\n平码=\r\n特码=47\r\n"));
    EXPECT_FALSE(f.store.hasUnsavedChanges());

    writeBytes(f.program.oddsFile(), toGbk(u"[赔率]\r\n平码=x\r\n"));
    f.store.reload();
    ASSERT_TRUE(f.store.oddsProblem());
    // The file itself could be read; it is a value in it that is wrong, and the message names the
    // file, the key and the value.
    EXPECT_FALSE(f.store.oddsProblem()->unreadable);
    EXPECT_EQ(toUtf8(f.store.oddsProblem()->message),
              toUtf8(displayPath(f.program.oddsFile())) +
                  "：[赔率] 平码 的值“x”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5");
    // The 47 in force before the reload is not carried over.
    EXPECT_EQ(f.store.odds().find(u"特码"), std::nullopt);
}

TEST(BetStore, ASubscriptionOutlivesItsStore)
{
    // Held by pointer so that the store can be destroyed while later still exists; as a plain
    // local it would outlive later, which is declared after it.
    auto f = std::make_unique<Fixture>();
    int calls = 0;
    Subscription later = f->store.subscribe([&](const BetChange&) { ++calls; });
    f->store.load();
    EXPECT_EQ(calls, 1);
    later.reset();
    // This reload reaches the Fixture's own subscription but no longer the one that was reset, so
    // the count stays at 1.
    f->store.reload();
    EXPECT_EQ(calls, 1);
    later = f->store.subscribe([&](const BetChange&) { ++calls; });
    f.reset(); // the subscription goes afterwards without harm
}

TEST(BetStore, ABetsFileThatIsALinkStaysOne)
{
    test::TempDir dir, synced;
    const ProgramDir program(dir.path());
    writeBytes(synced / "bets.txt", toGbk(u"2019015 特码 08 10\r\n"));
    std::filesystem::create_symlink(synced / "bets.txt", program.betsFile());
    BetStore store(program.betsFile(), program.oddsFile());
    // No load comes first: the add reads the file itself, or the old line would be missing below.
    // 红波 is written in its canonical form, 红.
    ASSERT_TRUE(store.addBets(betsOf(u"2019017 特码 红波 1")).done());
    // symlink_status looks at the link itself; status would follow it and describe the target.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(program.betsFile())));
    EXPECT_EQ(readBytes(synced / "bets.txt"), toGbk(u"2019015 特码 08 10\r\n2019017 特码 红 1\r\n"));
    // Neither the directory of the link nor that of its target may keep a temporary file from the
    // save.
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"投注记录.txt"});
    EXPECT_EQ(test::namesIn(synced.path()), std::set<std::string>{"bets.txt"});
}

TEST(BetStore, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    Fixture f;
    // Large enough that a save takes a while: many lines of several units.
    std::u16string text;
    // At 34 bytes a line this makes 680000 bytes, all of which must survive every round.
    for (int i = 0; i < 20000; ++i)
        text += u"2019015 三中二 01,02,03,04,05 10\r\n";
    const std::string base = toGbk(text);
    const std::string line = toGbk(u"2019016 官方六码 01,02,03,04,05,06,07 2.5\r\n");
    writeBytes(f.program.betsFile(), base);
    test::killSavesAtRandom(
        [&](int) {
            // A fresh store in each round reads whatever the last one left, so the added lines
            // pile up. The outcome is ignored because the save may be cut short at any point.
            BetStore store(f.program.betsFile(), f.program.oddsFile());
            (void)store.addBets(betsOf(u"2019016 官方六码 01,02,03,04,05,06,07 2.5"));
        },
        [&](int round) {
            // The first lines, then whole added lines: never half of one.
            const std::string now = f.bets();
            ASSERT_TRUE(now.starts_with(base)) << "round " << round;
            // An added line has 43 bytes, so anything past the base must be a multiple of that: 86
            // bytes are two whole lines, 60 would be a torn one. The loop then compares each of
            // them in full.
            ASSERT_EQ((now.size() - base.size()) % line.size(), 0u) << "round " << round;
            for (size_t at = base.size(); at < now.size(); at += line.size())
                ASSERT_EQ(now.compare(at, line.size(), line), 0) << "round " << round;
        });
    // The start of the program sweeps what the kills left, and so does the
    // next save.
    f.program.removeSaveLeftovers();
    // This store has not been used until now, so it loads the file as the kills left it and must
    // still be able to save.
    ASSERT_TRUE(f.store.addBets(betsOf(u"2019016 平码 01 5")).done());
    // The bets file alone may remain in the directory.
    EXPECT_EQ(test::namesIn(f.dir.path()), std::set<std::string>{"投注记录.txt"});
}

} // namespace
} // namespace numpick::bets
