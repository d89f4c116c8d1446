// Draws added, corrected and deleted one at a time, and written as the
// refresh writes its file.
#include "history/historyedit.h"
#include "history/historyfile.h"
#include "history/sample.h"
#include "support/history_file.h"
#include "support/killed_saves.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace numpick;
using namespace numpick::history;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;

namespace {

// The small history stores the calendar year's animals: the entries follow
// it (元旦).
DrawEntry entry(std::string issue, std::string date, std::array<int, 6> regular, int special)
{
    // The fields are taken as they come, with no check here, so a case can carry an issue such as
    // "201903" or a number such as 50 as far as addDraw, which has to refuse it.
    return {std::move(issue), std::move(date), regular, special, NewYear::Calendar};
}

} // namespace

TEST(AddDraw, PlacesTheDrawByIssueAndChecksItsDate)
{
    const DrawHistory h = test::smallDrawHistory();
    const std::vector<std::string> before = test::linesOf(h);
    struct Case {
        DrawEntry entry;
        size_t at; // where the new line goes; unused for errors
        std::string error; // empty: added
    };
    for (const Case& c : {
             Case{entry("2019003", "20190105", {1, 2, 3, 4, 5, 6}, 38), 7, ""}, // before the trailing empty line
             Case{entry("2019003", "20190103", {1, 2, 3, 4, 5, 6}, 38), 7, ""}, // the same day as the draw before
             Case{entry("2018002", "20180104", {1, 2, 3, 4, 5, 6}, 38), 4, ""}, // a missing draw in between
             Case{entry("2016001", "20160105", {1, 2, 3, 4, 5, 6}, 38), 0, ""},
             Case{entry("2019003", "20190102", {1, 2, 3, 4, 5, 6}, 38), 0,
                  "第 2019003 期的日期 20190102 早于上一期（第 2019002 期，20190103）"},
             Case{entry("2018002", "20181228", {1, 2, 3, 4, 5, 6}, 38), 0,
                  "第 2018002 期的日期 20181228 晚于下一期（第 2018150 期，20181227）"},
             // After every draw, nothing but the issue's year holds the date.
             Case{entry("2019003", "20910105", {1, 2, 3, 4, 5, 6}, 38), 0,
                  "第 2019003 期的日期 20910105 不在 2019 年：期数的前 4 位是开奖日期的年份，请检查日期或期数"},
             Case{entry("2016001", "20171201", {1, 2, 3, 4, 5, 6}, 38), 0, "不在 2016 年"},
             Case{entry("2019003", "20190105", {1, 2, 3, 4, 5, 6}, 6), 0, "号码 06 出现了两次"},
             Case{entry("2019003", "20190105", {1, 2, 3, 4, 5, 50}, 6), 0, "号码 50 应为 01 至 49"},
             Case{entry("201903", "20190105", {1, 2, 3, 4, 5, 6}, 7), 0, "期数“201903”应为 7 位数字"},
             // Read leniently, but stored as given it would shift every field.
             Case{entry("2019003 ", "20190105", {1, 2, 3, 4, 5, 6}, 7), 0, "期数“2019003 ”应为 7 位数字"},
         }) {
        auto added = addDraw(h, c.entry, SameIssue::Refuse);
        // The error is looked up as a fragment of the message, so a case may give just the part
        // that tells its refusal apart.
        if (!c.error.empty()) {
            ASSERT_FALSE(added.ok()) << c.entry.issue;
            EXPECT_NE(toUtf8(added.error().message).find(c.error), std::string::npos) << toUtf8(added.error().message);
            continue;
        }
        // gtest evaluates the streamed text on failure alone, so error() is not called on a result
        // that is ok.
        ASSERT_TRUE(added.ok()) << toUtf8(added.error().message);
        std::vector<std::string> expected = before;
        expected.insert(expected.begin() + std::ptrdiff_t(c.at), entryLine(c.entry));
        EXPECT_EQ(added->lines, expected) << c.entry.issue;
        EXPECT_EQ(added->change.added, std::vector<std::string>{c.entry.issue});
        EXPECT_TRUE(added->change.corrected.empty() && added->change.removed.empty());
        EXPECT_NE(toUtf8(added->message).find("第 " + c.entry.issue + " 期已添加"), std::string::npos);
    }
}

TEST(AddDraw, TheSameIssueIsAlreadyThereOrRefusedUnlessCorrecting)
{
    const DrawHistory h = test::smallDrawHistory();
    // 2019002 is 20190103, 40 41 42 43 45 46, special 08 (stored 龙 水).
    auto same = addDraw(h, entry("2019002", "20190103", {46, 45, 43, 42, 41, 40}, 8), SameIssue::Refuse);
    ASSERT_TRUE(same.ok()) << toUtf8(same.error().message);
    // The regular numbers were typed from 46 down to 40, so their order does not make a different
    // draw. The stored line stays as it is, from 40 up to 46, and no change is reported.
    EXPECT_TRUE(same->change.empty());
    EXPECT_EQ(same->lines, test::linesOf(h));
    EXPECT_NE(toUtf8(same->message).find("第 2019002 期已经在开奖记录中，号码相同"), std::string::npos);

    // One entry differs in the special number alone (09 for 08), the other in the date alone
    // (20190104 for 20190103). Either is enough for a refusal, and the message is the same for
    // both.
    for (const DrawEntry& other : {entry("2019002", "20190103", {40, 41, 42, 43, 45, 46}, 9),
                                   entry("2019002", "20190104", {40, 41, 42, 43, 45, 46}, 8)}) {
        auto refused = addDraw(h, other, SameIssue::Refuse);
        ASSERT_FALSE(refused.ok());
        const std::string message = toUtf8(refused.error().message);
        EXPECT_NE(message.find("第 2019002 期已经在开奖记录中，但号码不同：开奖记录中为 20190103 40 41 42 43 45 46 "
                               "特码 08 龙 水；新输入为 "),
                  std::string::npos)
            << message;

        auto corrected = addDraw(h, other, SameIssue::Correct);
        ASSERT_TRUE(corrected.ok()) << toUtf8(corrected.error().message);
        std::vector<std::string> expected = test::linesOf(h);
        // The line is replaced where it stands, with its signs worked out afresh: special 09 in
        // 2019 goes back 8 years to 2011, so 龙 水 becomes 兔 木.
        expected[6] = entryLine(other);
        EXPECT_EQ(corrected->lines, expected);
        EXPECT_EQ(corrected->change.corrected, std::vector<std::string>{"2019002"});
        EXPECT_TRUE(corrected->change.added.empty());
    }
}

TEST(CorrectAndDelete, MoveOrDropOneDrawAndKeepTheLastOne)
{
    const DrawHistory h = test::smallDrawHistory();
    const std::vector<std::string> before = test::linesOf(h);

    // Another issue: the draw moves to that issue's place.
    const DrawEntry moved = entry("2019004", "20190105", {1, 2, 3, 4, 5, 6}, 38);
    auto corrected = correctDraw(h, "2019002", moved);
    ASSERT_TRUE(corrected.ok()) << toUtf8(corrected.error().message);
    std::vector<std::string> expected = before;
    expected[6] = entryLine(moved);
    EXPECT_EQ(corrected->lines, expected);
    // A changed issue is reported as one draw removed and another added, while an edit under the
    // same issue is listed as corrected.
    EXPECT_EQ(corrected->change.removed, std::vector<std::string>{"2019002"});
    EXPECT_EQ(corrected->change.added, std::vector<std::string>{"2019004"});

    // The first field names the draw to correct, the second what it should become. The last case
    // is one day too late: 20181228 against 20181227 for the next draw.
    for (const auto& [issue, e, error] : std::vector<std::tuple<std::string, DrawEntry, std::string>>{
             {"2019002", entry("2019001", "20190103", {1, 2, 3, 4, 5, 6}, 38), "第 2019001 期已经在开奖记录中"},
             {"2019009", entry("2019009", "20190105", {1, 2, 3, 4, 5, 6}, 38), "开奖记录中没有第 2019009 期"},
             {"2019002", entry("2019002", "20181231", {1, 2, 3, 4, 5, 6}, 38), "20181231 不在 2019 年"},
             {"2018001", entry("2018001", "20171229", {1, 2, 3, 4, 5, 6}, 38), "不在 2018 年"},
             {"2018001", entry("2018001", "20181228", {1, 2, 3, 4, 5, 6}, 38), "晚于下一期（第 2018150 期"},
         }) {
        auto refused = correctDraw(h, issue, e);
        ASSERT_FALSE(refused.ok()) << issue;
        EXPECT_NE(toUtf8(refused.error().message).find(error), std::string::npos) << toUtf8(refused.error().message);
    }

    auto deleted = deleteDraw(h, "2018001");
    ASSERT_TRUE(deleted.ok());
    expected = before;
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(deleted->lines, expected);
    EXPECT_EQ(deleted->change.removed, std::vector<std::string>{"2018001"});
    // 2018002 falls in the gap between 2018001 and 2018150. 2018001x begins with a stored issue
    // but is refused too: going by the leading digits would delete a draw nobody named.
    EXPECT_FALSE(deleteDraw(h, "2018002").ok());
    EXPECT_FALSE(deleteDraw(h, "2018001x").ok());

    // A file without draws would no longer load, so the last one stays.
    const DrawHistory one = DrawHistory::fromPlaintext(test::plaintext({before[0], ""}));
    // The history has an empty line besides 2017149. That line does not count as a draw, so
    // 2017149 is still the last one.
    auto last = deleteDraw(one, "2017149");
    ASSERT_FALSE(last.ok());
    EXPECT_NE(toUtf8(last.error().message).find("唯一的一期"), std::string::npos);
    // The check before a question says the same.
    const auto checked = checkDeletable(one, "2017149");
    ASSERT_FALSE(checked.ok());
    EXPECT_EQ(checked.error().message, last.error().message);
    EXPECT_TRUE(checkDeletable(h, "2018001").ok());
}

TEST(AddDraw, SavedLinesReadBackAndTheFirstFileStaysTheBackup)
{
    const test::HistoryDir h(test::smallHistory());
    auto loaded = readHistoryFile(h.file(), test::defaultKey());
    ASSERT_TRUE(loaded.ok());
    auto added = addDraw(*loaded, entry("2019003", "20190105", {1, 2, 3, 4, 5, 6}, 38), SameIssue::Refuse);
    ASSERT_TRUE(added.ok());
    ASSERT_TRUE(saveHistoryLines(h.file(), h.backup(), added->lines, test::defaultKey()).ok());
    // The backup must hold the file's bytes from before the save, not those just written.
    EXPECT_EQ(readBytes(h.backup()), h.bytes());
    auto again = readHistoryFile(h.file(), test::defaultKey());

    ASSERT_TRUE(again.ok());
    EXPECT_EQ(test::linesOf(*again), added->lines);
    // Special 38 goes back 37 years from 2019 to 1982, a year of 狗 with the element 水.
    EXPECT_EQ(again->records().back().line(), toGbk(u"2019003 20190105 01 02 03 04 05 06 38 狗 水"));
}

TEST(AddDraw, AKilledAddLeavesTheOldOrTheNewFile)
{
    TempDir dir;
    const auto file = dir / "开奖记录.Hst", backup = dir / "开奖记录.Hst.bak";
    // Large enough that kills land in the middle of writes.
    const std::vector<std::string> lines = sampleHistoryLines(20000, 7);
    const std::string key = test::defaultKey();
    // The rounds compare whole files, which needs encryptHistory to give the same bytes each time
    // for the same lines and key.
    const std::string oldBytes = encryptHistory(lines, key);
    writeBytes(file, oldBytes);
    const std::string next = nextIssue(DrawHistory::fromPlaintext(test::plaintext(lines)), 2200);
    // The date has to lie in the year asked of nextIssue, 2200. Otherwise addDraw would refuse the
    // draw and no save would ever run.
    const DrawEntry draw = entry(next, "22000105", {1, 2, 3, 4, 5, 6}, 7);
    std::vector<std::string> withDraw = lines;
    withDraw.push_back(entryLine(draw));
    const std::string newBytes = encryptHistory(withDraw, key);

    test::killSavesAtRandom(
        [&](int i) {
            // Added, then deleted again, over and over, each through a read
            // of the file as the command line does it.
            auto h = readHistoryFile(file, key);
            // _exit leaves at once, without exit handlers or flushing stdio. Code 3 means the file
            // could not be read, 4 that the edit or the save failed.
            if (!h)
                _exit(3);
            // An even i adds and an odd i deletes what the add before it stored. An even i may
            // also find the draw already there after a kill: addDraw accepts the identical draw
            // and returns the lines unchanged.
            auto edited = i % 2 == 0 ? addDraw(*h, draw, SameIssue::Refuse) : deleteDraw(*h, next);
            if (!edited || !saveHistoryLines(file, backup, edited->lines, key))
                _exit(4);
        },
        [&](int round) {
            const std::string now = readBytes(file);
            // ASSERT_TRUE on the comparison keeps two large binary files out of the failure
            // output; the size is printed instead.
            ASSERT_TRUE(now == oldBytes || now == newBytes) << "round " << round << ": " << now.size() << " bytes";
            // A kill can come before the first backup is made. Once there, it must keep the old
            // bytes even though later saves start from a file with the added draw, so a save must
            // not replace an existing backup.
            if (std::filesystem::exists(backup)) {
                ASSERT_EQ(readBytes(backup), oldBytes) << "round " << round;
            }
        });
}
