#pragma once
// Money per number (按金额统计): what a slip stakes on each number 01–49 as
// 特码, and what each would pay out at the player's 特码 odds if it came as
// the special number: what a player who collects bets stands to lose on
// each. Only 特码 on numbers rides on a number (各数 included); the slip's
// other bets (words, zodiacs, other plays) are counted apart and named,
// never spread over numbers at odds that are not theirs.
#include "bets/bet.h"
#include "catalogue/catalogue.h"
#include "platform/result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace numpick::bets {

struct Exposure {
    std::array<long long, kNumberCount + 1> stakeCents{}; // by number, 1..49
    long long totalCents = 0; // on the numbers
    long long bets = 0; // 特码 bets on numbers
    long long otherBets = 0; // the bets on anything else
    long long otherCents = 0; // and what they stake
    bool tooLarge = false; // a sum left 64 bits: no figure is shown
    void add(const Bet& bet);
};

// A number's stake at the 特码 odds, rounded half up to the cent; none
// without odds or beyond 64 bits.
std::optional<long long> exposurePayout(long long stakeCents, std::optional<long long> odds);

// The text of `numpick-cli bets exposure`: "01\t10.00\t475.00" for each
// number 01 … 49 (派彩 "-" without odds), then "合计\tX" with the stake on
// all numbers; LF. An error when a sum leaves 64 bits.
Result<std::u16string> exposureText(const Exposure& exposure, std::optional<long long> odds);

// The report beside the statistics counter's, for the text of its input
// box read as a slip (issues not looked at): the lines that do not read,
// the stake and 派彩 of each number, the highest 派彩, the stake on each
// zodiac of the catalogue's year and on each wave; CR LF.
std::u16string moneyReport(std::u16string_view slip, std::optional<long long> odds, const CategoryCatalogue& catalogue);

} // namespace numpick::bets
