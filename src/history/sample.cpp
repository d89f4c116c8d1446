/*
 * Makes up draws by walking the calendar day by day and stopping at draw days, with numbers from
 * one generator seeded once. The order of calls to pick is therefore part of the result: an extra
 * or missing call changes every later number for the same seed.
 */
#include "history/sample.h"

#include "catalogue/catalogue.h"
#include "history/drawentry.h"
#include "history/drawrecord.h"
#include "platform/clock.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace numpick::history {
namespace {

// 0 = Sunday.
int weekday(int y, int m, int d)
{
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3)
        y -= 1;
    // January and February count with the year before, so a leap day falls after them. For
    // 2015-01-03 y becomes 2014 and the sum is 2014 + 503 - 20 + 5 + 0 + 3 = 2505, which leaves 6,
    // a Saturday.
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

void nextDay(int& y, int& m, int& d)
{
    if (++d > daysInMonth(y, m)) {
        d = 1;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
}

bool isDrawDay(int y, int m, int d)
{
    const int w = weekday(y, m, d);
    return w == 2 || w == 4 || w == 6;
}

} // namespace

std::vector<std::string> sampleHistoryLines(int draws, std::uint32_t seed, int startYear, NewYear newYear)
{
    std::mt19937 rng(seed);
    // mt19937's output is fixed by the standard; the distributions are not,
    // so numbers are drawn by rejection to stay the same on every library.
    auto pick = [&rng] {
        // The largest multiple of 49 that fits, 4294967257. Values from there up are thrown away,
        // as they would make the low remainders slightly more likely.
        constexpr std::uint32_t limit = 0xFFFFFFFFu - 0xFFFFFFFFu % 49u;
        std::uint32_t r;
        do
            r = std::uint32_t(rng());
        while (r >= limit);
        return int(r % 49u) + 1;
    };

    std::vector<std::string> lines;
    lines.reserve(size_t(draws > 0 ? draws : 0));
    int y = startYear, m = 1, d = 3, issueYear = startYear, issue = 0;
    for (int i = 0; i < draws; ++i) {
        while (!isDrawDay(y, m, d))
            nextDay(y, m, d);
        if (y != issueYear) {
            issueYear = y;
            issue = 0;
        }
        ++issue;
        int regular[6];
        NumberSet used;
        for (int& n : regular) {
            do
                n = pick();
            while (used.contains(n));
            used.insert(n);
        }
        int special;
        do
            special = pick();
        while (used.contains(special));

        const SpecialSigns signs = specialSigns(special, lotteryYear(CivilDate{y, m, d}, newYear));
        DrawFields fields;
        // The first draw of 2015 gets issue 2015001, and 3 January 2015 becomes 20150103.
        fields.issue = std::uint32_t(y % 10000 * 1000 + issue % 1000);
        fields.date = std::uint32_t(y % 10000 * 10000 + m * 100 + d);
        std::copy(std::begin(regular), std::end(regular), fields.numbers.begin());
        fields.numbers[6] = std::uint8_t(special);
        fields.zodiac = signBytes(zodiacName(signs.zodiac));
        fields.element = signBytes(elementName(signs.element));
        lines.push_back(DrawRecord::write(fields));
        // Without this step the search above would stop at the same day again.
        nextDay(y, m, d);
    }
    return lines;
}

DrawHistory sampleHistory(int draws, std::uint32_t seed, int startYear, NewYear newYear)
{
    std::vector<DrawRecord> records;
    for (std::string& l : sampleHistoryLines(draws, seed, startYear, newYear))
        records.emplace_back(std::move(l));
    return DrawHistory(std::move(records));
}

} // namespace numpick::history
