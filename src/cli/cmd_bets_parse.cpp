// numpick-cli bets parse [--issue ISSUE] [--password TEXT] FILE.Hst [SLIP|-]:
// a slip as players write it in a chat, read into the program's bet lines,
// each with its units and what it stakes, for the player to check before
// anything is saved. Nothing is written.
#include "bets/entry.h"
#include "bets/slip.h"
#include "cli/bets.h"
#include "cli/history.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::bets;

struct Options {
    std::string issue;
    PasswordOption password;
    NowOption now;
    SlipYearOption year;
    NewYearOption newYear;
    std::string history;
    // SLIP is not a required argument, so leaving it out reads standard input. For that reason
    // run() refuses "-" as the history file even when no SLIP was typed.
    std::string slip = "-";
};

int run(Context& ctx, const Options& o)
{
    if (o.history == "-" && o.slip == "-")
        return ctx.usageError("FILE.Hst and SLIP cannot both be standard input");
    auto history = readHistoryArgument(ctx, o.history, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);
    // The time is taken once, so the next issue and the slip's year are worked out from the same
    // moment even if the clock passes midnight on 31 December meanwhile.
    const DateTime now = o.now.value();
    SlipContext context;
    // This has to be set before readIssue below, which gets it to place a three-digit issue such
    // as 016 after the newest draw.
    context.newestDrawn = newestDrawn(*history);
    if (!o.issue.empty()) {
        auto issue = readIssue(decodeUtf8OrGbk(o.issue), context.newestDrawn);
        if (!issue)
            return ctx.usageError(toUtf8(issue.error().message));
        context.issue = *issue;
    } else {
        // Lines that name no issue go to the next one, found from the history and the year of now;
        // --issue replaces it.
        context.issue = nextBetIssue(*history, now.year);
    }
    // The context holds a pointer to the catalogue, not a copy, and readSlip reads through it.
    context.catalogue = &CategoryCatalogue::forYear(o.year.value(o.newYear.value(ctx), now));
    auto text = ctx.readText(o.slip);
    if (!text)
        return ctx.failure(text.error().message);
    const Slip slip = readSlip(*text, context);
    // A single bad line withholds every bet, including those that did read, so a partial slip is
    // never printed as if it were whole.
    if (!slip.errors.empty())
        return slipErrors(slip.errors);
    auto out = slipText(slip.bets);
    if (!out)
        return ctx.failure(out.error().message);
    return ctx.print(*out);
}

} // namespace

Runner declareBetsParse(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    app.add_option("--issue", o->issue,
                   "the issue of the lines that name none, seven digits or three (016: the next issue numbered 016 "
                   "after the newest draw) (default the next issue)")
        ->type_name("ISSUE");
    o->password.add(app);
    o->now.add(app, "the time the next issue is worked out for");
    o->year.add(app);
    o->newYear.add(app);
    addHistoryFile(app, o->history, "the history file, whose newest draw the issues follow (- for standard input)");
    app.add_option("SLIP", o->slip,
                   "the slip as a chat writes it (鼠羊各20, 08.20.32各10, 二全中 08拖18.28.13 5), one bet a line "
                   "(default -, standard input)")
        ->type_name("");
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
