/*
 * Runs the history subcommands from the command line as a user would and checks exit codes,
 * standard output and the files left behind. Tests over the small history go through HistoryDir,
 * whose history() takes the arguments after the subcommand; those that generate files use a
 * TempDir and pass --data-dir to runCli themselves. Expected text often comes from the library
 * called in process or from another command, so that both paths are held to the same bytes. Exit
 * code 0 is success, 1 a refused file or operation, 2 a usage error. Steps within a test build on
 * the files of earlier steps, so their order matters.
 */
#include "catalogue/catalogue.h"
#include "forecast/lotteryyear.h"
#include "history/grid.h"
#include "history/historyfile.h"
#include "history/query.h"
#include "support/history_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace numpick;
using numpick::test::outputLines;
using numpick::test::runCli;
using numpick::test::TempDir;

TEST(HistoryCli, ShowPrintsGridRowsWithTabsAndLf)
{
    // true ends the history with a CR LF, so the seven draws print as eight rows.
    // PasswordFromOptionOrSetting writes the same draws without it and gets seven.
    test::HistoryDir h(test::smallHistory(), true);
    auto r = h.history({"show", h.fileArg()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    // Nineteen cells, so eighteen tabs. Without --detailed the last eleven cells are empty but
    // keep their tabs, so a column has the same position in both forms. The fourth cell holds the
    // regular numbers ascending with a trailing space, the fifth holds them as drawn; this draw
    // came out ascending, so the detailed row below is the one that tells the two apart.
    EXPECT_EQ(lines[0],
              "1\t2017149\t20171226\t06 11 17 23 30 41 \t06 11 17 23 30 41\t08\t龙\t木\t\t\t\t\t\t\t\t\t\t\t");
    // The empty line after the trailing CR LF is an empty row.
    EXPECT_EQ(lines[7], std::string(18, '\t'));

    auto d = h.history({"show", "--detailed", h.fileArg()});
    ASSERT_EQ(d.exitCode, 0);
    // --detailed fills the last eleven cells from the numbers. 12+06+19+25+33+44 and the special
    // 15 make 154; 15 has the tens digit 1 (1头), the units digit 5 (5尾) and the digit sum 1+5=6
    // (6合), which is even (合双).
    EXPECT_EQ(outputLines(d.out)[1], "2\t2017150\t20171228\t06 12 19 25 33 44 \t12 06 19 25 33 44\t15\t鸡\t水"
                                     "\t154\t1头\t5尾\t6合\t单\t小\t蓝\t合双\t合小\t大尾\t家畜");
}

TEST(HistoryCli, QueryRowsAndHandOff)
{
    test::HistoryDir h(test::smallHistory());
    auto r = h.history({"query", "--next", "08", h.fileArg()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    // Ten characters cover the row number, the issue and both tabs. Rows are numbered by their
    // place in the result: 2019002 is the seventh draw of the file but row 4 here.
    EXPECT_EQ(lines[1].substr(0, 10), "2\t2017150\t");
    EXPECT_EQ(lines[3].substr(0, 10), "4\t2019002\t");

    auto handoff = h.history({"query", "--next", "--handoff", "p106", h.fileArg()});
    ASSERT_EQ(handoff.exitCode, 0) << handoff.err;
    // The handed-off text ends in CR LF, unlike the LF of the printed rows, and keeps a space
    // after its last item.
    EXPECT_EQ(handoff.out, "12 双 小 合单 合小 小尾 \r\n");

    auto year = h.history({"query", "--next", "--handoff", "2018", h.fileArg()});
    ASSERT_EQ(year.exitCode, 0);
    // A query may succeed with nothing to hand off: exit code 0 and no output, not even a line
    // end.
    EXPECT_EQ(year.out, "");
}

// Files and listings of several pieces: the rows are those of the loaded
// history, numbered without a gap across the pieces.
TEST(HistoryCli, LongHistoriesPrintTheRowsOfTheWholeFile)
{
    TempDir dir;
    const std::string file = (dir / "long.Hst").string(), data = dir.path().string();
    ASSERT_EQ(runCli({"--data-dir", data, "history", "generate", "--draws", "60000", "--seed", "3", file}).exitCode, 0);
    auto loaded = history::readHistoryFile(file, test::defaultKey());
    ASSERT_TRUE(loaded.ok());
    std::string shown, queried;
    // The expected listing is built in process from the same file. A listing that restarted its
    // numbers at a piece boundary, or lost or repeated a row there, would differ from it.
    for (size_t i = 0; i < loaded->size(); ++i)
        shown += toUtf8(history::rowLine((*loaded)[i], i + 1, true)) + "\n";
    const history::QueryOutcome outcome = history::runQuery(*loaded, u"08", {true, false});
    // rows[i].record is the draw's position in the history and i + 1 its position in the result; a
    // printed row takes the draw from the first and its number from the second.
    for (size_t i = 0; i < outcome.rows.size(); ++i)
        queried += toUtf8(history::rowLine((*loaded)[outcome.rows[i].record], i + 1, false)) + "\n";

    auto show = runCli({"--data-dir", data, "history", "show", "--detailed", file});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    EXPECT_EQ(show.out, shown);
    auto query = runCli({"--data-dir", data, "history", "query", "--next", "08", file});
    ASSERT_EQ(query.exitCode, 0) << query.err;
    EXPECT_EQ(query.out, queried);
    // "-" reads the history from standard input, which has to give the same rows as the named
    // file.
    auto piped = runCli({"--data-dir", data, "history", "query", "--next", "08", "-"}, test::readBytes(file));
    EXPECT_EQ(piped.out, queried);
    // Read with another password nothing is a draw: the error alone, not
    // the rows read before the file turned out to be no history.
    auto wrong = runCli({"--data-dir", data, "history", "show", "--password", "另一个", file});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("开奖记录文件无法识别"), std::string::npos) << wrong.err;
}

TEST(HistoryCli, StatsIsTheReportOfTheHandOff)
{
    test::HistoryDir h(test::smallHistory());
    auto handoff = h.history({"query", "--next", "--handoff", "08", h.fileArg()});
    ASSERT_EQ(handoff.exitCode, 0) << handoff.err;
    // Two empty outputs would compare equal below and show nothing, so the hand-off must have
    // content first.
    ASSERT_FALSE(handoff.out.empty());
    auto stats = h.history({"query", "--next", "--stats", "08", h.fileArg()});
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    // --stats has to give, byte for byte, what the stats command prints when the handed-off text
    // is piped into it.
    EXPECT_EQ(stats.out, numpick::test::runCli({"stats", "-"}, handoff.out).out);
    // With position 0, rfind can match only at the start, so this is a test of the prefix.
    EXPECT_EQ(stats.out.rfind("【综合统计】", 0), 0u);
}

TEST(HistoryCli, UsageErrors)
{
    test::HistoryDir h(test::smallHistory());
    // The type is spelled out because nested braces alone give the loop nothing to deduce. The
    // cases include a query without its condition, --handoff without --next, --handoff together
    // with --stats, and generate with --draws missing or 0.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"bogus"},
                                               {"show"},
                                               {"show", "--bogus", h.fileArg()},
                                               {"query", h.fileArg()},
                                               {"query", "--handoff", "08", h.fileArg()},
                                               {"query", "--next", "--handoff", "--stats", "08", h.fileArg()},
                                               {"generate", "--seed", "1", "x.Hst"},
                                               {"generate", "--draws", "0", "--seed", "1", "x.Hst"}}) {
        auto r = h.history(args);
        // The first case is an empty argument list, so args[0] may be read only after the check.
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(HistoryCli, PasswordFromOptionOrSetting)
{
    // The third argument is the key as bytes, here the password in GBK. The options below pass the
    // same password as UTF-8, so they fit only if it is converted first.
    const test::HistoryDir h(test::smallHistory(), false, toGbk(u"自家密码"));
    // The runs without a setting come first: once NumPick.ini holds the password, a success would
    // no longer prove that --password or --key had supplied it.
    auto def = h.history({"show", h.fileArg()});
    EXPECT_EQ(def.exitCode, 1);
    EXPECT_NE(def.err.find("开奖记录文件无法识别"), std::string::npos) << def.err;
    EXPECT_EQ(h.history({"show", "--password", "自家密码", h.fileArg()}).exitCode, 0);
    EXPECT_EQ(h.history({"show", "--key", "自家密码", h.fileArg()}).exitCode, 0);
    test::writeBytes(h / "NumPick.ini", toGbk(u"[开奖记录参数]\r\n密码=自家密码\r\n"));
    auto set = h.history({"show", h.fileArg()});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(outputLines(set.out).size(), 7u);
}

TEST(HistoryCli, ExportImportRoundTripAndBackups)
{
    test::HistoryDir h(test::smallHistory());
    const std::string csv = (h / "h.csv").string();
    ASSERT_EQ(h.history({"export", h.fileArg(), csv}).exitCode, 0);
    auto stdoutCsv = h.history({"export", h.fileArg()});
    EXPECT_EQ(stdoutCsv.out, test::readBytes(csv));

    const std::string out = (h / "new.Hst").string();
    auto first = h.history({"import", csv, out});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The CSV loses nothing: imported under a new name it gives the same bytes as the exported
    // file. There was no file to replace, hence no backup.
    EXPECT_EQ(test::readBytes(out), test::readBytes(h.fileArg()));
    EXPECT_FALSE(std::filesystem::exists(out + ".bak"));

    // Over an existing file: the old one becomes the backup, once.
    test::writeBytes(csv, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\n"
                          "2020001,20200102,01,02,03,04,05,06,07,蛇,火\n");
    ASSERT_EQ(h.history({"import", csv, out}).exitCode, 0);
    // Nothing in this test writes to h.fileArg(), and out started with the same bytes, so it
    // serves as the copy of the replaced content.
    EXPECT_EQ(test::readBytes(out + ".bak"), test::readBytes(h.fileArg()));
    test::writeBytes(csv, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\n"
                          "2021001,20210102,01,02,03,04,05,06,07,蛇,火\n");
    ASSERT_EQ(h.history({"import", csv, out}).exitCode, 0);
    // The backup still holds the first content and not the 2020001 draw that this second import
    // replaced.
    EXPECT_EQ(test::readBytes(out + ".bak"), test::readBytes(h.fileArg()));
    auto shown = h.history({"show", out});
    // Import replaces the history and does not append to it: 2021001 is row 1.
    EXPECT_EQ(shown.out.substr(0, 10), "1\t2021001\t");
}

TEST(HistoryCli, BadCsvLeavesTheFileUntouched)
{
    test::HistoryDir h(test::smallHistory());
    const std::string csv = (h / "bad.csv").string();
    test::writeBytes(csv, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\n"
                          "2020001,20200102,01,02,03,04,05,06,07,蛇,火\n"
                          "2020002,20200104,01,02,03,04,05,06,06,蛇,火\n");
    const std::string before = test::readBytes(h.fileArg());
    auto r = h.history({"import", csv, h.fileArg()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("第 3 行"), std::string::npos) << r.err;
    EXPECT_EQ(test::readBytes(h.fileArg()), before);
    EXPECT_FALSE(std::filesystem::exists(h.backup()));
}

TEST(HistoryCli, GenerateIsReproducibleAndDoesNotOverwrite)
{
    TempDir dir;
    const std::string a = (dir / "a.Hst").string(), b = (dir / "b.Hst").string(), c = (dir / "c.Hst").string();
    const std::string data = dir.path().string();
    ASSERT_EQ(runCli({"--data-dir", data, "history", "generate", "--draws", "300", "--seed", "7", a}).exitCode, 0);
    ASSERT_EQ(runCli({"--data-dir", data, "history", "generate", "--draws", "300", "--seed", "7", b}).exitCode, 0);
    ASSERT_EQ(runCli({"--data-dir", data, "history", "generate", "--draws", "300", "--seed", "8", c}).exitCode, 0);
    EXPECT_EQ(test::readBytes(a), test::readBytes(b));
    EXPECT_NE(test::readBytes(a), test::readBytes(c));
    // The target exists by now: the command fails with 1, and the same command with --force
    // succeeds.
    EXPECT_EQ(runCli({"--data-dir", data, "history", "generate", "--draws", "5", "--seed", "7", a}).exitCode, 1);
    EXPECT_EQ(runCli({"--data-dir", data, "history", "generate", "--draws", "5", "--seed", "7", "--force", a}).exitCode,
              0);
}

TEST(HistoryCli, ShippedSampleIsTheGeneratorsOutputWithCatalogueZodiacs)
{
    TempDir dir;
    const std::string sample = std::string(NUMPICK_SOURCE_DIR) + "/data/sample/开奖记录.Hst";
    const std::string again = (dir / "again.Hst").string();
    ASSERT_EQ(runCli({"--data-dir", dir.path().string(), "history", "generate", "--draws", "640", "--seed", "20190205",
                      again})
                  .exitCode,
              0);
    // A change in what the generator writes for these arguments needs a new sample file as well;
    // until then the test stops here, before it looks at the draws.
    ASSERT_EQ(test::readBytes(sample), test::readBytes(again));

    auto loaded = history::readHistoryFile(sample, test::defaultKey());
    ASSERT_TRUE(loaded.ok());
    ASSERT_EQ(loaded->size(), 640u);
    // Issues are seven digits long, so their order as text is their order as numbers, and the
    // empty start value sorts before the first. Strictly greater also rules out a repeated issue.
    std::string previous;
    for (const auto& r : loaded->records()) {
        ASSERT_TRUE(r.isWellFormed()) << r.line();
        EXPECT_GT(std::string(r.issueCode()), previous);
        previous = r.issueCode();
        // The market's convention: the draws before 正月初一 take the old
        // year's table (2019001 .. 2019015 are all before 2019-02-05).
        const int year = lotteryYear(std::uint32_t(std::stoi(std::string(r.date()))), NewYear::Spring);
        const int special = std::stoi(std::string(r.special()));
        const auto& c = CategoryCatalogue::forYear(year);
        EXPECT_EQ(fromGbk(r.zodiac()), zodiacName(c.animalOf(zodiacIndexOf(special)))) << r.line();
        EXPECT_EQ(fromGbk(r.element()), elementName(c.elementOf(special))) << r.line();
        // A set drops repeats, so seven members mean that the six regular numbers and the special
        // one all differ. regular() counts from 1.
        NumberSet drawn;
        for (int k = 1; k <= 6; ++k)
            drawn.insert(std::stoi(std::string(r.regular(k))));
        drawn.insert(special);
        EXPECT_EQ(drawn.size(), 7) << r.line();
    }
}
