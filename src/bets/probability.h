#pragma once
// The exact chance of every play and result on a fair draw (six regular
// numbers and a special number, all different, drawn from 1..49 with every
// set alike), and the return to expect per 1 staked at the player's odds.
// Nothing here predicts a draw: these are the figures of chance.
#include "bets/bet.h"
#include "bets/odds.h"
#include "bets/outcome.h"
#include "catalogue/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

// For the page beside the odds table.
inline constexpr std::u16string_view kLongRunNote =
    u"期望返还低于 100% 的玩法，长期投注必然亏损。以上只是概率，本程序不预测开奖结果。";

struct Fraction {
    long long numerator = 0;
    long long denominator = 1;
    bool operator==(const Fraction&) const = default;
};

// In lowest terms.
Fraction reduced(Fraction f);
// "5/392".
std::u16string fractionText(Fraction f);
// "2.0408%": four decimals, rounded half up.
std::u16string percentText(Fraction f);

// The chance of a result of one unit. A word's chance depends on how many
// numbers it covers in the catalogue's year; with tieOn49 the words that
// tie on 49 (see tiesOn49) lose that number to 和.
Fraction outcomeProbability(Play play, int keyword, Outcome outcome, const CategoryCatalogue& catalogue, bool tieOn49);

struct ProbabilityRow {
    std::u16string play; // 特码, 特码.红, 平特.马, 三中二 ...: the odds key without the result
    Play kind = Play::Special;
    int keyword = -1;
    Outcome outcome = Outcome::Won;
    Fraction probability; // in lowest terms
    std::optional<long long> odds; // in kOddsScale; 和 is 1
    // The play's whole expected return per 1 staked, in hundredths of a per
    // cent (9592 is 95.92%), the same on each of its rows; none when the
    // odds of one of its results are not known.
    std::optional<long long> expectedReturn;
};

// Every play and paying result: 特码 on a number, 特码 on each of the 115
// item words, 平码, 平特 on each zodiac and tail, then the number plays in
// the order of kPlays.
std::vector<ProbabilityRow> probabilityTable(const Odds& odds, const CategoryCatalogue& catalogue);

// The text of `numpick-cli bets odds`: 玩法 结果 概率 百分比 赔率 期望返还, TAB
// between the columns, LF after every line.
std::u16string probabilityText(const std::vector<ProbabilityRow>& rows);

} // namespace numpick::bets
