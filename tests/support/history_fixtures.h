#pragma once
// History files for the tests, written independently of the program's own
// writer: fields separated by one space, GBK text, RC4 with the password.
#include "history/drawrecord.h"
#include "history/rc4.h"
#include "platform/text.h"

#include <string>
#include <vector>

namespace numpick::test {

struct Draw {
    std::string issue; // "2019015"
    std::string date; // "20190205"
    std::string regular; // "05 12 03 40 49 01", drop order
    std::string special; // "08"
    std::u16string zodiac = u"猪";
    std::u16string element = u"木";
};

inline std::string line(const Draw& d)
{
    return d.issue + " " + d.date + " " + d.regular + " " + d.special + " " + toGbk(d.zodiac) + " " + toGbk(d.element);
}

inline std::vector<std::string> lines(const std::vector<Draw>& draws)
{
    std::vector<std::string> out;
    for (const Draw& d : draws)
        out.push_back(line(d));
    return out;
}

inline std::string plaintext(const std::vector<std::string>& lines, bool trailingCrLf = false)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += "\r\n";
        text += lines[i];
    }
    if (trailingCrLf)
        text += "\r\n";
    return text;
}

inline std::string defaultKey()
{
    return toGbk(u"松◎竹◎梅◇兰○菊※桂＃荷○7305△");
}

inline std::string encrypted(const std::string& plain, const std::string& key = defaultKey())
{
    return history::rc4(key, plain);
}

// A small history: a year change after 2017151 and one after 2018150; the
// specials 08 at 2017149, 2017151 and the last draw 2019002. Its January
// draws store the calendar year's animals (生肖换年 = 元旦), so tests that
// derive zodiacs for it declare that convention.
inline std::vector<Draw> smallHistory()
{
    return {
        {"2017149", "20171226", "06 11 17 23 30 41", "08", u"龙", u"木"},
        {"2017150", "20171228", "12 06 19 25 33 44", "15", u"鸡", u"水"},
        {"2017151", "20171230", "06 02 03 04 05 07", "08", u"龙", u"木"},
        {"2018001", "20180102", "09 10 13 14 16 18", "21", u"鸡", u"土"},
        {"2018150", "20181227", "06 20 22 24 26 27", "29", u"猪", u"土"},
        {"2019001", "20190101", "31 32 34 35 36 37", "38", u"狗", u"水"},
        {"2019002", "20190103", "40 41 42 43 45 46", "08", u"龙", u"水"},
    };
}

// The small history as the file holds it with a trailing CR LF: its draws
// and an empty last line.
inline history::DrawHistory smallDrawHistory()
{
    return history::DrawHistory::fromPlaintext(plaintext(lines(smallHistory()), true));
}

inline std::vector<std::string> linesOf(const history::DrawHistory& h)
{
    std::vector<std::string> out;
    for (const history::DrawRecord& r : h.records())
        out.push_back(r.line());
    return out;
}

} // namespace numpick::test
