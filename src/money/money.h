#pragma once
// Money as the program holds and writes it: amounts and stakes in cents
// (分), odds in ten-thousandths, both exact, and their fixed-point text.
// It sits low among the core subsystems so that everything that counts or
// settles money (the bets, the statistics counter) reads it one way.
#include <optional>
#include <string>
#include <string_view>

namespace numpick {

// A stake is positive, with at most two decimals, and at most
// 9,999,999.99, so that stake × odds fits in 64 bits.
inline constexpr long long kMaxStakeCents = 999999999;

// Odds are decimal, the amount returned per 1 staked, stake included, held
// in ten-thousandths so four decimals are exact. The largest odds leave
// room for a first division of a million per 1 staked while the sums of
// chance × odds of a play stay within 64 bits.
inline constexpr long long kOddsScale = 10000;
inline constexpr int kOddsDecimals = 4; // kOddsScale = 10^kOddsDecimals
inline constexpr long long kMaxOdds = 9999999999; // 999999.9999

// Digits with at most `decimals` after a point and at most wholeDigits
// before it, as the value times 10^decimals; empty otherwise. Stakes and
// odds are written this way.
std::optional<long long> parseFixedPoint(std::u16string_view text, size_t wholeDigits, int decimals);
// The shortest exact text of value / 10^decimals: "10", "2.5", "47.125".
std::u16string fixedPointText(long long value, int decimals);

// "12.50", "-3.00".
std::u16string moneyText(long long cents);
// The stake as the program writes it in a bet line: "10", "2.5", "0.05".
std::u16string stakeText(long long cents);
// A stake: digits with at most two decimals, positive, at most
// kMaxStakeCents; empty otherwise.
std::optional<long long> parseStake(std::u16string_view text);

// "47.5" → 475000: digits with at most four decimals, above 0 and at most
// kMaxOdds; empty otherwise.
std::optional<long long> parseOddsValue(std::u16string_view text);
// "47.5", "1.985", "2": the shortest exact form.
std::u16string oddsText(long long odds);

// stake × odds in cents, rounded half up.
long long payout(long long stakeCents, long long odds);

// total += value unless the sum leaves 64 bits; false (total unchanged)
// then. Totals of money are refused, never wrapped.
bool addChecked(long long& total, long long value);

} // namespace numpick
