#pragma once
// What the bets sub-commands share (cli/bets.cpp): the odds option and file,
// the bets argument read as the program reads 投注记录.txt, and the
// sub-commands that live in files of their own.
#include "bets/book.h"
#include "bets/odds.h"
#include "cli/cli.h"
#include "platform/result.h"

#include <string>

namespace numpick::cli {

// --odds FILE.
void addOddsOption(CLI::App& app, std::string& file);

// The named file must be there; the program directory's (the lottery's with
// --lottery) may be missing (no odds). Either is read through the store, as
// the program reads its odds. 0, or the exit code: a file that cannot be
// read is exit 1, a value in it that is not odds a usage error like a
// malformed bet.
int readOdds(const Context& ctx, const std::string& named, bets::Odds& odds);

// A bets file read through the store as the program reads 投注记录.txt, so
// the line named is the one the program would name; or standard input,
// read the same way.
Result<bets::BetBook> readBets(const Context& ctx, const std::string& fileOrDash);

// bets ledger
Runner declareBetsLedger(CLI::App& app);

} // namespace numpick::cli
