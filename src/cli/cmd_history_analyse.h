#pragma once
// numpick-cli history analyse: the analysis tables of a history file.
#include "analysis/analysis.h"
#include "cli/cli.h"

#include <string>

namespace numpick::cli {

enum class AnalyseTable {
    Figures, // per Number, an empty line, per Category
    Draws, // 期数 重号 邻号 连号 per draw of the window
    Pairs, // the kTopPairs most frequent pairs of regular numbers
};

struct AnalyseOptions {
    std::string file; // FILE.Hst
    std::string key; // the RC4 key the history command settled on
    int window = analysis::kAllDraws;
    analysis::Mode mode = analysis::Mode::Special;
    AnalyseTable table = AnalyseTable::Figures;
};

// TAB between the columns, LF after every line.
int historyAnalyse(const AnalyseOptions& options, Output& out);

// Parses the arguments after "history analyse".
int historyAnalyse(Context& ctx, const std::string& key);

} // namespace numpick::cli
