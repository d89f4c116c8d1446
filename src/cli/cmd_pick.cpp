#include "cli/cli.h"
#include "picking/report.h"
#include "picking/steps.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace numpick::cli {
namespace {

int run(Context& ctx)
{
    int year = 0;
    DateTime now;
    if (int rc = ctx.takeYear(year); rc || (rc = ctx.takeNow(now)))
        return rc;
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
