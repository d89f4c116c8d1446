// numpick-cli history add and history import --merge: exit codes, messages,
// and the files they leave.
#include "platform/text.h"
#include "support/history_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "support/twelve.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace numpick;
using numpick::test::readBytes;
using numpick::test::runCli;
using numpick::test::TempDir;
using numpick::test::writeBytes;

namespace {

// The small history stores the calendar year's animals in January, so its
// program directory says 元旦.
void declareCalendarNewYear(const std::filesystem::path& dir)
{
    // toGbk converts the UTF-16 literal to GBK bytes before it is written, and the lines end in
    // CRLF. With 元旦 the animals change on 1 January. A directory without this file gets 春节, which
    // the tests that pass false to HistoryDir depend on.
    writeBytes(dir / "NumPick.ini", toGbk(u"[软件设置参数]\r\n生肖换年=元旦\r\n"));
}

// Adds the calendar setting to the support class of the same name. The base is built first and
// writes the small history, so path() already exists when the setting is written beside it.
// bytes() keeps the content as first written, and the tests compare the file and its backup with
// it after a command has run.
struct HistoryDir : test::HistoryDir {
    explicit HistoryDir(bool calendar = true) : test::HistoryDir(test::smallHistory())
    {
        if (calendar)
            declareCalendarNewYear(path());
    }
};

} // namespace

// Runs each row of the table against a history directory of its own. Exit code 2 goes with input
// or arguments that cannot be understood. Exit code 1 goes with a well-formed request that the
// stored history, its dates or its password rule out.
TEST(HistoryAddCli, ExitCodesAndMessagesNameTheIssue)
{
    // A draw that fits right after the small history, whose newest is 2019002 of 20190103. The
    // fields are issue, date, six numbers and the special, nine in all, which is the count the "9
    // values" message asks for.
    const std::vector<std::string> next = {"2019003", "2019-01-05", "01", "02", "03", "04", "05", "06", "38"};
    // Both lists are taken by value, so appending to front changes only the copy and next can be
    // used again in later rows. Options and FILE go in front, the draw's own values after them.
    auto with = [&](std::vector<std::string> front, std::vector<std::string> fields) {
        front.insert(front.end(), fields.begin(), fields.end());
        return front;
    };
    struct Case {
        std::vector<std::string> args; // after "add"; FILE stands for the history file
        int exitCode;
        std::string text; // in stdout for 0, in stderr otherwise
        // Checked in both directions: true demands a changed file and a backup, false demands the
        // same bytes and no backup. A request can therefore succeed with exit code 0 and still
        // have to leave the file alone, as the repeated draw does.
        bool changes;
    };
    // Issue 2019002 shows the three outcomes for a stored draw. Special 8 reads as 08 and equals
    // the stored one, so the answer is 0 with no change. Special 09 differs and gives 1. The same
    // values with --replace give 0 and a corrected draw. The refused input stands twice because
    // each row looks for one piece of text, and the message must also name --replace.
    for (const Case& c : {
             Case{with({"FILE"}, next), 0, "第 2019003 期已添加：20190105 01 02 03 04 05 06 特码 38 狗 水\n", true},
             Case{with({"FILE"}, {"2019002", "20190103", "46", "45", "43", "42", "41", "40", "8"}), 0,
                  "第 2019002 期已经在开奖记录中，号码相同，没有改动。\n", false},
             Case{with({"FILE"}, {"2019002", "20190103", "40", "41", "42", "43", "45", "46", "09"}), 1,
                  "第 2019002 期已经在开奖记录中，但号码不同", false},
             Case{with({"FILE"}, {"2019002", "20190103", "40", "41", "42", "43", "45", "46", "09"}), 1, "--replace",
                  false},
             Case{with({"--replace", "FILE"}, {"2019002", "20190103", "40", "41", "42", "43", "45", "46", "09"}), 0,
                  "第 2019002 期已更正：20190103 40 41 42 43 45 46 特码 09 兔 木\n", true},
             Case{with({"FILE"}, {"2019003", "2019-01-02", "01", "02", "03", "04", "05", "06", "38"}), 1,
                  "第 2019003 期的日期 20190102 早于上一期", false},
             // The newest draw dated decades on would refuse every draw after it.
             Case{with({"FILE"}, {"2019003", "2091-01-05", "01", "02", "03", "04", "05", "06", "38"}), 1,
                  "第 2019003 期的日期 20910105 不在 2019 年", false},
             Case{{"FILE", "--line", "2019003期 " + std::string(200, '1') + " 01 02 03 04 05 06 38"},
                  2,
                  "无法识别“" + std::string(80, '1') + "…”：期数应为 7 位数字",
                  false},
             Case{with({"FILE"}, {"201903", "2019-01-05", "01", "02", "03", "04", "05", "06", "38"}), 2,
                  "期数“201903”应为 7 位数字", false},
             Case{with({"FILE"}, {"2019003", "2019-02-30", "01", "02", "03", "04", "05", "06", "38"}), 2,
                  "第 2019003 期：日期“2019-02-30”不存在", false},
             Case{with({"FILE"}, {"2019003", "20190105", "01", "02", "03", "04", "05", "50", "38"}), 2,
                  "第 2019003 期：号码“50”应为 01 至 49", false},
             Case{with({"FILE"}, {"2019003", "20190105", "01", "02", "03", "04", "05", "05", "38"}), 2,
                  "号码 05 出现了两次", false},
             Case{{"FILE", "--line", "第2019003期：01,02,03,04,05,06 特码：38 2019-01-05"},
                  0,
                  "第 2019003 期已添加",
                  true},
             // Without an issue: the one after the newest draw.
             Case{{"--date", "2019-01-05", "FILE", "--line", "01 02 03 04 05 06 38"}, 0, "第 2019003 期已添加", true},
             Case{{"FILE", "--line", "01 02 03 04 05 06 38"}, 2, "这一行没有开奖日期：请用 --date 给出", false},
             Case{{"FILE", "--line", "2019-01-05 01 02 03 04 05 38"}, 2, "只找到 6 个号码", false},
             Case{{"FILE", "2019003"}, 2, "9 values", false},
             Case{with({"FILE", "--line", "01 02 03 04 05 06 38"}, next), 2, "not both", false},
             Case{with({"--date", "2019-01-05", "FILE"}, next), 2, "--line", false},
             Case{with({"-"}, next), 2, "cannot take -", false},
             // A file that does not read with the password is never written over.
             Case{with({"--password", "别的密码", "FILE"}, next), 1, "开奖记录文件无法识别", false},
         }) {
        // A new directory for each row, since a row that changes the file would otherwise alter
        // what the next one finds.
        HistoryDir h;
        std::vector<std::string> args = {"add"};
        // The file's path is known only once the temporary directory exists, so the table holds
        // the word FILE. Only an argument that is exactly FILE is exchanged.
        for (const std::string& a : c.args)
            args.push_back(a == "FILE" ? h.fileArg() : a);
        auto r = h.history(args);
        // A label for failures: the second argument, which is the issue number in rows that start
        // with FILE and the values. The size check keeps the index valid should a row have one
        // argument.
        const std::string where = c.args.size() > 1 ? c.args[1] : "";
        EXPECT_EQ(r.exitCode, c.exitCode) << where << ": " << r.err;
        // On success the text must open standard output, because find has to return 0, and
        // standard error stays empty. On failure the text may stand anywhere in standard error,
        // and standard output stays empty so that a script reading it gets nothing.
        if (c.exitCode == 0) {
            EXPECT_EQ(r.out.find(c.text), 0u) << r.out;
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
        // The comparison yields a bool, so this line fails both for a change that was not wanted
        // and for one that did not happen.
        EXPECT_EQ(readBytes(h.fileArg()) != h.bytes(), c.changes) << where;
        // The replaced file is the backup; nothing else is left beside it.
        EXPECT_EQ(std::filesystem::exists(h.backup()), c.changes) << where;
        if (c.changes) {
            EXPECT_EQ(readBytes(h.backup()), h.bytes());
        }
    }
}

// The two ways of entering a draw must produce the same file: once starting from no file, once on
// top of an existing history.
TEST(HistoryAddCli, AnAddedDrawIsByteForByteTheImportedOne)
{
    TempDir dir;
    // Needed by the second half. 20190105 lies before 春节, so 38 is 狗 only when the year changes on
    // 1 January, and the CSV there names 狗. Under 春节 add would store 鸡 while the merge keeps the
    // CSV's value, and the two files would differ.
    declareCalendarNewYear(dir.path());
    const std::string data = dir.path().string();
    // Puts the data directory in front of each command, so add and import work under the same
    // NumPick.ini.
    auto cli = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data, "history"});
        return runCli(args);
    };
    // A missing file is created, with no backup.
    const std::string added = (dir / "added.Hst").string(), imported = (dir / "imported.Hst").string();
    // With no earlier draw there is nothing for the issue to follow, so a history may begin at
    // 2019015.
    auto a = cli({"add", added, "2019015", "2019-02-05", "05", "12", "03", "40", "49", "01", "08"});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_FALSE(std::filesystem::exists(added + ".bak"));
    const std::string csv = (dir / "draw.csv").string();
    writeBytes(csv, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\r\n"
                    "2019015,20190205,05,12,03,40,49,01,08,龙,水\r\n");
    ASSERT_EQ(cli({"import", csv, imported}).exitCode, 0);
    EXPECT_EQ(readBytes(added), readBytes(imported));

    // Into an existing history: add, or merge the same draw from a CSV.
    const std::string byAdd = (dir / "byAdd.Hst").string(), byMerge = (dir / "byMerge.Hst").string();
    // writeHistoryFile hands back the bytes it wrote. Copying those to byMerge gives both commands
    // the same starting file, so a difference at the end can come only from the commands
    // themselves.
    const std::string original = test::writeHistoryFile(byAdd, test::smallHistory());
    writeBytes(byMerge, original);
    // The numbers are given without leading zeros here and with them in the CSV below. The files
    // still have to match, so the spelling must not reach the stored bytes.
    ASSERT_EQ(cli({"add", byAdd, "2019003", "20190105", "1", "2", "3", "4", "5", "6", "38"}).exitCode, 0);
    writeBytes(csv, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\r\n"
                    "2019003,20190105,01,02,03,04,05,06,38,狗,水\r\n");
    auto merged = cli({"import", "--merge", csv, byMerge});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(merged.out, "1 draws added, 0 equal, 0 replaced\n");
    EXPECT_EQ(readBytes(byAdd), readBytes(byMerge));
    EXPECT_EQ(readBytes(byMerge + ".bak"), original);
}

// A merge is all or nothing: one draw that differs holds back the new ones too, until --replace is
// given. The same CSV then goes through refusal, replacement, a repeat and a merge into a missing
// file.
TEST(HistoryImportCli, MergeWritesNothingWhileDrawsDifferUnlessReplacing)
{
    HistoryDir h;
    const std::string csv = (h / "draws.csv").string();
    // The five rows come to three new draws, one equal and one different. The different one is
    // 2018001, with special 22 against the stored 21. Rows with empty zodiac and element columns
    // get them from the year's table, and 2018002 names values that contradict it.
    writeBytes(csv, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\r\n"
                    "2016001,20160105,01,02,03,04,05,06,07,,\r\n"
                    "2017150,20171228,06,12,19,25,33,44,15,,\r\n"
                    "2018001,20180102,09,10,13,14,16,18,22,,\r\n"
                    "2018002,20180104,01,02,03,04,05,06,07,猪,木\r\n"
                    "2019003,20190105,01,02,03,04,05,06,38,,\r\n");
    auto refused = h.history({"import", "--merge", csv, h.fileArg()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("numpick-cli: 第 2018001 期不同：开奖记录中为 20180102 09 10 13 14 16 18 特码 21 鸡 土；"
                               "CSV 文件第 4 行为 20180102 09 10 13 14 16 18 特码 22 牛 水。\n"),
              std::string::npos)
        << refused.err;
    // A zodiac that contradicts the table is only reported, and the file's own value is kept. It
    // does not add to the count of differing draws, which stays at 1 in the next check.
    EXPECT_NE(
        refused.err.find("CSV 文件第 5 行：第 2018002 期特码 07 按 2018 年应为 龙 水，文件中为 猪 木，保留文件中的。"),
        std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("有 1 期与开奖记录不同，什么也没有写入"), std::string::npos) << refused.err;
    EXPECT_EQ(readBytes(h.fileArg()), h.bytes());
    EXPECT_FALSE(std::filesystem::exists(h.backup()));

    // The counts cover the CSV's rows and not the history: 3 + 1 + 1 is its five rows.
    auto replaced = h.history({"import", "--merge", "--replace", csv, h.fileArg()});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "3 draws added, 1 equal, 1 replaced\n");
    EXPECT_EQ(readBytes(h.backup()), h.bytes());
    // Repeating the merge without --replace succeeds, since all five rows now equal what is
    // stored. That includes 2018002, whose contradicting 猪 木 was stored as given.
    auto again = h.history({"import", "--merge", csv, h.fileArg()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "0 draws added, 5 equal, 0 replaced\n");
    auto shown = h.history({"show", h.fileArg()});
    EXPECT_EQ(test::outputLines(shown.out).size(), 10u);
    EXPECT_EQ(shown.out.substr(0, 10), "1\t2016001\t");

    const std::string fresh = (h / "fresh.Hst").string();
    auto created = h.history({"import", "--merge", csv, fresh});
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(created.out, "5 draws added, 0 equal, 0 replaced\n");

    // Both are errors of usage and give 2: --replace has no meaning without --merge, and a merge
    // needs a real file, so - is not accepted as its target.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"import", "--replace", csv, h.fileArg()},
                                                 std::vector<std::string>{"import", "--merge", csv, "-"}}) {
        auto r = h.history(args);
        EXPECT_EQ(r.exitCode, 2) << args[1];
    }
}

// Checks each CSV with and without --merge. The first contradicts only the stored history, where
// 2019002 is dated 20190103. The other two contradict themselves: one has the year 9999 under an
// issue of 2019, the other has 2019004 dated before 2019003.
TEST(HistoryImportCli, DatesThatContradictTheIssuesAreRefused)
{
    for (const auto& [rows, message] : std::vector<std::pair<std::string, std::string>>{
             {"2019003,20190102,01,02,03,04,05,06,38,,\r\n",
              "numpick-cli: CSV 文件第 2 行：第 2019003 期的日期 20190102 早于开奖记录中的上一期（第 2019002 期，"
              "20190103），合并后日期顺序不对，开奖记录保持不变。\n"},
             {"2019003,20190105,01,02,03,04,05,06,38,,\r\n2019004,99991231,01,02,03,04,05,06,38,,\r\n",
              "numpick-cli: CSV 文件第 3 行：第 2019004 期的日期 99991231 不在 2019 年：期数的前 4 "
              "位是开奖日期的年份\n"},
             {"2019003,20190108,01,02,03,04,05,06,38,,\r\n2019004,20190105,01,02,03,04,05,06,38,,\r\n",
              "numpick-cli: CSV 文件第 3 行：第 2019004 期的日期 20190105 早于上一期（第 2019003 期，20190108）\n"},
         }) {
        for (const bool merge : {true, false}) {
            HistoryDir h;
            const std::string csv = (h / "draws.csv").string();
            writeBytes(csv, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\r\n" + rows);
            auto r =
                merge ? h.history({"import", "--merge", csv, h.fileArg()}) : h.history({"import", csv, h.fileArg()});
            // The word 合并 in the expected message picks out the one case that depends on the
            // stored draws. Without --merge those draws are replaced as a whole, so the same CSV
            // is accepted, and the checks for an untouched file below must be skipped.
            if (!merge && message.find("合并") != std::string::npos) {
                // Replacing, the CSV's dates are all there is to check.
                EXPECT_EQ(r.exitCode, 0) << r.err;
                continue;
            }
            EXPECT_EQ(r.exitCode, 1) << rows;
            EXPECT_EQ(r.out, "");
            // The whole of standard error is compared, so a second message would fail too. A CSV
            // that contradicts itself must give the same words in both modes.
            EXPECT_EQ(r.err, message);
            EXPECT_EQ(readBytes(h.fileArg()), h.bytes());
            EXPECT_FALSE(std::filesystem::exists(h.backup()));
        }
    }
}

// Under 春节 the twelve draws' six of January 2019 fit only 元旦 (05 羊,
// 33 兔, 12 鼠 … by 2019's table): said once on standard error, and nothing
// else changes. Draws stored under 春节 are not mentioned.
TEST(HistoryCli, AHistoryOfTheOtherConventionIsSaidOnce)
{
    // Compared as a whole with ==, which is how the test proves that it is said once in each run.
    const std::string warning = "numpick-cli: 开奖记录所存的生肖按元旦换年（1 月 1 日至春节之间的 6 期都是），"
                                "与“生肖换年”设置（春节）不同。可用 --new-year calendar 按它换年。\n";
    // false leaves out NumPick.ini, so the setting is 春节. The write that follows puts the twelve
    // draws in place of the small history.
    HistoryDir h(false);
    h.write(test::twelveLines(), true);
    const std::string next = (h / "next.Hst").string();
    // The add works on a copy, so the merge and the bets check below still start from the twelve
    // draws alone.
    writeBytes(next, readBytes(h.fileArg()));
    auto added = h.history({"add", next, "2019007", "2019-02-12", "01", "02", "03", "04", "05", "06", "38"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.err, warning);
    // The stored values stay; the new draw takes the setting's table: 12
    // February 2019 is after 正月初一, 38 is 2019's 狗 水.
    EXPECT_EQ(added.out, "第 2019007 期已添加：20190212 01 02 03 04 05 06 特码 38 狗 水\n");

    const std::string csv = (h / "draws.csv").string();
    writeBytes(csv, "issue,date,n1,n2,n3,n4,n5,n6,special\r\n2019008,20190214,01,02,03,04,05,06,38\r\n");
    auto merged = h.history({"import", "--merge", csv, h.fileArg()});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(merged.err, warning);
    const std::string bets = (h / "bets.txt").string();
    writeBytes(bets, "2019001 特码 羊 1\n");
    auto checked = runCli({"--data-dir", h.path().string(), "bets", "check", h.fileArg(), bets});
    ASSERT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_EQ(checked.err, warning);
    // 2019001 is 2018's under 春节: its 05 is 马 then; the stored 羊 is not
    // read.
    EXPECT_NE(checked.out.find("2019001\t特码\t羊\t1.00\t未中"), std::string::npos) << checked.out;

    // The convention it follows: nothing to say.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"history", "add", "--new-year", "calendar", next, "2019009", "20190216", "1", "2", "3", "4", "5", "6",
              "7"},
             {"bets", "check", "--new-year", "calendar", h.fileArg(), bets},
         }) {
        // The options vary, but the data directory stays the same: --new-year overrides the
        // setting for this run only. The add also skips an issue, from 2019007 to 2019009, and
        // must pass without a remark.
        std::vector<std::string> all = {"--data-dir", h.path().string()};
        all.insert(all.end(), args.begin(), args.end());
        auto r = runCli(all);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "") << args[1];
    }
    // A history made under 春节 (the generator's default) has nothing to say
    // either, though its January draws are many.
    const std::string lunar = (h / "lunar.Hst").string();
    ASSERT_EQ(h.history({"generate", "--draws", "200", "--seed", "3", lunar}).exitCode, 0);
    auto quiet = h.history({"add", lunar, "2016065", "20160602", "1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(quiet.err, "");
    // Made under 元旦, the same draws are said.
    const std::string calendar = (h / "calendar.Hst").string();
    // Same count and seed as the lunar file, so the convention is the only thing that differs. The
    // add that follows gives no --new-year and so runs under 春节.
    ASSERT_EQ(h.history({"generate", "--draws", "200", "--seed", "3", "--new-year", "calendar", calendar}).exitCode, 0);
    auto said = h.history({"add", calendar, "2016065", "20160602", "1", "2", "3", "4", "5", "6", "7"});
    // Only the beginning is compared, because the number of draws in the message depends on what
    // the generator made.
    EXPECT_EQ(said.err.find("numpick-cli: 开奖记录所存的生肖按元旦换年"), 0u) << said.err;
}

// A pasted line naming an animal that is not its number's in the draw's
// lottery year is refused, naming both and the year.
TEST(HistoryAddCli, APastedZodiacThatContradictsIsRefused)
{
    struct Case {
        std::vector<std::string> options;
        std::string line;
        int exitCode;
        std::string text;
    };
    // The animals run backwards from the year's own at 01 and repeat every twelve numbers, so 38
    // shares the place of 02. In 2018, 01 is 狗 and 38 is 鸡; in 2019, 01 is 猪 and 38 is 狗. In the 豬
    // row 01 is therefore right and 02 is the number refused, and the message writes the
    // simplified 猪.
    for (const Case& c : {
             // 5 January 2019 is 2018's under 春节: 38 is 鸡.
             Case{{},
                  "2019003期 01 02 03 04 05 06 特38狗 2019-01-05",
                  2,
                  "特码 38 按 2018 年为 鸡，粘贴的结果写的是 狗"},
             Case{{}, "2019003期 01 02 03 04 05 06 特38鸡 2019-01-05", 0, "第 2019003 期已添加"},
             Case{
                 {"--new-year", "calendar"}, "2019003期 01 02 03 04 05 06 特38狗 2019-01-05", 0, "第 2019003 期已添加"},
             // Traditional characters are read as well: 02 is 2019's 狗.
             Case{{"--new-year", "calendar"},
                  "2019003期 01豬 02豬 03 04 05 06 特38狗 2019-01-05",
                  2,
                  "平码 02 按 2019 年为 狗，粘贴的结果写的是 猪"},
             Case{{"--new-year", "calendar"},
                  "2019003期 01 02 03 04 05 06+38 (鼠) 2019-01-05",
                  2,
                  "特码 38 按 2019 年为 狗，粘贴的结果写的是 鼠"},
         }) {
        // No setting file, so rows without options run under 春节 and the others override it with
        // --new-year.
        HistoryDir h(false);
        std::vector<std::string> args = {"add"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {h.fileArg(), "--line", c.line});
        auto r = h.history(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.line << ": " << r.err;
        // The exit code decides which stream must hold the text. Both are printed on failure, so a
        // message on the wrong stream can be seen.
        EXPECT_NE((c.exitCode == 0 ? r.out : r.err).find(c.text), std::string::npos) << r.out << r.err;
        if (c.exitCode != 0) {
            EXPECT_EQ(readBytes(h.fileArg()), h.bytes());
        }
    }
}
