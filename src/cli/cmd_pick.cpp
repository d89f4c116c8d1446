#include "cli/cli.h"
#include "picking/report.h"
#include "picking/steps.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace numpick::cli {
namespace {

int run(Context& ctx)
{
    int year = kDefaultCatalogueYear;
    if (auto y = ctx.args.option("--year"); y && !parseInt(*y, 1900, 2200, year))
        return ctx.usageError("--year needs a year between 1900 and 2200");
    ReportOptions options;
    if (auto layout = ctx.args.option("--layout")) {
        if (*layout == "number")
            options.layout = PanelLayout::Number;
        else if (*layout == "zodiac")
            options.layout = PanelLayout::Zodiac;
        else
            return ctx.usageError("--layout needs number or zodiac, not " + *layout);
    }
    options.onlyNumbers = ctx.args.flag("--only-numbers");
    std::optional<FixedClock> fixed;
    if (auto now = ctx.args.option("--now")) {
        DateTime t;
        if (!parseDateTime(*now, t))
            return ctx.usageError("--now needs \"YYYY-MM-DD HH:MM:SS\", not " + *now);
        fixed.emplace(t);
    }
    std::vector<std::string> steps;
    if (int rc = ctx.takePositionals(steps))
        return rc;

    PickingPanel panel(CategoryCatalogue::forYear(year));
    for (const std::string& step : steps) {
        auto done = applyPanelStep(panel, decodeUtf8OrGbk(step));
        if (!done)
            return ctx.usageError(toUtf8(done.error().message));
    }
    // As copied after the next tick of the panel timer.
    panel.refreshCount();
    const DateTime now = fixed ? fixed->now() : appClock().now();
    ctx.print(buildRemainingReport(panel, options, now));
    return 0;
}

const Registrar registrar(
    {"pick", "pick [--year Y] [--layout number|zodiac] [--only-numbers] [--now T] STEP...",
     "print the 复制剩余号码 report after the steps tick:KEY untick:KEY zodiac:K number:N kill:TEXT keep:TEXT "
     "kill+:TEXT keep+:TEXT show:TEXT reset",
     run});

} // namespace
} // namespace numpick::cli
