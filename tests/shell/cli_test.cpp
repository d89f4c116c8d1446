/*
 * Runs the built numpick-cli and GUI programs as child processes and judges them from outside, by
 * exit code, standard output, standard error and the files they leave. The exit codes form one
 * contract: 0 for success, 1 for a failure while working, 2 for a usage error, which also gives
 * exactly one line on standard error and no output. Most tests go through runCli; those that need
 * a redirect, a limit or another directory put a shell in between, and the closed pipe test forks
 * by itself. Where output has to match in two forms, one run serves as the reference for the
 * other, so no long text is stored here.
 */
#include "platform/text.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using numpick::test::runCli;
using numpick::test::runProgram;

TEST(Cli, ReferencePrintsTheWholeTextInUtf8OrGbk)
{
    auto r = runCli({"reference"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // rfind with position 0 finds a match only at the very start, so this tests that the output
    // begins with the text, with no byte order mark or heading before it.
    EXPECT_EQ(r.out.rfind(" 〓〓【尾数类】〓〓\r\n 0尾：10 20 30 40\r\n", 0), 0u);
    EXPECT_NE(r.out.find(" 〓〓【码　类】〓〓\r\n"), std::string::npos);
    auto g = runCli({"--encoding", "gbk", "reference"});
    ASSERT_EQ(g.exitCode, 0);
    // The second run has to be the first one converted, byte for byte, so the encoding may change
    // nothing but the bytes of the characters.
    EXPECT_EQ(g.out, numpick::toGbk(numpick::fromUtf8(r.out)));
}

TEST(Cli, ReferenceForAnotherYear)
{
    auto r = runCli({"reference", "--year", "2024"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The year has to replace the default set of years: the 2024 heading appears and the 2004
    // heading is gone.
    EXPECT_NE(r.out.find(" [2024年五行]\r\n"), std::string::npos);
    EXPECT_EQ(r.out.find(" [2004年五行]\r\n"), std::string::npos);
}

TEST(Cli, UsageErrorsExitTwoWithOneLine)
{
    // The cases in turn: no command at all, an unknown command, an option without its value, a
    // value that is not a number, an unknown option, an argument too many, and an encoding that is
    // not offered.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"nosuchcommand"},
                                               {"reference", "--year"},
                                               {"reference", "--year", "abc"},
                                               {"reference", "--bogus"},
                                               {"reference", "extra"},
                                               {"--encoding", "latin1", "reference"}}) {
        auto r = runCli(args);
        // The first case has no words, so args[0] may be used only after the check for empty.
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
        // Exactly one line break means one complete line: neither a usage text after the message
        // nor a line without its end.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(Cli, HelpListsCommands)
{
    auto r = runCli({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Usage: numpick-cli [OPTIONS] SUBCOMMAND"), std::string::npos) << r.out;
    // The line break, two spaces and the space after the name tie the match to an entry in the
    // command list, so a word inside a description does not count.
    for (const char* command : {"bets", "forecast", "history", "lunar", "pick", "reference", "stats"})
        EXPECT_NE(r.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
}

namespace {

// Runs numpick-cli with its standard output on a full disk.
numpick::test::RunResult runCliIntoFullDisk(const std::vector<std::string>& args)
{
    // After -c and the script, sh takes the next word as $0 and the rest as $@, so the program
    // path and its arguments need no quoting. Writes to /dev/full fail as on a full disk, and exec
    // makes the exit code that of numpick-cli itself.
    std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" >/dev/full", NUMPICK_CLI_PATH};
    shell.insert(shell.end(), args.begin(), args.end());
    return runProgram("/bin/sh", shell);
}

} // namespace

TEST(Cli, EveryCommandAnswersHelpAndVersion)
{
    const std::vector<std::vector<std::string>> commands{{"reference"},
                                                         {"pick"},
                                                         {"stats"},
                                                         {"forecast"},
                                                         {"lunar"},
                                                         {"history"},
                                                         {"history", "show"},
                                                         {"history", "query"},
                                                         {"history", "analyse"},
                                                         {"history", "backtest"},
                                                         {"history", "export"},
                                                         {"history", "import"},
                                                         {"history", "generate"},
                                                         {"history", "refresh"},
                                                         {"bets"},
                                                         {"bets", "check"},
                                                         {"bets", "odds"},
                                                         {"bets", "ledger"}};
    // Each list is copied, since --help is added to it after the usage line has been built from
    // the words alone.
    for (std::vector<std::string> args : commands) {
        std::string usage = "Usage: numpick-cli";
        for (const std::string& word : args)
            usage += " " + word;
        args.push_back("--help");
        auto r = runCli(args);
        EXPECT_EQ(r.exitCode, 0) << usage;
        // For history show the help has to contain "Usage: numpick-cli history show [OPTIONS]", so
        // a subcommand names its full path and not only its last word.
        EXPECT_NE(r.out.find(usage + " [OPTIONS]"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "") << usage;
    }
    auto version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version has to be the first line, while the build number may stand anywhere after it.
    EXPECT_EQ(version.out.rfind("numpick-cli 2019.02.05\n", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("build 20190205"), std::string::npos) << version.out;
}

TEST(Cli, HelpAllPrintsEveryCommandsOptions)
{
    const auto all = runCli({"--help-all"});
    ASSERT_EQ(all.exitCode, 0);
    const std::vector<std::string> lines = numpick::test::outputLines(all.out);
    // Each command's section in --help-all: its name alone on a line,
    // indented by its depth, up to the next command of that depth.
    const auto section = [&lines](const std::vector<std::string>& path) {
        // Walks down the path one word at a time, searching on from the line after the last
        // header. For history show it finds "history", then the first "  show" below it, so a
        // command with the same name at another depth is not taken.
        size_t from = 0;
        std::string text;
        for (size_t depth = 0; depth < path.size(); ++depth) {
            const std::string indent(depth * 2, ' ');
            const auto header = std::find(lines.begin() + long(from), lines.end(), indent + path[depth]);
            // An empty section tells the caller that the command was not found.
            if (header == lines.end())
                return std::string();
            from = size_t(header - lines.begin()) + 1;
        }
        // The indent of the last word in the path: none for reference, two spaces for history
        // show.
        const std::string indent((path.size() - 1) * 2, ' ');
        for (size_t i = from; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const size_t lead = line.find_first_not_of(' ');
            // A line indented no deeper than the command itself starts the next command and ends
            // the section, unless it is one of the headings tested here. Blank lines have no first
            // character to measure and are kept.
            if (lead != std::string::npos && lead <= indent.size() && line.compare(0, 9, indent + "Options") != 0 &&
                line.find("Positionals") == std::string::npos && line.find("Subcommands") == std::string::npos)
                break;
            text += line + "\n";
        }
        return text;
    };
    const std::vector<std::vector<std::string>> commands{{"reference"},
                                                         {"pick"},
                                                         {"stats"},
                                                         {"forecast"},
                                                         {"lunar"},
                                                         {"history", "show"},
                                                         {"history", "query"},
                                                         {"history", "analyse"},
                                                         {"history", "backtest"},
                                                         {"history", "export"},
                                                         {"history", "import"},
                                                         {"history", "generate"},
                                                         {"history", "refresh"}};
    for (const std::vector<std::string>& path : commands) {
        std::vector<std::string> args = path;
        args.push_back("--help");
        const auto own = runCli(args);
        const std::string inAll = section(path);
        // Without this check, a command that is absent from --help-all would be reported only as a
        // list of options not found.
        EXPECT_FALSE(inAll.empty()) << path.back();
        // Every option the command's own help names.
        for (const std::string& line : numpick::test::outputLines(own.out)) {
            const size_t dash = line.find("--");
            // Only lines that begin an option are looked at. Continuation lines, options with no
            // long name and --help itself are passed over.
            if (line.rfind("  -", 0) != 0 || dash == std::string::npos || line.find("--help") != std::string::npos)
                continue;
            // Cuts the long name out of its line, up to the first space, comma or equals sign: "
            // --year INT" gives "--year". With none of these after it, the name runs to the end of
            // the line.
            const std::string option = line.substr(dash, line.find_first_of(" ,=", dash) - dash);
            EXPECT_NE(inAll.find(option), std::string::npos) << path.back() << " " << option << "\n" << inAll;
        }
    }
    // These have to appear somewhere in the full text, whichever command they belong to. This
    // holds even if a command's own help left one out, which the loop above could not notice.
    for (const char* option : {"--window", "--next", "--password", "--url"})
        EXPECT_NE(all.out.find(option), std::string::npos) << option;
}

// A reader that has gone away (numpick-cli pick ... | head -1) ends the
// command as it ends other tools: killed by SIGPIPE, nothing on standard
// error, whether the parent left SIGPIPE alone, ignored it or blocked it.
TEST(Cli, AClosedPipeEndsTheCommandQuietly)
{
    // An ignored signal and a blocked one both survive exec, so the program inherits them from
    // whoever starts it and has to undo either.
    enum class Parent { Default, Ignores, Blocks };
    for (Parent parent : {Parent::Default, Parent::Ignores, Parent::Blocks}) {
        numpick::test::TempDir dir;
        const std::string err = (dir / "stderr").string();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // Closed before the fork, so no process holds a reading end and the first write meets a
        // broken pipe. Closed later, the result would depend on timing.
        close(pipeEnds[0]);
        const pid_t pid = fork();
        if (pid == 0) {
            // Set in the child only, so the test program keeps its own signal handling for the
            // next pass.
            if (parent == Parent::Ignores)
                std::signal(SIGPIPE, SIG_IGN);
            if (parent == Parent::Blocks) {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGPIPE);
                sigprocmask(SIG_BLOCK, &set, nullptr);
            }
            dup2(pipeEnds[1], 1);
            // Standard error goes to a file, which the parent reads once the child has ended.
            const int ferr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(ferr, 2);
            execl(NUMPICK_CLI_PATH, NUMPICK_CLI_PATH, "pick", "--combinations", "6", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test program, and 127 cannot be taken for a
            // death by signal.
            _exit(127);
        }
        close(pipeEnds[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        // The child was started without a shell, so the status shows the signal itself and not an
        // exit code made from it.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << int(parent) << " status " << status;
        EXPECT_EQ(numpick::test::readBytes(dir / "stderr"), "") << int(parent);
    }
}

TEST(Cli, OptionsMayFollowTheCommandAndDoubleDashEndsThem)
{
    numpick::test::TempDir dir;
    // The reference run has the general option before the command. The next two put it after the
    // command and join the values with an equals sign, and the output may not change.
    const auto before = runCli({"--encoding", "gbk", "reference", "--year", "2024"});
    ASSERT_EQ(before.exitCode, 0) << before.err;
    EXPECT_EQ(runCli({"reference", "--year", "2024", "--encoding", "gbk"}).out, before.out);
    EXPECT_EQ(runCli({"reference", "--encoding=gbk", "--year=2024"}).out, before.out);

    const std::string history = (dir / "H.Hst").string();
    // Writes a history with a password, so the runs below can read it only when their password
    // option is understood.
    ASSERT_EQ(runCli({"--data-dir", dir.path().string(), "history", "generate", "--draws", "9", "--seed", "2",
                      "--password", "p", history})
                  .exitCode,
              0);
    // This run uses --key and the next one --password=p, with the file placed before the options.
    // Equal output shows that both spellings and both orders mean the same.
    const auto shown = runCli({"--data-dir", dir.path().string(), "--encoding", "gbk", "history", "show", "--key", "p",
                               "--detailed", history});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(runCli({"history", "show", history, "--detailed", "--encoding", "gbk", "--password=p", "--data-dir",
                      dir.path().string()})
                  .out,
              shown.out);

    // A file whose name looks like an option.
    numpick::test::writeBytes(dir / "--year", "05 12");
    // The name has to start with the dashes themselves, so the shell first changes to the
    // directory; a full path would not look like an option. Here $0 is the directory and $1 the
    // program.
    const auto counted = runProgram(
        "/bin/sh", {"-c", "cd \"$0\" && exec \"$1\" stats -- --year", dir.path().string(), NUMPICK_CLI_PATH});
    ASSERT_EQ(counted.exitCode, 0) << counted.err;
    // Without a file, stats reads standard input, so the same numbers sent that way give the
    // output to compare with.
    EXPECT_EQ(counted.out, runCli({"stats"}, "05 12").out);

    // A command word after -- is a file name too.
    auto file = runCli({"--data-dir", dir.path().string(), "stats", "--", "reference"});
    // Exit code 1 and not 2: the word was taken as the name of a file that cannot be opened, not
    // as a second command.
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_NE(file.err.find("reference"), std::string::npos) << file.err;
}

TEST(Cli, UsageErrorsOfTheParserAreOneLineWithExitTwo)
{
    // One command line and the word its message must contain, so that the user sees what was wrong
    // and not just that something was.
    struct Case {
        std::vector<std::string> args;
        std::string named; // in the message
    };
    // For something unknown the message names it as typed, without the value: --bogus=1 is
    // reported as --bogus. For something left out it names what was needed, so history alone has
    // to mention show. The date 2019-02-30 has the right form but is no day of the calendar, and
    // is refused like a malformed one.
    const Case cases[] = {
        {{"stats", "--bogus"}, "--bogus"},
        {{"reference", "--year", "2024", "--bogus=1"}, "--bogus"},
        {{"history", "show", "--bogus", "x.Hst"}, "--bogus"},
        {{"history", "nosuch"}, "nosuch"},
        {{"history"}, "show"},
        {{"history", "show"}, "FILE.Hst"},
        {{"history", "import", "in.csv"}, "OUT.Hst"},
        {{"history", "query", "--handoff", "08", "x.Hst"}, "--next"},
        {{"forecast"}, "DATE"},
        {{"lunar", "2019-02-30"}, "YYYY-MM-DD"},
        {{"reference", "--encoding"}, "--encoding"},
        {{"--data-dir"}, "--data-dir"},
    };
    for (const Case& c : cases) {
        auto r = runCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.named;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << c.named;
    }
}

TEST(Cli, AFailedWriteToStandardOutputIsAFailure)
{
    numpick::test::TempDir dir;
    const std::string data = dir.path().string();
    const std::string file = (dir / "H.Hst").string();
    // Written with a normal run first, so the commands below have a valid file to read and can
    // fail only on their output.
    ASSERT_EQ(runCli({"--data-dir", data, "history", "generate", "--draws", "300", "--seed", "1", file}).exitCode, 0);
    // Holds long outputs and very short ones such as --count-only. A short output may sit in a
    // buffer until the end, so an error that appears only at the last flush has to count too.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"reference"},
             {"--help"},
             {"--data-dir", data, "history", "export", file},
             {"--data-dir", data, "history", "export", file, "-"},
             {"--data-dir", data, "history", "show", file},
             {"--data-dir", data, "history", "generate", "--draws", "3", "--seed", "1", "-"},
             {"--data-dir", data, "history", "backtest", file, "prev-tail"},
             {"--data-dir", data, "history", "analyse", "--pairs", file},
             {"pick", "--combinations", "3"},
             {"pick", "--combinations", "6", "--count-only"},
         }) {
        // The exit code has to be 1 even if the command did all its work, since the caller would
        // otherwise take a cut-off output for a whole one.
        auto r = runCliIntoFullDisk(args);
        EXPECT_EQ(r.exitCode, 1) << args.back();
        EXPECT_NE(r.err.find("无法写入标准输出：磁盘已满"), std::string::npos) << r.err;
    }
}

TEST(Cli, AFailedFileWriteSaysWhyInChinese)
{
    numpick::test::TempDir dir;
    const std::string data = dir.path().string();
    const std::string file = (dir / "H.Hst").string();
    ASSERT_EQ(runCli({"--data-dir", data, "history", "generate", "--draws", "30", "--seed", "1", file}).exitCode, 0);
    // Files cannot grow beyond 512 bytes, as on a full disk (EFBIG): the CSV
    // of 30 draws does not fit, the message on standard error does.
    const auto r = runProgram("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", NUMPICK_CLI_PATH,
                                          "--data-dir", data, "history", "export", file, (dir / "H.csv").string()});
    // The shell ignores SIGXFSZ, and the program inherits that. Otherwise the signal would kill it
    // at the limit, and there would be no exit code 1 and no message to check.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("H.csv”：文件太大"), std::string::npos) << r.err;
    // A failed export leaves no half-written file under the name that was asked for.
    EXPECT_FALSE(std::filesystem::exists(dir / "H.csv"));
}

TEST(Cli, DashIsStandardInputAndOutputForEveryFileArgument)
{
    numpick::test::TempDir dir;
    const std::string data = dir.path().string();
    const std::string file = (dir / "H.Hst").string();
    const std::string csv = (dir / "H.csv").string();
    // Puts the general options and the word history before the arguments given. The list is taken
    // by value, so the caller's copy is not changed.
    auto history = [&](std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), {"--data-dir", data, "history"});
        return runCli(args, input);
    };
    const auto generated = history({"generate", "--draws", "40", "--seed", "3", "-"});
    ASSERT_EQ(generated.exitCode, 0) << generated.err;
    ASSERT_EQ(history({"generate", "--draws", "40", "--seed", "3", file}).exitCode, 0);
    // The same seed has to give the same bytes in both runs, and the way through standard output
    // may not alter or add any.
    EXPECT_EQ(generated.out, numpick::test::readBytes(file));

    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"show"}, {"analyse"}, {"analyse", "--draws"}, {"analyse", "--pairs"}, {"backtest"}}) {
        // Two copies of one command that differ only in where the history comes from.
        auto fromPipe = command, fromFile = command;
        fromPipe.push_back("-");
        fromFile.push_back(file);
        // backtest takes the name of its method after the file, so it can be added only once the
        // file argument is in place.
        if (command[0] == "backtest")
            for (auto* args : {&fromPipe, &fromFile})
                args->push_back("prev-tail");
        const auto piped = history(fromPipe, generated.out);
        EXPECT_EQ(piped.exitCode, 0) << command.back() << ": " << piped.err;
        // Equal output also means that the file name does not appear in the result.
        EXPECT_EQ(piped.out, history(fromFile).out) << command.back();
    }
    EXPECT_EQ(history({"query", "08", "-"}, generated.out).out, history({"query", "08", file}).out);

    // The first dash is the history read and the second the CSV written, so one command uses both
    // pipes at once.
    const auto exported = history({"export", "-", "-"}, generated.out);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    ASSERT_EQ(history({"export", file, csv}).exitCode, 0);
    EXPECT_EQ(exported.out, numpick::test::readBytes(csv));

    // CSV in, history out, through the pipes.
    const auto imported = history({"import", "-", "-"}, exported.out);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Going from history to CSV and back has to lose nothing: the bytes equal those first
    // generated.
    EXPECT_EQ(imported.out, generated.out);
    // The count goes to standard error, because standard output carries the history and one more
    // line would spoil it.
    EXPECT_NE(imported.err.find("40 draws written"), std::string::npos) << imported.err;

    // refresh replaces a file in place, beside its backup: a pipe cannot be that.
    EXPECT_EQ(history({"refresh", "--url", "http://127.0.0.1:9/x", "-"}).exitCode, 2);
}

TEST(Cli, MissingDataDirectoryIsAFailureAndCreatesNothing)
{
    // The directory itself exists and only the name below it does not, so creating it would be
    // possible and its absence afterwards means something.
    numpick::test::TempDir dir;
    const std::string missing = (dir / "missing").string();
    auto r = runCli({"--data-dir", missing, "reference"});
    EXPECT_EQ(r.exitCode, 1);
    // The message has to name the directory that was not found.
    EXPECT_NE(r.err.find("missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(Gui, MissingDataDirectoryIsAFailure)
{
    numpick::test::TempDir dir;
    // The offscreen platform lets the program start without a display, so the exit code 1 comes
    // from the directory and not from the platform.
    auto r =
        runProgram(NUMPICK_GUI_PATH, {"--data-dir", (dir / "missing").string()}, {}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(Gui, ScreenshotWritesEveryPage)
{
    // Two directories, so that the pictures do not mix with the settings and data the program
    // writes at its start.
    numpick::test::TempDir data, shots;
    auto r = runProgram(NUMPICK_GUI_PATH, {"--data-dir", data.path().string(), "--screenshot", shots.path().string()},
                        {}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Nine pages, numbered from 0 to 8; a page added to the program has to be added to this range
    // as well. The size is only a lower bound, the picture itself is not compared, and a file that
    // is absent makes file_size throw, which fails the test.
    for (int i = 0; i <= 8; ++i)
        EXPECT_TRUE(std::filesystem::file_size(shots / ("page-" + std::to_string(i) + ".png")) > 1000) << i;
}

TEST(Gui, HelpAndVersionNeedNoDisplay)
{
    // With no display a window could not even be tried: the xcb platform
    // would abort.
    const std::vector<std::string> noDisplay{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"};
    // Must be answered before any window system is opened, as must the two runs below.
    auto version = runProgram(NUMPICK_GUI_PATH, {"--version"}, {}, noDisplay);
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out.rfind("numpick 2019.02.05\n", 0), 0u) << version.out;
    auto help = runProgram(NUMPICK_GUI_PATH, {"--help"}, {}, noDisplay);
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos) << help.out;
    auto missing = runProgram(NUMPICK_GUI_PATH, {"--data-dir"}, {}, noDisplay);
    // A usage error in the GUI program follows the rule of the command line tool: exit code 2 and
    // one line, also without a display.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
}
