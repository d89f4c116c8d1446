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

struct ResultChance {
    Outcome outcome = Outcome::Lost;
    Fraction probability; // in lowest terms
    bool operator==(const ResultChance&) const = default;
};

// Every result of one unit with its exact chance: the paying ones in the
// order the table lists them (和 among them), then 未中; together they are
// 1. The chance depends on the numbers the unit's word, zodiacs or tails
// cover in the catalogue's year (the year's own zodiac has five, 0尾
// four); with tieOn49, 49 is 和 where the play says so (settle.h).
std::vector<ResultChance> resultChances(Play play, const Unit& unit, const CategoryCatalogue& catalogue, bool tieOn49);
// The chance of one result of the unit (0 for one the play does not have).
Fraction outcomeProbability(Play play, const Unit& unit, Outcome outcome, const CategoryCatalogue& catalogue,
                            bool tieOn49);
// The unit's expected return per 1 staked at these odds: the sum over its
// paying results of chance × odds, 和 giving the stake back, in hundredths
// of a per cent (9592 is 95.92%), rounded half up; none when the odds of one
// of its winning results are not known.
std::optional<long long> expectedReturn(Play play, const Unit& unit, const Odds& odds,
                                        const CategoryCatalogue& catalogue);
// The same, exact: numerator / denominator is Σ chance × odds in
// kOddsScale (odds of 47.5 on 1/49 are 475000/49), not reduced; the
// numerator stays below denominator × kMaxOdds.
std::optional<Fraction> exactExpectedReturn(Play play, const Unit& unit, const Odds& odds,
                                            const CategoryCatalogue& catalogue);
// The unit's chance of a win paid at its odds (中, 中三, 一等 …; 和 is no
// win), not reduced.
Fraction winChance(Play play, const Unit& unit, const CategoryCatalogue& catalogue, bool tieOn49);

struct ProbabilityRow {
    // 特码, 特码.红, 平特.马, 三中二, 二连肖.本命, 合肖.6 ...: the odds key without
    // the result
    std::u16string play;
    std::u16string key; // the unit's own odds key, the result's included (三中二.中二)
    Play kind = Play::Special;
    Unit unit; // one unit the row stands for
    Outcome outcome = Outcome::Won;
    Fraction probability; // in lowest terms
    std::optional<long long> odds; // in kOddsScale; 和 is 1
    std::u16string oddsKey; // the key that holds the odds; empty for 和 and unknown odds
    std::u16string family; // the family's key that prices the row without a key of its own
    std::u16string fallback; // 特码属性 or 平特, read where the family's key is missing
    // The unit's whole expected return (expectedReturn), the same on each
    // of its rows.
    std::optional<long long> expectedReturn;
};

// Every play and paying result: 特码 on a number, 特码 on each of the 135
// words, 平码, 平特 on each zodiac and tail, the number plays in the order
// of kPlays, then for every case whose chance or odds key differs 连肖 and
// 连肖不中 without and with the year's own zodiac, 连尾 and 连尾不中 without
// and with 0尾, 合肖 of 2 to 11 without and with the year's own zodiac,
// 五不中 … 十二不中, 正码特, 正码 on each word and 总和 on each word.
std::vector<ProbabilityRow> probabilityTable(const Odds& odds, const CategoryCatalogue& catalogue);

// The text of `numpick-cli bets odds`: 玩法 结果 概率 百分比 赔率 期望返还, TAB
// between the columns, LF after every line.
std::u16string probabilityText(const std::vector<ProbabilityRow>& rows);

// The rows of the table by family, as the page shows them: one group per
// family key, holding the rows of its words, and a group of one row for
// each row without a family. Groups come in the order of their first row.
struct OddsGroup {
    std::u16string key; // the family's key (特码.生肖); empty for a row on its own
    std::u16string fallback; // 特码属性 or 平特, read where the key is missing
    std::optional<long long> odds; // the key's odds, else the fallback's
    bool oddsFromFallback = false;
    std::vector<ProbabilityRow> rows;
    // The lowest and the highest chance of the rows' first results (中),
    // and of their expected returns; no returns when one of them is not
    // known.
    Fraction lowestChance, highestChance;
    std::optional<long long> lowestReturn, highestReturn;
};
std::vector<OddsGroup> oddsGroups(const std::vector<ProbabilityRow>& rows, const Odds& odds);
// A group's chance and expected return as its row shows them: the figure
// when its words share it ("8.1633%", "96.33%"), else the lowest and the
// highest to one decimal ("16.3–18.4%"); "-" for a return not known.
std::u16string chanceRangeText(const OddsGroup& group);
std::u16string returnRangeText(const OddsGroup& group);

} // namespace numpick::bets
