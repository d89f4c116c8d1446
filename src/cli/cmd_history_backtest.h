#pragma once
// numpick-cli history backtest: how a recipe of steps would have done on the
// draws of a history file.
#include "analysis/backtest.h"
#include "cli/cli.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace numpick::cli {

struct BacktestOptions {
    int window = analysis::kDefaultBacktestWindow; // or analysis::kAllDraws
    int year = kDefaultCatalogueYear;
    std::string key; // the RC4 key of the file
    std::string file;
    std::vector<std::string> steps; // as given, UTF-8 or GBK
    Encoding encoding = Encoding::Utf8;
};

// The table and the summary on out; a malformed step on err with 2, a file
// that cannot be read or has too few draws with 1.
int runHistoryBacktest(const BacktestOptions& options, std::ostream& out, std::ostream& err);

// Reads the options from the command's arguments. key: the RC4 key the
// history command settled on (option or setting).
int historyBacktest(Context& ctx, const std::string& key);

} // namespace numpick::cli
