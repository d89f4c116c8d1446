#pragma once
// Small histories with their draw-to-draw figures and pairs worked out by
// hand. Four draws and a garbled line (seven = six regulars and the special):
//   2019001 01 02 03 10 20 30 + 40  first draw; 连号 01-02 02-03
//   2019002 02 04 11 21 31 41 + 03  重号 02 03; 邻号 04 11 21 31 41; the
//                                   special 03 makes no 连号 with 02 04
//   (a garbled line, not a draw)
//   2019003 05 06 07 08 48 49 + 12  重号 none; 邻号 05 12; 连号 4
//   2019004 13 14 25 36 47 49 + 12  重号 49 12; 邻号 13 47; 连号 13-14
#include "support/history_fixtures.h"

#include <string>
#include <vector>

namespace numpick::test {

inline std::vector<std::string> fourDraws()
{
    auto out = lines({
        {"2019001", "20190101", "01 02 03 10 20 30", "40"},
        {"2019002", "20190103", "31 02 41 04 21 11", "03"},
        {"2019003", "20190105", "05 06 07 08 48 49", "12"},
        {"2019004", "20190108", "49 13 14 25 36 47", "12"},
    });
    out.insert(out.begin() + 2, "garbled");
    return out;
}

// 02-03 three times; 01-02, 01-03 and 04-05 twice; 55 pairs in all.
inline std::vector<std::string> pairDraws()
{
    return lines({
        {"2019001", "20190101", "06 05 04 03 02 01", "40"},
        {"2019002", "20190103", "01 02 03 07 08 09", "40"},
        {"2019003", "20190105", "04 05 10 11 12 13", "40"},
        {"2019004", "20190108", "02 03 20 21 22 23", "40"},
    });
}

} // namespace numpick::test
