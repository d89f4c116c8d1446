#include "platform/text.h"
#include "stats/normalise.h"
#include "stats/simplified_table.h"

#include <gtest/gtest.h>
#include <unicode/translit.h>

#include <map>
#include <memory>
#include <set>

using namespace numpick;

TEST(TextPrimitives, MatchLeftToRightWithoutOverlap)
{
    struct Case {
        std::u16string_view text, key;
        std::int64_t count;
    };
    for (const Case& c : std::initializer_list<Case>{{u"1111", u"11", 2},
                                                     {u"111", u"11", 1},
                                                     {u"0102", u"01", 1},
                                                     {u"0102", u"10", 1},
                                                     {u"0102", u"02", 1},
                                                     {u"红双红双", u"红双", 2},
                                                     {u"", u"11", 0},
                                                     {u"11", u"", 0}})
        EXPECT_EQ(countOccurrences(c.text, c.key), c.count) << std::string(c.key.begin(), c.key.end()).size();
    EXPECT_EQ(removeAll(u"111", u"11"), u"1");
    // The inserted text is not searched again, and a join made by a removal
    // is not removed in the same pass.
    EXPECT_EQ(replaceAll(u"aXa", u"a", u"aa"), u"aaXaa");
    EXPECT_EQ(removeAll(u"红红单单", u"红单"), u"红单");
    EXPECT_EQ(replaceAll(u"大单", u"", u"x"), u"大单");
}

TEST(FilterBrackets, CutsSpansAsTheRuleReads)
{
    struct Case {
        std::u16string_view in, out;
    };
    for (const Case& c : std::initializer_list<Case>{
             {u"（备注06）07", u"07"},
             {u"【鼠】（牛）", u""},
             {u"）06（", u"）06（"}, // closing mark first: nothing to cut
             {u"(x(y)z)06", u"z)06"}, // no nesting
             {u"【x（y）】08", u"08"}, // an earlier pair takes the marks inside
             {u"(06）07", u"(06）07"}, // ASCII opening, full-width closing
             {u"（06", u"（06"},
             {u"(a)x(a)y", u"xy"}, // every occurrence of the span
             {u"(a)((a)b)", u""}, // a cut joins the next span
             {u"(a)(b)((a)b)", u""}, // the joined (b) goes with the next span
             {u"(a)((a)a)", u""}, // a join repeats a span: it is cut again later
             {u"", u""},
         })
        EXPECT_EQ(filterBrackets(c.in), c.out) << std::string(c.in.size(), '?');
}

TEST(Simplification, MandatoryRowsAndVocabularyStayFixed)
{
    for (const SimplifiedRow& r : kMandatorySimplifiedRows)
        EXPECT_EQ(simplifiedChar(r.from), r.to) << unsigned(r.from);
    for (char16_t v : kVocabularyCharacters)
        EXPECT_EQ(simplifiedChar(v), v) << unsigned(v);
    EXPECT_EQ(toSimplified(u"們個馬龍雞"), u"们个马龙鸡");
    EXPECT_EQ(toSimplified(std::u16string(u"龍馬\u0000x", 4)), std::u16string(u"龙马\u0000x", 4));
}

// The committed table is ICU's Traditional-Simplified transform over every
// character GBK holds, keeping results that are one GBK character, with the
// forced variant rows and without rows for the vocabulary itself. When ICU
// changes, regenerate it (tools/gen_simplified_table.cpp).
TEST(Simplification, TableIsIcuTraditionalSimplifiedOverGbk)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Traditional-Simplified", UTRANS_FORWARD, status));
    ASSERT_TRUE(U_SUCCESS(status));
    std::set<char16_t> repertoire;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::u16string c = fromGbk(std::string{char(lead), char(trail)});
            if (trail != 0x7F && c.size() == 1 && c[0] != u'\uFFFD')
                repertoire.insert(c[0]);
        }
    std::map<char16_t, char16_t> expected;
    for (char16_t c : repertoire) {
        icu::UnicodeString u(c);
        t->transliterate(u);
        if (u.length() == 1 && u[0] != c && repertoire.count(char16_t(u[0])))
            expected[c] = char16_t(u[0]);
    }
    for (const SimplifiedRow& r : kMandatorySimplifiedRows)
        expected[r.from] = r.to;
    for (char16_t v : kVocabularyCharacters)
        expected.erase(v);
    std::map<char16_t, char16_t> committed;
    for (size_t i = 0; i < kSimplifiedRowCount; ++i)
        committed[kSimplifiedRows[i].from] = kSimplifiedRows[i].to;
    EXPECT_EQ(committed.size(), kSimplifiedRowCount); // no duplicate rows
    EXPECT_EQ(committed, expected);
    EXPECT_GT(kSimplifiedRowCount, 2000u);
}

TEST(PrepareWorkText, FilterThenSimplifyThenHalfWidth)
{
    EXPECT_EQ(prepareWorkText(u"龍馬", false, false), u"龙马");
    EXPECT_EQ(prepareWorkText(u"０６、０８", false, true), u"06、08");
    EXPECT_EQ(prepareWorkText(u"０６、０８", false, false), u"０６、０８");
    // Marks are matched as typed: the full-width parenthesis is not an ASCII
    // one, even though half-width would make it one.
    EXPECT_EQ(prepareWorkText(u"（06)07", true, true), u"(06)07");
    EXPECT_EQ(prepareWorkText(u"【龍】頭", true, false), u"头");
    EXPECT_EQ(prepareWorkText(u"【龍】頭", false, false), u"【龙】头");
    EXPECT_EQ(prepareWorkText(u"", true, true), u"");
}
