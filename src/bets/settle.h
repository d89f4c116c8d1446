#pragma once
// Settling bets against the draw history. A unit is settled against the
// draw with its issue; zodiacs, tails and elements of numbers use the
// catalogue of the draw date's lottery year under the setting 生肖换年
// (lotteryyear.h), never the zodiac stored with the draw, so 特码 鼠 and
// 平特 鼠 on one draw agree. "The seven" are the six regular numbers and
// the special.
//
//   特码     中 when the special number is the unit's number, or one of the
//            word's numbers (words.h); a 两面 word (单双, 大小, 半单双, 合数单双,
//            合数大小, 尾数大小), a half wave by size (红大 …), 半半波 (红大单 …),
//            家畜 and 野兽 are 和 when the special is 49, unless 49和局=0
//            (then 49 is settled like any other number: 单 大 大单 合单 合大
//            大尾 绿大 绿大单 win on it); a zodiac never ties
//   平码     中 when the number is one of the six regular numbers
//   平特     中 when any of the seven has the zodiac or tail
//   二全中 三全中 四全中   中 when all the unit's numbers are regular
//   三中二   中三 all three regular, 中二 exactly two
//   二中特   中二 both regular, 中特 one regular and the other the special
//   特串     中 one regular and the other the special
//   官方六码 by the matches among the regulars (m) and the special (s):
//            一等 m=6, 二等 m=5+s, 三等 m=5, 四等 m=4+s, 五等 m=4, 六等 m=3+s,
//            七等 m=3
//   连肖 连尾 中 when every zodiac (tail) of the unit is one of the seven's;
//            the 不中 ones when none is
//   合肖     中 when the special's zodiac is one of the unit's; 和 on 49
//   不中     中 when none of the seven is in the unit
//   正n特    中 when the n-th regular number in drop order is the unit's
//   正码n    the word on the n-th regular number in drop order, 和 on 49 for
//            all but the colours
//   总和     the sum of the seven: 大 at least 175, 小 at most 174, 单 odd,
//            双 even
// Anything else is 未中; a unit whose issue is not in the history is 未开奖.
#include "bets/bet.h"
#include "bets/odds.h"
#include "bets/outcome.h"
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"
#include "platform/result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace numpick::bets {

struct Draw {
    NumberSet regular;
    int special = 0;
    int year = 0; // the lottery year of the draw's date
    std::array<int, 6> dropOrder{}; // the regular numbers as they were drawn
    std::uint32_t date = 0; // yyyymmdd
};

// The well-formed draws of a history by issue; of several lines with the
// same issue the first one counts.
class DrawLookup {
public:
    DrawLookup(const history::DrawHistory& history, NewYear newYear);
    std::optional<Draw> find(std::string_view issue) const;

private:
    std::unordered_map<std::string, Draw> draws_;
};

// 总和 大 from this sum up: the seven numbers of 1..49 add up to 175 on
// average.
inline constexpr int kBigSumOfSeven = 175;

Outcome settleUnit(Play play, const Unit& unit, const Draw& draw, bool tieOn49);

struct SettledUnit {
    size_t bet = 0; // index of the bet it comes from
    Unit unit;
    long long stakeCents = 0;
    Outcome outcome = Outcome::Pending;
    // stake × odds for a win, the stake for 和, 0 for 未中; none for 未开奖
    // and for a win whose odds are not known.
    std::optional<long long> returnCents;
};

// One unit of a bet settled on its own against the bet's draw (none: the
// issue is not drawn), as a table shows a row at a time.
SettledUnit settleUnitOf(const Bet& bet, const Unit& unit, const std::optional<Draw>& draw, const Odds& odds);

// All the bets of a book together may not stand for more units than this:
// each is settled one at a time and nothing grows with their number, but
// a file of more would take minutes to settle and its lines gigabytes to
// print.
inline constexpr long long kMaxUnitsPerBook = 10000000;
// The units of all the bets; a message naming their count when there are
// more than kMaxUnitsPerBook.
Result<long long> checkedUnitCount(const std::vector<Bet>& bets);

// The units of one bet settled one at a time, in the order of expandUnits.
class UnitSettler {
public:
    UnitSettler(const Bet& bet, size_t index, const DrawLookup& draws, const Odds& odds);
    // Settles the next unit; false after the last.
    bool next();
    const SettledUnit& current() const { return current_; }

private:
    const Bet& bet_;
    const Odds& odds_;
    UnitEnumerator units_;
    std::optional<Draw> draw_;
    bool tieOn49_ = true;
    // The odds of each result, looked up once rather than per unit where
    // they are the same for every unit of the bet (the plays on numbers,
    // which may have a hundred thousand units).
    bool sameOddsForAll_ = false;
    std::array<std::optional<long long>, kOutcomeCount> oddsOfAll_{};
    SettledUnit current_;
};

inline constexpr std::u16string_view kTotalsTooLarge = u"金额太大，无法合计";

// What units came to, added up. Every stake counts in stakeCents; the
// return and the net are known only for the drawn units whose odds are
// known, so the stakes of the others are kept apart.
struct Ledger {
    long long units = 0;
    long long drawn = 0; // units whose issue has been drawn
    long long stakeCents = 0; // every unit's stake
    long long pendingStakeCents = 0; // of the units not drawn yet
    long long missingOdds = 0; // drawn winning units without odds
    long long missingOddsStakeCents = 0;
    long long returnCents = 0; // of the units whose return is known
    std::array<long long, kOutcomeCount> outcomes{}; // units by result
    // A total left 64 bits: the figures are not to be shown.
    bool tooLarge = false;

    // The stakes of the units whose return is known.
    long long knownStakeCents() const { return stakeCents - pendingStakeCents - missingOddsStakeCents; }
    long long netCents() const { return returnCents - knownStakeCents(); }
    void add(const SettledUnit& unit);
    void add(const Ledger& other);
    bool operator==(const Ledger&) const = default;
};

// Sees each unit as it is settled; false stops the settling.
using UnitSink = std::function<bool(const Bet& bet, const SettledUnit& unit)>;

// Every unit of every bet, bet by bet, each bet's units in ascending
// lexicographic order, settled one at a time: the sink (if any) sees each
// and none is kept. The ledger of each bet; empty when the sink stopped.
std::optional<std::vector<Ledger>> settleEachBet(const std::vector<Bet>& bets, const history::DrawHistory& history,
                                                 NewYear newYear, const Odds& odds, const UnitSink& sink = {});
std::optional<std::vector<Ledger>> settleEachBet(const std::vector<Bet>& bets, const DrawLookup& draws,
                                                 const Odds& odds, const UnitSink& sink = {});

// The ledgers added up.
Ledger totalOf(std::span<const Ledger> ledgers);

// The text of `numpick-cli bets check`: a header, one TAB-separated line per
// unit (期数 玩法 选择 金额 结果 返还 盈亏), an empty line and the totals; LF.
// In the totals 金额 adds the stakes whose return is known, as 返还 and
// 盈亏 do, and 未开奖金额 the stakes of the units not drawn yet.
std::u16string_view settlementHeader();
std::u16string unitLine(const Bet& bet, const SettledUnit& unit);
// An error for totals beyond 64 bits.
Result<std::u16string> totalsText(const Ledger& ledger);

} // namespace numpick::bets
