#include "platform/text.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using numpick::test::runCli;
using numpick::test::runProgram;

TEST(Cli, ReferencePrintsTheWholeTextInUtf8OrGbk)
{
    auto r = runCli({"reference"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind(" 〓〓【尾数类】〓〓\r\n 0尾：10 20 30 40\r\n", 0), 0u);
    EXPECT_NE(r.out.find(" 〓〓【码　类】〓〓\r\n"), std::string::npos);
    auto g = runCli({"--encoding", "gbk", "reference"});
    ASSERT_EQ(g.exitCode, 0);
    EXPECT_EQ(g.out, numpick::toGbk(numpick::fromUtf8(r.out)));
}

TEST(Cli, ReferenceForAnotherYear)
{
    auto r = runCli({"reference", "--year", "2024"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(" [2024年五行]\r\n"), std::string::npos);
    EXPECT_EQ(r.out.find(" [2004年五行]\r\n"), std::string::npos);
}

TEST(Cli, UsageErrorsExitTwoWithOneLine)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"nosuchcommand"},
                                               {"reference", "--year"},
                                               {"reference", "--year", "abc"},
                                               {"reference", "--bogus"},
                                               {"reference", "extra"},
                                               {"--encoding", "latin1", "reference"}}) {
        auto r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(Cli, HelpListsCommands)
{
    auto r = runCli({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("reference [--year Y]"), std::string::npos);
}

TEST(Cli, MissingDataDirectoryIsAFailureAndCreatesNothing)
{
    numpick::test::TempDir dir;
    const std::string missing = (dir / "missing").string();
    auto r = runCli({"--data-dir", missing, "reference"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(Gui, MissingDataDirectoryIsAFailure)
{
    numpick::test::TempDir dir;
    auto r =
        runProgram(NUMPICK_GUI_PATH, {"--data-dir", (dir / "missing").string()}, {}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(Gui, ScreenshotWritesEveryPage)
{
    numpick::test::TempDir data, shots;
    auto r = runProgram(NUMPICK_GUI_PATH, {"--data-dir", data.path().string(), "--screenshot", shots.path().string()},
                        {}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (int i = 0; i <= 8; ++i)
        EXPECT_TRUE(std::filesystem::file_size(shots / ("page-" + std::to_string(i) + ".png")) > 1000) << i;
}
