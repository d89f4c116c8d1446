/*
 * Checks which numbers from 1 to 49 belong to each category of the catalogue, and the tip texts
 * built from them. Most tests read one shared catalogue, the standard one, whose animals are those
 * of 2019, and look members up by their Chinese key. Sizes, exact member sets and zodiac columns
 * are tested apart, so a wrong rule tends to show in more than one place. A second catalogue for
 * 2024 shows which categories move with the year and which stay fixed.
 */
#include "catalogue/catalogue.h"
#include "catalogue/tips.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <set>

using namespace numpick;

namespace {

// Handed out by reference, so the tests read one catalogue and must not depend on changing it.
const CategoryCatalogue& cat()
{
    return CategoryCatalogue::standard();
}

NumberSet setOf(std::initializer_list<int> numbers)
{
    NumberSet s;
    for (int n : numbers)
        s.insert(n);
    return s;
}

// Keys are UTF-16; failure messages need them as UTF-8 to be readable.
std::string name(std::u16string_view key)
{
    return toUtf8(key);
}

} // namespace

TEST(NumberText, TwoDigitsAndFullWidth)
{
    EXPECT_EQ(numberText(1), u"01");
    EXPECT_EQ(numberText(49), u"49");
    EXPECT_EQ(fullWidthText(7), u"０７");
    EXPECT_EQ(fullWidthText(49), u"４９");
}

TEST(Catalogue, HasTheCategoriesOfEveryKind)
{
    EXPECT_EQ(cat().panelCategories().size(), 120u);
    EXPECT_EQ(cat().zodiacCategories().size(), 12u);
    EXPECT_EQ(cat().referenceCategories().size(), 12u);
    std::set<std::u16string> keys;
    // insert reports false in second for a key that is already there, so a duplicate key fails
    // here and is named.
    for (const Category& c : cat().all())
        EXPECT_TRUE(keys.insert(c.key).second) << name(c.key);
    std::set<std::u16string> groups;
    for (const Category* c : cat().panelCategories())
        groups.insert(c->group);
    EXPECT_EQ(groups.size(), 13u);
}

TEST(Catalogue, CountsOfTheEdgeCases)
{
    // Most of these counts follow from the range 1 to 49 having no 0 and ending on 49. 尾0 has only
    // 10 20 30 40, while 尾5 starts at 05 and has five. 合13 is 49 alone, as 4 + 9 = 13 and no other
    // number reaches it. 大 starts at 25, which gives 25 numbers against 24 for 小.
    const std::pair<std::u16string_view, int> counts[] = {
        {u"尾0", 4},   {u"尾5", 5},   {u"0合尾", 4}, {u"3合尾", 5}, {u"0头双", 4},   {u"0头单", 5},  {u"0头", 9},
        {u"4头", 10},  {u"合13", 1},  {u"合1", 2},   {u"合10", 4},  {u"合12", 2},    {u"3余1", 17},  {u"4余1", 13},
        {u"6余1", 9},  {u"7余0", 7},  {u"大", 25},   {u"小", 24},   {u"大尾", 25},   {u"小尾", 24},  {u"合单", 25},
        {u"合双", 24}, {u"合大", 25}, {u"合小", 24}, {u"红波", 17}, {u"蓝波", 16},   {u"绿波", 16},  {u"红单", 8},
        {u"红双", 9},  {u"蓝单", 8},  {u"蓝双", 8},  {u"绿单", 9},  {u"绿双", 7},    {u"小单", 12},  {u"小双", 12},
        {u"大单", 13}, {u"大双", 12}, {u"金号", 9},  {u"木号", 12}, {u"水号", 10},   {u"火号", 10},  {u"土号", 8},
        {u"金肖", 8},  {u"木肖", 8},  {u"水肖", 9},  {u"火肖", 8},  {u"土肖", 16},   {u"肖01", 5},   {u"肖02", 4},
        {u"1段", 7},   {u"7段", 7},   {u"天肖", 25}, {u"地肖", 24}, {u"外围码", 24}, {u"内围码", 25}};
    for (auto [key, count] : counts)
        EXPECT_EQ(cat().members(key).size(), count) << name(key);
}

TEST(Catalogue, AllAttributesOf49)
{
    // 49 is the last number and sits in many of the larger halves. Its digit sum is 4 + 9 = 13, so
    // the sum's tail is 3; its segment is 7, as segments are seven numbers long; and 49 = 4 × 12 +
    // 1 puts it in zodiac column 1.
    const NumberAttributes a = cat().attributes(49);
    EXPECT_TRUE(a.big);
    EXPECT_TRUE(a.odd);
    EXPECT_TRUE(a.sumOdd);
    EXPECT_TRUE(a.sumBig);
    EXPECT_EQ(a.sum, 13);
    EXPECT_TRUE(a.tailBig);
    EXPECT_EQ(a.sumTail, 3);
    EXPECT_EQ(a.head, 4);
    EXPECT_EQ(a.segment, 7);
    EXPECT_EQ(a.wave, WaveColour::Green);
    EXPECT_EQ(a.element, Element::Metal);
    EXPECT_EQ(a.zodiacIndex, 1);
    EXPECT_EQ(a.zodiac, Zodiac::Pig);
    // The same facts seen from the other side: each key that the attributes imply must list 49
    // among its members.
    for (std::u16string_view key : {u"大", u"单", u"合单", u"合大", u"大尾", u"3合尾", u"4头", u"7段", u"绿波", u"金号",
                                    u"肖01", u"3余1", u"4余1", u"6余1", u"7余0"})
        EXPECT_TRUE(cat().members(key).contains(49)) << name(key);
}

TEST(Catalogue, RuleSetsEqualTheListedSets)
{
    const std::pair<std::u16string_view, NumberSet> listed[] = {
        {u"合大",
         setOf({7, 8, 9, 16, 17, 18, 19, 25, 26, 27, 28, 29, 34, 35, 36, 37, 38, 39, 43, 44, 45, 46, 47, 48, 49})},
        {u"红单", setOf({1, 7, 13, 19, 23, 29, 35, 45})},
        {u"红双", setOf({2, 8, 12, 18, 24, 30, 34, 40, 46})},
        {u"蓝单", setOf({3, 9, 15, 25, 31, 37, 41, 47})},
        {u"蓝双", setOf({4, 10, 14, 20, 26, 36, 42, 48})},
        {u"绿单", setOf({5, 11, 17, 21, 27, 33, 39, 43, 49})},
        {u"绿双", setOf({6, 16, 22, 28, 32, 38, 44})},
        {u"金号", setOf({5, 6, 19, 20, 27, 28, 35, 36, 49})},
        {u"木号", setOf({1, 2, 9, 10, 17, 18, 31, 32, 39, 40, 47, 48})},
        {u"水号", setOf({7, 8, 15, 16, 23, 24, 37, 38, 45, 46})},
        {u"火号", setOf({3, 4, 11, 12, 25, 26, 33, 34, 41, 42})},
        {u"土号", setOf({13, 14, 21, 22, 29, 30, 43, 44})},
        {u"金肖", setOf({3, 4, 15, 16, 27, 28, 39, 40})},
        {u"木肖", setOf({9, 10, 21, 22, 33, 34, 45, 46})},
        {u"水肖", setOf({1, 12, 13, 24, 25, 36, 37, 48, 49})},
        {u"火肖", setOf({6, 7, 18, 19, 30, 31, 42, 43})},
        {u"土肖", setOf({2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 47})},
        {u"天肖",
         setOf({1, 4, 6, 8, 9, 11, 13, 16, 18, 20, 21, 23, 25, 28, 30, 32, 33, 35, 37, 40, 42, 44, 45, 47, 49})},
        {u"地肖", setOf({2, 3, 5, 7, 10, 12, 14, 15, 17, 19, 22, 24, 26, 27, 29, 31, 34, 36, 38, 39, 41, 43, 46, 48})},
        {u"前肖", setOf({7, 8, 9, 10, 11, 12, 19, 20, 21, 22, 23, 24, 31, 32, 33, 34, 35, 36, 43, 44, 45, 46, 47, 48})},
        {u"家畜",
         setOf({1, 2, 3, 5, 6, 11, 13, 14, 15, 17, 18, 23, 25, 26, 27, 29, 30, 35, 37, 38, 39, 41, 42, 47, 49})},
        {u"阴肖",
         setOf({1, 2, 6, 7, 8, 12, 13, 14, 18, 19, 20, 24, 25, 26, 30, 31, 32, 36, 37, 38, 42, 43, 44, 48, 49})},
        {u"吉肖", setOf({3, 5, 6, 7, 8, 9, 15, 17, 18, 19, 20, 21, 27, 29, 30, 31, 32, 33, 39, 41, 42, 43, 44, 45})},
        {u"单笔画生肖",
         setOf({1, 3, 6, 7, 8, 12, 13, 15, 18, 19, 20, 24, 25, 27, 30, 31, 32, 36, 37, 39, 42, 43, 44, 48, 49})},
        {u"双笔画生肖",
         setOf({2, 4, 5, 9, 10, 11, 14, 16, 17, 21, 22, 23, 26, 28, 29, 33, 34, 35, 38, 40, 41, 45, 46, 47})},
    };
    // The failure message prints the members actually found, so a wrong rule can be compared with
    // the list by eye.
    for (const auto& [key, members] : listed)
        EXPECT_EQ(cat().members(key), members) << name(key) << ": " << name(cat().members(key).text());
    // The three waves together make the full set. Their sizes, tested above as 17, 16 and 16, add
    // up to 49, so no number can be in two of them.
    EXPECT_EQ(cat().members(u"红波") | cat().members(u"蓝波") | cat().members(u"绿波"), NumberSet::all());
}

TEST(Catalogue, ZodiacColumnsOf2019)
{
    // Column 1 belongs to the animal of the year and each further column to the animal of the year
    // before, so the animals run backwards from 猪. Every animal here is one UTF-16 unit, which is
    // why substr with length 1 cuts out a whole name.
    const std::u16string_view animals = u"猪狗鸡猴羊马蛇龙兔虎牛鼠";
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(zodiacName(cat().animalOf(k)), animals.substr(size_t(k - 1), 1)) << k;
        EXPECT_EQ(cat().columnOf(cat().animalOf(k)), k);
    }
    // Columns step by 12, and 4 × 12 = 48 leaves 49 over; it goes to column 1, the one column with
    // five numbers.
    EXPECT_EQ(cat().zodiacColumn(1), setOf({1, 13, 25, 37, 49}));
    EXPECT_EQ(cat().zodiacColumn(12), setOf({12, 24, 36, 48}));
}

TEST(Catalogue, CategoriesCoveringWholeColumns)
{
    // A column counts only if all its numbers are in the category. 3余0 takes 3, 6, 9 and 12
    // because 12 is a multiple of 3, whereas 7余0 holds 07 but not 19 and so fills no column. 单 is
    // expected to give none although 01 13 25 37 49 are all odd, so membership alone does not
    // decide the result.
    const std::pair<std::u16string_view, std::vector<int>> columns[] = {
        {u"3余0", {3, 6, 9, 12}},
        {u"4余1", {1, 5, 9}},
        {u"4余2", {2, 6, 10}},
        {u"6余0", {6, 12}},
        {u"金肖", {3, 4}},
        {u"土肖", {2, 5, 8, 11}},
        {u"天肖", {1, 4, 6, 8, 9, 11}},
        {u"前肖", {7, 8, 9, 10, 11, 12}},
        {u"单", {}},
        {u"7余0", {}},
        {u"大", {}},
        {u"尾1", {}},
    };
    for (const auto& [key, expected] : columns)
        EXPECT_EQ(cat().zodiacColumnsOf(key), expected) << name(key);
}

TEST(Catalogue, ZodiacGroupsWithColumnOneHave25Members)
{
    for (const Category* c : cat().panelCategories()) {
        if (c->kind != CategoryKind::ZodiacGroup)
            continue;
        // Bit 0 of the mask stands for column 1. Six columns of four numbers make 24, and column 1
        // adds 49 as the twenty-fifth.
        const bool hasColumnOne = c->zodiacColumns & 1u;
        EXPECT_EQ(c->members.size(), hasColumnOne ? 25 : 24) << name(c->key);
    }
}

TEST(Catalogue, OtherYearsFollowTheRules)
{
    // 2024 is 龙: column 01 carries the year's own animal.
    const CategoryCatalogue& y2024 = CategoryCatalogue::forYear(2024);
    EXPECT_EQ(y2024.animalOf(1), Zodiac::Dragon);
    EXPECT_EQ(y2024.animalOf(2), Zodiac::Rabbit);
    EXPECT_EQ(y2024.animalOf(5), Zodiac::Rat);
    // 2024 − 1 + 1 = 2024, (2024 − 1984) mod 60 = 40 → entry 20: 火.
    EXPECT_EQ(y2024.elementOf(1), Element::Fire);
    // Number 13 in 2024: year 2012, (2012 − 1984) mod 60 = 28 → entry 14: 水.
    EXPECT_EQ(y2024.elementOf(13), Element::Water);
    // The zodiac groups follow their animals.
    EXPECT_EQ(y2024.members(u"前肖"), y2024.animalNumbers(Zodiac::Rat) | y2024.animalNumbers(Zodiac::Ox) |
                                          y2024.animalNumbers(Zodiac::Tiger) | y2024.animalNumbers(Zodiac::Rabbit) |
                                          y2024.animalNumbers(Zodiac::Dragon) | y2024.animalNumbers(Zodiac::Snake));
    // In 2019 the same group covers columns 7 to 12 and misses 49. In 2024 龙 moves to column 1 and
    // brings 49 in.
    EXPECT_TRUE(y2024.members(u"前肖").contains(49));
    // Fixed attributes do not move.
    EXPECT_EQ(y2024.members(u"红波"), cat().members(u"红波"));
}

TEST(Tips, BodiesOfEachKind)
{
    // The result of find is dereferenced at once, so the keys used below must exist in the
    // catalogue.
    auto body = [](std::u16string_view key) { return toUtf8(tipBody(cat(), *cat().find(key))); };
    // Squeezes each run of spaces to one, so that the padding before the count does not matter to
    // the comparison.
    auto collapsed = [](std::string s) {
        std::string out;
        for (char c : s)
            if (!(c == ' ' && !out.empty() && out.back() == ' '))
                out += c;
        return out;
    };
    EXPECT_EQ(collapsed(body(u"合1")), "01合：01 10 (2码)");
    EXPECT_EQ(body(u"家畜"), "家畜：牛 马 羊 鸡 狗 猪");
    EXPECT_EQ(body(u"金肖"), "金肖：猴 鸡（固定不变）");
    EXPECT_EQ(collapsed(body(u"金号")), "金号： 05 06 19 20 27 28 35 36 49 (9码)（每年一变）");
    EXPECT_EQ(collapsed(body(u"0头")), "0头（一门）：01 02 03 04 05 06 07 08 09 (9码)");
    EXPECT_EQ(toUtf8(animalTipBody(cat(), Zodiac::Rat)), "鼠： 12 24 36 48 ");
    // rfind from position 0 that returns 0 means "starts with"; what follows the prefix is left
    // open.
    EXPECT_EQ(toUtf8(tipHtml(u"x")).rfind("<font color=#0000FF>x</font><br><hr color=red><br>", 0), 0u);
}
