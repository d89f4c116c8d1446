// numpick-cli: the program's reports and conversions on the command line.
#include "cli/cli.h"

#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/text.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

using namespace numpick::cli;

namespace {

constexpr const char* kDescription =
    "numpick-cli runs the reports of the number picking assistant numpick on its core.\n"
    "Reports are printed exactly as the program builds them (CR LF line ends, trailing spaces kept), in UTF-8\n"
    "unless --encoding gbk. Input files are read as UTF-8 when they are valid UTF-8, else as GBK. A file\n"
    "argument - is standard input (input files) or standard output (output files).";

constexpr const char* kFooter =
    "Every command answers --help. Global options may come before or after the command; -- ends the options.\n"
    "Exit codes: 0 success, 1 a file or standard output could not be read or written, 2 usage error;\n"
    "a closed pipe (numpick-cli ... | head) ends the command quietly on SIGPIPE, as other tools.";

// --help-all prints the whole tree: CLI11 expands one level of commands
// and lists the next only by name, which left out every option of the
// history commands. Each command's own help (--help) is CLI11's.
class WholeTreeFormatter : public CLI::Formatter {
public:
    std::string make_expanded(const CLI::App* sub) const override
    {
        std::string text = sub->get_display_name(true) + "\n" + make_description(sub) + make_positionals(sub) +
                           make_groups(sub, CLI::AppFormatMode::Sub) + make_subcommands(sub, CLI::AppFormatMode::All);
        // Indented under the command's name, without blank lines, as CLI11
        // prints one level.
        for (size_t at; (at = text.find("\n\n")) != std::string::npos;)
            text.erase(at, 1);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        std::string indented;
        for (char c : text) {
            indented += c;
            if (c == '\n')
                indented += "  ";
        }
        return indented + "\n";
    }
};

// A closed pipe ends the command as it ends other command-line tools: the
// signal, no message. A parent that ignores or blocks SIGPIPE (some shells
// and job runners do) would otherwise turn it into a write error.
void dieOnClosedPipe()
{
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
#endif
}

// CLI11's messages, on one line.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A missing or mistyped command says which commands there are.
std::string usageMessage(const CLI::App& app, const CLI::ParseError& e)
{
    const CLI::App* deepest = &app;
    std::string path;
    while (!deepest->get_subcommands().empty()) {
        deepest = deepest->get_subcommands().front();
        path += (path.empty() ? "" : " ") + deepest->get_name();
    }
    if (deepest->get_require_subcommand_min() == 0 || dynamic_cast<const CLI::RequiredError*>(&e) == nullptr)
        return oneLine(e.what());
    std::string names;
    for (const CLI::App* sub : deepest->get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    const std::string after = path.empty() ? std::string() : " after " + path;
    const std::vector<std::string> rest = app.remaining(true);
    if (rest.empty())
        return "no command given" + after + " (" + names + ")";
    return "unknown command " + rest.front() + after + " (" + names + ")";
}

} // namespace

int main(int argc, char** argv)
{
    dieOnClosedPipe();
    Context ctx;
    CLI::App app(kDescription, "numpick-cli");
    // Before the commands are declared: each copies its parent's formatter.
    app.formatter(std::make_shared<WholeTreeFormatter>());
    app.footer(kFooter);
    app.set_version_flag("--version", "numpick-cli " NUMPICK_VERSION "\n" + numpick::toUtf8(numpick::kTitleBarText),
                         "print the program name and build and exit");
    std::string encoding = "utf8";
    app.add_option("--encoding", encoding, "the encoding of the reports (utf8 or gbk, default utf8)")
        ->type_name("utf8|gbk")
        ->transform(CLI::IsMember({"utf8", "utf-8", "gbk"}, CLI::ignore_case).description(""));
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "the program directory with NumPick.ini (default NUMPICK_DATA_DIR, else the executable's)")
        ->type_name("DIR");
    std::string lottery;
    app.add_option("--lottery", lottery,
                   "the lottery whose files and settings give the defaults (its folder 彩种/NAME and its section "
                   "[彩种:NAME]; default the first, the program directory's own)")
        ->type_name("NAME");
    const Runner run = declareSubcommands(app, commands());
    // Declared after the commands, so that only the top level has it.
    app.set_help_all_flag("--help-all", "print the help of every command and exit");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() != 0)
            return ctx.usageError(usageMessage(app, e));
        // --help, --help-all and --version
        std::ostringstream out;
        app.exit(e, out);
        return ctx.printBytes(out.str());
    }
    ctx.encoding = encoding == "gbk" ? Encoding::Gbk : Encoding::Utf8;
    if (!dataDir.empty()) {
        ctx.dataDir = numpick::pathFromSystemText(dataDir);
        // A named data directory must exist and be writable before any
        // command runs; nothing is created in its place.
        auto checked = numpick::resolveProgramDirectory(ctx.dataDir, nullptr, {});
        if (!checked)
            return ctx.failure(checked.error().message);
    }
    if (!lottery.empty()) {
        ctx.lottery = numpick::decodeUtf8OrGbk(lottery);
        if (auto dir = ctx.programDir(); !dir)
            return ctx.failure(dir.error().message);
        // A name that is no lottery of the directory is a mistyped argument.
        if (auto defaults = ctx.lotteryDefaults(); !defaults)
            return ctx.usageError(numpick::toUtf8(defaults.error().message));
    }
    if (int rc = run(ctx))
        return rc;
    // Whatever a command printed must have reached its destination.
    return ctx.printBytes({});
}
