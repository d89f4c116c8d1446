/*
 * Turns a combination request into bets, works out the issue to suggest for them, and writes bets
 * out as text. The request is checked first, then either becomes one bet on its whole set of
 * numbers or is enumerated into separate bets; both ways go through numberBet, and the first error
 * ends the work with no bets returned.
 */
#include "bets/entry.h"

#include "history/drawentry.h"
#include "platform/text.h"

namespace numpick::bets {

std::optional<std::u16string> nextBetIssue(const history::DrawHistory& history, int year)
{
    const std::optional<std::uint32_t> newest = history::newestIssue(history);
    // An issue of 0 counts as no draw, so no successor is worked out from it.
    if (!newest || *newest == 0)
        return std::nullopt;
    const std::optional<std::uint32_t> next = history::nextIssueAfter(*newest, year);
    if (!next)
        return std::nullopt;
    return toU16(zeroPadded(*next, 7));
}

Result<std::vector<Bet>> combinationBets(std::u16string_view issue, Play play, const CombinationRequest& request,
                                         std::u16string_view stake)
{
    if (auto checked = checkCombinationRequest(request); !checked)
        return checked.error();
    if (unitSize(play) != request.size)
        return Error{std::u16string(playName(play)) + u"每注 " + decimal(unitSize(play)) + u" 个号码，组合是每注 " +
                     decimal(request.size) + u" 个"};
    const CombinationFilter& f = request.filter;
    // Unfiltered, 5 numbers at size 3 become one bet of 10 units, and kMaxCombinationBets does not
    // apply; a filter that leaves 4 of those combinations gives 4 bets.
    if (!f.any()) {
        auto bet = numberBet(issue, play, request.numbers, stake);
        if (!bet)
            return bet.error();
        return std::vector<Bet>{std::move(*bet)};
    }
    // Counted before anything is built, so an oversized request is refused without enumerating it,
    // and the reserve below is bounded.
    const std::uint64_t count = countCombinations(request);
    if (count == 0)
        return Error{u"没有符合条件的组合。"};
    if (count > kMaxCombinationBets)
        return Error{u"共" + decimal((long long)count) + u"注，超过" + decimal((long long)kMaxCombinationBets) +
                     u"注，不能加入投注。"};
    std::vector<Bet> bets;
    bets.reserve(size_t(count));
    for (CombinationEnumerator e(request); e.next();) {
        NumberSet numbers;
        for (int n : e.current())
            numbers.insert(n);
        auto bet = numberBet(issue, play, numbers, stake);
        // Every combination has the same issue and stake: the first one
        // says all there is to say.
        if (!bet)
            return bet.error();
        bets.push_back(std::move(*bet));
    }
    return bets;
}

std::u16string betLinesText(const std::vector<Bet>& bets)
{
    std::u16string text;
    for (const Bet& bet : bets) {
        text += betText(bet);
        text += u'\n';
    }
    return text;
}

} // namespace numpick::bets
