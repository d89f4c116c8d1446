/*
 * Pins the figures countStatistics() gives for a text: the coverage, which tells how often each
 * number from 1 to 49 is named directly or through a word, and the family counts, which tell how
 * often each word itself occurs. The two are worked out by different rules and may read the same
 * characters differently, so the tests state both. The last test goes below the counting, to the
 * tables that sort characters into classes.
 */
#include "platform/text.h"
#include "stats/counter.h"
#include "stats/familyautomaton.h"
#include "stats/normalise.h"

#include <gtest/gtest.h>

#include <map>

using namespace numpick;

namespace {

constexpr std::u16string_view kExample = u"单￥大单&红@红双，2头,2头单";

// Finds the figure by family title and item. An unknown name fails the test and gives -1, which no
// real count equals, yet lets the remaining checks run.
std::int64_t itemCount(const StatisticsCounts& c, std::u16string_view family, std::u16string_view item)
{
    for (size_t f = 0; f < kItemFamilies.size(); ++f) {
        if (kItemFamilies[f].title != family)
            continue;
        for (size_t i = 0; i < kItemFamilies[f].items.size(); ++i)
            if (kItemFamilies[f].items[i] == item)
                return c.families[f].counts[i];
    }
    ADD_FAILURE() << "no such item";
    return -1;
}

// The word must be one of kItemKeywords, as its index is used directly. Membership comes from the
// standard catalogue, the one countStatistics() is expected to use by default.
NumberSet words(std::u16string_view word)
{
    return itemMembers(CategoryCatalogue::standard(), kItemKeywords[size_t(itemKeywordIndex(word))]);
}

} // namespace

TEST(CountCoverage, WorkedExample)
{
    const StatisticsCounts c = countStatistics(kExample, true);
    EXPECT_EQ(c.coverage.total, 79);
    // Each number counts once for every word that contains it. 29 is in 单, 大单, 红, 2头 and 2头单 but
    // not in 红双, hence 5; 24 is in 红, 红双 and 2头, hence 3. The groups add up to 5 + 12 + 12 + 40 +
    // 10 = 79.
    const std::map<int, std::vector<int>> byCount = {
        {5, {29}},
        {4, {23, 25, 27}},
        {3, {21, 24, 35, 45}},
        {2, {1, 2, 7, 8, 12, 13, 18, 19, 30, 31, 33, 34, 37, 39, 40, 41, 43, 46, 47, 49}},
        {1, {3, 5, 9, 11, 15, 17, 20, 22, 26, 28}},
        {0, {4, 6, 10, 14, 16, 32, 36, 38, 42, 44, 48}},
    };
    for (const auto& [count, numbers] : byCount)
        for (int n : numbers)
            EXPECT_EQ(c.coverage[n], count) << n;
    EXPECT_EQ(itemCount(c, u"波色统计", u"红"), 1);
    EXPECT_EQ(itemCount(c, u"半波统计", u"红双"), 1);
    EXPECT_EQ(itemCount(c, u"单双统计", u"单"), 1);
    EXPECT_EQ(itemCount(c, u"半单双统计", u"大单"), 1);
    EXPECT_EQ(itemCount(c, u"头数统计", u"2头"), 1);
    EXPECT_EQ(itemCount(c, u"半头统计", u"2头单"), 1);
    // Six words, six counts: as the items above account for all of them, the 单 inside 大单 or 2头单
    // was not counted a second time.
    std::int64_t all = 0;
    for (const FamilyCount& f : c.families)
        all += f.total;
    EXPECT_EQ(all, 6);
}

// Input → the item words whose members the coverage holds (each once per
// listing), the Numbers written as digits, and every non-zero family figure.
TEST(CountStatistics, EdgeCases)
{
    struct Item {
        std::u16string_view family, item;
        std::int64_t count;
    };
    struct Case {
        std::u16string_view input;
        bool filter;
        std::vector<std::u16string_view> covered;
        std::vector<int> digits;
        std::vector<Item> items;
    };
    // Coverage and families can part ways. In 11合单 the coverage takes 合单 and leaves the digits 11,
    // while the families find both 合单 and 11合. With a full-width ２ in ２头单, the 单 family counts its
    // 单 as well, though the coverage sees only 2头单. Among digits, 0102 holds 01, 10 and 02, since
    // different numbers may overlap, while 1111 holds 11 only twice; 00, 50 and a lone 5 name no
    // number.
    const std::vector<Case> cases = {
        {u"红双红双", true, {u"红双", u"红双"}, {}, {{u"半波统计", u"红双", 2}}},
        {u"15尾", true, {u"5尾"}, {}, {{u"尾数统计", u"5尾", 1}}},
        {u"2头单", true, {u"2头单"}, {}, {{u"半头统计", u"2头单", 1}}},
        // 小单 first, then 大, then 双; removing 小单 joins 大双, which was
        // already removed in its turn.
        {u"大小单双",
         true,
         {u"小单", u"大", u"双"},
         {},
         {{u"半单双统计", u"小单", 1}, {u"大小统计", u"大", 1}, {u"单双统计", u"双", 1}}},
        {u"11合尾", true, {u"1合尾"}, {}, {{u"合尾统计", u"1合尾", 1}}},
        {u"10合尾", true, {u"0合尾"}, {}, {{u"合尾统计", u"0合尾", 1}}},
        {u"111合", true, {u"11合"}, {}, {{u"合数统计", u"11合", 1}}},
        {u"11合单", true, {u"合单"}, {11}, {{u"合数单双统计", u"合单", 1}, {u"合数统计", u"11合", 1}}},
        {u"３余０", true, {u"3余0"}, {}, {}},
        {u"２头单", true, {u"2头单"}, {}, {{u"半头统计", u"2头单", 1}, {u"单双统计", u"单", 1}}},
        {u"龍馬雞紅雙頭",
         true,
         {u"龙", u"马", u"鸡", u"红双"},
         {},
         {{u"生肖统计", u"龙", 1}, {u"生肖统计", u"马", 1}, {u"生肖统计", u"鸡", 1}, {u"半波统计", u"红双", 1}}},
        {u"（备注06）07", true, {}, {7}, {}},
        {u"（备注06）07", false, {}, {6, 7}, {}},
        {u"【鼠】（牛）", true, {}, {}, {}},
        {u"【鼠】（牛）", false, {u"鼠", u"牛"}, {}, {{u"生肖统计", u"鼠", 1}, {u"生肖统计", u"牛", 1}}},
        {u"）06（", true, {}, {6}, {}},
        {u"(x(01)z)06", true, {}, {6}, {}},
        {u"(x(01)z)06", false, {}, {1, 6}, {}},
        {u"1111 0102 100 00 50 5", true, {}, {11, 11, 1, 10, 2, 10}, {}},
        {u"家畜 天肖 合数 五门", true, {}, {}, {}},
        {u"", true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases.data()));
        const StatisticsCounts got = countStatistics(c.input, c.filter);
        // Fifty slots let the numbers 1 to 49 serve as indexes; slot 0 stays unused.
        std::array<std::int64_t, 50> want{};
        // A word listed twice adds its members twice, as 红双红双 needs.
        for (std::u16string_view w : c.covered)
            for (int n : words(w))
                ++want[size_t(n)];
        for (int n : c.digits)
            ++want[size_t(n)];
        std::int64_t total = 0;
        for (int n = 1; n <= 49; ++n) {
            EXPECT_EQ(got.coverage[n], want[size_t(n)]) << "Number " << n;
            total += want[size_t(n)];
        }
        EXPECT_EQ(got.coverage.total, total);
        std::int64_t familyTotal = 0;
        for (const Item& i : c.items) {
            EXPECT_EQ(itemCount(got, i.family, i.item), i.count);
            familyTotal += i.count;
        }
        // Only the listed items are compared one by one; equal sums then show that nothing else
        // was counted.
        std::int64_t gotTotal = 0;
        for (const FamilyCount& f : got.families)
            gotTotal += f.total;
        EXPECT_EQ(gotTotal, familyTotal);
    }
}

TEST(CountStatistics, TraditionalCountsLikeSimplified)
{
    // Several variants may fold to one character, as 雞, 鳮, 鶏 and 鷄 all become 鸡. Whole results are
    // compared, so coverage and every family must agree.
    EXPECT_EQ(countStatistics(u"龍馬雞紅雙頭單餘鼡乕兎竜鳮鶏鷄豬藍綠緑単亣閤馀", true),
              countStatistics(u"龙马鸡红双头单余鼠虎兔龙鸡鸡鸡猪蓝绿绿单大合余", true));
}

TEST(CountStatistics, ZodiacFollowsTheCatalogueYear)
{
    // The number 1 moves with the year: it belongs to 猪 in the standard catalogue and to 鼠 in that
    // of 2020, which then also has 13, 25, 37 and 49.
    EXPECT_EQ(countCoverage(u"猪", true)[1], 1);
    const CoverageCount rat2020 = countCoverage(u"鼠", true, CategoryCatalogue::forYear(2020));
    EXPECT_EQ(rat2020[1], 1);
    EXPECT_EQ(rat2020.total, 5);
}

// Bytes that are no text arrive as U+FFFD; NUL and other controls are just
// characters. None of them counts, and neither size nor shape stalls the
// count: many distinct bracket remarks on one line cost one sweep.
TEST(CountStatistics, HostileInputCountsNothingAndScales)
{
    // Built from single units because a string literal may not name a lone surrogate, and a NUL
    // would cut short a string taken from a bare pointer.
    const std::u16string noise = {u'\uFFFD', u'\0', u'\x01', char16_t(0xD800), char16_t(0xDFFF), u'\uFFFF'};
    EXPECT_EQ(countStatistics(noise, true).coverage.total, 0);

    std::u16string line;
    const int units = 200000;
    for (int i = 0; i < units; ++i) {
        line += u"（备注";
        // Splitting i into three numbers makes every remark different: 123456 gives 56, 34 and 12.
        // No cut can therefore remove more than one remark, the costly case for a filter that
        // sweeps the text once per span.
        line += numberText(i % 100) + numberText(i / 100 % 100) + numberText(i / 10000);
        line += u"）01单,";
        line += noise;
    }
    // One unit without its remark is the yardstick; the long line must give exactly that, times
    // the number of units.
    const StatisticsCounts one = countStatistics(std::u16string(u"01单,") + noise, true);
    const StatisticsCounts many = countStatistics(line, true);
    EXPECT_EQ(many.coverage.total, one.coverage.total * units);
    EXPECT_EQ(many.coverage[1], one.coverage[1] * units);
    EXPECT_EQ(many.families[5].total, units);

    // Deep unmatched nesting and a flood of closing marks.
    const std::u16string deep = std::u16string(300000, u'(') + u"01" + std::u16string(300000, u')');
    // The span runs from the first opening mark to the first closing one and so takes the 01 with
    // it. Unfiltered, the 01 counts once.
    EXPECT_EQ(countStatistics(deep, true).coverage.total, 0);
    EXPECT_EQ(countStatistics(deep, false).coverage[1], 1);
}

// The class tables are filled from the vocabulary rather than searched per
// character: every UTF-16 unit must still get the class of its simplified
// (and half-width) form.
TEST(CountStatistics, EveryCharacterGetsTheClassOfItsNormalForm)
{
    using namespace numpick::counting;
    // The expected class is the place in the vocabulary counted from 1, with 0 for characters
    // outside it. It has to fit in a byte, so the vocabulary may hold at most 255 characters.
    auto position = [](char16_t c) {
        const size_t p = kVocabularyCharacters.find(c);
        return std::uint8_t(p == std::u16string_view::npos ? 0 : p + 1);
    };
    const std::u16string_view animalsAndElements = u"鼠牛虎兔龙蛇马羊猴鸡狗猪金木水火土";
    for (unsigned raw = 0; raw < 0x10000; ++raw) {
        const char16_t c = char16_t(raw), a = simplifiedChar(c);
        ASSERT_EQ(vocabularyClass(c), position(c)) << raw;
        // Two classes per character, one for text that is only simplified and one for text also
        // made half-width, since families differ in which they read.
        const std::array<std::uint8_t, 2> both = {position(a), position(halfWidthChar(a))};
        ASSERT_EQ(allSymbols().classes[allSymbols().of[raw]], both) << raw;
        // The chain tables give animals and elements class 0. The test looks at the simplified
        // form, so 龍 is left out just as 龙 is.
        const bool counted = animalsAndElements.find(a) == std::u16string_view::npos;
        const std::array<std::uint8_t, 2> chain = counted ? both : std::array<std::uint8_t, 2>{0, 0};
        ASSERT_EQ(chainSymbols().classes[chainSymbols().of[raw]], chain) << raw;
    }
}
