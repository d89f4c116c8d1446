/*
 * Drives PickingPanel without a window. Textual steps such as "tick:单" go through run() to
 * applyPanelStep, and the killed set, the count, the ticked boxes and the pressed zodiac buttons
 * that result are compared with expected values. Button states are packed into bit masks, so that
 * twelve of them compare at once. The search for two-digit Numbers in free text is also tested
 * alone, on Unicode text and on GBK bytes.
 */
#include "picking/panel.h"
#include "picking/steps.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace numpick;

namespace {

const CategoryCatalogue& cat()
{
    return CategoryCatalogue::standard();
}

NumberSet numbers(std::initializer_list<int> list)
{
    NumberSet s;
    for (int n : list)
        s.insert(n);
    return s;
}

// Column k goes to bit k - 1, so columns({2, 6, 10}) is 2 + 32 + 512 = 546. Columns count from 1;
// a 0 would shift by a negative amount.
std::uint16_t columns(std::initializer_list<int> list)
{
    std::uint16_t bits = 0;
    for (int k : list)
        bits |= std::uint16_t(1u << (k - 1));
    return bits;
}

// Uses the bit layout of columns(), so the two compare directly; twelve pressed buttons give
// 0xFFF.
std::uint16_t pressedOf(const PickingPanel& p)
{
    std::uint16_t bits = 0;
    for (int k = 1; k <= 12; ++k)
        if (p.zodiacPressed(k))
            bits |= std::uint16_t(1u << (k - 1));
    return bits;
}

std::uint16_t greyOf(const PickingPanel& p)
{
    std::uint16_t bits = 0;
    for (int k = 1; k <= 12; ++k)
        if (p.captionGrey(k))
            bits |= std::uint16_t(1u << (k - 1));
    return bits;
}

// An ASSERT in a helper leaves only the helper: a refused step fails the test and drops the steps
// after it, but the caller goes on with its own checks. The macro also needs a void return type.
void run(PickingPanel& p, const std::vector<std::u16string>& steps)
{
    for (const auto& s : steps) {
        auto r = applyPanelStep(p, s);
        ASSERT_TRUE(r.ok()) << toUtf8(s) << ": " << toUtf8(r.error().message);
    }
}

} // namespace

TEST(PickingPanel, StartsWithEverythingRemaining)
{
    PickingPanel p;
    EXPECT_EQ(p.remaining(), NumberSet::all());
    EXPECT_EQ(p.remainingCount(), 49);
    EXPECT_EQ(p.categoryCount(), 120);
    EXPECT_EQ(pressedOf(p) | greyOf(p), 0);
    for (int i = 0; i < p.categoryCount(); ++i)
        EXPECT_FALSE(p.ticked(i));
    EXPECT_EQ(p.killKeepText(), kKillKeepHint);
    EXPECT_EQ(p.killKeepMode(), KillKeepMode::Kill);
    EXPECT_FALSE(p.accumulate());
}

TEST(PickingPanel, BoxesButtonsAndNumbersInSequence)
{
    const NumberSet odd = cat().members(u"单");
    struct Case {
        const char* name;
        std::vector<std::u16string> steps;
        NumberSet killed;
        std::uint16_t pressed;
    };
    // Ticks do not stack up as layers; the last step to touch a Number decides. 小单 kills the odd
    // Numbers below 25 and 单 all odd ones, so unticking 小单 brings 1 to 23 back under a ticked 单
    // and leaves the odd ones from 25 to 49 killed. Nor are buttons worked out from the killed
    // set: 单 kills six whole columns and presses none.
    const Case cases[] = {
        {"untick restores members another box killed",
         {u"tick:小单", u"tick:单", u"untick:小单"},
         odd & cat().members(u"大"),
         0},
        {"3余0 presses its four columns", {u"tick:3余0"}, cat().members(u"3余0"), columns({3, 6, 9, 12})},
        {"3余0 released again", {u"tick:3余0", u"untick:3余0"}, {}, 0},
        {"4余1 releases only its own columns",
         {u"zodiac:2", u"tick:4余1", u"untick:4余1"},
         cat().zodiacColumn(2),
         columns({2})},
        {"4余2 keeps its columns when 4余1 goes",
         {u"tick:4余2", u"tick:4余1", u"untick:4余1"},
         cat().members(u"4余2"),
         columns({2, 6, 10})},
        {"a click releases a button a box pressed",
         {u"tick:3余0", u"zodiac:3"},
         cat().members(u"3余0") - cat().zodiacColumn(3),
         columns({6, 9, 12})},
        {"家畜 presses six columns", {u"tick:家畜"}, cat().members(u"家畜"), columns({1, 2, 3, 5, 6, 11})},
        {"单 covers odd columns but presses none", {u"tick:单"}, odd, 0},
        {"zodiac 01 kills its five", {u"zodiac:1"}, numbers({1, 13, 25, 37, 49}), columns({1})},
        {"zodiac 01 twice", {u"zodiac:1", u"zodiac:1"}, {}, 0},
        {"a click brings back what a box killed", {u"tick:尾1", u"number:01"}, numbers({11, 21, 31, 41}), 0},
        {"a number clicked twice", {u"number:7", u"number:07"}, {}, 0},
        {"a ticked box cannot be ticked again", {u"tick:单", u"number:1", u"tick:单"}, odd - numbers({1}), 0},
        {"an unticked box cannot be unticked", {u"number:1", u"untick:尾1"}, numbers({1}), 0},
    };
    for (const Case& c : cases) {
        PickingPanel p;
        run(p, c.steps);
        EXPECT_EQ(p.killed(), c.killed) << c.name << ": " << toUtf8(p.killed().text());
        EXPECT_EQ(pressedOf(p), c.pressed) << c.name;
        EXPECT_EQ(greyOf(p), c.pressed) << c.name;
    }
}

TEST(PickingPanel, BoxesStayTickedWhateverThePicturesShow)
{
    PickingPanel p;
    // At the end 1 is remaining although 单 is ticked, and button 3 is released although 3余0 is
    // ticked: a tick records what was done to the box, not the state of its members.
    run(p, {u"tick:小单", u"tick:单", u"untick:小单", u"tick:3余0", u"zodiac:3"});
    EXPECT_TRUE(p.ticked(u"单"));
    EXPECT_FALSE(p.ticked(u"小单"));
    EXPECT_TRUE(p.ticked(u"3余0"));
}

// remainingCount() returns a stored figure that lags until refreshCount(). 小单 kills 12 Numbers, so
// it reads 49 before the refresh and 37 after; bringing 1 back shows as 38 only at the next
// refresh.
TEST(PickingPanel, CountFollowsOnlyOnTheTick)
{
    PickingPanel p;
    run(p, {u"tick:小单"});
    EXPECT_EQ(p.remainingCount(), 49);
    EXPECT_EQ(p.refreshCount(), 37);
    p.toggleNumber(1);
    EXPECT_EQ(p.remainingCount(), 37);
    EXPECT_EQ(p.refreshCount(), 38);
}

TEST(PickingPanel, AllBoxesTickedThenReset)
{
    PickingPanel p;
    p.setKillKeepText(u"05");
    p.setKillKeepMode(KillKeepMode::Keep);
    p.setAccumulate(true);
    for (int i = 0; i < p.categoryCount(); ++i)
        p.setCategory(i, true);
    EXPECT_EQ(p.refreshCount(), 0);
    EXPECT_EQ(pressedOf(p), 0xFFF);
    p.resetPanel();
    EXPECT_EQ(p.refreshCount(), 49);
    for (int i = 0; i < p.categoryCount(); ++i)
        EXPECT_FALSE(p.ticked(i));
    EXPECT_EQ(pressedOf(p) | greyOf(p), 0);
    // The kill/keep group is not the panel's to reset.
    EXPECT_EQ(p.killKeepText(), u"05");
    EXPECT_EQ(p.killKeepMode(), KillKeepMode::Keep);
    EXPECT_TRUE(p.accumulate());
    // Unticking after a reset does nothing: the box is already unticked.
    run(p, {u"number:3", u"untick:3余0"});
    // 3 is a member of 3余0, so an untick that took effect would bring it back and leave nothing
    // killed.
    EXPECT_EQ(p.killed(), numbers({3}));
}

TEST(FindNumbers, NeighbouringDigitsOfOneWidth)
{
    NumberSet oneToEight;
    for (int n = 1; n <= 8; ++n)
        oneToEight.insert(n);
    struct Case {
        std::u16string text;
        NumberSet found;
    };
    // Each pair of neighbouring digits is read, overlaps included, and kept if it lies in 1 to 49:
    // "0102" gives 01, 10 and 02, while "4948" gives 49, 94 and 48, of which 94 is dropped. Both
    // digits must be of one width, and a digit standing alone does not count.
    const Case cases[] = {
        {u"", {}},
        {u"0102", numbers({1, 10, 2})},
        {u"101", numbers({1, 10})},
        {u"123", numbers({12, 23})},
        {u"49", numbers({49})},
        {u"4948", numbers({49, 48})},
        {u"50", {}},
        {u"00", {}},
        {u"99 1 4 9", {}},
        {u"０１", numbers({1})},
        {u"０１２", numbers({1, 12})},
        {u"0１", {}},
        {u"１0", {}},
        {u"01 02 ０３ ０４龙马05，０６；07$*/%…￥&０８", oneToEight},
        {u"\r\n07\r\n", numbers({7})},
        {std::u16string(kKillKeepHint), {}},
        // 埃 is B0 A3 and 比 B1 C8: across the characters the bytes read
        // A3 B0 A3 B1, the full-width "０１", but the text has no digit.
        {u"埃埃比", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findNumbers(c.text), c.found) << toUtf8(c.text) << " → " << toUtf8(findNumbers(c.text).text());
}

// Two-byte characters must be stepped over whole, or a pair could start on a second byte. The
// literal with stray bytes is split because a hex escape takes in all hex digits after it:
// "\x8012" would be one escape.
TEST(FindNumbers, WalksGbkBytesCharacterByCharacter)
{
    EXPECT_EQ(findNumbersInGbk("\xA3\xB0\xA3\xB1"), numbers({1}));
    EXPECT_EQ(findNumbersInGbk("\xB0\xA3\xB0\xA3\xB1\xC8"), NumberSet());
    // A stray byte or a cut-off last character stands alone.
    EXPECT_EQ(findNumbersInGbk("\x80"
                               "12\xFF"
                               "34\xA3"),
              numbers({12, 34}));
}

TEST(KillKeep, EveryAccumulateAndModeCell)
{
    // 01 and 02 killed before; the text names 02 and 03.
    struct Case {
        std::u16string step;
        NumberSet killed;
    };
    // Without + the text replaces the earlier kills; with + it changes them. From 1 and 2 killed,
    // "kill+:02 03" gives the union 1, 2, 3, and "keep+:02 03" takes 2 out. Empty text names no
    // Number, so kill: clears the panel and keep: kills all 49.
    const Case cases[] = {
        {u"kill+:02 03", numbers({1, 2, 3})},
        {u"keep+:02 03", numbers({1})},
        {u"kill:02 03", numbers({2, 3})},
        {u"keep:02 03", numbers({2, 3}).complement()},
        {u"kill:", {}},
        {u"keep:", NumberSet::all()},
        {u"kill+:", numbers({1, 2})},
        {u"keep+:", numbers({1, 2})},
    };
    for (const Case& c : cases) {
        PickingPanel p;
        run(p, {u"number:1", u"number:2", c.step});
        EXPECT_EQ(p.killed(), c.killed) << toUtf8(c.step) << " → " << toUtf8(p.killed().text());
    }
}

TEST(KillKeep, MixedWidthTextAndAccumulatedRuns)
{
    PickingPanel p;
    run(p, {u"kill:01 02 ０３ ０４龙马05，０６；07$*/%…￥&０８"});
    EXPECT_EQ(p.refreshCount(), 41);
    run(p, {u"keep:01 02 ０３ ０４龙马05，０６；07$*/%…￥&０８"});
    EXPECT_EQ(p.refreshCount(), 8);
    EXPECT_TRUE(p.isRemaining(8));
    EXPECT_FALSE(p.isRemaining(9));

    PickingPanel q;
    run(q, {u"kill+:05 06", u"kill+:07"});
    EXPECT_EQ(q.killed(), numbers({5, 6, 7}));
}

TEST(KillKeep, LeavesBoxesAndZodiacButtonsAlone)
{
    PickingPanel p;
    run(p, {u"tick:单", u"keep+:05"});
    EXPECT_TRUE(p.isRemaining(5));
    EXPECT_TRUE(p.ticked(u"单"));
    EXPECT_EQ(p.killed(), cat().members(u"单") - numbers({5}));

    PickingPanel q;
    run(q, {u"tick:3余0", u"keep:18 30"});
    EXPECT_EQ(q.remaining(), numbers({18, 30}));
    EXPECT_TRUE(q.ticked(u"3余0"));
    // 18 and 30 both lie in column 6, whose button stays pressed although they remain: the text
    // acts on Numbers alone.
    EXPECT_EQ(pressedOf(q), columns({3, 6, 9, 12}));
}

// showInPanel() stores the text, switches to Keep and applies it, but leaves accumulate as it was.
// With accumulate off, the 红波 kills are discarded; with it on, as the kill+ step leaves it, 05 is
// just taken out of 5, 6, 7.
TEST(KillKeep, ShowInPanelKeepsTheSelection)
{
    PickingPanel p;
    run(p, {u"tick:红波"});
    p.showInPanel(u"18 30");
    EXPECT_EQ(p.remaining(), numbers({18, 30}));
    EXPECT_EQ(p.killKeepText(), u"18 30");
    EXPECT_EQ(p.killKeepMode(), KillKeepMode::Keep);
    EXPECT_FALSE(p.accumulate());

    // With 累计 ticked by the user it only brings the selection back.
    PickingPanel q;
    run(q, {u"kill+:05 06 07", u"show:05"});
    EXPECT_TRUE(q.accumulate());
    EXPECT_EQ(q.killed(), numbers({6, 7}));

    PickingPanel e;
    e.showInPanel(u"");
    EXPECT_EQ(e.remaining(), NumberSet());
}

TEST(PanelSteps, UnknownStepsAndKeysAreNamedAndChangeNothing)
{
    struct Case {
        std::u16string step;
        std::u16string named;
    };
    // The message must contain the bad key or, where the key is empty, the step as typed. Step
    // names match exactly, so kil: is unknown, and so is reset with a colon.
    const Case cases[] = {
        {u"tick:肖01", u"肖01"},    {u"untick:尾10", u"尾10"}, {u"tick:", u"tick:"},   {u"zodiac:13", u"13"},
        {u"zodiac:0", u"zodiac:0"}, {u"number:50", u"50"},     {u"number:x", u"x"},    {u"number:", u"number:"},
        {u"foo", u"foo"},           {u"kil:01", u"kil:01"},    {u"reset:", u"reset:"},
    };
    for (const Case& c : cases) {
        PickingPanel p;
        run(p, {u"number:9"});
        auto r = applyPanelStep(p, c.step);
        ASSERT_FALSE(r.ok()) << toUtf8(c.step);
        EXPECT_NE(r.error().message.find(c.named), std::u16string::npos) << toUtf8(r.error().message);
        EXPECT_EQ(p.killed(), numbers({9})) << toUtf8(c.step);
    }
}
