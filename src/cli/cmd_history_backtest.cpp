// numpick-cli history backtest [--window N|all] [--year Y] FILE.Hst STEP...:
// one row per tested draw (期数, 特码, 剩余, 结果), an empty line, then the
// summary; TAB between the columns, LF after every line.
#include "cli/cmd_history_backtest.h"

#include "history/historyfile.h"
#include "platform/text.h"

#include <iostream>

namespace numpick::cli {

using namespace numpick::analysis;

int runHistoryBacktest(const BacktestOptions& options, std::ostream& out, std::ostream& err)
{
    auto fail = [&err](std::u16string_view message, int code) {
        err << "numpick-cli: " << toUtf8(message) << '\n';
        return code;
    };
    // The steps first: a malformed one is a usage error whatever the file.
    std::vector<std::u16string> steps;
    for (const std::string& s : options.steps)
        steps.push_back(decodeUtf8OrGbk(s));
    auto recipe = parseRecipe(steps, options.year);
    if (!recipe)
        return fail(recipe.error().message, 2);
    auto history = history::readHistoryFile(std::filesystem::path(options.file), options.key);
    if (!history)
        return fail(history.error().message, 1);
    auto result = runBacktest(BacktestSeries::fromHistory(*history), *recipe, options.window);
    if (!result)
        return fail(result.error().message, 1);
    const std::u16string text = backtestText(*result);
    const std::string bytes = options.encoding == Encoding::Gbk ? toGbk(text) : toUtf8(text);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.flush();
    return 0;
}

int historyBacktest(Context& ctx, const std::string& key)
{
    BacktestOptions options;
    options.key = key;
    options.encoding = ctx.encoding;
    if (auto w = ctx.args.option("--window")) {
        if (*w == "all")
            options.window = kAllDraws;
        else if (!parseInt(*w, 1, 999999999, options.window))
            return ctx.usageError("--window needs a number of draws (1 or more) or all");
    }
    if (int rc = ctx.takeYear(options.year))
        return rc;
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.empty())
        return ctx.usageError("history backtest needs FILE.Hst and the steps");
    options.file = rest.front();
    options.steps.assign(rest.begin() + 1, rest.end());
    return runHistoryBacktest(options, std::cout, std::cerr);
}

} // namespace numpick::cli
