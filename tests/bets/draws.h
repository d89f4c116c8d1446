#pragma once
// The draws every bets test settles against, worked out by hand:
//
//   issue   date      regulars (drop order)  special
//   2019015 20190205  05 12 03 40 49 01      08      2019: 08 is 龙, 水, red, 8尾
//   2019016 20190207  10 20 30 11 22 33      49      49 is 猪, 金 in 2019; green
//   2020001 20200102  02 04 06 14 16 18      13      2020: 01 13 25 37 49 are 鼠
//   2019017           a garbled line, not a draw
//
// In 2019 猪 is 01 13 25 37 49 and 鼠 12 24 36 48; in 2020 鼠 is 01 13 25 37 49
// and 猪 02 14 26 38. 2020001 falls before 正月初一 (2020-01-25): the results
// written for it are those of 元旦; under 春节 it is a draw of 2019.
#include "bets/bet.h"
#include "bets/odds.h"
#include "history/drawrecord.h"
#include "platform/text.h"
#include "support/history_fixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numpick::test {

inline std::vector<std::string> betDrawLines()
{
    std::vector<std::string> out = lines({
        {"2019015", "20190205", "05 12 03 40 49 01", "08", u"龙", u"水"},
        {"2019016", "20190207", "10 20 30 11 22 33", "49", u"猪", u"金"},
        {"2020001", "20200102", "02 04 06 14 16 18", "13", u"鼠", u"木"},
    });
    out.push_back("2019017 garbled");
    return out;
}

inline history::DrawHistory betDraws()
{
    return history::DrawHistory::fromPlaintext(plaintext(betDrawLines()));
}

// Bets of lines in the file's form; a line that does not read fails the
// test and is left out.
inline std::vector<bets::Bet> betsOf(std::initializer_list<std::u16string_view> lines)
{
    std::vector<bets::Bet> out;
    for (std::u16string_view line : lines) {
        auto bet = bets::parseBet(line);
        EXPECT_TRUE(bet) << toUtf8(line) << ": " << toUtf8(bet.error().message);
        if (bet)
            out.push_back(*bet);
    }
    return out;
}

inline bets::Odds oddsOf(std::initializer_list<std::pair<std::u16string_view, long long>> values)
{
    bets::Odds odds;
    for (const auto& [key, value] : values)
        odds.set(std::u16string(key), value);
    return odds;
}

} // namespace numpick::test
