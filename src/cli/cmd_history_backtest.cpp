// numpick-cli history backtest [--window N|all] [--year Y] FILE.Hst STEP...:
// one row per tested draw (期数, 特码, 剩余, 结果), an empty line, then the
// summary with the chance figure; TAB between the columns, LF after every
// line.
#include "analysis/backtest.h"
#include "cli/history.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::analysis;

struct Options {
    WindowOption window;
    int year = 0;
    NewYearOption newYear;
    PasswordOption password;
    std::string file;
    std::vector<std::string> steps; // as given, UTF-8 or GBK
};

int run(Context& ctx, const Options& o)
{
    // The steps first: a malformed one is a usage error whatever the file.
    auto recipe = recipeArgument(o.steps, o.year);
    if (!recipe)
        return ctx.usageError(toUtf8(recipe.error().message));
    recipe->newYear = o.newYear.value(ctx);
    auto history = readHistoryArgument(ctx, o.file, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);
    auto result = runBacktest(BacktestSeries::fromHistory(*history), *recipe, o.window.value());
    if (!result)
        return ctx.failure(result.error().message);
    return ctx.print(backtestText(*result));
}

} // namespace

Runner declareHistoryBacktest(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    o->window.add(app, "100");
    addYearOption(app, o->year);
    o->newYear.add(app);
    o->password.add(app);
    addHistoryFile(app, o->file);
    app.add_option("STEP", o->steps,
                   "the pick steps (tick:KEY kill:TEXT ..., in the catalogue of --year) and prev-special prev-tail "
                   "prev-head prev-wave prev-sum prev-sum-tail prev-seven prev-zodiac hot:K:M cold:K:M formula:EXPR "
                   "formula-tail:EXPR (EXPR on the previous draw: whole numbers, T P1..P6 Q, + - * / %, "
                   "parentheses) forecast-head forecast-tail forecast-zodiac (the forecast of the draw's date)")
        ->type_name("")
        ->expected(0, -1);
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
