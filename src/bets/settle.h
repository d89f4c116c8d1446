#pragma once
// Settling bets against the draw history. A unit is settled against the
// draw with its issue; zodiacs and elements of numbers use the catalogue of
// the draw date's lottery year under the setting 生肖换年 (lotteryyear.h),
// never the zodiac stored with the draw, so 特码 鼠 and 平特 鼠 on one draw
// agree.
//
//   特码     中 when the special number is the unit's number, or one of the
//            numbers the statistics counter counts for the item word; a word
//            of the families 单双, 大小, 半单双, 合数单双, 合数大小 or 尾数大小 is
//            和 when the special is 49, unless 49和局=0 (then 49 is settled
//            like any other number: 单 大 大单 合单 合大 大尾 win on it)
//   平码     中 when the number is one of the six regular numbers
//   平特     中 when any of the seven numbers has the zodiac or tail
//   二全中 三全中 四全中   中 when all the unit's numbers are regular
//   三中二   中三 all three regular, 中二 exactly two
//   二中特   中二 both regular, 中特 one regular and the other the special
//   特串     中 one regular and the other the special
//   官方六码 by the matches among the regulars (m) and the special (s):
//            一等 m=6, 二等 m=5+s, 三等 m=5, 四等 m=4+s, 五等 m=4, 六等 m=3+s,
//            七等 m=3
// Anything else is 未中; a unit whose issue is not in the history is 未开奖.
#include "bets/bet.h"
#include "bets/odds.h"
#include "bets/outcome.h"
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"
#include "platform/result.h"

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

// Whether a word on the special number is 和 when the special is 49 (with
// 49和局 on): the families 单双, 大小, 半单双, 合数单双, 合数大小, 尾数大小.
bool tiesOn49(int keyword);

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

// Every unit of every bet, bet by bet, each bet's units in ascending
// lexicographic order.
std::vector<SettledUnit> settleBets(const std::vector<Bet>& bets, const history::DrawHistory& history, const Odds& odds,
                                    NewYear newYear);

struct Ledger {
    long long units = 0;
    long long drawn = 0; // units whose issue has been drawn
    long long stakeCents = 0; // stakes of the drawn units whose return is known
    long long returnCents = 0;
    long long missingOdds = 0; // drawn winning units without odds
    long long netCents() const { return returnCents - stakeCents; }
};

// Totals beyond what 64-bit cents hold are an error rather than a wrong
// figure.
Result<Ledger> ledgerOf(std::span<const SettledUnit> units);

// The text of `numpick-cli bets check`: a header, one TAB-separated line per
// unit (期数 玩法 选择 金额 结果 返还 盈亏), an empty line and the totals; LF.
std::u16string settlementText(const std::vector<Bet>& bets, std::span<const SettledUnit> units, const Ledger& ledger);

} // namespace numpick::bets
