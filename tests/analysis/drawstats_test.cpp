#include "analysis/drawstats.h"
#include "history/fixtures.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::analysis;

namespace {

DrawSeries seriesOf(const std::vector<std::string>& lines)
{
    return DrawSeries::fromHistory(history::DrawHistory::fromPlaintext(test::plaintext(lines, true)));
}

// Worked out by hand (seven = six regulars and the special):
//   2019001 01 02 03 10 20 30 + 40  first draw; 连号 01-02 02-03
//   2019002 02 04 11 21 31 41 + 03  重号 02 03; 邻号 04 11 21 31 41; the
//                                   special 03 makes no 连号 with 02 04
//   (a garbled line, not a draw)
//   2019003 05 06 07 08 48 49 + 12  重号 none; 邻号 05 12; 连号 4
//   2019004 13 14 25 36 47 49 + 12  重号 49 12; 邻号 13 47; 连号 13-14
std::vector<std::string> fourDraws()
{
    auto out = test::lines({
        {"2019001", "20190101", "01 02 03 10 20 30", "40"},
        {"2019002", "20190103", "31 02 41 04 21 11", "03"},
        {"2019003", "20190105", "05 06 07 08 48 49", "12"},
        {"2019004", "20190108", "49 13 14 25 36 47", "12"},
    });
    out.insert(out.begin() + 2, "garbled");
    return out;
}

} // namespace

TEST(DrawFigures, AgainstThePreviousWellFormedDraw)
{
    const DrawSeries series = seriesOf(fourDraws());
    const std::vector<DrawFigures> all = drawFigures(series, kAllDraws);
    const std::vector<DrawFigures> expected = {
        {0, false, 0, 0, 2},
        {1, true, 2, 5, 0},
        {2, true, 0, 2, 4},
        {3, true, 2, 2, 1},
    };
    EXPECT_EQ(all, expected);
    // A window's first draw still has the draw before it.
    EXPECT_EQ(drawFigures(series, 2), std::vector<DrawFigures>(expected.begin() + 2, expected.end()));
    EXPECT_TRUE(drawFigures(DrawSeries(), kAllDraws).empty());
}

TEST(DrawFigures, SameDrawTwiceRepeatsAllSeven)
{
    const DrawSeries series = seriesOf(test::lines({
        {"2019001", "20190101", "05 06 07 08 48 49", "12"},
        {"2019002", "20190103", "05 06 07 08 48 49", "12"},
    }));
    EXPECT_EQ(drawFigures(series, kAllDraws).back(), (DrawFigures{1, true, 7, 0, 4}));
}

TEST(Pairs, RankedByCountThenFirstThenSecond)
{
    // 02-03 three times; 01-02, 01-03 and 04-05 twice; 55 pairs in all.
    const DrawSeries series = seriesOf(test::lines({
        {"2019001", "20190101", "06 05 04 03 02 01", "40"},
        {"2019002", "20190103", "01 02 03 07 08 09", "40"},
        {"2019003", "20190105", "04 05 10 11 12 13", "40"},
        {"2019004", "20190108", "02 03 20 21 22 23", "40"},
    }));
    const std::vector<PairCount> pairs = rankedPairs(series, kAllDraws);
    ASSERT_EQ(pairs.size(), 55u);
    const std::vector<PairCount> head = {{2, 3, 3}, {1, 2, 2}, {1, 3, 2}, {4, 5, 2}, {1, 4, 1},
                                         {1, 5, 1}, {1, 6, 1}, {1, 7, 1}, {1, 8, 1}, {1, 9, 1}};
    EXPECT_EQ(std::vector<PairCount>(pairs.begin(), pairs.begin() + 10), head);
    EXPECT_EQ(toUtf8(pairText(pairs[0])), "02-03");
    // The special number never pairs; the window takes the last draws.
    const std::vector<PairCount> lastTwo = rankedPairs(series, 2);
    ASSERT_EQ(lastTwo.size(), 30u);
    EXPECT_EQ(lastTwo.front(), (PairCount{2, 3, 1}));
}
