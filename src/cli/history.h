#pragma once
// What the history sub-commands share (cli/history.cpp): the password
// option, reading a history file argument whole or in pieces, and the
// sub-commands, one cmd_history_*.cpp each.
#include "analysis/backtest.h"
#include "analysis/killrecord.h"
#include "cli/cli.h"
#include "history/drawrecord.h"
#include "history/historyreader.h"
#include "history/yearconvention.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::cli {

// --password TEXT (--key is the same option). Without it the key comes from
// the setting 开奖记录参数/密码 of the program directory's NumPick.ini, else
// the history data server's password.
class PasswordOption {
public:
    void add(CLI::App& app);
    // The RC4 key.
    std::string key(const Context& ctx) const;

private:
    std::string text_;
    CLI::Option* option_ = nullptr;
};

// The positional FILE.Hst, required.
void addHistoryFile(CLI::App& app, std::string& file, const char* what = "the history file (- for standard input)");
// --detailed: the eleven columns 8..18 too.
void addDetailedFlag(CLI::App& app, bool& detailed);

// Rows go out in pieces of about this many characters, so the listing of a
// whole history never sits in memory at once.
constexpr size_t kOutputPiece = size_t(1) << 16;

class PiecePrinter {
public:
    explicit PiecePrinter(const Context& ctx) : ctx_(ctx) { }

    std::u16string& text() { return text_; }
    // Prints the text once it is a piece long; false once a write failed.
    bool flushWhenFull() { return text_.size() < kOutputPiece || flush(); }
    bool flush()
    {
        if (rc_ == 0)
            rc_ = ctx_.print(text_);
        text_.clear();
        return rc_ == 0;
    }
    int rc() const { return rc_; }

private:
    const Context& ctx_;
    std::u16string text_;
    int rc_ = 0;
};

// Reads the history argument through the reader piece by piece. 0, or the
// exit code of what failed: the read, a file that is no history, or a write
// of the printer.
int readHistoryPieces(Context& ctx, const std::string& fileOrDash, history::HistoryReader& reader,
                      const PiecePrinter& printer);

// A history file, or "-" for standard input, decrypted with the key.
Result<history::DrawHistory> readHistoryArgument(const Context& ctx, const std::string& fileOrDash,
                                                 std::string_view key);

// The step words of a command line (UTF-8 or GBK) as a recipe of the
// catalogue year.
Result<analysis::Recipe> recipeArgument(const std::vector<std::string>& steps, int year);

// --name NAME: a method of the kill record (default 默认), UTF-8 or GBK;
// one that is no method name is a usage error.
class MethodOption {
public:
    void add(CLI::App& app, const std::string& what);
    // As analysis::methodName leaves it.
    std::u16string value() const;

private:
    std::string text_;
};

// The kill record RECORD, or "-" for standard input. A file that is not
// there is refused: a mistyped name is more likely than an empty record.
Result<std::vector<analysis::KillRecord>> readKillRecordArgument(const Context& ctx, const std::string& recordOrDash);

// --window N|all: the last N draws, or all of them.
class WindowOption {
public:
    // defaultText: "all" or a number of draws, as the help says.
    void add(CLI::App& app, const std::string& defaultText);
    // A number of draws, or analysis::kAllDraws.
    int value() const;

private:
    std::string text_;
};

// Once on standard error, when the draws' stored zodiacs follow the other
// new year convention than the one in force (yearconvention.h).
void warnOfOtherConvention(const history::ConventionTally& tally, NewYear newYear);

// FILE.Hst.bak beside FILE.Hst: where a replaced history file is kept.
std::filesystem::path backupOf(const std::filesystem::path& file);

// history show
Runner declareHistoryShow(CLI::App& app);
// history query
Runner declareHistoryQuery(CLI::App& app);
// history export
Runner declareHistoryExport(CLI::App& app);
// history generate
Runner declareHistoryGenerate(CLI::App& app);
// history refresh
Runner declareHistoryRefresh(CLI::App& app);
// history add
Runner declareHistoryAdd(CLI::App& app);
// history analyse
Runner declareHistoryAnalyse(CLI::App& app);
// history backtest
Runner declareHistoryBacktest(CLI::App& app);
// history lock
Runner declareHistoryLock(CLI::App& app);
// history record
Runner declareHistoryRecord(CLI::App& app);
// history methods
Runner declareHistoryMethods(CLI::App& app);
// history import
Runner declareHistoryImport(CLI::App& app);

} // namespace numpick::cli
