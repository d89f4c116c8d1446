// The single-pass counter against the literal passes on random texts made
// of the vocabulary, digits, separators, brackets, full-width and
// traditional forms.
#include "literal.h"
#include "stats/counter.h"
#include "stats/normalise.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace numpick;

namespace {

std::vector<std::u16string> pieces()
{
    std::vector<std::u16string> out;
    for (const ItemKeyword& k : itemKeywords())
        out.emplace_back(k.word);
    for (char16_t d = u'0'; d <= u'9'; ++d)
        out.emplace_back(1, d);
    for (int n = 1; n <= 49; n += 3)
        out.push_back(numberText(n));
    for (const char16_t* s :
         {u" ",  u",",  u"、", u"，", u"\r\n", u"$",  u"￥", u"&",  u"@",  u".",      u"x",      u"家畜",   u"合数",
          u"尾", u"合", u"头", u"余", u"段",   u"０", u"２", u"３", u"９", u"３余０", u"２头单", u"１１",   u"龍",
          u"馬", u"雞", u"紅", u"雙", u"頭",   u"單", u"餘", u"閤", u"亣", u"鼡",     u"乕",     u"兎",     u"竜",
          u"鳮", u"鶏", u"鷄", u"豬", u"藍",   u"綠", u"緑", u"単", u"馀", u"☆",      u"★",      u"\u3000", u"\uFFFD"})
        out.emplace_back(s);
    out.emplace_back(1, u'\0');
    for (const BracketPair& p : kBracketPairs) {
        out.emplace_back(1, p.open);
        out.emplace_back(1, p.close);
    }
    return out;
}

std::u16string randomText(std::mt19937& rng, const std::vector<std::u16string>& from, int maxPieces)
{
    std::uniform_int_distribution<int> count(0, maxPieces);
    std::uniform_int_distribution<size_t> pick(0, from.size() - 1);
    std::u16string s;
    for (int i = count(rng); i > 0; --i)
        s += from[pick(rng)];
    return s;
}

std::string show(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X ", unsigned(c));
        out += buf;
    }
    return out;
}

} // namespace

TEST(StatsProperty, CountsEqualTheLiteralPasses)
{
    std::mt19937 rng(20190205);
    const auto from = pieces();
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const std::u16string text = randomText(rng, from, 40);
        const bool filter = iteration % 2 == 0;
        const StatisticsCounts fast = countStatistics(text, filter);
        ASSERT_EQ(fast.coverage, test::literalCoverage(text, filter)) << show(text);
        ASSERT_EQ(countCoverage(text, filter), fast.coverage) << show(text);
        for (size_t f = 0; f < kItemFamilies.size(); ++f) {
            const FamilyCount literal = test::literalFamily(text, filter, kItemFamilies[f]);
            ASSERT_EQ(fast.families[f], literal)
                << kItemFamilies[f].title.size() << " family " << f << ": " << show(text);
            ASSERT_EQ(countFamily(text, filter, kItemFamilies[f]), literal) << "family " << f << ": " << show(text);
        }
    }
}

TEST(StatsProperty, CountsEqualForAnotherCatalogueYear)
{
    std::mt19937 rng(2024);
    const auto from = pieces();
    const CategoryCatalogue& year = CategoryCatalogue::forYear(2024);
    for (int iteration = 0; iteration < 300; ++iteration) {
        const std::u16string text = randomText(rng, from, 30);
        ASSERT_EQ(countStatistics(text, true, year).coverage, test::literalCoverage(text, true, year)) << show(text);
    }
}

TEST(StatsProperty, BracketFilterEqualsTheLiteralPasses)
{
    // Few distinct characters, so spans repeat, join and nest often.
    const std::vector<std::u16string> marks = {u"(",   u")",  u"（", u"）", u"a",  u"b",  u"1", u"(a)",
                                               u"(b)", u"((", u"))", u"【", u"】", u"(a", u"b)"};
    std::mt19937 rng(7);
    for (int iteration = 0; iteration < 200000; ++iteration) {
        const std::u16string text = randomText(rng, marks, 14);
        ASSERT_EQ(filterBrackets(text), test::literalFilterBrackets(text)) << show(text);
    }
}

// Long runs of digits with 合 尾 头 单 双 make the family chains hold back
// characters in many stages at once: more states than one automaton of all
// chains keeps, so the count goes on with one automaton per group of chains
// from where it stood. The figures must not change.
TEST(StatsProperty, CountsSurviveTheFamilyAutomatonOverflow)
{
    std::mt19937 rng(11);
    const std::vector<std::u16string> from = {u"0", u"1",  u"2",  u"3",  u"4",  u"5",  u"6",  u"7",  u"8",
                                              u"9", u"合", u"尾", u"头", u"单", u"双", u"合", u"尾", u"头"};
    std::u16string text;
    for (int i = 0; i < 400000; ++i)
        text += from[rng() % from.size()];
    text += u" 红单 大小 ";
    const StatisticsCounts fast = countStatistics(text, true);
    for (size_t f = 0; f < kItemFamilies.size(); ++f)
        EXPECT_EQ(fast.families[f], test::literalFamily(text, true, kItemFamilies[f])) << "family " << f;
    // And the shared automaton works again on the next text.
    const std::u16string small = u"单￥大单&红@红双，2头,2头单";
    const StatisticsCounts next = countStatistics(small, true);
    for (size_t f = 0; f < kItemFamilies.size(); ++f)
        EXPECT_EQ(next.families[f], test::literalFamily(small, true, kItemFamilies[f])) << "family " << f;
}

// Shapes the sweep handles on separate paths: kinds crossing each other,
// remarks that close only after an inner one is cut (the carried remnant),
// and one remark cut again at pass after pass (its long list of passes).
TEST(StatsProperty, BracketFilterEqualsTheLiteralPassesOnHostileShapes)
{
    struct Alphabet {
        std::vector<std::u16string> pieces;
        int maxPieces;
    };
    const std::vector<Alphabet> alphabets = {
        {{u"(", u")", u"[", u"]", u"{", u"}", u"（", u"）", u"［", u"］", u"a", u"(a)", u"[a)", u"(a]", u"（a)"}, 16},
        {{u"(", u")", u"a", u"b", u"(a)", u"(a", u"a)", u"((a)", u"(a)a)", u"(b(a)", u"(a)b)", u")("}, 24},
        {{u"(a)", u"((a)a)", u"(((a)a)a)", u"((((a)a)a)a)", u"a)", u"(", u")", u"a", u"b"}, 40},
    };
    std::mt19937 rng(14);
    for (const Alphabet& alphabet : alphabets) {
        for (int iteration = 0; iteration < 30000; ++iteration) {
            const std::u16string text = randomText(rng, alphabet.pieces, alphabet.maxPieces);
            ASSERT_EQ(filterBrackets(text), test::literalFilterBrackets(text)) << show(text);
        }
    }
    // Nested blocks growing from (a): the remark (a) is cut at as many
    // passes as the deepest block, with stray marks between blocks.
    const std::vector<std::u16string> stray = {u"(", u")", u"b", u"(a)", u"((a)", u"a)"};
    for (int iteration = 0; iteration < 300; ++iteration) {
        std::u16string text;
        for (size_t depth = 1; depth <= 20; ++depth) {
            text += std::u16string(depth, u'(');
            for (size_t d = 0; d < depth; ++d)
                text += u"a)";
            if (rng() % 4 == 0)
                text += stray[rng() % stray.size()];
        }
        ASSERT_EQ(filterBrackets(text), test::literalFilterBrackets(text)) << show(text);
    }
}

// The filter fed in pieces against the filter of the whole text, on the
// alphabets above and texts long enough for its tables to grow, cut into
// pieces of every size from one character up.
TEST(StatsProperty, BracketFilterInPiecesEqualsTheWholeText)
{
    const std::vector<std::vector<std::u16string>> alphabets = {
        {u"(", u")", u"（", u"）", u"a", u"b", u"1", u"(a)", u"(b)", u"((", u"))", u"【", u"】", u"(a", u"b)"},
        {u"(", u")", u"[", u"]", u"{", u"}", u"（", u"）", u"［", u"］", u"a", u"(a)", u"[a)", u"(a]", u"（a)"},
        {u"(", u")", u"a", u"b", u"(a)", u"(a", u"a)", u"((a)", u"(a)a)", u"(b(a)", u"(a)b)", u")("},
        {u"(a)", u"((a)a)", u"(((a)a)a)", u"a)", u"(", u")", u"a", u"b", u"「", u"」", u"『", u"』", u"〈", u"〉"},
    };
    std::mt19937 rng(29);
    for (int iteration = 0; iteration < 6000; ++iteration) {
        const auto& alphabet = alphabets[size_t(iteration) % alphabets.size()];
        const std::u16string text = randomText(rng, alphabet, iteration % 100 == 0 ? 3000 : 30);
        BracketFilter filter;
        std::u16string out;
        const TextSink sink = [&](std::u16string_view piece) { out += piece; };
        for (size_t at = 0; at < text.size();) {
            const size_t piece = std::min<size_t>(text.size() - at, 1 + rng() % 7);
            filter.feed(std::u16string_view(text).substr(at, piece), sink);
            at += piece;
        }
        filter.finish(sink);
        ASSERT_EQ(out, filterBrackets(text)) << show(text);
    }
    // Thousands of different remarks among nested and unmatched marks, so
    // the tables of a stream outgrow their first size while remarks cut
    // before come again.
    const std::vector<std::u16string> nested = alphabets[2];
    for (int round = 0; round < 6; ++round) {
        std::u16string text = randomText(rng, nested, 300);
        for (char16_t i = 0; i < 6000; ++i) {
            text += {u'(', char16_t(0x4E00 + i), u')'};
            if (rng() % 3 == 0)
                text += nested[rng() % nested.size()];
        }
        text += randomText(rng, nested, 3000);
        BracketFilter filter;
        std::u16string out;
        const TextSink sink = [&](std::u16string_view piece) { out += piece; };
        for (size_t at = 0; at < text.size(); at += 1000)
            filter.feed(std::u16string_view(text).substr(at, 1000), sink);
        filter.finish(sink);
        ASSERT_EQ(out, filterBrackets(text)) << "round " << round;
    }
    // Long texts, so what a stage has handed on is dropped from its buffer
    // again and again while its remnant still holds marks.
    std::vector<std::vector<std::u16string>> longAlphabets = alphabets;
    longAlphabets.push_back(
        {u"xxxxxxxxxx", u"xxxxxxxxxx", u"xxxxxxxxxx", u"xxxxxxxxxx", u"(a)", u"(a)", u"((a)", u"b)", u"(b)", u"a"});
    for (const auto& alphabet : longAlphabets) {
        const std::u16string text = randomText(rng, alphabet, 400000);
        BracketFilter filter;
        std::u16string out;
        const TextSink sink = [&](std::u16string_view piece) { out += piece; };
        for (size_t at = 0; at < text.size(); at += 4999)
            filter.feed(std::u16string_view(text).substr(at, 4999), sink);
        filter.finish(sink);
        ASSERT_EQ(out, filterBrackets(text));
    }
}

// The counter fed in pieces of every size against the count of the whole
// text: pieces end inside words, inside runs of digits, inside remarks.
TEST(StatsProperty, CountsInPiecesEqualTheWholeText)
{
    std::mt19937 rng(2929);
    const auto from = pieces();
    const std::vector<std::u16string> runs = {u"0",  u"1",  u"2",  u"3",  u"4",  u"5",  u"6",  u"7", u"8", u"9",
                                              u"合", u"尾", u"头", u"单", u"双", u"余", u"段", u"(", u")"};
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const std::u16string text =
            iteration % 500 == 0 ? randomText(rng, runs, 40000) : randomText(rng, iteration % 3 ? from : runs, 60);
        const bool filter = iteration % 2 == 0;
        StatisticsCounter counter(filter);
        for (size_t at = 0; at < text.size();) {
            const size_t piece = std::min<size_t>(text.size() - at, 1 + rng() % (iteration % 500 == 0 ? 3000 : 9));
            counter.feed(std::u16string_view(text).substr(at, piece));
            at += piece;
        }
        ASSERT_EQ(counter.finish(), countStatistics(text, filter)) << show(text.substr(0, 200));
    }
}
