#pragma once
// Bets the program makes from Numbers it hands over (the picking panel's
// remaining Numbers, the combinations of the combinations dialog), the
// issue they are for unless the player says otherwise, and the text they
// travel in from page to page: one bet line each, as BetBook reads them.
#include "bets/bet.h"
#include "history/drawrecord.h"
#include "picking/combinations.h"
#include "platform/result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

// More combinations than this are not turned into bets one by one: the
// bets file would grow by that many lines at a click.
inline constexpr std::size_t kMaxCombinationBets = 10000;

// The issue a bet made in year most likely is on: the one a draw entered
// then would get (history::nextIssueAfter), "2019016" after "2019015";
// none for a history without a draw or when that issue would not have
// seven digits.
std::optional<std::u16string> nextBetIssue(const history::DrawHistory& history, int year);

// The combinations the request lists as bets of a play of their size. With
// no filter they are the units of one bet on all the request's Numbers; a
// filter leaves some out, so each combination is a bet of its own (at most
// kMaxCombinationBets). The message says what is wrong.
Result<std::vector<Bet>> combinationBets(std::u16string_view issue, Play play, const CombinationRequest& request,
                                         std::u16string_view stake);

// One line per bet, in the program's own wording, each ended by LF.
std::u16string betLinesText(const std::vector<Bet>& bets);

} // namespace numpick::bets
