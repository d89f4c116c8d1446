#include "cli/cli.h"
#include "picking/report.h"
#include "picking/steps.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

struct Options {
    int year = 0;
    NowOption now;
    std::string layout; // the report's own default unless given
    bool onlyNumbers = false;
    std::vector<std::string> steps;
};

int run(Context& ctx, const Options& o)
{
    ReportOptions options;
    if (!o.layout.empty())
        options.layout = o.layout == "number" ? PanelLayout::Number : PanelLayout::Zodiac;
    options.onlyNumbers = o.onlyNumbers;
    PickingPanel panel(CategoryCatalogue::forYear(o.year));
    for (const std::string& step : o.steps) {
        auto done = applyPanelStep(panel, decodeUtf8OrGbk(step));
        if (!done)
            return ctx.usageError(toUtf8(done.error().message));
    }
    // As copied after the next tick of the panel timer.
    panel.refreshCount();
    return ctx.print(buildRemainingReport(panel, options, o.now.value()));
}

Runner declare(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    addYearOption(app, o->year);
    app.add_option("--layout", o->layout, "the panel's arrangement (default number)")
        ->type_name("number|zodiac")
        ->check(CLI::IsMember({"number", "zodiac"}));
    app.add_flag("--only-numbers", o->onlyNumbers, "one sorted line of numbers (挑码结果只显示号码)");
    o->now.add(app);
    app.add_option("STEP", o->steps,
                   "tick:KEY untick:KEY zodiac:K number:N kill:TEXT keep:TEXT kill+:TEXT keep+:TEXT show:TEXT reset")
        ->type_name("")
        ->expected(0, -1);
    return [o](Context& ctx) { return run(ctx, *o); };
}

const Registrar registrar({"pick", "print the 复制剩余号码 report after the steps, from a fresh panel", declare});

} // namespace
} // namespace numpick::cli
