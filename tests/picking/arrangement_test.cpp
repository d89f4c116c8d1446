/*
 * Checks the picking page's fixed geometry through exact pixel positions and pairwise overlap
 * tests. The rectangles come from functions of the panel layout and from constant tables, so no
 * window is opened. The first two tests cover the button panel in both layouts, the last two the
 * category boxes and the group boxes that hold them. Category places are compared with the
 * standard catalogue in both directions, so a panel category known to one side alone fails here.
 */
#include "picking/arrangement.h"

#include <gtest/gtest.h>

#include <set>

using namespace numpick;

namespace {

// Edges are compared with a strict less-than, so rectangles that merely touch do not overlap: one
// whose right() is 150 and one whose x is 150 pass.
bool overlap(const Rect& a, const Rect& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Serves failure messages alone. Each non-ASCII unit becomes '?', so two different keys can print
// alike.
std::string utf8(std::u16string_view s)
{
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

} // namespace

TEST(Arrangement, ButtonsOfBothLayouts)
{
    struct Case {
        PanelLayout layout;
        bool zodiac; // a zodiac button, else a Number button
        int which;
        int x, y;
    };
    // Columns step by 42 and rows by 38. In the Number layout 26 has index 25, thus row 2 and
    // column 1: x = 20 + 42 = 62, y = 48 + 2 * 38 = 124. The Zodiac layout mirrors the columns, x
    // = 482 - 42 = 440, and keeps the rows.
    const Case cases[] = {
        {PanelLayout::Number, true, 1, 20, 10},     {PanelLayout::Number, true, 12, 482, 10},
        {PanelLayout::Number, false, 1, 20, 48},    {PanelLayout::Number, false, 12, 482, 48},
        {PanelLayout::Number, false, 37, 20, 162},  {PanelLayout::Number, false, 49, 20, 200},
        {PanelLayout::Number, false, 26, 62, 124},  {PanelLayout::Zodiac, true, 12, 20, 10},
        {PanelLayout::Zodiac, true, 1, 482, 10},    {PanelLayout::Zodiac, false, 12, 20, 48},
        {PanelLayout::Zodiac, false, 1, 482, 48},   {PanelLayout::Zodiac, false, 37, 482, 162},
        {PanelLayout::Zodiac, false, 49, 482, 200}, {PanelLayout::Zodiac, false, 26, 440, 124},
    };
    for (const Case& c : cases) {
        const Rect r = c.zodiac ? zodiacButtonRect(c.layout, c.which) : numberButtonRect(c.layout, c.which);
        EXPECT_EQ(r, (Rect{c.x, c.y, 36, 36})) << c.zodiac << " " << c.which;
    }
}

TEST(Arrangement, BottomRowFillsWhat49LeavesFree)
{
    struct Case {
        PanelLayout layout;
        int copy, reset, count;
    };
    // The free stretch changes sides with 49, which is at x 20 in the Number layout and at 482 in
    // the Zodiac one. In the latter the count label ends at 272 + 120 = 392, short of 49.
    for (const Case& c : {Case{PanelLayout::Number, 282, 418, 104}, Case{PanelLayout::Zodiac, 20, 156, 272}}) {
        EXPECT_EQ(copyButtonRect(c.layout), (Rect{c.copy, 203, 130, 30}));
        EXPECT_EQ(resetButtonRect(c.layout), (Rect{c.reset, 203, 100, 30}));
        EXPECT_EQ(countLabelRect(c.layout), (Rect{c.count, 200, 120, 36}));
        const Rect row[] = {numberButtonRect(c.layout, 49), copyButtonRect(c.layout), resetButtonRect(c.layout),
                            countLabelRect(c.layout)};
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = i + 1; j < 4; ++j)
                EXPECT_FALSE(overlap(row[i], row[j])) << i << " " << j;
        // Every column position holds exactly one zodiac column.
        std::set<int> lefts;
        for (int k = 1; k <= 12; ++k)
            lefts.insert(zodiacButtonRect(c.layout, k).x);
        EXPECT_EQ(lefts.size(), 12u);
        // Nothing of the panel reaches the web panel or the separator.
        for (int n = 1; n <= 49; ++n) {
            EXPECT_FALSE(overlap(numberButtonRect(c.layout, n), kWebPanelRect));
            EXPECT_LT(numberButtonRect(c.layout, n).bottom(), kSeparatorRect.y);
        }
    }
}

TEST(Arrangement, EveryCategoryBoxInItsOwnGroup)
{
    const auto& catalogue = CategoryCatalogue::standard();
    std::set<std::u16string_view> keys;
    for (const CategoryBoxPlace& p : kCategoryBoxPlaces) {
        EXPECT_TRUE(keys.insert(p.key).second) << utf8(p.key);
        const Category* c = catalogue.find(p.key);
        // Fatal on failure, like the two group checks that follow, because c is dereferenced and
        // p.group is used as an index further down.
        ASSERT_TRUE(c && c->onPanel) << utf8(p.key);
        ASSERT_GE(p.group, 0);
        ASSERT_LT(p.group, int(kGroupBoxes.size()));
        EXPECT_NE(p.group, kKillKeepGroup);
        EXPECT_EQ(kGroupBoxes[size_t(p.group)].caption, c->group) << utf8(p.key);
        // Box places are relative to their group's corner, so the limits are its width and height,
        // not its position on the page.
        const Rect g = kGroupBoxes[size_t(p.group)].rect;
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.rect().right(), g.width) << utf8(p.key);
        EXPECT_LE(p.rect().bottom(), g.height) << utf8(p.key);
        for (const CategoryBoxPlace& q : kCategoryBoxPlaces) {
            // Boxes of different groups may have equal coordinates without meeting. Comparing
            // addresses skips the box itself.
            if (&q != &p && q.group == p.group) {
                EXPECT_FALSE(overlap(p.rect(), q.rect())) << utf8(p.key) << " " << utf8(q.key);
            }
        }
    }
    // The loop above would not notice a panel category that has no place at all; this one does.
    for (const Category* c : catalogue.panelCategories())
        EXPECT_NE(categoryBoxPlace(c->key), nullptr) << utf8(c->key);
    EXPECT_EQ(categoryBoxPlace(u"肖01"), nullptr);
}

TEST(Arrangement, GroupBoxesTileTheLowerPage)
{
    for (size_t i = 0; i < kGroupBoxes.size(); ++i) {
        const Rect a = kGroupBoxes[i].rect;
        EXPECT_EQ(a.width, 300);
        EXPECT_GT(a.y, kSeparatorRect.bottom());
        EXPECT_LE(a.bottom(), 644);
        EXPECT_LE(a.right(), 964);
        for (size_t j = i + 1; j < kGroupBoxes.size(); ++j)
            EXPECT_FALSE(overlap(a, kGroupBoxes[j].rect)) << i << " " << j;
    }
    // Grown for typing, the kill/keep group covers the right column down to
    // the page's last group and no further.
    const Rect grown{kGroupBoxes[kKillKeepGroup].rect.x, kGroupBoxes[kKillKeepGroup].rect.y, 300,
                     kKillKeepGroupFocusHeight};
    EXPECT_EQ(grown.bottom(), kGroupBoxes[13].rect.bottom());
    EXPECT_LE(kKillKeepBoxRect.y + kKillKeepBoxFocusHeight, kKillKeepGroupFocusHeight);
    EXPECT_LE(kKillKeepBoxRect.y + kKillKeepBoxHeight, kKillKeepGroupHeight);
}
