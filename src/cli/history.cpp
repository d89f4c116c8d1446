// What the history sub-commands share (cli/history.h).
#include "cli/history.h"

#include "analysis/analysis.h"
#include "analysis/killrecordstore.h"
#include "history/historyfile.h"
#include "history/historyreader.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cstdio>

namespace numpick::cli {

using namespace numpick::history;

void PasswordOption::add(CLI::App& app)
{
    // The option is kept beside its text, so that key() can tell a password that was given from
    // one that was not.
    option_ = app.add_option("--password,--key", text_,
                             "the history password (default the setting 开奖记录参数/密码 in the program directory's "
                             "NumPick.ini, 彩种:NAME/密码 with --lottery, else the data server's)")
                  ->type_name("TEXT");
}

// Tries three sources in falling order: the option, the settings of the lottery, the built-in
// password. Each passes through historyKey, so callers get a key and not the password text.
std::string PasswordOption::key(const Context& ctx) const
{
    // Asks the parser's count, not whether the text is empty, so an empty password on the command
    // line still overrides the settings. The null test covers a call without add().
    if (option_ && option_->count() > 0)
        return historyKey(fromUtf8(text_));
    // Settings that cannot be had are no error here: the built-in password takes over without a
    // message.
    if (auto defaults = ctx.lotteryDefaults())
        return historyKey(defaults->source.password);
    return historyKey(kDefaultHistoryPassword);
}

Result<DrawHistory> readHistoryArgument(const Context& ctx, const std::string& fileOrDash, std::string_view key)
{
    // Holds the whole file in memory; readHistoryPieces below is the way to go through one piece
    // by piece.
    auto bytes = ctx.readBytes(fileOrDash);
    if (!bytes)
        return bytes.error();
    return decodeHistoryFile(*bytes, key);
}

Result<analysis::Recipe> recipeArgument(const std::vector<std::string>& steps, int year)
{
    std::vector<std::u16string> texts;
    for (const std::string& step : steps)
        texts.push_back(decodeUtf8OrGbk(step));
    return analysis::parseRecipe(texts, year);
}

void MethodOption::add(CLI::App& app, const std::string& what)
{
    // Set before the option is declared, because the help text quotes it and the parser overwrites
    // it only when --name is given.
    text_ = toUtf8(analysis::kDefaultMethod);
    app.add_option("--name", text_, what + " (default " + text_ + ")")
        ->type_name("NAME")
        ->check(CLI::Validator(
            [](std::string& text) {
                return analysis::methodName(decodeUtf8OrGbk(text))
                           ? std::string()
                           : std::string("needs a method name: not empty, without TAB, line ends or control "
                                         "characters");
            },
            ""));
}

std::u16string MethodOption::value() const
{
    // A typed name has already passed this same test in add(); the default is the fallback for
    // text that did not.
    auto name = analysis::methodName(decodeUtf8OrGbk(text_));
    return name ? *name : std::u16string(analysis::kDefaultMethod);
}

Result<std::vector<analysis::KillRecord>> readKillRecordArgument(const Context& ctx, const std::string& recordOrDash)
{
    // Standard input has no path to give a KillRecordStore, so its bytes are parsed directly.
    if (recordOrDash == "-") {
        auto bytes = ctx.readBytes(recordOrDash);
        if (!bytes)
            return bytes.error();
        return analysis::parseKillRecords(*bytes);
    }
    const std::filesystem::path file = pathFromSystemText(recordOrDash);
    if (!fileExists(file))
        return Error{u"找不到杀码记录：" + displayPath(file)};
    // The store lives only in this function, so the records are copied out of what load()
    // returned.
    analysis::KillRecordStore store(file);
    auto read = store.load();
    if (!read)
        return read.error();
    return **read;
}

// The default is assigned directly and does not pass the option's check, so callers must hand in
// "all" or a number from 1 to 999999999.
void WindowOption::add(CLI::App& app, const std::string& defaultText)
{
    text_ = defaultText;
    app.add_option("--window", text_, "the last N draws (default " + defaultText + ")")
        ->type_name("N|all")
        ->check(CLI::Validator(
            [](std::string& text) {
                int n = 0;
                return text == "all" || parseInt(text, 1, 999999999, n)
                           ? std::string()
                           : std::string("needs a number of draws from 1 to 999999999, or all");
            },
            ""));
}

int WindowOption::value() const
{
    // "all" keeps this start value; other text has the form the check in add() accepted and
    // replaces it.
    int window = analysis::kAllDraws;
    if (text_ != "all")
        parseInt(text_, 1, 999999999, window);
    return window;
}

void warnOfOtherConvention(const ConventionTally& tally, NewYear newYear)
{
    // Empty when there is nothing to warn about; otherwise the convention the draws follow, which
    // the advice below names as the --new-year value.
    const auto followed = tally.otherFollowed(newYear);
    if (!followed)
        return;
    const std::u16string text = conventionWarning(*followed, tally) + u"可用 --new-year " +
                                (*followed == NewYear::Calendar ? u"calendar" : u"spring") + u" 按它换年。";
    // Goes to standard error so that it does not mix with a report on standard output, and is
    // UTF-8 whatever --encoding says.
    std::fprintf(stderr, "numpick-cli: %s\n", toUtf8(text).c_str());
}

std::filesystem::path backupOf(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    // Appends to the full name; replace_extension would drop the .Hst.
    backup += ".bak";
    return backup;
}

void addHistoryFile(CLI::App& app, std::string& file, const char* what)
{
    app.add_option("FILE.Hst", file, what)->type_name("")->required();
}

// --detailed: the eleven columns 8..18 too.
void addDetailedFlag(CLI::App& app, bool& detailed)
{
    app.add_flag("--detailed", detailed, "fill columns 8..18 (开奖记录显示详细项目)");
}

// Reads the history argument through the reader piece by piece. 0, or the
// exit code of what failed: the read, a file that is no history, or a write
// of the printer.
int readHistoryPieces(Context& ctx, const std::string& fileOrDash, HistoryReader& reader, const PiecePrinter& printer)
{
    // Does not flush the printer: rows still waiting in its text after a return of 0 are the
    // caller's to print.
    auto read = ctx.readPieces(fileOrDash, [&](std::string_view piece) { return reader.feed(piece); });
    // The printer is asked before the read result, so a failed write returns its own exit code and
    // is not reported a second time as a read error.
    if (printer.rc() != 0)
        return printer.rc();
    if (!read)
        return ctx.failure(read.error().message);
    auto finished = reader.finish();
    // Asked again, because finish() can still hand out last rows whose printing fails.
    if (printer.rc() != 0)
        return printer.rc();
    if (!finished)
        return ctx.failure(finished.error().message);
    return 0;
}

} // namespace numpick::cli
