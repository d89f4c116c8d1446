#pragma once
// What the bets sub-commands share (cli/bets.cpp): the odds option and its
// file read as the program reads 赔率.ini, the bets argument read as the
// program reads 投注记录.txt, the slip's catalogue year, and the
// sub-commands kept in files of their own.
#include "bets/book.h"
#include "bets/odds.h"
#include "bets/slip.h"
#include "cli/cli.h"
#include "history/drawrecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace numpick::cli {

// --odds FILE.
void addOddsOption(CLI::App& app, std::string& file);
// The named file must be there; the lottery's own may be missing (no
// odds). Either is read through the store, as the program reads its odds.
// 0, or the exit code: 1 for a file that cannot be read, 2 (a usage error,
// like a malformed bet) for a value in it that is not odds.
int readOddsArgument(const Context& ctx, const std::string& named, bets::Odds& odds);

// A bets file read through the store as the program reads 投注记录.txt, so
// the line named is the one the program would name; or standard input,
// read the same way.
Result<bets::BetBook> readBetsArgument(const Context& ctx, const std::string& fileOrDash);

// The newest issue of the history's draws, after which a three-digit issue
// is read.
std::optional<std::uint32_t> newestDrawn(const history::DrawHistory& history);

// --year Y: whose zodiacs 各数 stands for; by default the lottery year of
// today under --new-year, as the bets of a slip are on the draws to come.
class SlipYearOption {
public:
    void add(CLI::App& app);
    int value(NewYear newYear, const DateTime& now) const;

private:
    int year_ = 0;
    CLI::Option* option_ = nullptr;
};

// The lines of a slip that do not read, to standard error, one a line
// (bets::slipErrorText); exit code 2.
int slipErrors(const std::vector<bets::SlipLine>& errors);

// bets parse
Runner declareBetsParse(CLI::App& app);
// bets exposure
Runner declareBetsExposure(CLI::App& app);
// bets ledger
Runner declareBetsLedger(CLI::App& app);

} // namespace numpick::cli
