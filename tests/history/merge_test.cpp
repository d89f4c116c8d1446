// CSV files read in pieces, with the zodiac and element derived where a row
// leaves them out, and merged into a history.
#include "history/csv.h"
#include "history/historyfile.h"
#include "history/merge.h"
#include "support/history_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

using namespace numpick;
using namespace numpick::history;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;

namespace {

// The header decides how many columns a row must have, here eleven. Rows may leave out the last
// two.
const std::string kHeader = "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\r\n";

// Against test::smallDrawHistory(): a draw before all, one equal in another order of
// its regular numbers, one with another special number, a missing one with
// a zodiac and element that contradict its year, one equal with its signs
// given, and a new newest one. Its derived signs were worked out with the
// calendar year's tables (元旦).
const std::string kMergeCsv =
    kHeader + "2016001,20160105,01,02,03,04,05,06,07,,\r\n" + "2017150,20171228,06,12,19,25,33,44,15,,\r\n" +
    "2018001,20180102,09,10,13,14,16,18,22,,\r\n" + "2018002,20180104,01,02,03,04,05,06,07,猪,木\r\n" +
    "2019002,20190103,40,41,42,43,45,46,08,龙,水\r\n" + "2019003,20190105,01,02,03,04,05,06,38\r\n";

// Reads kMergeCsv under the calendar year. On failure it records the error and returns no draws,
// so a caller's size check stops the test. ASSERT_TRUE cannot be used here because it returns
// without a value.
CsvDraws mergeCsv()
{
    auto csv = readCsvBytes(kMergeCsv, NewYear::Calendar);
    EXPECT_TRUE(csv.ok()) << toUtf8(csv.error().message);
    return csv.ok() ? *csv : CsvDraws{};
}

// Reads the file back through decryption, so tests compare stored lines rather than encrypted
// bytes. A file that cannot be read gives an empty list after the failure is recorded.
std::vector<std::string> fileLines(const std::filesystem::path& file)
{
    auto h = readHistoryFile(file, test::defaultKey());
    EXPECT_TRUE(h.ok());
    return h.ok() ? test::linesOf(*h) : std::vector<std::string>{};
}

} // namespace

// Signs follow from the special number and the year of the draw. Number 1 takes the year's own
// animal and the following numbers step backwards: 2018 starts 狗, 鸡, 猴, 羊, 马, 蛇, 龙, so 07 is 龙.
// After twelve numbers the row repeats, so 38 falls where 2 does, which is 狗 in 2019 and 鸡 in
// 2018.
TEST(CsvImport, EmptyOrMissingSignsAreDerivedAndContradictionsKeptAndReported)
{
    const CsvDraws csv = mergeCsv();
    ASSERT_EQ(csv.draws.size(), 6u);
    EXPECT_EQ(DrawRecord::write(csv.draws[0]), toGbk(u"2016001 20160105 01 02 03 04 05 06 07 虎 木"));
    EXPECT_EQ(DrawRecord::write(csv.draws[5]), toGbk(u"2019003 20190105 01 02 03 04 05 06 38 狗 水"));
    // This row gave its own signs. They are kept as written, although 2018 would give 龙 水, and the
    // row is just marked and counted.
    EXPECT_EQ(DrawRecord::write(csv.draws[3]), toGbk(u"2018002 20180104 01 02 03 04 05 06 07 猪 木"));
    EXPECT_EQ(csv.contradictions, 1u);
    EXPECT_TRUE(csv.draws[3].contradicts);
    EXPECT_EQ(contradictionText(csv.draws[3], NewYear::Calendar),
              u"CSV 文件第 5 行：第 2018002 期特码 07 按 2018 年应为 龙 水，文件中为 猪 木，保留文件中的。");
    // Under 春节 a draw of 4 January 2018 belongs to 2017, and the text says so.
    EXPECT_EQ(contradictionText(csv.draws[3], NewYear::Spring),
              u"CSV 文件第 5 行：第 2018002 期特码 07 按 2017 年应为 兔 木，文件中为 猪 木，保留文件中的。");

    // Without the last two columns, or the last one.
    const std::string nineColumns = "issue,date,n1,n2,n3,n4,n5,n6,special\n2019003,20190105,1,2,3,4,5,6,38\n";
    auto nine = importCsv(nineColumns, NewYear::Calendar);
    ASSERT_TRUE(nine.ok()) << toUtf8(nine.error().message);
    // Single digits in the CSV come out as two in the record, so this short row equals the
    // eleven-column one.
    EXPECT_EQ(*nine, std::vector<std::string>{DrawRecord::write(csv.draws[5])});
    // 5 January 2019 is before 正月初一 (5 February): 38 takes 2018's 鸡 木.
    EXPECT_EQ(importCsv(nineColumns, NewYear::Spring).value(),
              std::vector<std::string>{toGbk(u"2019003 20190105 01 02 03 04 05 06 38 鸡 木")});
    // With the zodiac given and the element column absent, the element alone is derived.
    auto ten = importCsv("issue,date,n1,n2,n3,n4,n5,n6,special,zodiac\n2019003,20190105,1,2,3,4,5,6,38,狗\n",
                         NewYear::Calendar);
    ASSERT_TRUE(ten.ok()) << toUtf8(ten.error().message);
    EXPECT_EQ(*ten, *nine);
    // Rows are measured against their own header: ten fields fail under nine columns though ten
    // would be fine under a ten-column header. Eight columns are not accepted as a header at all.
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"issue,date,n1,n2,n3,n4,n5,n6,special\n2019003,20190105,1,2,3,4,5,6,38,狗\n",
              "第 2 行：应有 9 列，实有 10 列"},
             {kHeader + "2019003,20190105,1,2,3,4,5,6,38,狗,水,x\r\n", "第 2 行：应有 11 列，实有 12 列"},
             {"issue,date,n1,n2,n3,n4,n5,n6\n", "第 1 行：第一行应为表头"},
         }) {
        auto r = importCsv(text, NewYear::Spring);
        ASSERT_FALSE(r.ok()) << text;
        // Only part of the message is compared, as the reader puts more text around it.
        EXPECT_NE(toUtf8(r.error().message).find(message), std::string::npos) << toUtf8(r.error().message);
    }
}

TEST(Merge, AddsMissingDrawsInIssueOrderLeavesEqualOnesAndReplacesDifferingOnlyWhenAsked)
{
    const DrawHistory h = test::smallDrawHistory();
    const std::vector<std::string> before = test::linesOf(h);
    const CsvDraws csv = mergeCsv();

    // Planning compares and counts without writing. The six CSV rows fall into three added, two
    // equal and one differing.
    const MergePlan plan = planMerge(h, csv);
    EXPECT_EQ(plan.added, 3u);
    EXPECT_EQ(plan.equal, 2u);
    ASSERT_EQ(plan.differing.size(), 1u);
    // The record is a zero-based position in the history: 2018001 is its fourth draw.
    EXPECT_EQ(plan.differing[0].record, 3u);
    EXPECT_EQ(differingText(h, csv, plan.differing[0]),
              u"第 2018001 期不同：开奖记录中为 20180102 09 10 13 14 16 18 特码 21 鸡 土；CSV 文件第 4 行为 20180102 "
              u"09 10 13 14 16 18 特码 22 牛 水。");

    std::vector<std::string> kept = before;
    // The inserts go from the back to the front, at 7, 4 and 0, so that an earlier one does not
    // shift the positions of those still to come.
    kept.insert(kept.begin() + 7, DrawRecord::write(csv.draws[5])); // after 2019002, before the empty line
    kept.insert(kept.begin() + 4, DrawRecord::write(csv.draws[3])); // after 2018001
    kept.insert(kept.begin(), DrawRecord::write(csv.draws[0]));
    std::vector<std::string> replaced = kept;
    // 2018001 stood at 3 and has moved to 4 because 2016001 was put in front of it.
    replaced[4] = toGbk(u"2018001 20180102 09 10 13 14 16 18 22 牛 水");

    for (const bool replace : {false, true}) {
        // A new directory for each round, so the replacing merge starts from the untouched file
        // and has no backup from the keeping one.
        const test::HistoryDir dir(before);
        const auto file = dir.file(), backup = dir.backup();
        const std::string original = dir.bytes();
        auto merged = writeMerge(h, csv, replace, file, backup, test::defaultKey());
        ASSERT_TRUE(merged.ok()) << toUtf8(merged.error().message);
        EXPECT_TRUE(merged->written);
        EXPECT_EQ(merged->added, 3u);
        EXPECT_EQ(merged->equal, 2u);
        // Replacing changes this count and the corrected list; the added and equal counts are the
        // same in both modes.
        EXPECT_EQ(merged->replaced, replace ? 1u : 0u);
        EXPECT_EQ(merged->change.added, (std::vector<std::string>{"2016001", "2018002", "2019003"}));
        EXPECT_EQ(merged->change.corrected, replace ? std::vector<std::string>{"2018001"} : std::vector<std::string>{});
        EXPECT_EQ(fileLines(file), replace ? replaced : kept);
        // The backup holds the exact bytes from before the merge.
        EXPECT_EQ(readBytes(backup), original);
    }
}

TEST(Merge, NothingNewWritesNothing)
{
    const test::HistoryDir dir(test::smallHistory());
    const auto file = dir.file(), backup = dir.backup();
    const std::string original = dir.bytes();
    auto h = readHistoryFile(file, test::defaultKey());
    ASSERT_TRUE(h.ok());
    // The history's own export comes back in as the CSV, so every draw in it must be found equal.
    auto csv = readCsvBytes(exportCsv(*h).text, NewYear::Spring);
    ASSERT_TRUE(csv.ok());
    // Replacing is asked for, yet nothing differs: the merge succeeds with written false and
    // neither rewrites the file nor makes a backup.
    auto merged = writeMerge(*h, *csv, true, file, backup, test::defaultKey());
    ASSERT_TRUE(merged.ok());
    EXPECT_FALSE(merged->written);
    EXPECT_EQ(merged->equal, 7u);
    EXPECT_EQ(readBytes(file), original);
    EXPECT_FALSE(std::filesystem::exists(backup));
}

// Each added or replacing draw is dated against its neighbours in issue order in the merged
// result, so the same CSV can pass in one mode and fail in the other. Equal dates pass; only a
// step backwards is refused.
TEST(Merge, ADateOutOfOrderRefusesTheMergeNamingBothDraws)
{
    // Against test::smallDrawHistory(): 2018001 20180102, 2018150 20181227,
    // 2019001 20190101, 2019002 20190103.
    const std::string rest = ",01,02,03,04,05,06,07,,\r\n";
    // The same draw as the history's 2018150, so it counts as equal and changes nothing in either
    // mode.
    const std::string kept2018150 = "2018150,20181227,06,20,22,24,26,27,29,,\r\n";
    struct Case {
        const char* name;
        std::string rows;
        const char16_t* keeping; // the error keeping the differing draws; empty: merged
        const char16_t* replacing; // the same, replacing them
    };
    const char16_t* ok = u"";
    // 2018002 goes between 2018001 and 2018150. Its date 20181230 is later than 20181227, the date
    // of the draw after it.
    const char16_t* late = u"CSV 文件第 2 行：第 2018002 期的日期 20181230 晚于开奖记录中的下一期（第 2018150 期，"
                           u"20181227），合并后日期顺序不对，开奖记录保持不变。";
    // When differing draws are kept, 2018150 stays at 20181227 and 2018151 of 20181226 comes too
    // early. When they are replaced, 2018150 moves to 20181226 too, the dates are equal and the
    // merge goes through.
    const char16_t* afterKept = u"CSV 文件第 3 行：第 2018151 期的日期 20181226 早于开奖记录中的上一期（第 2018150 期，"
                                u"20181227），合并后日期顺序不对，开奖记录保持不变。";
    for (const Case& c : {
             Case{"an added draw after the next one", "2018002,20181230" + rest, late, late},
             Case{"an added draw before the one before", "2019003,20190102" + rest,
                  u"早于开奖记录中的上一期（第 2019002 期，20190103）",
                  u"早于开奖记录中的上一期（第 2019002 期，20190103）"},
             Case{"a replacing draw before the one before", "2018150,20180101" + rest, ok,
                  u"第 2018150 期的日期 20180101 早于开奖记录中的上一期（第 2018001 期，20180102）"},
             Case{"an added draw after a kept one", "2018150,20181226" + rest + "2018151,20181226" + rest, afterKept,
                  ok},
             Case{"an added draw after an equal one", kept2018150 + "2018151,20181228" + rest, ok, ok},
             Case{"an added draw between the CSV's own", "2018149,20181227" + rest + kept2018150, ok, ok},
         }) {
        const DrawHistory h = test::smallDrawHistory();
        auto csv = readCsvBytes(kHeader + c.rows, NewYear::Calendar);
        ASSERT_TRUE(csv.ok()) << c.name << ": " << toUtf8(csv.error().message);
        const MergePlan plan = planMerge(h, *csv);
        // The plan judges the order for the keeping mode, so it is compared with that column
        // alone.
        EXPECT_EQ(plan.outOfOrder.has_value(), *c.keeping != 0) << c.name;
        for (const bool replace : {false, true}) {
            const std::u16string_view error = replace ? c.replacing : c.keeping;
            const test::HistoryDir dir(test::linesOf(h));
            const auto file = dir.file(), backup = dir.backup();
            const std::string original = dir.bytes();
            auto merged = writeMerge(h, *csv, replace, file, backup, test::defaultKey());
            if (error.empty()) {
                EXPECT_TRUE(merged.ok()) << c.name << ": " << toUtf8(merged.error().message);
                continue;
            }
            ASSERT_FALSE(merged.ok()) << c.name << (replace ? " replacing" : " keeping");
            EXPECT_NE(merged.error().message.find(error), std::u16string::npos)
                << c.name << ": " << toUtf8(merged.error().message);
            if (!replace && plan.outOfOrder) {
                // The plan gives the same words as the refused write, so the reason is known
                // before anything is written.
                EXPECT_EQ(plan.outOfOrder->message, merged.error().message) << c.name;
            }
            EXPECT_EQ(readBytes(file), original) << c.name;
            // The refusal comes before the backup is made.
            EXPECT_FALSE(std::filesystem::exists(backup)) << c.name;
        }
    }
}

namespace {

// About two megabytes of rows: more than one piece of the reader. Only ASCII
// except row 2's zodiac and the last row's, so whether the file is UTF-8 is
// decided at its very end.
std::string bigCsv(std::string_view secondZodiac, std::string_view lastZodiac, size_t rows = 50000)
{
    std::string text = kHeader;
    // A formatted row is 38 characters and its terminating zero, well within the buffer.
    char row[96];
    for (size_t i = 0; i < rows; ++i) {
        // 999 issues a year from 1000001, each dated in its issue's year.
        const size_t issue = 1000001 + i / 999 * 1000 + i % 999;
        // The issues climb without a gap inside a year: i = 998 gives 1000999 and i = 999 gives
        // 1001001. The last of 50000 rows is 1050050, dated in year 1050, so the year keeps four
        // digits.
        std::snprintf(row, sizeof row, "%07zu,%04zu0105,01,02,03,04,05,06,38,", issue, issue / 1000);
        text += row;
        text += i == 0 ? secondZodiac : i + 1 == rows ? lastZodiac : "";
        text += ",\r\n";
    }
    return text;
}

} // namespace

// Compares the reader that takes a file in pieces with importCsv() on the same text in memory, and
// checks the progress it reports.
TEST(CsvImport, ReadsFilesInPiecesAsIfWhole)
{
    TempDir dir;
    const std::string utf8Pig = "\xE7\x8C\xAA", gbkPig = "\xD6\xED";
    struct Case {
        const char* name;
        std::string text;
        std::string second, last; // the GBK bytes stored
    };
    // "\xC2\x80" is valid UTF-8 (U+0080, no zodiac) and a character in GBK:
    // the GBK byte at the end makes the whole file GBK, so row 2 is good.
    for (const Case& c : {
             Case{"UTF-8", bigCsv(utf8Pig, utf8Pig), gbkPig, gbkPig},
             Case{"GBK", bigCsv(gbkPig, gbkPig), gbkPig, gbkPig},
             Case{"GBK decided at the end", bigCsv("\xC2\x80", gbkPig), "\xC2\x80", gbkPig},
         }) {
        const auto file = dir / "big.csv";
        writeBytes(file, c.text);
        std::vector<int> percents;
        ImportControl control;
        control.progress = [&](int p) { percents.push_back(p); };
        auto read = readCsvFile(file, NewYear::Spring, control);
        ASSERT_TRUE(read.ok()) << c.name << ": " << toUtf8(read.error().message);
        ASSERT_EQ(read->draws.size(), 50000u) << c.name;
        // One GBK character is two bytes, and the explicit length reads just those.
        EXPECT_EQ(std::string(read->draws.front().zodiac.data(), 2), c.second) << c.name;
        EXPECT_EQ(std::string(read->draws.back().zodiac.data(), 2), c.last) << c.name;
        // 50000 rows and the header line.
        EXPECT_EQ(read->draws.back().lineNumber, 50001u) << c.name;
        ASSERT_FALSE(percents.empty()) << c.name;
        // Sorted with no equal neighbours means strictly rising, so no percentage is reported
        // twice.
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()) &&
                    std::adjacent_find(percents.begin(), percents.end()) == percents.end())
            << c.name;
        EXPECT_EQ(percents.back(), 100) << c.name;

        auto whole = importCsv(c.text, NewYear::Spring);
        ASSERT_TRUE(whole.ok()) << c.name;
        std::vector<std::string> lines;
        for (const CsvDraw& d : read->draws)
            lines.push_back(DrawRecord::write(d));
        EXPECT_EQ(lines, *whole) << c.name;
    }

    // A bad row early in a file that stays UTF-8 is reported by its line.
    std::string bad = bigCsv(utf8Pig, utf8Pig);
    bad.replace(bad.find("1000002,10000105,01"), 19, "1000002,10000105,50");
    auto r = readCsvBytes(bad, NewYear::Spring);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, u"CSV 文件第 3 行：第一个平码应为 01 至 49 的号码");
}

// One flag stops reading, replacing and merging in turn. The progress callback sets it, so each
// operation has begun its work when the cancel arrives, rather than being refused at the start.
TEST(CsvImport, ACancelStopsTheReadAndTheWriteAndTouchesNothing)
{
    const test::HistoryDir dir(test::smallHistory());
    const auto csvFile = dir / "big.csv", file = dir.file(), backup = dir.backup();
    writeBytes(csvFile, bigCsv("", ""));
    const std::string original = dir.bytes();

    std::atomic<bool> cancel{false};
    ImportControl control;
    control.cancel = &cancel;
    control.progress = [&](int) { cancel = true; };
    auto read = readCsvFile(csvFile, NewYear::Spring, control);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, kImportCancelledText);

    // The flag stays set after a cancel and has to be cleared before the next operation, or that
    // one would stop before reporting progress.
    cancel = false;
    // Read without the control, so this one runs to the end and gives the writers below a full set
    // of draws.
    auto csv = readCsvFile(csvFile, NewYear::Spring);
    ASSERT_TRUE(csv.ok());
    const DrawHistory h = DrawHistory::fromPlaintext(test::plaintext(test::lines(test::smallHistory())));
    auto replaced = writeCsvHistory(*csv, file, backup, test::defaultKey(), control);
    ASSERT_FALSE(replaced.ok());
    EXPECT_EQ(replaced.error().message, kImportCancelledText);
    cancel = false;
    auto merged = writeMerge(h, *csv, false, file, backup, test::defaultKey(), control);
    ASSERT_FALSE(merged.ok());
    EXPECT_EQ(merged.error().message, kImportCancelledText);

    // Checked after both cancelled writes: the history is unchanged and no backup exists.
    EXPECT_EQ(readBytes(file), original);
    EXPECT_FALSE(std::filesystem::exists(backup));
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    // The history and big.csv are the two; a third would be left over from a cancelled write.
    EXPECT_EQ(files, 2u) << "a temporary file was left behind";

    // Not cancelled, the streamed file is the one encryptHistory makes.
    ASSERT_TRUE(writeCsvHistory(*csv, file, backup, test::defaultKey()).ok());
    std::vector<std::string> lines;
    for (const CsvDraw& d : csv->draws)
        lines.push_back(DrawRecord::write(d));
    // Compared as encrypted bytes, so the same lines and key must give the same file whether
    // streamed or built in memory.
    EXPECT_EQ(readBytes(file), encryptHistory(lines, test::defaultKey()));
    EXPECT_EQ(readBytes(backup), original);
}
