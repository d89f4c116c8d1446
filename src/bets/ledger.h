#pragma once
// The ledger of the player's bets: what each period (an issue, an ISO week,
// a month, a year of the draw dates) staked, returned and should have
// returned on average at the player's odds, and how often each play hit
// beside how often it should have. Built in one pass over the units, each
// settled as `bets check` settles it and none kept.
//
// 期望返还 is Σ stake × chance × odds over the drawn units whose every
// paying result has odds ("priced" units; 和 counts as the stake back): what
// those units return on average, to set beside what they returned. A drawn
// unit with a paying result whose odds are missing has no 期望返还 and
// stays out of it, out of the chart and out of the luck check.
//
// A bet's period is its draw's: the issue, or the draw date's ISO 8601 week
// (2026-W03, the year the week's Thursday falls in, so 2027-01-01 is
// 2026-W53), month (2026-01) or calendar year (2026). A bet not drawn yet
// has no date: it is in a period of its own, its issue, after the dated
// ones in issue order.
#include "bets/bet.h"
#include "bets/odds.h"
#include "bets/settle.h"
#include "platform/result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

enum class PeriodKind : std::uint8_t { Issue, Week, Month, Year };

// "2026-W03" for a yyyymmdd date; empty for one that is no date.
std::u16string isoWeekText(std::uint32_t date);
// The period of a bet on this issue drawn on this day (none: not drawn).
std::u16string periodText(PeriodKind by, std::string_view issue, std::optional<std::uint32_t> date);

// A sum of fractions of whole units (cents, or chances), each rounded down
// to 10^-12 of a unit as it is added: millions of units, each a fraction of
// a cent, add up to the cent.
class FineSum {
public:
    static constexpr long long kParts = 1000000000000; // of a whole unit
    // Adds multiplier × numerator / denominator (none negative, denominator
    // above 0); false, and nothing added, when the whole would leave 64 bits.
    bool add(long long multiplier, long long numerator, long long denominator);
    bool add(const FineSum& other);
    // Whole units, half up.
    long long rounded() const { return whole_ + (fraction_ * 2 >= kParts ? 1 : 0); }
    // The sum ÷ count in hundredths of a per cent, half up (count above 0).
    long long hundredthsOfPercentPer(long long count) const;
    bool operator==(const FineSum&) const = default;

private:
    long long whole_ = 0;
    long long fraction_ = 0; // below kParts
};

// One line of the ledger: a period's units, or all of them.
struct LedgerLine {
    std::u16string period;
    // 注数, 金额 (every stake: stakeCents), 未开奖金额, and 返还 and 盈亏 as
    // `bets check` counts them (the units whose return is known).
    Ledger ledger;
    long long pricedUnits = 0;
    long long pricedStakeCents = 0;
    long long pricedReturnCents = 0;
    FineSum expectedReturn; // in cents, of the priced units
    long long unpricedUnits = 0; // drawn, not priced
    bool tooLarge = false; // a figure left 64 bits (with ledger.tooLarge)

    long long expectedReturnCents() const { return expectedReturn.rounded(); }
    bool figuresTooLarge() const { return tooLarge || ledger.tooLarge; }
    void add(const LedgerLine& other);
};

// How often a play's drawn units won (a win paid at odds; 和 is none)
// beside how often they would on average.
struct PlayHits {
    Play play = Play::Special;
    long long units = 0;
    long long drawn = 0;
    long long hits = 0;
    FineSum expectedHits; // Σ chance of a win over the drawn units
};

struct LedgerReport {
    PeriodKind by = PeriodKind::Issue;
    std::vector<LedgerLine> lines; // oldest first; the periods of bets not drawn last
    LedgerLine total;
    std::vector<PlayHits> plays; // in the order of the play menu, each play bet on
};

// Called with the units settled so far, now and then; false stops the
// ledger.
using LedgerProgress = std::function<bool(long long unitsDone)>;

// Every unit of the bets settled against the draws at the odds; none when
// progress stopped it.
std::optional<LedgerReport> buildLedger(const std::vector<Bet>& bets, const DrawLookup& draws, const Odds& odds,
                                        PeriodKind by, const LedgerProgress& progress = {});

// The text of `numpick-cli bets ledger` up to the luck check (UTF-8 inside,
// LF, TAB): the header 期间 注数 金额 未开奖金额 返还 盈亏 期望返还, a line per
// period, an empty line and 合计 with the same columns; then 赔率不全 N
// when drawn units are not priced; an empty line, 玩法 已开奖 中奖 命中率
// 期望命中率 and a line per play. An error for figures beyond 64 bits.
Result<std::u16string> ledgerText(const LedgerReport& report);
// The same table as CSV, for a spreadsheet: the header, the periods, 合计
// and the plays' table after an empty line; CR LF. Still Unicode: the page
// writes it in GBK.
Result<std::u16string> ledgerCsv(const LedgerReport& report);

// "12.34%": hundredths of a per cent.
std::u16string hundredthsPercentText(long long hundredths);

// The points of the chart: after each line, the cumulative 盈亏 and the
// cumulative expected 盈亏 (期望返还 − 金额) of the priced units, in cents.
struct LedgerPoint {
    std::u16string period;
    long long netCents = 0;
    long long expectedNetCents = 0;
};
std::vector<LedgerPoint> cumulativeNet(const LedgerReport& report);

} // namespace numpick::bets
