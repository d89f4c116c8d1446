#pragma once
// Twelve draws whose omissions are worked out by hand, with a garbled line
// in the middle and a trailing CR LF (neither is a draw).
//
// Specials, oldest first (positions 0..11):
//   05 12 05 33 12 40 | 05 33 12 07 40 33
// so 05, 12 and 33 came three times (a tie for hot), 40 twice, 07 once, 33
// in the newest draw, and 44 Numbers never (a tie for cold). Positions 0..5
// are draws of 2018 and store that year's zodiac and element, so 05 there
// is 马 金 where the 2019 table says 羊. Positions 6..11, in January 2019,
// store 2019's (the calendar convention, 元旦): under 春节 they would still
// be 2018's. Regular numbers alternate between
// 01 02 03 04 06 08 (even positions) and 10 11 13 14 15 16 (odd), except
// the newest draw, which has 48 for 16; 49 never comes at all.
#include "support/history_fixtures.h"

#include <string>
#include <vector>

namespace numpick::test {

inline std::vector<Draw> twelveDraws()
{
    const std::string even = "01 02 03 04 06 08", odd = "10 11 13 14 15 16";
    return {
        {"2018146", "20181218", even, "05", u"马", u"金"},
        {"2018147", "20181220", odd, "12", u"猪", u"土"},
        {"2018148", "20181222", even, "05", u"马", u"金"},
        {"2018149", "20181225", odd, "33", u"虎", u"火"},
        {"2018150", "20181227", even, "12", u"猪", u"土"},
        {"2018151", "20181229", odd, "40", u"羊", u"火"},
        {"2019001", "20190101", even, "05", u"羊", u"金"},
        {"2019002", "20190103", odd, "33", u"兔", u"火"},
        {"2019003", "20190105", even, "12", u"鼠", u"火"},
        {"2019004", "20190108", odd, "07", u"蛇", u"水"},
        {"2019005", "20190110", even, "40", u"猴", u"木"},
        {"2019006", "20190112", "10 11 13 14 15 48", "33", u"兔", u"火"},
    };
}

// The file's lines: the twelve draws with "not a draw" after the sixth.
inline std::vector<std::string> twelveLines()
{
    std::vector<std::string> out = lines(twelveDraws());
    out.insert(out.begin() + 6, "not a draw");
    return out;
}

inline std::string twelvePlaintext()
{
    return plaintext(twelveLines(), true);
}

} // namespace numpick::test
