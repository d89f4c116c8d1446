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
#include "history/drawrecord.h"
#include "support/history_fixtures.h"

#include <string>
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

} // namespace numpick::test
