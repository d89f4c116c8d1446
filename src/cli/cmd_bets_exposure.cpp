// numpick-cli bets exposure [--odds FILE] SLIP: what a slip stakes on each
// number as 特码 and what each would pay out at the 特码 odds if it came
// (money per number, 按金额统计), for a player who collects bets.
#include "bets/exposure.h"
#include "bets/odds.h"
#include "bets/slip.h"
#include "cli/bets.h"
#include "platform/text.h"

#include <cstdio>
#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::bets;

struct Options {
    std::string odds;
    SlipYearOption year;
    NewYearOption newYear;
    std::string slip;
};

int run(Context& ctx, const Options& o)
{
    Odds odds;
    if (int rc = readOddsArgument(ctx, o.odds, odds))
        return rc;
    const CategoryCatalogue& catalogue =
        CategoryCatalogue::forYear(o.year.value(o.newYear.value(ctx), appClock().now()));
    auto text = ctx.readText(o.slip);
    if (!text)
        return ctx.failure(text.error().message);
    // The issues are not looked at: the money rides on the numbers
    // whichever draw the slip is for.
    SlipContext context;
    context.issuesIgnored = true;
    context.catalogue = &catalogue;
    const Slip slip = readSlip(*text, context);
    if (!slip.errors.empty())
        return slipErrors(slip.errors);
    Exposure exposure;
    for (const Bet& bet : slip.bets)
        exposure.add(bet);
    Unit number;
    number.numbers.insert(1);
    auto out = exposureText(exposure, oddsFor(odds, Play::Special, number, Outcome::Won, catalogue));
    if (!out)
        return ctx.failure(out.error().message);
    if (int rc = ctx.print(*out))
        return rc;
    if (exposure.otherBets > 0)
        std::fputs(toUtf8(u"另有 " + decimal(exposure.otherBets) + u" 条投注不是号码的特码（共 " +
                          moneyText(exposure.otherCents) + u"），没有计入\n")
                       .c_str(),
                   stderr);
    return 0;
}

} // namespace

Runner declareBetsExposure(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    addOddsOption(app, o->odds);
    o->year.add(app);
    o->newYear.add(app);
    app.add_option("SLIP", o->slip, "the slip as a chat writes it, one bet a line; - for standard input")
        ->type_name("")
        ->required();
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
