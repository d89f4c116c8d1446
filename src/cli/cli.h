#pragma once
// numpick-cli: commands on the program's core, parsed with CLI11. Each
// command lives in its own cmd_*.cpp: one declare function names its options
// and arguments on the command's CLI::App and returns what runs once the
// whole command line parsed; a static Registrar lists it.
#include "forecast/lotteryyear.h"
#include "lottery/list.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/result.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numpick::cli {

enum class Encoding { Utf8, Gbk };

// Where the defaults of a command come from: the lottery --lottery names,
// else the first, whose files are the program directory's own.
struct LotteryDefaults {
    ProgramDir folder; // its files: 赔率.ini, 开奖记录.Hst …
    std::u16string name;
    bool first = true;
    lottery::LotterySource source; // its site, path and history password
};

// What every command sees of the global options, and its input and output.
struct Context {
    Encoding encoding = Encoding::Utf8;
    std::optional<std::filesystem::path> dataDir;
    // --lottery NAME, checked against the program directory's list before
    // any command runs.
    std::optional<std::u16string> lottery;

    // Writes a report exactly as built (CR LF and trailing spaces kept) in
    // the chosen encoding; 0, or the exit code of a failed write.
    int print(std::u16string_view text) const;
    // Bytes to standard output, flushed; 0 or 1 with a message.
    int printBytes(std::string_view bytes) const;
    // A one-line message on stderr and exit code 2.
    int usageError(const std::string& message) const;
    // A message naming what failed on stderr and exit code 1.
    int failure(std::u16string_view message) const;
    // The program directory from --data-dir, NUMPICK_DATA_DIR or the
    // executable's directory.
    Result<ProgramDir> programDir() const;
    // The defaults of the lottery in question; an error when the program
    // directory or its NumPick.ini cannot be read, or no lottery has the
    // name.
    Result<LotteryDefaults> lotteryDefaults() const;
    // A file or "-" for standard input; text is UTF-8 when valid, else GBK.
    Result<std::u16string> readText(const std::string& fileOrDash) const;
    Result<std::string> readBytes(const std::string& fileOrDash) const;
    // The same in pieces (of a megabyte unless told), for inputs too large
    // to hold.
    Result<void> readPieces(const std::string& fileOrDash, const PieceSink& sink,
                            size_t pieceSize = size_t(1) << 20) const;
    // A file (written atomically) or "-" for standard output; 0 or 1 with a
    // message naming the file.
    int writeBytes(const std::string& fileOrDash, std::string_view bytes) const;
};

// Runs a parsed command; returns the exit code.
using Runner = std::function<int(Context&)>;
// Declares a command's options and arguments on its app (bound to state the
// returned runner owns) and returns that runner.
using DeclareFn = Runner (*)(CLI::App& app);

struct Command {
    const char* name;
    const char* summary; // one line
    DeclareFn declare;
};

struct Registrar {
    explicit Registrar(Command command);
};
// Every registered top-level command, by name.
std::vector<Command> commands();

// Adds the commands as sub-commands of parent (exactly one of them must be
// given) and returns the runner of the one the command line chose. A
// command with sub-commands of its own ("history") declares them with this
// too.
Runner declareSubcommands(CLI::App& parent, const std::vector<Command>& subcommands);

// Options more than one command takes.
// --year Y, 1900..2200 (default 2019).
void addYearOption(CLI::App& app, int& year);
// --new-year spring|calendar: when a draw date's zodiac year begins, at
// 正月初一 or on 1 January. Default the setting 软件设置参数/生肖换年 of the
// program directory's NumPick.ini, else spring.
class NewYearOption {
public:
    void add(CLI::App& app);
    NewYear value(const Context& ctx) const;

private:
    std::string text_;
};

// --now "YYYY-MM-DD HH:MM:SS" (default the clock when the command runs).
class NowOption {
public:
    // what: the help's words for the time, before "(default now)".
    void add(CLI::App& app, const std::string& what = "the date and time of the report");
    DateTime value() const;

private:
    std::string text_;
};

// An option check: "" when text is a whole number in [lo, hi], else the
// message (e.g. "needs a year between 1900 and 2200").
CLI::Validator intCheck(int lo, int hi, const std::string& message);
// Parses a whole number in [lo, hi]; false otherwise.
bool parseInt(const std::string& text, int lo, int hi, int& out);
// Parses "A-B" or "A" (A-A), both whole numbers in [lo, hi] and A <= B;
// false otherwise.
bool parseRange(const std::string& text, int lo, int hi, int& from, int& to);
// An option check for parseRange.
CLI::Validator rangeCheck(int lo, int hi, const std::string& message);

} // namespace numpick::cli
