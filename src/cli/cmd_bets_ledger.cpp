// numpick-cli bets ledger: the bets per period with what they staked,
// returned and should have returned on average, the hit rate of each play,
// and where the return falls among random draws' (运气检验).
#include "bets/ledger.h"
#include "bets/luck.h"
#include "bets/settle.h"
#include "cli/bets.h"
#include "cli/cli.h"
#include "cli/history.h"
#include "history/yearconvention.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::bets;

// The defaults here stand when an option is left out, because CLI11 writes only the fields whose
// options appear on the command line.
struct LedgerOptions {
    std::string by = "issue";
    std::string odds;
    NewYearOption newYear;
    PasswordOption password;
    int runs = int(kDefaultLuckRuns);
    int seed = int(kDefaultLuckSeed);
    std::string history;
    std::string bets;
};

// Any word other than week, month and year falls through to Issue. The check on --by admits just
// four words, so that last branch means "issue"; a fifth word added there needs a branch here too.
PeriodKind periodKind(const std::string& by)
{
    return by == "week"    ? PeriodKind::Week
           : by == "month" ? PeriodKind::Month
           : by == "year"  ? PeriodKind::Year
                           : PeriodKind::Issue;
}

int ledger(Context& ctx, const LedgerOptions& o)
{
    // Standard input can be read through only once, so at most one of the two arguments may be
    // "-".
    if (o.history == "-" && o.bets == "-")
        return ctx.usageError("FILE.Hst and BETS cannot both be standard input");
    auto read = readBetsArgument(ctx, o.bets);
    if (!read)
        return ctx.failure(read.error().message);
    const BetBook& book = *read;
    // One unreadable line stops the whole command with exit code 2, before the odds and the
    // history are read, so no total leaves a line out unnoticed.
    if (book.hasBadLines())
        return ctx.usageError(toUtf8(book.badLines().front().message));
    const std::u16string source = o.bets == "-" ? u"标准输入" : displayPath(pathFromSystemText(o.bets));
    if (auto units = checkedUnitCount(book.bets()); !units)
        return ctx.usageError(toUtf8(source + u"：" + units.error().message));
    Odds odds;
    // A nonzero value is already the exit code to return; odds is used only after 0.
    if (int rc = readOddsArgument(ctx, o.odds, odds))
        return rc;
    auto history = readHistoryArgument(ctx, o.history, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);
    const NewYear newYear = o.newYear.value(ctx);
    history::ConventionTally tally;
    tally.add(*history);
    warnOfOtherConvention(tally, newYear);

    // The ledger and the luck check take the same lookup, so both settle the bets on the same
    // draws under the same zodiac year rule.
    const DrawLookup draws(*history, newYear);
    const auto report = buildLedger(book.bets(), draws, odds, periodKind(o.by));
    auto text = ledgerText(*report);
    if (!text)
        return ctx.failure(text.error().message);
    // The luck check holds each run's draws and total, never the units.
    const auto luck = checkLuck(book.bets(), draws, odds, {o.runs, std::uint64_t(o.seed)});
    // The ledger is finished by now and is still printed when only the luck check fails. The
    // command then ends with exit code 1, or with the print's own code if that fails first.
    if (!luck) {
        if (int printed = ctx.print(*text))
            return printed;
        return ctx.failure(luck.error().message);
    }
    return ctx.print(*text + u"\n" + luckText(*luck));
}

} // namespace

// CLI11 keeps references to the fields of o and fills them while parsing, after this function has
// returned. The runner's shared pointer keeps them alive until then and through the run.
Runner declareBetsLedger(CLI::App& app)
{
    auto o = std::make_shared<LedgerOptions>();
    app.add_option("--by", o->by,
                   "the periods: each issue, the ISO week of the draw date (2026-W03), its month (2026-01) or its "
                   "year (default issue); bets not drawn yet are a period of their own, their issue, after the "
                   "others")
        ->type_name("issue|week|month|year")
        ->check(CLI::IsMember({"issue", "week", "month", "year"}));
    addOddsOption(app, o->odds);
    o->newYear.add(app);
    o->password.add(app);
    app.add_option("--runs", o->runs,
                   "the random draws of each issue the luck check settles the bets on (default 10000)")
        ->type_name("N")
        ->check(intCheck(1, int(kMaxLuckRuns), "needs a number of runs from 1 to 1000000"));
    // The lower bound of 0 keeps the cast to an unsigned 64-bit seed in ledger() from turning a
    // negative number into a huge one, and the upper bound fits a 32-bit int.
    app.add_option("--seed", o->seed, "the seed of the random draws (default 49): the same figures on every computer")
        ->type_name("S")
        ->check(intCheck(0, 999999999, "needs a seed from 0 to 999999999"));
    addHistoryFile(app, o->history);
    app.add_option("BETS", o->bets, "the bets, one a line, as bets check reads them; - for standard input")
        ->type_name("")
        ->required();
    return [o](Context& ctx) { return ledger(ctx, *o); };
}

} // namespace numpick::cli
