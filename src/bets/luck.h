#pragma once
// 运气检验: where the player's actual return falls among the returns the
// same bets would have brought on random draws. Only the priced units count
// (drawn, every paying result with odds; ledger.h). Each run draws every
// issue anew, six regular numbers and a special from 1..49 as a fair draw
// would, the issues independent of each other, and settles every unit as
// the real draw would (settleUnit, the draw's own lottery year, 49和局);
// the runs' totals are set against the actual total. Nothing is kept per
// unit: memory grows with the runs, not with the units.
//
// The percentile counts the runs below the actual total and half of those
// equal to it; its ± is the simulation's standard error, √(p(1 − p) / runs).
// Under 5% reads "差于随机结果", over 95% "好于随机结果", else
// "与随机结果没有明显差别": a figure of chance, not a forecast. The house edge
// beside it is 金额 − 期望返还 of the same units.
//
// The draws come from std::mt19937_64, whose output the standard fixes, and
// a uniform pick of the program's own (the standard distributions differ
// between libraries), seeded per issue: a seed gives the same figures on
// every platform, whatever other bets the file holds.
#include "bets/bet.h"
#include "bets/ledger.h"
#include "bets/odds.h"
#include "bets/settle.h"
#include "platform/result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

inline constexpr long long kDefaultLuckRuns = 10000;
inline constexpr long long kMaxLuckRuns = 1000000;
inline constexpr std::uint64_t kDefaultLuckSeed = 49;

// The random draws of one issue, one after another.
class RandomDraws {
public:
    RandomDraws(std::uint64_t seed, std::string_view issue);
    // Six regular numbers in drop order and the special, all different;
    // zodiacs of the lottery year given.
    Draw next(int year);

private:
    // Uniform on 0 .. n - 1.
    int below(int n);
    std::mt19937_64 engine_;
    std::array<int, kNumberCount> numbers_{};
};

struct LuckOptions {
    long long runs = kDefaultLuckRuns; // 1 .. kMaxLuckRuns
    std::uint64_t seed = kDefaultLuckSeed;
};

struct LuckCheck {
    long long runs = 0;
    long long units = 0; // priced
    long long stakeCents = 0;
    long long actualReturnCents = 0;
    FineSum expectedReturn; // in cents
    long long below = 0; // runs that returned less than the actual total
    long long equal = 0; // runs that returned as much

    // Hundredths of a per cent, half up: 9796 is 97.96%.
    long long percentile() const;
    long long standardError() const;
    long long houseEdgeCents() const { return stakeCents - expectedReturn.rounded(); }
    // "差于随机结果", "好于随机结果", "与随机结果没有明显差别"; none without
    // priced units.
    std::u16string_view reading() const;
};

// Called now and then with how far the runs got; false stops them.
using LuckProgress = std::function<bool(long long done, long long total)>;

inline constexpr std::u16string_view kLuckCancelled = u"运气检验已取消。";
inline constexpr std::u16string_view kNothingToCheck = u"没有已开奖、赔率齐全的投注，无法检验运气";

// Each run's total return of the priced units, in cents, in run order; an
// error when stopped (kLuckCancelled) or when the totals could leave 64 bits
// (kTotalsTooLarge).
Result<std::vector<long long>> simulatedReturns(const std::vector<Bet>& bets, const DrawLookup& draws, const Odds& odds,
                                                const LuckOptions& options, const LuckProgress& progress = {});
// The actual figures of the priced units and where their return falls among
// the simulated ones.
Result<LuckCheck> checkLuck(const std::vector<Bet>& bets, const DrawLookup& draws, const Odds& odds,
                            const LuckOptions& options, const LuckProgress& progress = {});

// The last lines of `numpick-cli bets ledger`: 运气 P, 误差 E (two decimals
// of a per cent), 庄家优势 X and 结论 TEXT, TAB-separated, LF; without
// priced units 运气 and 误差 are "-" and 结论 says there is nothing to check.
std::u16string luckText(const LuckCheck& check);

} // namespace numpick::bets
