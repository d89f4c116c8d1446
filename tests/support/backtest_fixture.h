#pragma once
// Seven draws for the backtests, every result worked out by hand, with a
// garbled line after the second (not a draw, so the draw before 2018150 is
// 2018149).
//
//   pos issue   date     drop order         special  stored
//   0   2018148 20181222 01 02 03 04 05 06  15       猴
//   1   2018149 20181225 35 36 37 38 39 40  25       狗
//   2   2018150 20181227 07 08 09 10 35 31  25       狗
//   3   2018151 20181229 41 42 43 44 45 46  35       鼠
//   4   2019001 20190101 12 14 16 18 20 22  36       鼠
//   5   2019002 20190103 47 48 01 02 03 04  49       猪
//   6   2019003 20190105 05 06 07 08 09 10  12       鼠
//
// The stored animals are those of the draw's own calendar year (2018: 01 is
// 狗; 2019: 01 is 猪), the 元旦 convention. Tested draws are positions 1..6.
#include "support/history_fixtures.h"

#include <string>
#include <vector>

namespace numpick::test {

inline std::vector<Draw> backtestDraws()
{
    return {
        {"2018148", "20181222", "01 02 03 04 05 06", "15", u"猴", u"金"},
        {"2018149", "20181225", "35 36 37 38 39 40", "25", u"狗", u"火"},
        {"2018150", "20181227", "07 08 09 10 35 31", "25", u"狗", u"火"},
        {"2018151", "20181229", "41 42 43 44 45 46", "35", u"鼠", u"金"},
        {"2019001", "20190101", "12 14 16 18 20 22", "36", u"鼠", u"金"},
        {"2019002", "20190103", "47 48 01 02 03 04", "49", u"猪", u"金"},
        {"2019003", "20190105", "05 06 07 08 09 10", "12", u"鼠", u"木"},
    };
}

inline std::vector<std::string> backtestLines()
{
    std::vector<std::string> out = lines(backtestDraws());
    out.insert(out.begin() + 2, "garbled 2018 line");
    return out;
}

} // namespace numpick::test
