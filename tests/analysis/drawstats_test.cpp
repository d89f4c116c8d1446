/*
 * Checks the figures of each draw against the draw before it, and the ranking of number pairs,
 * directly on the functions without any window. Histories are built in memory from text lines.
 * Both functions take a series and a count of last draws, with kAllDraws for the whole series.
 */
#include "analysis/drawstats.h"
#include "support/fourdraws.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::analysis;

namespace {

DrawSeries seriesOf(const std::vector<std::string>& lines)
{
    return DrawSeries::fromHistory(history::DrawHistory::fromPlaintext(test::plaintext(lines, true)), NewYear::Spring);
}

} // namespace

TEST(DrawFigures, AgainstThePreviousWellFormedDraw)
{
    const DrawSeries series = seriesOf(test::fourDraws());
    const std::vector<DrawFigures> all = drawFigures(series, kAllDraws);
    // The first field is the position in the whole series, so a window of two still starts at 2.
    // The second tells whether there is an earlier draw.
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
    // The 7 includes the special number 12. 06 is next to 05 but also repeated, so it counts as a
    // repeat and not as a neighbour. The 4 are 05-06, 06-07, 07-08 and 48-49.
    EXPECT_EQ(drawFigures(series, kAllDraws).back(), (DrawFigures{1, true, 7, 0, 4}));
}

TEST(Pairs, RankedByCountThenFirstThenSecond)
{
    const DrawSeries series = seriesOf(test::pairDraws());
    const std::vector<PairCount> pairs = rankedPairs(series, kAllDraws);
    ASSERT_EQ(pairs.size(), 55u);
    const std::vector<PairCount> head = {{2, 3, 3}, {1, 2, 2}, {1, 3, 2}, {4, 5, 2}, {1, 4, 1},
                                         {1, 5, 1}, {1, 6, 1}, {1, 7, 1}, {1, 8, 1}, {1, 9, 1}};
    EXPECT_EQ(std::vector<PairCount>(pairs.begin(), pairs.begin() + 10), head);
    EXPECT_EQ(toUtf8(pairText(pairs[0])), "02-03");
    // The special number never pairs; the window takes the last draws.
    const std::vector<PairCount> lastTwo = rankedPairs(series, 2);
    // Six numbers make 15 pairs, and the two draws share none: 2 × 15 = 30.
    ASSERT_EQ(lastTwo.size(), 30u);
    EXPECT_EQ(lastTwo.front(), (PairCount{2, 3, 1}));
}
