/*
 * Checks how one draw record becomes a row of the grid: the text of each cell, the background
 * colours and the tab-separated line. Records are built from readable parts by a small helper and
 * passed through the cell functions column by column. Eight basic columns come first, then eleven
 * derived from the special number, the sum and the zodiac.
 */
#include "history/grid.h"
#include "support/history_fixtures.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::history;

namespace {

// Issue, date and element are fixed, so tests vary only what the derived columns depend on.
DrawRecord record(const std::string& regular, const std::string& special, std::u16string zodiac = u"猪")
{
    return DrawRecord(test::line({"2019015", "20190205", regular, special, std::move(zodiac), u"木"}));
}

std::vector<std::u16string> detailed(const DrawRecord& r)
{
    std::vector<std::u16string> out;
    for (int c = kFirstDetailedColumn; c < kColumnCount; ++c)
        out.push_back(cellText(r, c, 1));
    return out;
}

std::vector<std::optional<Rgb>> backgrounds(const DrawRecord& r)
{
    // An empty optional stands for a cell without a colour of its own.
    std::vector<std::optional<Rgb>> out;
    for (int c = kFirstDetailedColumn; c < kColumnCount; ++c)
        out.push_back(cellBackground(r, c));
    return out;
}

// Dark marks odd, large and domestic in the table below; light marks even, small and wild.
constexpr Rgb L = kLightGrey;
constexpr Rgb D = kDarkGrey;

} // namespace

TEST(Grid, BasicColumnsOfARow)
{
    const DrawRecord r = record("05 12 03 40 49 01", "08", u"龙");
    // The row number 17 comes from the caller, not from the record.
    const std::vector<std::u16string> expected = {
        u"17", u"2019015", u"20190205", u"01 03 05 12 40 49 ", u"05 12 03 40 49 01", u"08", u"龙", u"木"};
    for (int c = 0; c < kBasicColumnCount; ++c)
        EXPECT_EQ(cellText(r, c, 17), expected[size_t(c)]) << c;
}

TEST(Grid, DerivedItemsOfTheSpecialNumber)
{
    struct Case {
        std::string special;
        std::u16string zodiac;
        std::vector<std::u16string> items;
        std::vector<std::optional<Rgb>> colours;
    };
    // Regular numbers 05 12 03 40 49 01 sum to 110.
    for (const Case& c : {
             Case{"49",
                  u"猪",
                  {u"159", u"4头", u"9尾", u"13合", u"单", u"大", u"绿", u"合单", u"合大", u"大尾", u"家畜"},
                  {D, D, kGreenWaveBackground, D, D, D, D}},
             Case{"01",
                  u"鼠",
                  {u"111", u"0头", u"1尾", u"1合", u"单", u"小", u"红", u"合单", u"合小", u"小尾", u"野兽"},
                  {D, L, kRedWaveBackground, D, L, L, L}},
             Case{"24",
                  u"牛",
                  {u"134", u"2头", u"4尾", u"6合", u"双", u"小", u"红", u"合双", u"合小", u"小尾", u"家畜"},
                  {L, L, kRedWaveBackground, L, L, L, D}},
             Case{"25",
                  u"龙",
                  {u"135", u"2头", u"5尾", u"7合", u"单", u"大", u"蓝", u"合单", u"合大", u"大尾", u"野兽"},
                  {D, D, kBlueWaveBackground, D, D, D, L}},
         }) {
        const DrawRecord r = record("05 12 03 40 49 01", c.special, c.zodiac);
        EXPECT_EQ(detailed(r), c.items) << c.special;
        auto colours = backgrounds(r);
        // 总和, 特头, 特尾 and 特合 carry no colour.
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(colours[size_t(i)].has_value());
        EXPECT_EQ(std::vector<std::optional<Rgb>>(colours.begin() + 4, colours.end()), c.colours) << c.special;
        EXPECT_EQ(ballNumber(r), std::stoi(c.special));
    }
}

// In the garbled block x1 reads as 00 just like the three absent numbers, so four zeros sort ahead
// of 07 and 33.
TEST(Grid, SortedColumnReadsTheNumbersAscendingWithATrailingSpace)
{
    EXPECT_EQ(sortedRegularText(record("05 12 03 40 49 01", "08")), u"01 03 05 12 40 49 ");
    EXPECT_EQ(sortedRegularText(record("44 38 25 19 11 03", "08")), u"03 11 19 25 38 44 ");
    // What a garbled block reads as: missing numbers are 00.
    EXPECT_EQ(sortedRegularText(DrawRecord("2019015 20190205 33 x1 07")), u"00 00 00 00 07 33 ");
}

TEST(Grid, ASpecialThatIsNoNumberHasNoBallAndNoWave)
{
    // 00 and 50 lie just outside the range 1 to 49, and 7x is not a number. The ball number
    // becomes 0, but the ball cell still shows the text as it stands in the record.
    for (const std::string special : {"50", "00", "7x"}) {
        const DrawRecord r = record("05 12 03 40 49 01", special);
        EXPECT_EQ(ballNumber(r), 0) << special;
        EXPECT_EQ(cellText(r, kBallColumn, 1), toU16(special));
        // Column 14 is the wave: the derived columns start at 8 and it is the seventh of them.
        EXPECT_EQ(cellText(r, 14, 1), u"");
        EXPECT_FALSE(cellBackground(r, 14).has_value());
    }
}

TEST(Grid, RowLineHasNineteenTabSeparatedColumns)
{
    const DrawRecord r = record("05 12 03 40 49 01", "08");
    // Without details the eleven derived cells are empty but their tabs remain, so each row keeps
    // nineteen columns.
    EXPECT_EQ(rowLine(r, 3, false), u"3\t2019015\t20190205\t01 03 05 12 40 49 \t05 12 03 40 49 01\t08\t猪\t木"
                                    u"\t\t\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(rowLine(r, 3, true), u"3\t2019015\t20190205\t01 03 05 12 40 49 \t05 12 03 40 49 01\t08\t猪\t木"
                                   u"\t118\t0头\t8尾\t8合\t双\t小\t红\t合双\t合大\t大尾\t家畜");
}
