/*
 * Provides what the commands of the command-line tool share: a Context for input, output and
 * program files, a registry of commands, and options with their checks. Commands enter the
 * registry through Registrar; declareSubcommands declares them on the parser and returns a Runner
 * that, after parsing, starts the one that was given. Failures travel as a Result or as an exit
 * code, 1 for a failed operation and 2 for wrong usage, with the message on standard error. Option
 * values are checked while parsing and read afterwards.
 */
#include "cli/cli.h"

#include "catalogue/catalogue.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/settingkeys.h"
#include "platform/systemreason.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>

namespace numpick::cli {

int Context::print(std::u16string_view text) const
{
    return printBytes(encoding == Encoding::Gbk ? toGbk(text) : toUtf8(text));
}

int Context::printBytes(std::string_view bytes) const
{
    // A full disk or a closed pipe must not pass for a complete report.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    // Output is buffered, so a write error may show only at the flush. The flush is skipped after
    // a short write, which leaves errno from the call that failed; it is saved before anything
    // else can change it.
    if (!written || std::fflush(stdout) != 0) {
        const int error = errno;
        // The reader has gone (where no SIGPIPE ended the process first):
        // nothing is wrong that the user needs to read about.
        if (error == EPIPE)
            return 1;
        return failure(u"无法写入标准输出：" + systemReason(error));
    }
    return 0;
}

int Context::usageError(const std::string& message) const
{
    std::fprintf(stderr, "numpick-cli: %s\n", message.c_str());
    return 2;
}

int Context::failure(std::u16string_view message) const
{
    // Messages on standard error are UTF-8 whatever encoding is chosen for the output.
    std::fprintf(stderr, "numpick-cli: %s\n", toUtf8(message).c_str());
    return 1;
}

Result<ProgramDir> Context::programDir() const
{
    auto dir = resolveProgramDirectory(dataDir, std::getenv("NUMPICK_DATA_DIR"), executableDirectory());
    if (!dir)
        return dir.error();
    return ProgramDir(*dir);
}

Result<LotteryDefaults> Context::lotteryDefaults() const
{
    auto dir = programDir();
    if (!dir)
        return dir.error();
    std::string bytes;
    // A missing configuration file counts as an empty one, while a file that exists but cannot be
    // read is an error.
    if (fileExists(dir->configFile())) {
        auto read = readFileBytes(dir->configFile());
        if (!read)
            return read.error();
        bytes = std::move(*read);
    }
    const IniDocument doc = IniDocument::parse(bytes);
    const lottery::LotteryList list = lottery::readLotteryList(doc);
    // Without a lottery name the first one in the list is used, so the list must hold at least one
    // name even for an empty document.
    size_t index = 0;
    if (lottery) {
        const auto found = list.find(*lottery);
        if (!found) {
            std::u16string names;
            for (const std::u16string& name : list.names)
                names += (names.empty() ? u"" : u"、") + name;
            return Error{u"没有名为“" + *lottery + u"”的彩种（有：" + names + u"）"};
        }
        index = *found;
    }
    LotteryDefaults defaults;
    // The lottery's folder is wrapped as a ProgramDir of its own, so callers get its files through
    // the same accessors, as readOdds does with oddsFile.
    defaults.folder = ProgramDir(lottery::lotteryFolder(dir->path(), list, index));
    defaults.name = list.names[index];
    defaults.first = index == 0;
    defaults.source = lottery::lotterySource(doc, defaults.first, defaults.name);
    return defaults;
}

Result<std::string> Context::readBytes(const std::string& fileOrDash) const
{
    if (fileOrDash == "-") {
        std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        if (std::cin.bad())
            return Error{u"无法读取标准输入"};
        return bytes;
    }
    return readFileBytes(pathFromSystemText(fileOrDash));
}

Result<void> Context::readPieces(const std::string& fileOrDash, const PieceSink& sink, size_t pieceSize) const
{
    if (fileOrDash != "-")
        return readFilePieces(pathFromSystemText(fileOrDash), pieceSize, sink);
    // At least one byte is needed: with an empty buffer fread would return 0, which is not less
    // than 0, and the loop would never end.
    std::string piece(std::max<size_t>(pieceSize, 1), '\0');
    for (;;) {
        const size_t got = std::fread(piece.data(), 1, piece.size(), stdin);
        // A sink that returns false stops the reading early, and that counts as success. The view
        // points into a buffer that the next read overwrites, so the sink must copy what it wants
        // to keep.
        if (got > 0 && !sink(std::string_view(piece.data(), got)))
            return success();
        // A short read means end of input or an error, and ferror below tells them apart. Ten
        // bytes in pieces of 4 arrive as 4, 4 and 2; eight bytes end with a read of 0 that the
        // sink does not see.
        if (got < piece.size())
            break;
    }
    if (std::ferror(stdin))
        return Error{u"无法读取标准输入"};
    return success();
}

Result<std::u16string> Context::readText(const std::string& fileOrDash) const
{
    auto bytes = readBytes(fileOrDash);
    if (!bytes)
        return bytes.error();
    return decodeUtf8OrGbk(*bytes);
}

int Context::writeBytes(const std::string& fileOrDash, std::string_view bytes) const
{
    if (fileOrDash == "-")
        return printBytes(bytes);
    if (auto written = writeFileAtomic(pathFromSystemText(fileOrDash), bytes); !written)
        return failure(written.error().message);
    return 0;
}

namespace {
std::vector<Command>& registry()
{
    // Created on first use, so the list exists even when a Registrar is constructed during static
    // initialization, in whatever order that happens.
    static std::vector<Command> list;
    return list;
}
} // namespace

Registrar::Registrar(Command command)
{
    registry().push_back(command);
}

std::vector<Command> commands()
{
    // Sorts a copy, so the result does not depend on the order of registration and the registry
    // stays as it is.
    std::vector<Command> list = registry();
    std::sort(list.begin(), list.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    return list;
}

Runner declareSubcommands(CLI::App& parent, const std::vector<Command>& subcommands)
{
    // Shared with the returned Runner, which outlives this call. The App pointers belong to the
    // parent, so the parent must still exist when the Runner is called.
    auto chosen = std::make_shared<std::vector<std::pair<CLI::App*, Runner>>>();
    for (const Command& c : subcommands) {
        CLI::App* app = parent.add_subcommand(c.name, c.summary);
        // Global options (--encoding, --data-dir, --lottery) may follow the
        // command.
        app->fallthrough();
        app->footer("Global options (--encoding, --data-dir, --lottery) may come before or after the command; "
                    "-- ends the options.");
        chosen->emplace_back(app, c.declare(*app));
    }
    // Exactly one subcommand must be given, so after a successful parse the loop below finds it;
    // the usage error covers a Runner called without one.
    parent.require_subcommand(1);
    return [chosen](Context& ctx) {
        for (const auto& [app, run] : *chosen)
            if (app->parsed())
                return run(ctx);
        return ctx.usageError("no command given");
    };
}

void addYearOption(CLI::App& app, int& year)
{
    // Set before parsing so that the caller has a valid year when the option is absent. The help
    // text spells the default out and has to follow the constant.
    year = kDefaultCatalogueYear;
    app.add_option("--year", year, "the zodiac and element year of the catalogue (default 2019)")
        ->type_name("Y")
        ->check(intCheck(1900, 2200, "needs a year between 1900 and 2200"));
}

void NewYearOption::add(CLI::App& app)
{
    app.add_option("--new-year", text_,
                   "when a draw date's zodiac year begins: spring (正月初一, as the market settles) or calendar (1 "
                   "January) (default the setting 软件设置参数/生肖换年 in the program directory's NumPick.ini, else "
                   "spring)")
        ->type_name("spring|calendar")
        ->check(CLI::IsMember({"spring", "calendar"}));
}

NewYear NewYearOption::value(const Context& ctx) const
{
    // The option wins over the setting in the file. Its check admits only two words, so comparing
    // with one is enough. Unlike in lotteryDefaults, a directory or file that cannot be read is no
    // error here and gives Spring.
    if (!text_.empty())
        return text_ == "calendar" ? NewYear::Calendar : NewYear::Spring;
    auto dir = ctx.programDir();
    if (!dir || !fileExists(dir->configFile()))
        return NewYear::Spring;
    auto bytes = readFileBytes(dir->configFile());
    if (!bytes)
        return NewYear::Spring;
    return newYearFromSetting(readChoice(IniDocument::parse(*bytes), setting<SettingId::NewYear>));
}

void NowOption::add(CLI::App& app, const std::string& what)
{
    app.add_option("--now", text_, what + " (default now)")
        ->type_name("\"YYYY-MM-DD HH:MM:SS\"")
        ->check(CLI::Validator(
            [](std::string& text) {
                DateTime parsed;
                // For CLI11 an empty string means that the value is accepted; other text is the
                // error message.
                return parseDateTime(text, parsed) ? std::string() : "needs \"YYYY-MM-DD HH:MM:SS\", not " + text;
            },
            ""));
}

DateTime NowOption::value() const
{
    DateTime now;
    // The text passed the same parser as the option's check, so the clock is normally used only
    // when the option is absent. Each call then reads the clock anew.
    if (text_.empty() || !parseDateTime(text_, now))
        return appClock().now();
    return now;
}

CLI::Validator intCheck(int lo, int hi, const std::string& message)
{
    // The captures are copies because the validator is run later, during parsing, when the
    // arguments of this call are gone.
    return CLI::Validator(
        [lo, hi, message](std::string& text) {
            int v = 0;
            return parseInt(text, lo, hi, v) ? std::string() : message;
        },
        "");
}

bool parseInt(const std::string& text, int lo, int hi, int& out)
{
    // Nine digits give at most 999999999, which fits a 32-bit int, so the loop cannot overflow.
    // Signs are refused and leading zeros accepted: 007 reads as 7. out changes only on success.
    if (text.empty() || text.size() > 9)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool parseRange(const std::string& text, int lo, int hi, int& from, int& to)
{
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return parseInt(text, lo, hi, from) && parseInt(text, lo, hi, to);
    // 3-7 gives 3 and 7, and a single 5 gives 5 for both ends. 7-3 is refused, as are -5 with its
    // empty first part and 1-2-3, whose second part still holds a dash. from may already be set
    // when the result is false.
    return parseInt(text.substr(0, dash), lo, hi, from) && parseInt(text.substr(dash + 1), lo, hi, to) && from <= to;
}

CLI::Validator rangeCheck(int lo, int hi, const std::string& message)
{
    return CLI::Validator(
        [lo, hi, message](std::string& text) {
            // The parsed ends are dropped: this only checks the text, and a command that needs the
            // numbers calls parseRange again with the same limits.
            int from = 0, to = 0;
            return parseRange(text, lo, hi, from, to) ? std::string() : message;
        },
        "");
}

} // namespace numpick::cli
