#pragma once
// numpick-cli: commands on the program's core. Each command lives in its own
// cmd_*.cpp and registers itself with a static Registrar.
#include "platform/clock.h"
#include "platform/programdir.h"
#include "platform/result.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace numpick::cli {

enum class Encoding { Utf8, Gbk };

// Where a command's work writes, once its arguments are parsed: the output
// in the chosen encoding, and a failure's message with its exit code.
class Output {
public:
    Output(std::ostream& out, std::ostream& err, Encoding encoding) : out_(out), err_(err), encoding_(encoding) { }
    void print(std::u16string_view text);
    // Bytes that read the same in every encoding (digits, spaces, TABs).
    void write(std::string_view ascii) { out_.write(ascii.data(), std::streamsize(ascii.size())); }
    // A one-line message and exit code 2.
    int usageError(std::u16string_view message);
    // A message naming what failed and exit code 1.
    int failure(std::u16string_view message);

private:
    std::ostream& out_;
    std::ostream& err_;
    Encoding encoding_;
};

// Arguments of one command: flags, options with a value, positionals.
class Args {
public:
    explicit Args(std::vector<std::string> args) : args_(std::move(args)) { }
    // Removes and returns whether the flag was given.
    bool flag(const std::string& name);
    // Removes "--name VALUE" or "--name=VALUE"; a missing value is an error.
    std::optional<std::string> option(const std::string& name);
    // What is left; an argument starting with "--" (other than "-") is an
    // unknown option.
    std::vector<std::string> positionals(std::string& unknownOption) const;
    // Removes and returns the first argument when it is not an option (a
    // subcommand word such as "history show").
    std::optional<std::string> takeWord();
    bool missingValue() const { return !missing_.empty(); }
    const std::string& missingValueName() const { return missing_; }

private:
    std::vector<std::string> args_;
    std::string missing_;
};

struct Context {
    Args args;
    Encoding encoding = Encoding::Utf8;
    std::optional<std::filesystem::path> dataDir;

    // Writes a report exactly as built (CR LF and trailing spaces kept).
    void print(std::u16string_view text) const;
    // A one-line message on stderr and exit code 2.
    int usageError(const std::string& message) const;
    // A message naming what failed on stderr and exit code 1.
    int failure(std::u16string_view message) const;
    // The program directory from --data-dir, NUMPICK_DATA_DIR or the
    // executable's directory.
    Result<ProgramDir> programDir() const;
    // A file or "-" for standard input, UTF-8 when valid, else GBK.
    Result<std::u16string> readText(const std::string& fileOrDash) const;
    Result<std::string> readBytes(const std::string& fileOrDash) const;
    // --year Y (default 2019) and --now "YYYY-MM-DD HH:MM:SS" (default the
    // clock); 0, or the exit code of a usage error.
    int takeYear(int& year);
    int takeNow(DateTime& now);
    // Unknown options or a missing option value as a usage error; returns
    // the positionals through out, or a non-zero exit code.
    int takePositionals(std::vector<std::string>& out) const;
    // Standard output and error in the chosen encoding.
    Output output() const;
};

using CommandFn = int (*)(Context&);
struct Command {
    const char* name;
    const char* usage; // e.g. "reference [--year Y]"
    const char* summary; // one line
    CommandFn run;
};

struct Registrar {
    explicit Registrar(Command command);
};
const std::vector<Command>& commands();

// Parses an integer option in [lo, hi]; false with a message otherwise.
bool parseInt(const std::string& text, int lo, int hi, int& out);
// "A-B" or "A" (A-A), both within [lo, hi] and A <= B.
bool parseRange(const std::string& text, int lo, int hi, int& from, int& to);

} // namespace numpick::cli
