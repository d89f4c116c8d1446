/*
 * Checks that a fixed clock replaces the application clock until it is withdrawn, and that dates
 * are formatted and strictly parsed.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace numpick;

TEST(Clock, FixedClockReplacesNow)
{
    FixedClock fixed({2019, 2, 5, 20, 31, 7});
    setAppClock(&fixed);
    EXPECT_EQ(appClock().now(), (DateTime{2019, 2, 5, 20, 31, 7}));
    // Withdrawn before the local clock goes out of scope.
    setAppClock(nullptr);
    EXPECT_GE(appClock().now().year, 2024);
}

TEST(Clock, Formats)
{
    EXPECT_EQ(formatTimestamp({2019, 2, 5, 8, 3, 7}), u"2019-02-05 08:03:07");
    EXPECT_EQ(formatChineseDate({2019, 2, 5, 8, 3, 7}), u"2019年2月5日");
}

TEST(Clock, ParsesDatesAndRejectsImpossibleOnes)
{
    DateTime t;
    EXPECT_TRUE(parseDateTime("2019-02-05 20:31:07", t));
    EXPECT_EQ(t, (DateTime{2019, 2, 5, 20, 31, 7}));
    EXPECT_TRUE(parseDateTime("2020-02-29", t));
    EXPECT_EQ(t, (DateTime{2020, 2, 29, 0, 0, 0}));
    // 2019 is not a leap year, and hours end at 23.
    for (const char* bad : {"2019-02-29", "2019-13-01", "2019-02-05 24:00:00", "2019-2-5x", "", "20190205"})
        EXPECT_FALSE(parseDateTime(bad, t)) << bad;
}
