/*
 * Checks the tooltip texts made from the standard category catalogue. One group covers the HTML
 * tips of the panel's category boxes, both their frame and their visible wording. The other covers
 * the words on the statistics buttons, whose tip has to equal the body that tipBody() gives for
 * the matching catalogue key, so both sides read the same cat().
 */
#include "catalogue/tips.h"
#include "picking/paneltips.h"
#include "platform/appinfo.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace numpick;

namespace {

const CategoryCatalogue& cat()
{
    return CategoryCatalogue::standard();
}

// What the tip shows: HTML folds runs of spaces into one.
std::u16string shown(std::u16string_view body)
{
    // A space is dropped only when the output already ends in one, so "a   b" becomes "a b" and a
    // single leading space stays.
    std::u16string out;
    for (char16_t c : body)
        if (c != u' ' || out.empty() || out.back() != u' ')
            out += c;
    return out;
}

// The result of find() is dereferenced directly, so the key has to exist in the catalogue.
std::u16string bodyOfKey(std::u16string_view key)
{
    return tipBody(cat(), *cat().find(key));
}

} // namespace

TEST(PanelTips, OneForEveryCategoryBox)
{
    const auto tips = panelTips(cat());
    ASSERT_EQ(tips.size(), 120u);
    const std::u16string open = u"<font color=#0000FF>";
    const std::u16string close =
        u"</font><br><hr color=red><br><div style=\"white-space:nowrap\">" + std::u16string(kTipFooter) + u"</div>";
    for (size_t i = 0; i < tips.size(); ++i) {
        const PanelTip& t = tips[i];
        // Tips come in the order of panelCategories(), which the size check above makes comparable
        // by index.
        EXPECT_EQ(t.category, cat().panelCategories()[i]);
        EXPECT_EQ(t.html.rfind(open, 0), 0u) << toUtf8(t.category->key);
        EXPECT_TRUE(t.html.ends_with(close)) << toUtf8(t.category->key);
        EXPECT_GT(t.html.size(), open.size() + close.size()) << toUtf8(t.category->key);
    }
}

TEST(PanelTips, WhatTheBoxesShow)
{
    std::map<std::u16string, std::u16string> byKey;
    for (const PanelTip& t : panelTips(cat()))
        byKey[t.category->key] = shown(t.html);
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"合1", u"01合：01 10 (2码)"},
        {u"家畜", u"家畜：牛 马 羊 鸡 狗 猪"},
        {u"金号", u"金号： 05 06 19 20 27 28 35 36 49 (9码)（每年一变）"},
        {u"金肖", u"金肖：猴 鸡（固定不变）"},
        {u"0头", u"0头（一门）：01 02 03 04 05 06 07 08 09 (9码)"},
        {u"尾0", u"0尾：10 20 30 40 (4码)"},
    };
    // Both sides are folded, so the number of spaces in a run does not matter. A key without a tip
    // yields an empty string here and fails.
    for (const auto& [key, body] : cases)
        EXPECT_EQ(toUtf8(byKey[key]), toUtf8(shown(tipHtml(body)))) << toUtf8(key);
}

TEST(StatsButtonTips, ItemWordsNameTheirCategories)
{
    const std::pair<std::u16string, std::u16string> byKey[] = {
        {u"0尾", u"尾0"},     {u"9尾", u"尾9"},   {u"1合", u"合1"},   {u"10合", u"合10"},   {u"13合", u"合13"},
        {u"0合尾", u"0合尾"}, {u"7段", u"7段"},   {u"3余0", u"3余0"}, {u"7余6", u"7余6"},   {u"红", u"红波"},
        {u"绿", u"绿波"},     {u"绿双", u"绿双"}, {u"单", u"单"},     {u"小", u"小"},       {u"大双", u"大双"},
        {u"大尾", u"大尾"},   {u"合小", u"合小"}, {u"4头", u"4头"},   {u"0头双", u"0头双"}, {u"金", u"金号"},
        {u"土", u"土号"},
    };
    for (const auto& [word, key] : byKey)
        EXPECT_EQ(toUtf8(statsButtonTipBody(cat(), word)), toUtf8(bodyOfKey(key))) << toUtf8(word);
    EXPECT_EQ(statsButtonTipBody(cat(), u"鼠"), u"鼠： 12 24 36 48 ");
    EXPECT_EQ(statsButtonTipBody(cat(), u"猪"), u"猪： 01 13 25 37 49 ");
    // Catalogue keys that differ from the button word give nothing, and neither do words out of
    // range: 49 has the largest digit sum, 13, so 14合 is empty.
    for (const char16_t* none : {u"", u"红波", u"金号", u"尾0", u"合1", u"14合", u"10尾", u"家畜", u"01"})
        EXPECT_EQ(statsButtonTipBody(cat(), none), u"") << toUtf8(none);

    std::set<std::u16string> bodies;
    // insert() reports false for a repeated body, so no two buttons may share a tip.
    for (std::u16string_view word : kStatsTipWords)
        EXPECT_TRUE(bodies.insert(statsButtonTipBody(cat(), word)).second) << toUtf8(word);
    EXPECT_EQ(bodies.count(u""), 0u);
}
