/*
 * Checks which year a date counts to when the year turns at the lunar new year or on 1 January.
 * Two tables of new year dates, one of full dates and one of day offsets, are held against
 * lunarNewYear, and lotteryYear is probed on the days around each full date. The last test ties
 * lunarNewYear to lunarDate, so the two cannot drift apart unnoticed. The day helpers serve only
 * the weeks around a new year.
 */
#include "forecast/lotteryyear.h"

#include "forecast/lunar.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using namespace numpick;

namespace {

// 正月初一 from the published tables of lunar new year dates.
constexpr CivilDate kNewYears[] = {
    {1993, 1, 23}, {1994, 2, 10}, {1995, 1, 31}, {1996, 2, 19}, {1997, 2, 7},  {1998, 1, 28}, {1999, 2, 16},
    {2000, 2, 5},  {2001, 1, 24}, {2002, 2, 12}, {2003, 2, 1},  {2004, 1, 22}, {2005, 2, 9},  {2006, 1, 29},
    {2007, 2, 18}, {2008, 2, 7},  {2009, 1, 26}, {2010, 2, 14}, {2011, 2, 3},  {2012, 1, 23}, {2013, 2, 10},
    {2014, 1, 31}, {2015, 2, 19}, {2016, 2, 8},  {2017, 1, 28}, {2018, 2, 16}, {2019, 2, 5},  {2020, 1, 25},
    {2021, 2, 12}, {2022, 2, 1},  {2023, 1, 22}, {2024, 2, 10}, {2025, 1, 29}, {2026, 2, 17}, {2027, 2, 6},
    {2028, 1, 26}, {2029, 2, 13}, {2030, 2, 3},
};

// 正月初一 of 1900 to 2099 as days after 21 January, from a published
// list of new years: the month table must add up to each of them.
constexpr std::array<std::uint8_t, 200> kNewYearAfterJan21 = {
    10, 29, 18, 8,  26, 14, 4,  23, 12, 1,  20, 9,  28, 16, 5,  24, 13, 2,  21, 11, // 1900-1919
    30, 18, 7,  26, 15, 3,  23, 12, 2,  20, 9,  27, 16, 5,  24, 14, 3,  21, 10, 29, // 1920-1939
    18, 6,  25, 15, 4,  23, 12, 1,  20, 8,  27, 16, 6,  24, 13, 3,  22, 10, 28, 18, // 1940-1959
    7,  25, 15, 4,  23, 12, 0,  19, 9,  27, 16, 6,  25, 13, 2,  21, 10, 28, 17, 7, // 1960-1979
    26, 15, 4,  23, 12, 30, 19, 8,  27, 16, 6,  25, 14, 2,  20, 10, 29, 17, 7,  26, // 1980-1999
    15, 3,  22, 11, 1,  19, 8,  28, 17, 5,  24, 13, 2,  20, 10, 29, 18, 7,  26, 15, // 2000-2019
    4,  22, 11, 1,  20, 8,  27, 16, 5,  23, 13, 2,  21, 10, 29, 18, 7,  25, 14, 3, // 2020-2039
    22, 11, 1,  20, 9,  27, 16, 5,  24, 12, 2,  21, 11, 29, 18, 7,  25, 14, 3,  22, // 2040-2059
    12, 0,  19, 8,  27, 15, 5,  24, 13, 2,  21, 10, 29, 17, 6,  25, 15, 3,  22, 12, // 2060-2079
    1,  19, 8,  27, 16, 5,  24, 13, 3,  20, 9,  28, 17, 6,  25, 15, 4,  22, 11, 0, // 2080-2099
};

// Callers pass new year days, which lie between 21 January and 20 February. Day 0 can therefore
// only come from 1 February, and the month before has 31 days: 2003-02-01 becomes 2003-01-31.
CivilDate dayBefore(CivilDate d)
{
    if (--d.day == 0) {
        --d.month;
        d.day = 31;
    }
    return d;
}

// Taking February as 29 days long needs no leap year test here: the latest new year, 20 February,
// steps only to the 21st. 1995-01-31 becomes 1995-02-01.
CivilDate dayAfter(CivilDate d)
{
    ++d.day;
    if ((d.month == 1 && d.day > 31) || (d.month == 2 && d.day > 29)) {
        ++d.month;
        d.day = 1;
    }
    return d;
}

} // namespace

TEST(LotteryYear, EveryLunarNewYearFrom1993To2030)
{
    for (const CivilDate& n : kNewYears) {
        const int y = n.year;
        EXPECT_EQ(lunarNewYear(y), n) << y;
        // The year turns exactly on the new year day: 2019-02-04 still counts to 2018, 2019-02-05
        // already to 2019.
        EXPECT_EQ(lotteryYear(dayBefore(n), NewYear::Spring), y - 1) << y;
        EXPECT_EQ(lotteryYear(n, NewYear::Spring), y) << y;
        EXPECT_EQ(lotteryYear(dayAfter(n), NewYear::Spring), y) << y;
        for (const CivilDate& d : {dayBefore(n), n, dayAfter(n)})
            EXPECT_EQ(lotteryYear(d, NewYear::Calendar), y) << y;
        // The packed form of the history lines agrees.
        const auto packed = [](CivilDate d) { return std::uint32_t(d.year * 10000 + d.month * 100 + d.day); };
        // 2019-02-05 packs to 20190205, and this overload must turn the year on the same day as
        // the one taking a CivilDate.
        EXPECT_EQ(lotteryYear(packed(dayBefore(n)), NewYear::Spring), y - 1) << y;
        EXPECT_EQ(lotteryYear(packed(n), NewYear::Spring), y) << y;
    }
}

TEST(LotteryYear, EveryLunarNewYearFrom1900To2099)
{
    for (int y = 1900; y <= 2099; ++y) {
        // The sum runs past 31 for dates in February: 2019 has offset 15, so 36, which is 5
        // February. The largest offset, 30, gives 51, which is 20 February.
        const int day = 21 + kNewYearAfterJan21[size_t(y - 1900)];
        const CivilDate published = day <= 31 ? CivilDate{y, 1, day} : CivilDate{y, 2, day - 31};
        EXPECT_EQ(lunarNewYear(y), published) << y;
    }
}

TEST(LotteryYear, TheYearAroundIt)
{
    struct Case {
        CivilDate date;
        int spring;
    };
    // Only dates ahead of that year's new year fall back to the year before. The last day of
    // December keeps its own year.
    const Case cases[] = {
        {{2020, 1, 1}, 2019}, // 己亥年腊月初七
        {{2020, 1, 14}, 2019}, // 己亥年腊月二十
        {{2019, 12, 31}, 2019},
        {{2020, 3, 1}, 2020},
        {{2027, 1, 5}, 2026},
        {{1900, 1, 30}, 1899}, // the calendar's first new year is 1900-01-31
        {{1900, 1, 31}, 1900},
        {{2099, 12, 31}, 2099},
        // Outside the lunar calendar the calendar year stands.
        {{1899, 1, 5}, 1899},
        {{2100, 1, 5}, 2100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lotteryYear(c.date, NewYear::Spring), c.spring) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(lotteryYear(c.date, NewYear::Calendar), c.date.year);
    }
    EXPECT_FALSE(lunarNewYear(1899));
    EXPECT_FALSE(lunarNewYear(2100));
    EXPECT_TRUE(lunarNewYear(1900) && lunarNewYear(2099));
}

TEST(LotteryYear, SettingValues)
{
    EXPECT_EQ(newYearFromSetting(u"元旦"), NewYear::Calendar);
    EXPECT_EQ(newYearFromSetting(u"春节"), NewYear::Spring);
    // A missing key or another word is the market's convention.
    EXPECT_EQ(newYearFromSetting(u""), NewYear::Spring);
    EXPECT_EQ(newYearFromSetting(u"农历"), NewYear::Spring);
    EXPECT_EQ(newYearName(NewYear::Spring), u"春节");
    EXPECT_EQ(newYearName(NewYear::Calendar), u"元旦");
    EXPECT_EQ(otherNewYear(NewYear::Spring), NewYear::Calendar);
}

// One table behind both: 正月初一 of every year is the date box's, and the
// day before it is the last of 腊月.
TEST(LotteryYear, AgreesWithTheDateBoxCalendar)
{
    for (int y = 1900; y <= 2099; ++y) {
        const auto newYear = lunarNewYear(y);
        // Ends the test here if there is no new year, since the lines below dereference it.
        ASSERT_TRUE(newYear) << y;
        EXPECT_EQ(newYear->year, y);
        const auto lunar = lunarDate(*newYear);
        ASSERT_TRUE(lunar.ok()) << y;
        EXPECT_TRUE(lunar->month == 1 && !lunar->leapMonth && lunar->day == 1) << y;
        const auto eve = lunarDate(dayBefore(*newYear));
        ASSERT_TRUE(eve.ok()) << y;
        // The twelfth month has 29 or 30 days depending on the year, so its last day is checked by
        // a lower bound.
        EXPECT_TRUE(eve->month == 12 && !eve->leapMonth && eve->day >= 29) << y;
        // Cycle years run from 1 to 60 and wrap: 60 is followed by 60 % 60 + 1 = 1, and at the
        // 2019 new year 35 is followed by 36.
        EXPECT_EQ(eve->cycleYear % 60 + 1, lunar->cycleYear) << y;
    }
}
