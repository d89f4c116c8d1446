#include "analysis/analysis.h"
#include "history/sample.h"
#include "platform/text.h"
#include "support/twelve.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace numpick;
using namespace numpick::analysis;

namespace {

// Its January draws store the calendar year's animals.
DrawSeries twelve()
{
    return DrawSeries::fromHistory(history::DrawHistory::fromPlaintext(test::twelvePlaintext()), NewYear::Calendar);
}

struct Expected {
    int count, current, longest;
    const char* average;
};

void expectFigures(const Figures& f, const Expected& e, const std::string& what)
{
    EXPECT_EQ(f.count, e.count) << what;
    EXPECT_EQ(f.current, e.current) << what;
    EXPECT_EQ(f.longest, e.longest) << what;
    EXPECT_EQ(toUtf8(averageText(f.average)), e.average) << what;
}

const CategoryFigures* find(const Analysis& a, std::u16string_view key)
{
    auto it = std::find_if(a.categories.begin(), a.categories.end(),
                           [&](const CategoryFigures& c) { return c.category->key == key; });
    return it == a.categories.end() ? nullptr : &*it;
}

void expectCategory(const Analysis& a, std::u16string_view key, const Expected& e)
{
    const CategoryFigures* c = find(a, key);
    ASSERT_NE(c, nullptr) << toUtf8(key);
    expectFigures(c->figures, e, toUtf8(key));
}

} // namespace

TEST(Analysis, MalformedAndEmptyLinesAreNoDraws)
{
    const DrawSeries s = twelve();
    ASSERT_EQ(s.size(), 12u);
    // The garbled line is line 7 of the file, so the seventh draw is record 7.
    EXPECT_EQ(s[5].record, 5u);
    EXPECT_EQ(s[6].record, 7u);
    EXPECT_EQ(s[11].special, 33);
}

TEST(Analysis, NumbersOfTheSpecialOverWindows)
{
    const DrawSeries s = twelve();
    struct Case {
        int window;
        int number;
        Expected figures;
    };
    const Case cases[] = {
        // The whole history: leading, inner and open gaps all count.
        {kAllDraws, 5, {3, 5, 5, "2.25"}},
        {kAllDraws, 12, {3, 3, 3, "2.25"}},
        {kAllDraws, 33, {3, 0, 3, "2.25"}}, // came in the newest draw
        {kAllDraws, 40, {2, 1, 5, "3.33"}},
        {kAllDraws, 7, {1, 2, 9, "5.50"}},
        {kAllDraws, 1, {0, 12, 12, "12.00"}}, // never came: the window length
        // A window longer than the history is the history.
        {100, 5, {3, 5, 5, "2.25"}},
        {100, 49, {0, 12, 12, "12.00"}},
        // The last ten draws start at the second 05.
        {10, 5, {2, 5, 5, "2.67"}},
        {10, 7, {1, 2, 7, "4.50"}},
        {10, 1, {0, 10, 10, "10.00"}},
        {1, 33, {1, 0, 0, "0.00"}},
        {1, 5, {0, 1, 1, "1.00"}},
    };
    for (const Case& c : cases) {
        const Analysis a = analyse(s, c.window, Mode::Special);
        expectFigures(a.of(c.number), c.figures,
                      "window " + std::to_string(c.window) + " number " + std::to_string(c.number));
    }
    const Analysis all = analyse(s, kAllDraws, Mode::Special);
    EXPECT_EQ(all.window, 12);
    EXPECT_EQ(analyse(s, 100, Mode::Special).window, 12);
    const Analysis ten = analyse(s, 10, Mode::Special);
    EXPECT_EQ(ten.window, 10);
    EXPECT_EQ(ten.firstDraw, 2u);
}

TEST(Analysis, HotAndColdBreakTiesByTheSmallerNumber)
{
    const DrawSeries s = twelve();
    const Analysis special = analyse(s, kAllDraws, Mode::Special);
    EXPECT_EQ(special.hot, (std::vector<int>{5, 12, 33, 40, 7, 1, 2, 3, 4, 6}));
    EXPECT_EQ(special.cold, (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10, 11, 13}));

    const Analysis seven = analyse(s, kAllDraws, Mode::AllSeven);
    EXPECT_EQ(seven.hot, (std::vector<int>{1, 2, 3, 4, 6, 8, 10, 11, 13, 14}));
    EXPECT_EQ(seven.cold, (std::vector<int>{9, 17, 18, 19, 20, 21, 22, 23, 24, 25}));

    // Within the last two draws 07 and 40 are gone from view, 33 leads.
    const Analysis two = analyse(s, 2, Mode::Special);
    EXPECT_EQ(two.hot, (std::vector<int>{33, 40, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Analysis, AllSevenNumbers)
{
    const DrawSeries s = twelve();
    const Analysis a = analyse(s, kAllDraws, Mode::AllSeven);
    const std::pair<int, Expected> cases[] = {
        {1, {6, 1, 1, "0.86"}}, // every even position
        {10, {6, 0, 1, "0.86"}}, // every odd position, the newest included
        {16, {5, 2, 2, "1.17"}}, // odd positions but the newest
        {48, {1, 0, 11, "5.50"}}, // only in the newest draw, as a regular number
        {5, {3, 5, 5, "2.25"}}, // only ever the special number
        {49, {0, 12, 12, "12.00"}},
    };
    for (const auto& [n, e] : cases)
        expectFigures(a.of(n), e, "number " + std::to_string(n));

    expectCategory(a, u"尾9", {0, 12, 12, "12.00"});
    expectCategory(a, u"7段", {1, 0, 11, "5.50"});
    // Only the special number has a stored zodiac and element, so those
    // Categories are left out here; the twelve animals come by the year's
    // catalogue instead.
    EXPECT_EQ(find(a, u"家畜"), nullptr);
    EXPECT_EQ(find(a, u"金号"), nullptr);
    EXPECT_EQ(find(a, u"金肖"), nullptr);
    EXPECT_EQ(a.categories.size(), 120u - 22u + 12u);
    EXPECT_EQ(a.categories.back().category->key, u"猪");
}

// 平特: the animals of the seven numbers by the catalogue of each draw's
// lottery year, here under 元旦. The first two draws hold the same numbers
// on either side of New Year; 01 13 25 37 49 are 狗 in 2018 and 猪 in 2019,
// 02 and 14 鸡 and 狗. Under 春节 all four are draws of 2018.
//   2018151  01 13 25 37 49 02 + 14   狗 鸡
//   2019001  01 13 25 37 49 02 + 14   猪 狗
//   2019002  03 04 05 06 07 08 + 09   鸡 猴 羊 马 蛇 龙 兔
//   2019003  10 22 34 46 11 23 + 35   虎 牛
TEST(Analysis, AllSevenAnimalsAndTailsByTheDrawsYear)
{
    const history::DrawHistory h = history::DrawHistory::fromPlaintext(test::plaintext(test::lines({
        {"2018151", "20181229", "01 13 25 37 49 02", "14", u"鸡"},
        {"2019001", "20190101", "01 13 25 37 49 02", "14", u"狗"},
        {"2019002", "20190103", "03 04 05 06 07 08", "09", u"兔"},
        {"2019003", "20190105", "10 22 34 46 11 23", "35", u"牛"},
    })));
    const DrawSeries s = DrawSeries::fromHistory(h, NewYear::Calendar);
    const Analysis a = analyse(s, kAllDraws, Mode::AllSeven);
    const Expected animals[kZodiacCount] = {
        {0, 4, 4, "4.00"}, // 鼠
        {1, 0, 3, "1.50"}, // 牛
        {1, 0, 3, "1.50"}, // 虎
        {1, 1, 2, "1.50"}, // 兔
        {1, 1, 2, "1.50"}, // 龙
        {1, 1, 2, "1.50"}, // 蛇
        {1, 1, 2, "1.50"}, // 马
        {1, 1, 2, "1.50"}, // 羊
        {1, 1, 2, "1.50"}, // 猴
        {2, 1, 1, "0.67"}, // 鸡
        {2, 2, 2, "0.67"}, // 狗
        {1, 2, 2, "1.50"}, // 猪
    };
    for (int z = 0; z < kZodiacCount; ++z) {
        const std::u16string name(kZodiacNames[size_t(z)]);
        expectFigures(a.animals[size_t(z)], animals[z], toUtf8(name));
        expectCategory(a, name, animals[z]);
    }
    const std::pair<int, Expected> tails[] = {
        {0, {1, 0, 3, "1.50"}},
        {6, {2, 0, 2, "0.67"}},
        {8, {1, 1, 2, "1.50"}},
        {9, {3, 1, 1, "0.25"}},
    };
    for (const auto& [d, e] : tails) {
        expectFigures(a.tails[size_t(d)], e, "tail " + std::to_string(d));
        expectCategory(a, u"尾" + decimal(d), e);
    }
    // The special-number mode keeps the stored animals.
    const Analysis special = analyse(s, kAllDraws, Mode::Special);
    expectFigures(special.animals[size_t(Zodiac::Rooster)], {1, 3, 3, "1.50"}, "鸡");
    expectFigures(special.tails[4], {2, 2, 2, "0.67"}, "tail 4");

    // 春节: the January draws take 2018's table (10 22 34 46 牛, 11 23 35 鼠),
    // so 猪 never comes and 鼠 comes in the newest draw.
    const Analysis spring = analyse(DrawSeries::fromHistory(h, NewYear::Spring), kAllDraws, Mode::AllSeven);
    expectFigures(spring.animals[size_t(Zodiac::Pig)], {0, 4, 4, "4.00"}, "猪");
    expectFigures(spring.animals[size_t(Zodiac::Rat)], {1, 0, 3, "1.50"}, "鼠");
    expectFigures(spring.animals[size_t(Zodiac::Dog)], {2, 2, 2, "0.67"}, "狗");
    expectFigures(spring.animals[size_t(Zodiac::Rooster)], {2, 2, 2, "0.67"}, "鸡");
}

TEST(Analysis, CategoriesOfTheSpecial)
{
    const Analysis a = analyse(twelve(), kAllDraws, Mode::Special);
    ASSERT_EQ(a.categories.size(), 132u);
    // Fixed attributes.
    expectCategory(a, u"尾3", {3, 0, 3, "2.25"});
    expectCategory(a, u"红波", {6, 1, 2, "0.86"});
    // Stored zodiacs of 2018 differ from the 2019 table, which would make 05
    // a 羊 three times and never a 马.
    expectCategory(a, u"马", {2, 9, 9, "3.33"});
    expectCategory(a, u"羊", {2, 5, 5, "3.33"});
    expectCategory(a, u"兔", {2, 0, 7, "3.33"});
    expectCategory(a, u"牛", {0, 12, 12, "12.00"});
    expectCategory(a, u"家畜", {6, 5, 5, "0.86"});
    expectCategory(a, u"金肖", {1, 1, 10, "5.50"});
    // Stored elements: the 2019 table would count 12 and 33 as 火 six times
    // and never a 土.
    expectCategory(a, u"火号", {5, 0, 3, "1.17"});
    expectCategory(a, u"土号", {2, 7, 7, "3.33"});
}

TEST(Analysis, StoredTextThatIsNoAnimalBringsNoAnimal)
{
    // A traditional 龍 is not one of the twelve animals.
    const std::vector<test::Draw> draws = {{"2019001", "20190101", "01 02 03 04 06 08", "20", u"龍", u"金"}};
    const auto s = DrawSeries::fromHistory(history::DrawHistory::fromPlaintext(test::plaintext(test::lines(draws))),
                                           NewYear::Spring);
    const Analysis a = analyse(s, kAllDraws, Mode::Special);
    expectCategory(a, u"龙", {0, 1, 1, "1.00"});
    expectCategory(a, u"野兽", {0, 1, 1, "1.00"});
    expectCategory(a, u"金号", {1, 0, 0, "0.00"});
    expectCategory(a, u"尾0", {1, 0, 0, "0.00"});
}

TEST(Analysis, EmptyHistory)
{
    const auto s = DrawSeries::fromHistory(history::DrawHistory::fromPlaintext(""), NewYear::Spring);
    const Analysis a = analyse(s, 10, Mode::AllSeven);
    EXPECT_EQ(a.window, 0);
    EXPECT_TRUE(a.hot.empty());
    EXPECT_TRUE(a.cold.empty());
    expectFigures(a.of(1), {0, 0, 0, "0.00"}, "01");
}

// The per-draw shortcuts of analyse() against the definition, item by item.
TEST(Analysis, AgreesWithTheDefinitionOnTheSampleHistory)
{
    const history::DrawHistory h = history::sampleHistory(640, 20190205);
    for (const NewYear rule : {NewYear::Spring, NewYear::Calendar}) {
        const DrawSeries s = DrawSeries::fromHistory(h, rule);
        ASSERT_EQ(s.size(), 640u);

        auto reference = [&](size_t first, auto comes) {
            const int length = int(s.size() - first);
            std::vector<int> gaps{0};
            int count = 0;
            for (size_t i = first; i < s.size(); ++i) {
                if (comes(s[i])) {
                    ++count;
                    gaps.push_back(0);
                } else {
                    ++gaps.back();
                }
            }
            Figures f;
            f.count = count;
            f.current = gaps.back();
            f.longest = *std::max_element(gaps.begin(), gaps.end());
            int sum = 0;
            for (int g : gaps)
                sum += g;
            f.average = double(sum) / double(gaps.size());
            EXPECT_EQ(sum, length - count);
            return f;
        };

        // The seven numbers' animals by the catalogue of the draw's lottery
        // year, the long way.
        auto sevenHasAnimal = [&](const Draw& d, int animal) {
            const std::string date(h[d.record].date());
            const CivilDate day{std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2)),
                                std::stoi(date.substr(6, 2))};
            const auto newYear = lunarNewYear(day.year);
            const bool beforeSpring =
                newYear && (day.month < newYear->month || (day.month == newYear->month && day.day < newYear->day));
            const int year = day.year - (rule == NewYear::Spring && beforeSpring ? 1 : 0);
            for (int n : NumberSet::fromMask(d.seven))
                if (int(CategoryCatalogue::forYear(year).attributes(n).zodiac) == animal)
                    return true;
            return false;
        };
        for (Mode mode : {Mode::Special, Mode::AllSeven}) {
            for (int window : kWindows) {
                const Analysis a = analyse(s, window, mode);
                for (int n = 1; n <= kNumberCount; ++n) {
                    const Figures want = reference(a.firstDraw, [&](const Draw& d) {
                        return mode == Mode::Special ? d.special == n : NumberSet::fromMask(d.seven).contains(n);
                    });
                    ASSERT_EQ(a.of(n), want) << "window " << window << " number " << n;
                }
                size_t seen = 0;
                for (const AnalysisCategory& c : analysisCategories()) {
                    const bool sevenAnimal = mode == Mode::AllSeven && c.animal >= 0;
                    if (mode == Mode::AllSeven && c.source != Source::Members && !sevenAnimal)
                        continue;
                    ASSERT_LT(seen, a.categories.size());
                    ASSERT_EQ(a.categories[seen].category, &c);
                    const Figures want = reference(a.firstDraw, [&](const Draw& d) {
                        return sevenAnimal ? sevenHasAnimal(d, c.animal) : c.comesIn(d, mode);
                    });
                    ASSERT_EQ(a.categories[seen].figures, want) << "window " << window << " " << toUtf8(c.key);
                    ++seen;
                }
                EXPECT_EQ(seen, a.categories.size());
            }
        }
    }
}

TEST(Analysis, CategoriesFollowThePanelThenTheAnimals)
{
    const auto& cats = analysisCategories();
    const auto& panel = CategoryCatalogue::standard().panelCategories();
    ASSERT_EQ(cats.size(), panel.size() + 12);
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_EQ(cats[i].key, panel[i]->key);
        EXPECT_EQ(cats[i].label, panel[i]->tipLabel);
    }
    EXPECT_EQ(cats[panel.size()].label, u"鼠");
    EXPECT_EQ(cats.back().label, u"猪");
}

TEST(Analysis, NumbersHandedOnFollowTheCatalogueYear)
{
    auto category = [](std::u16string_view key) {
        for (const AnalysisCategory& c : analysisCategories())
            if (c.key == key)
                return &c;
        return static_cast<const AnalysisCategory*>(nullptr);
    };
    const auto& y2019 = CategoryCatalogue::forYear(2019);
    const auto& y2018 = CategoryCatalogue::forYear(2018);
    struct Case {
        const CategoryCatalogue* catalogue;
        std::u16string_view key;
        std::u16string text;
    };
    const Case cases[] = {
        {&y2019, u"马", u"06 18 30 42"},
        {&y2018, u"马", u"05 17 29 41"},
        {&y2019, u"金号", y2019.members(u"金号").text()},
        {&y2018, u"金号", y2018.members(u"金号").text()},
        {&y2018, u"家畜", y2018.members(u"家畜").text()},
        {&y2018, u"尾0", u"10 20 30 40"},
    };
    for (const Case& c : cases) {
        const AnalysisCategory* a = category(c.key);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(numbersOf(*a, *c.catalogue).text(), c.text) << toUtf8(c.key);
    }
    EXPECT_NE(y2019.members(u"金号"), y2018.members(u"金号"));
}
