/*
 * Runs HistoryStore against real files in a temporary directory and checks both the draws it holds
 * and the notices it sends to subscribers. Each test starts from a Fixture, whose subscription
 * collects notices in heard, so the length of that list shows whether a call announced anything.
 * Notices accumulate through a test, and the indexes used later depend on every earlier step.
 * Where disk and memory must agree, a second store is opened on the same paths and compared with
 * the first.
 */
#include "history/store.h"

#include "support/history_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace numpick::history {
namespace {

using test::Draw;

// Member order matters: store takes its paths from dir, and the subscription writes into heard.
// Destruction runs in reverse, so the subscription ends before the list and the store go. The
// callback captures this, so a Fixture must stay where it was built.
struct Fixture {
    test::TempDir dir;
    HistoryStore store{dir / "开奖记录.Hst", dir / "开奖记录.Hst.bak", dir / "NumPick.ini"};
    std::vector<HistoryChange> heard;
    HistorySubscription subscription = store.subscribe([this](const HistoryChange& c) { heard.push_back(c); });
};

const Draw kA{"2019001", "20190101", "01 02 03 04 05 06", "07"};
const Draw kB{"2019002", "20190103", "11 12 13 14 15 16", "17"};
// Differs from kB only in the last field, 18 instead of 17. The shared issue 2019002 is what makes
// it a correction and not a removal plus an addition.
const Draw kBCorrected{"2019002", "20190103", "11 12 13 14 15 16", "18"};
const Draw kC{"2019003", "20190105", "21 22 23 24 25 26", "27"};

TEST(HistoryStore, LoadsOnceOnFirstUseAndAnnouncesIt)
{
    Fixture f;
    test::writeHistoryFile(f.store.file(), {kA, kB});
    EXPECT_FALSE(f.store.isLoaded());
    auto first = f.store.load();
    ASSERT_TRUE(first.ok());
    EXPECT_EQ((*first)->size(), 2u);
    // The file changing underneath is not read again by a second reader.
    test::writeHistoryFile(f.store.file(), {kA});
    auto second = f.store.load();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*second, *first);
    // Two load() calls, one notice: the second call announces nothing. ASSERT stops the test here
    // if the list is short, because heard[0] is read next.
    ASSERT_EQ(f.heard.size(), 1u);
    EXPECT_EQ(f.heard[0].kind, HistoryChangeKind::Loaded);
    EXPECT_EQ(f.heard[0].added, (std::vector<std::string>{"2019001", "2019002"}));
}

TEST(HistoryStore, AFileThatDoesNotReadLeavesTheDraws)
{
    Fixture f;
    test::writeHistoryFile(f.store.file(), {kA});
    ASSERT_TRUE(f.store.load().ok());
    const SharedHistory before = f.store.draws();
    test::writeBytes(f.store.file(), "rubbish");
    EXPECT_FALSE(f.store.reload().ok());
    EXPECT_EQ(f.store.draws(), before);
    // The one notice is from the first load; the failed reload adds none.
    EXPECT_EQ(f.heard.size(), 1u);
}

TEST(HistoryStore, EveryChangeSaysWhatChanged)
{
    Fixture f;
    test::writeHistoryFile(f.store.file(), {kA, kB});
    ASSERT_TRUE(f.store.load().ok());

    // A refresh that corrects one draw and adds one.
    const std::string body = test::historyBytes({kA, kBCorrected, kC});
    EXPECT_EQ(f.store.storeDownload(body).status, RefreshStatus::Stored);
    ASSERT_EQ(f.heard.size(), 2u);
    EXPECT_EQ(f.heard[1].kind, HistoryChangeKind::Refreshed);
    // kA is the same in both sets, so it appears in neither list; only the new issue counts as
    // added.
    EXPECT_EQ(f.heard[1].added, (std::vector<std::string>{"2019003"}));
    EXPECT_EQ(f.heard[1].corrected, (std::vector<std::string>{"2019002"}));
    EXPECT_EQ(f.store.draws()->size(), 3u);

    // The same body again writes nothing and says nothing.
    EXPECT_EQ(f.store.storeDownload(body).status, RefreshStatus::UpToDate);
    EXPECT_EQ(f.heard.size(), 2u);

    // Restoring brings the first file back: the added draw goes.
    bool renamedFirst = false;
    // The test never writes a backup, so this relies on the one left by the first storeDownload().
    // The callback sets its flag only while two notices have been heard, which pins it to run
    // before the Restored notice; run afterwards, it would see three.
    ASSERT_TRUE(f.store.restoreBackup([&] { renamedFirst = f.heard.size() == 2; }).ok());
    EXPECT_TRUE(renamedFirst);
    ASSERT_EQ(f.heard.size(), 3u);
    EXPECT_EQ(f.heard[2].kind, HistoryChangeKind::Restored);
    EXPECT_EQ(f.heard[2].removed, (std::vector<std::string>{"2019003"}));
    // 2019002 counts as corrected again because its special number goes back from 18 to 17.
    EXPECT_EQ(f.heard[2].corrected, (std::vector<std::string>{"2019002"}));

    // Lines written by an import are the draws and the file.
    ASSERT_TRUE(f.store.replaceLines(test::lines({kC}), HistoryChangeKind::Imported).ok());
    ASSERT_EQ(f.heard.size(), 4u);
    EXPECT_EQ(f.heard[3].kind, HistoryChangeKind::Imported);
    EXPECT_EQ(f.heard[3].added, (std::vector<std::string>{"2019003"}));
    // The lists compare the whole old set {2019001, 2019002} with the new set {2019003}; nothing
    // is merged.
    EXPECT_EQ(f.heard[3].removed, (std::vector<std::string>{"2019001", "2019002"}));
    HistoryStore other(f.store.file(), f.store.backup(), f.dir / "NumPick.ini");
    ASSERT_TRUE(other.load().ok());
    EXPECT_EQ(other.draws()->records()[0].line(), f.store.draws()->records()[0].line());
}

TEST(HistoryStore, ARestoredFileThatDoesNotReadLeavesNoDraws)
{
    Fixture f;
    test::writeHistoryFile(f.store.file(), {kA});
    test::writeBytes(f.store.backup(), "rubbish");
    ASSERT_TRUE(f.store.load().ok());
    EXPECT_FALSE(f.store.restoreBackup().ok());
    // Unlike a failed reload, which keeps the draws, a failed restore drops them. Callers must
    // expect a null draws() afterwards, and listeners are told which issues went.
    EXPECT_EQ(f.store.draws(), nullptr);
    ASSERT_EQ(f.heard.size(), 2u);
    EXPECT_EQ(f.heard[1].kind, HistoryChangeKind::Unloaded);
    EXPECT_EQ(f.heard[1].removed, (std::vector<std::string>{"2019001"}));
}

TEST(HistoryStore, DrawsEnteredByHandAreWrittenAndAnnounced)
{
    Fixture f;
    // No file yet: the first draw makes one.
    const DrawEntry first{"2019001", "20190101", {1, 2, 3, 4, 5, 6}, 7};
    auto added = f.store.addDraw(first, SameIssue::Refuse);
    ASSERT_TRUE(added.ok());
    // load() was never called, yet the only notice is the edit itself, with no Loaded before it.
    ASSERT_EQ(f.heard.size(), 1u);
    EXPECT_EQ(f.heard[0].kind, HistoryChangeKind::Edited);
    EXPECT_EQ(f.heard[0].added, (std::vector<std::string>{"2019001"}));
    HistoryStore other(f.store.file(), f.store.backup(), f.dir / "NumPick.ini");
    ASSERT_TRUE(other.load().ok());
    EXPECT_EQ(other.draws()->records()[0].line(), f.store.draws()->records()[0].line());

    // Already there: nothing written, nothing said.
    ASSERT_TRUE(f.store.addDraw(first, SameIssue::Refuse).ok());
    EXPECT_EQ(f.heard.size(), 1u);
    // Other numbers for the same issue are refused unless corrected.
    DrawEntry other7 = first;
    other7.special = 8;
    EXPECT_FALSE(f.store.addDraw(other7, SameIssue::Refuse).ok());
    // Refuse accepts an identical draw but fails on a different one; Correct replaces it. Of the
    // three repeat calls only this one adds a notice, taking the count from 1 to 2.
    ASSERT_TRUE(f.store.addDraw(other7, SameIssue::Correct).ok());
    ASSERT_EQ(f.heard.size(), 2u);
    EXPECT_EQ(f.heard[1].corrected, (std::vector<std::string>{"2019001"}));

    ASSERT_TRUE(f.store.addDraw({"2019002", "20190103", {11, 12, 13, 14, 15, 16}, 17}, SameIssue::Refuse).ok());
    ASSERT_TRUE(f.store.deleteDraw("2019001").ok());
    // The second draw is notice 3 and the deletion notice 4, hence heard[3] below.
    ASSERT_EQ(f.heard.size(), 4u);
    EXPECT_EQ(f.heard[3].removed, (std::vector<std::string>{"2019001"}));
    EXPECT_EQ(f.store.draws()->size(), 1u);
}

TEST(HistoryStore, ASubscriptionEndsWithItsOwnerWhicheverGoesFirst)
{
    Fixture f;
    test::writeHistoryFile(f.store.file(), {kA});
    int calls = 0;
    // Declared before killer, whose callback refers to it, so it is destroyed after killer.
    std::optional<HistorySubscription> inner;
    // A listener that ends another's subscription while the change is told.
    auto killer = f.store.subscribe([&](const HistoryChange&) { inner.reset(); });
    inner = f.store.subscribe([&](const HistoryChange&) { ++calls; });
    ASSERT_TRUE(f.store.load().ok());
    // killer subscribed first and is told first. Ending inner at that point must keep it from
    // being called, even though it was subscribed when the change began.
    EXPECT_EQ(calls, 0);

    auto store = std::make_unique<HistoryStore>(f.store.file(), f.store.backup(), f.dir / "NumPick.ini");
    // Destroyed at the end of the test, when its store is already gone, so ending a subscription
    // must not depend on a living store.
    HistorySubscription outlives = store->subscribe([&](const HistoryChange&) { ++calls; });
    store.reset(); // the subscription goes afterwards without harm
}

} // namespace
} // namespace numpick::history
