#pragma once
// numpick-cli pick: the panel after the steps, printed as the 复制剩余号码
// report or as the combinations of its remaining Numbers.
#include "cli/cli.h"
#include "picking/combinations.h"
#include "picking/report.h"

#include <optional>
#include <string>
#include <vector>

namespace numpick::cli {

struct CombinationOptions {
    int size = kMinCombinationSize;
    CombinationFilter filter;
    bool countOnly = false; // only the line 共N注
};

struct PickOptions {
    int year = kDefaultCatalogueYear;
    DateTime now;
    ReportOptions report;
    std::vector<std::string> steps; // tick:KEY, kill:TEXT ...
    std::optional<CombinationOptions> combinations;
};

// One combination a line ("01 05 09", LF), then 共N注; or the report.
int pick(const PickOptions& options, Output& out);

} // namespace numpick::cli
