#include "cli/cmd_pick.h"

#include "picking/steps.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace numpick::cli {

int pick(const PickOptions& options, Output& out)
{
    PickingPanel panel(CategoryCatalogue::forYear(options.year));
    for (const std::string& step : options.steps) {
        auto done = applyPanelStep(panel, decodeUtf8OrGbk(step));
        if (!done)
            return out.usageError(done.error().message);
    }
    if (!options.combinations) {
        // As copied after the next tick of the panel timer.
        panel.refreshCount();
        out.print(buildRemainingReport(panel, options.report, options.now));
        return 0;
    }
    const CombinationRequest request{panel.remaining(), options.combinations->size, options.combinations->filter};
    if (auto checked = checkCombinationRequest(request); !checked)
        return out.usageError(checked.error().message);
    std::uint64_t count = 0;
    if (options.combinations->countOnly)
        count = countCombinations(request);
    else
        count = streamCombinations(request, "\n", [&](std::string_view chunk, std::uint64_t) {
            out.write(chunk);
            return true;
        });
    out.print(combinationTotalLine(count) + u"\n");
    return 0;
}

namespace {

// --sum A-B and the like; 0, or the exit code of a usage error.
int takeRange(Context& ctx, const char* name, int lo, int hi, std::optional<ValueRange>& range)
{
    auto text = ctx.args.option(name);
    if (!text)
        return 0;
    ValueRange r;
    if (!parseRange(*text, lo, hi, r.lo, r.hi))
        return ctx.usageError(std::string(name) + " needs A-B or A with " + std::to_string(lo) +
                              " <= A <= B <= " + std::to_string(hi) + ", not " + *text);
    range = r;
    return 0;
}

int parseCombinations(Context& ctx, std::optional<CombinationOptions>& out)
{
    CombinationOptions c;
    const auto size = ctx.args.option("--combinations");
    if (size && !parseInt(*size, kMinCombinationSize, kMaxCombinationSize, c.size))
        return ctx.usageError("--combinations needs a size from 2 to 6, not " + *size);
    int rc = takeRange(ctx, "--sum", 0, 999, c.filter.sum);
    if (!rc)
        rc = takeRange(ctx, "--odd", 0, kMaxCombinationSize, c.filter.odd);
    if (!rc)
        rc = takeRange(ctx, "--big", 0, kMaxCombinationSize, c.filter.big);
    if (rc)
        return rc;
    if (auto run = ctx.args.option("--max-run")) {
        int n = 0;
        if (!parseInt(*run, 1, kMaxCombinationSize, n))
            return ctx.usageError("--max-run needs a run length from 1 to 6, not " + *run);
        c.filter.maxRun = n;
    }
    c.countOnly = ctx.args.flag("--count-only");
    const bool filtered = c.filter.sum || c.filter.odd || c.filter.big || c.filter.maxRun || c.countOnly;
    if (!size && filtered)
        return ctx.usageError("--sum, --odd, --big, --max-run and --count-only need --combinations K");
    if (size)
        out = c;
    return 0;
}

int run(Context& ctx)
{
    PickOptions options;
    if (int rc = ctx.takeYear(options.year); rc || (rc = ctx.takeNow(options.now)))
        return rc;
    if (auto layout = ctx.args.option("--layout")) {
        if (*layout == "number")
            options.report.layout = PanelLayout::Number;
        else if (*layout == "zodiac")
            options.report.layout = PanelLayout::Zodiac;
        else
            return ctx.usageError("--layout needs number or zodiac, not " + *layout);
    }
    options.report.onlyNumbers = ctx.args.flag("--only-numbers");
    if (int rc = parseCombinations(ctx, options.combinations))
        return rc;
    if (int rc = ctx.takePositionals(options.steps))
        return rc;
    Output out = ctx.output();
    return pick(options, out);
}

const Registrar registrar(
    {"pick",
     "pick [--year Y] [--layout number|zodiac] [--only-numbers] [--now T] STEP... [--combinations K [--sum A-B] "
     "[--odd A-B] [--big A-B] [--max-run N] [--count-only]]",
     "print the 复制剩余号码 report after the steps tick:KEY untick:KEY zodiac:K number:N kill:TEXT keep:TEXT "
     "kill+:TEXT keep+:TEXT show:TEXT reset; with --combinations the combinations of K remaining Numbers, "
     "one a line, then 共N注",
     run});

} // namespace
} // namespace numpick::cli
