// numpick-cli bets: saved bets settled against the draw history, the chance
// and expected return of every play at the player's odds, and slips read
// (cmd_bets_parse.cpp) and summed by number (cmd_bets_exposure.cpp); the
// ledger in cmd_bets_ledger.cpp, with what they share in cli/bets.cpp.
#include "bets/book.h"
#include "bets/odds.h"
#include "bets/probability.h"
#include "bets/settle.h"
#include "bets/slip.h"
#include "catalogue/catalogue.h"
#include "cli/bets.h"
#include "cli/cli.h"
#include "cli/date_argument.h"
#include "cli/history.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::bets;

struct CheckOptions {
    std::string odds;
    NewYearOption newYear;
    PasswordOption password;
    std::string history;
    std::string bets;
};

// The lines the program's own form does not read, read as players write
// them (slip.h), in the order of the file: a three-digit issue follows the
// newest draw. The message names the first line that does not read either
// way.
Result<std::vector<Bet>> lenientBets(const BetBook& book, const history::DrawHistory& history,
                                     std::u16string_view source)
{
    SlipContext context;
    context.newestDrawn = newestDrawn(history);
    std::vector<std::pair<size_t, Bet>> lined;
    for (size_t i = 0; i < book.bets().size(); ++i)
        lined.emplace_back(book.lineOf(i), book.bets()[i]);
    for (const BadLine& bad : book.badLines()) {
        auto bets = readBetLine(bad.text, context);
        if (!bets)
            return Error{std::u16string(source) + u" 第 " + decimal((long long)bad.line) + u" 行：" +
                         bets.error().message};
        for (Bet& bet : *bets)
            lined.emplace_back(bad.line, std::move(bet));
    }
    std::stable_sort(lined.begin(), lined.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Bet> bets;
    bets.reserve(lined.size());
    for (auto& [line, bet] : lined)
        bets.push_back(std::move(bet));
    return bets;
}

int check(Context& ctx, const CheckOptions& o)
{
    if (o.history == "-" && o.bets == "-")
        return ctx.usageError("FILE.Hst and BETS cannot both be standard input");
    auto read = readBetsArgument(ctx, o.bets);
    if (!read)
        return ctx.failure(read.error().message);
    const BetBook& book = *read;
    const std::u16string source = o.bets == "-" ? u"标准输入" : displayPath(pathFromSystemText(o.bets));
    // Lines in the players' own forms need the draws: the history is read
    // first then.
    std::optional<history::DrawHistory> history;
    std::vector<Bet> bets = book.bets();
    if (book.hasBadLines()) {
        auto drawn = readHistoryArgument(ctx, o.history, o.password.key(ctx));
        if (!drawn)
            return ctx.failure(drawn.error().message);
        history = std::move(*drawn);
        auto lenient = lenientBets(book, *history, source);
        if (!lenient)
            return ctx.usageError(toUtf8(lenient.error().message));
        bets = std::move(*lenient);
    }
    if (auto units = checkedUnitCount(bets); !units)
        return ctx.usageError(toUtf8(source + u"：" + units.error().message));
    Odds odds;
    if (int rc = readOddsArgument(ctx, o.odds, odds))
        return rc;
    if (!history) {
        auto drawn = readHistoryArgument(ctx, o.history, o.password.key(ctx));
        if (!drawn)
            return ctx.failure(drawn.error().message);
        history = std::move(*drawn);
    }
    const NewYear newYear = o.newYear.value(ctx);
    history::ConventionTally tally;
    tally.add(*history);
    warnOfOtherConvention(tally, newYear);
    // Each unit's line goes out as it is settled, a buffer at a time: the
    // output of millions of units is never held whole.
    constexpr size_t kBufferChars = size_t(1) << 15;
    std::u16string buffer(settlementHeader());
    int rc = 0;
    const auto ledgers = settleEachBet(bets, *history, newYear, odds, [&](const Bet& bet, const SettledUnit& unit) {
        buffer += unitLine(bet, unit);
        if (buffer.size() < kBufferChars)
            return true;
        rc = ctx.print(buffer);
        buffer.clear();
        return rc == 0;
    });
    if (!ledgers)
        return rc;
    auto totals = totalsText(totalOf(*ledgers));
    if (!totals) {
        if (int printed = ctx.print(buffer))
            return printed;
        return ctx.failure(totals.error().message);
    }
    return ctx.print(buffer + *totals);
}

Runner declareCheck(CLI::App& app)
{
    auto o = std::make_shared<CheckOptions>();
    addOddsOption(app, o->odds);
    o->newYear.add(app);
    o->password.add(app);
    addHistoryFile(app, o->history);
    app.add_option("BETS", o->bets,
                   "the bets, one a line: ISSUE PLAY SELECTION STAKE (2019015 特码 08,20 10), or as players write "
                   "them (016 特码 08.20 各10元); # starts a comment line; - for standard input")
        ->type_name("")
        ->required();
    return [o](Context& ctx) { return check(ctx, *o); };
}

struct OddsOptions {
    std::string odds;
    int year = 0;
    std::string date;
    NewYearOption newYear;
};

int oddsTable(Context& ctx, const OddsOptions& o)
{
    Odds odds;
    if (int rc = readOddsArgument(ctx, o.odds, odds))
        return rc;
    const int year = o.date.empty() ? o.year : lotteryYear(dateArgument(o.date), o.newYear.value(ctx));
    // The year is said after the table: the words' chances depend on it.
    return ctx.print(probabilityText(probabilityTable(odds, CategoryCatalogue::forYear(year))) + u"\n生肖年份\t" +
                     decimal(year) + u"\n");
}

Runner declareOdds(CLI::App& app)
{
    auto o = std::make_shared<OddsOptions>();
    addOddsOption(app, o->odds);
    addYearOption(app, o->year);
    app.add_option("--date", o->date, "instead of --year: the lottery year of a draw on this day (under --new-year)")
        ->type_name("YYYY-MM-DD")
        ->check(forecastDateCheck())
        ->excludes("--year");
    o->newYear.add(app);
    return [o](Context& ctx) { return oddsTable(ctx, *o); };
}

Runner declare(CLI::App& app)
{
    return declareSubcommands(
        app, {
                 {"check",
                  "settle the bets against the draws: one line per unit (期数 玩法 选择 金额 结果 返还 盈亏), then "
                  "the totals",
                  declareCheck},
                 {"odds",
                  "the exact chance of every play and result, the odds and the expected return per 1 staked "
                  "(期望返还)",
                  declareOdds},
                 {"parse",
                  "a slip as a chat writes it read into bet lines, each with its units and money (BET 注数 金额), "
                  "then the totals; nothing is saved",
                  declareBetsParse},
                 {"exposure",
                  "the slip's stake on each number 01..49 as 特码 and its payout at the 特码 odds (号码 金额 派彩), "
                  "then the total",
                  declareBetsExposure},
                 {"ledger",
                  "the bets per issue, week, month or year (注数 金额 未开奖金额 返还 盈亏 期望返还), the hit rate of "
                  "each play, then how the return compares with random draws (运气检验)",
                  declareBetsLedger},
             });
}

const Registrar registrar({"bets",
                           "my bets (我的投注): settle saved bets against the draw history; odds and chances; slips "
                           "read and summed by number; the ledger and its luck",
                           declare});

} // namespace
} // namespace numpick::cli
