// numpick-cli pick: the panel after the steps, printed as the 复制剩余号码
// report or as the combinations of its remaining Numbers.
#include "cli/cli.h"
#include "picking/combinations.h"
#include "picking/report.h"
#include "picking/steps.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

// What the parser filled in. size picks the output: 0 means the report, a positive K the
// combinations of K numbers.
struct Options {
    int year = 0;
    NowOption now;
    std::string layout; // the report's own default unless given
    bool onlyNumbers = false;
    std::vector<std::string> steps;
    // --combinations K and its filters, as given
    int size = 0;
    // Kept as typed; an empty text means the filter was not given.
    std::string sum, odd, big;
    int maxRun = 0;
    bool countOnly = false; // only the line 共N注
};

// A sum above the largest possible one just matches nothing.
constexpr int kSumBound = 999;

// Turns "A-B" or "A" into a range, and an empty text into nullopt, which leaves that filter unset.
// kSumBound serves all three filters here; the tighter limit for --odd and --big is the parser's
// check in declare.
std::optional<ValueRange> rangeOf(const std::string& text)
{
    ValueRange r;
    if (text.empty() || !parseRange(text, 0, kSumBound, r.lo, r.hi))
        return std::nullopt;
    return r;
}

// One combination a line ("01 05 09", LF), then 共N注.
int printCombinations(Context& ctx, const Options& o, const NumberSet& remaining)
{
    CombinationRequest request{remaining, o.size, {}};
    request.filter.sum = rangeOf(o.sum);
    request.filter.odd = rangeOf(o.odd);
    request.filter.big = rangeOf(o.big);
    // 0 is below the smallest run length the option accepts, so it can stand for "not given" and
    // leaves the filter's maxRun as constructed.
    if (o.maxRun > 0)
        request.filter.maxRun = o.maxRun;
    // Checked before any output, so a refused request prints no combinations, only its usage
    // error.
    if (auto checked = checkCombinationRequest(request); !checked)
        return ctx.usageError(toUtf8(checked.error().message));
    std::uint64_t count = 0;
    // The sink can only answer true or false, so the exit code of a failed write leaves the lambda
    // through this variable.
    int rc = 0;
    if (o.countOnly)
        count = countCombinations(request);
    else
        count = streamCombinations(request, "\n", [&](std::string_view chunk, std::uint64_t) {
            rc = ctx.printBytes(chunk);
            return rc == 0;
        });
    // After a failed write the count may cover only part of the combinations, so the total line is
    // not printed.
    if (rc)
        return rc;
    return ctx.print(combinationTotalLine(count) + u"\n");
}

int run(Context& ctx, const Options& o)
{
    PickingPanel panel(CategoryCatalogue::forYear(o.year));
    // The steps work on the same panel in the order given, each on what the earlier ones left. The
    // first one refused ends the command before anything is printed.
    for (const std::string& step : o.steps) {
        auto done = applyPanelStep(panel, decodeUtf8OrGbk(step));
        if (!done)
            return ctx.usageError(toUtf8(done.error().message));
    }
    // The layout, --only-numbers and the time are used only by the report below; they change
    // nothing here.
    if (o.size > 0)
        return printCombinations(ctx, o, panel.remaining());
    ReportOptions options;
    // The parser lets only "number" and "zodiac" through, so whatever is not "number" must be
    // zodiac.
    if (!o.layout.empty())
        options.layout = o.layout == "number" ? PanelLayout::Number : PanelLayout::Zodiac;
    options.onlyNumbers = o.onlyNumbers;
    // As copied after the next tick of the panel timer.
    panel.refreshCount();
    return ctx.print(buildRemainingReport(panel, options, o.now.value()));
}

Runner declare(CLI::App& app)
{
    // The parser writes into this struct through references after declare has returned. The
    // runner's copy of the pointer keeps it alive until the command runs.
    auto o = std::make_shared<Options>();
    addYearOption(app, o->year);
    app.add_option("--layout", o->layout, "the panel's arrangement (default number)")
        ->type_name("number|zodiac")
        ->check(CLI::IsMember({"number", "zodiac"}));
    app.add_flag("--only-numbers", o->onlyNumbers, "one sorted line of numbers (挑码结果只显示号码)");
    o->now.add(app);
    // Kept so that the filters below can name it in needs(): the parser then refuses a filter
    // given without --combinations.
    CLI::Option* combinations =
        app.add_option("--combinations", o->size,
                       "print every combination of K remaining numbers instead, one a line (01 05 09), then 共N注")
            ->type_name("K")
            ->check(intCheck(kMinCombinationSize, kMaxCombinationSize, "needs a size from 2 to 6"));
    auto addRange = [&](const char* name, std::string& text, const std::string& help, int hi) {
        app.add_option(name, text, help)
            ->type_name("A-B")
            ->check(rangeCheck(0, hi, "needs A-B or A with 0 <= A <= B <= " + std::to_string(hi)))
            ->needs(combinations);
    };
    addRange("--sum", o->sum, "only combinations whose sum is within A..B (A alone is A-A)", kSumBound);
    addRange("--odd", o->odd, "only combinations with A..B odd numbers", kMaxCombinationSize);
    addRange("--big", o->big, "only combinations with A..B big numbers (25..49)", kMaxCombinationSize);
    app.add_option("--max-run", o->maxRun, "only combinations whose longest run of consecutive numbers is at most N")
        ->type_name("N")
        ->check(intCheck(1, kMaxCombinationSize, "needs a run length from 1 to 6"))
        ->needs(combinations);
    app.add_flag("--count-only", o->countOnly, "print only the line 共N注")->needs(combinations);
    // Positional and repeatable without an upper limit; with no step at all the output describes
    // the fresh panel.
    app.add_option("STEP", o->steps,
                   "tick:KEY untick:KEY zodiac:K number:N kill:TEXT keep:TEXT kill+:TEXT keep+:TEXT show:TEXT reset")
        ->type_name("")
        ->expected(0, -1);
    return [o](Context& ctx) { return run(ctx, *o); };
}

const Registrar registrar({"pick",
                           "print the 复制剩余号码 report after the steps, from a fresh panel; with --combinations "
                           "the combinations of K remaining numbers",
                           declare});

} // namespace
} // namespace numpick::cli
