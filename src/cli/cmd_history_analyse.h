#pragma once
// numpick-cli history analyse: the analysis tables of a history file.
#include "cli/cli.h"

#include <string>

namespace numpick::cli {

// key: the RC4 key the history command settled on (option or setting).
int historyAnalyse(Context& ctx, const std::string& key);

} // namespace numpick::cli
