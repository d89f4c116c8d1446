/*
 * Turns the written steps of a recipe into something a backtest can run, and turns steps back into
 * names and command-line words. parseRecipe sorts each text into a dynamic step from the shared
 * list, a formula step, or else a panel step, which it reduces to two masks so that no panel is
 * needed per draw. The strike functions answer with 64-bit masks, bit n standing for Number n,
 * read from one set of tables built on first use. stepName starts again from the text and repeats
 * the argument checks, so a malformed step keeps its written form, and recipeText joins those
 * names with the quoted words.
 */
#include "analysis/backteststeps.h"

#include "picking/panel.h"
#include "picking/steps.h"
#include "platform/text.h"

#include <algorithm>

namespace numpick::analysis {
namespace steps {
namespace {

// The mask includes n itself, because n always matches its own attribute.
template <class Attribute> constexpr std::uint64_t sharing(int n, Attribute attribute)
{
    return NumberSet::where([&](int m) { return attribute(m) == attribute(n); }).mask();
}

} // namespace

// The loops start at Number 1, so entry 0 of the tables indexed by Number stays an empty mask.
Tables::Tables()
{
    for (int n = 1; n <= kNumberCount; ++n) {
        tail[size_t(n)] = sharing(n, tailOf);
        head[size_t(n)] = sharing(n, headOf);
        wave[size_t(n)] = sharing(n, waveOf);
        sum[size_t(n)] = sharing(n, sumOf);
        sumTail[size_t(n)] = sharing(n, sumTailOf);
        headDigit[size_t(headOf(n))] |= bit(n);
        tailDigit[size_t(tailOf(n))] |= bit(n);
        column[size_t(zodiacIndexOf(n))] |= bit(n);
    }
    // The animals of a lottery year depend only on the year's own animal.
    for (int a = 0; a < kZodiacCount; ++a) {
        // Twelve consecutive years meet each animal once. 2008 is a Rat year, so row a belongs to
        // animal a only while Zodiac counts from the Rat as 0. Within a row, Number 1 has the
        // year's own animal, Number 2 that of the year before, and Number 13 is back at the first.
        const int year = 2008 + a;
        for (int n = 1; n <= kNumberCount; ++n)
            animal[size_t(a)][size_t(zodiacOfYear(year - n + 1))] |= bit(n);
    }
}

const Tables& tables()
{
    // A function-local static is built by the first caller, and the language makes that safe when
    // several threads arrive together.
    static const Tables t;
    return t;
}

std::uint64_t formulaStrikes(const RecipeStep& step, const FormulaInputs& previous)
{
    const std::optional<std::int64_t> r = step.formula.evaluate(previous);
    if (!r)
        return 0;
    // Subtracting 1 from the smallest 64-bit value would overflow, so 48 is added after the
    // reduction instead. r = 50 gives 1 + 48 = 49, mod 49 = 0, Number 1; r = 0 gives 48, Number
    // 49; r = -1 gives 48 + 48 = 96, mod 49 = 47, Number 48.
    if (step.kind == StepKind::Formula) // ((r - 1) mod 49) + 1, without computing r - 1
        return bit(int((floorMod(*r, kNumberCount) + kNumberCount - 1) % kNumberCount) + 1);
    // floorMod keeps the index in 0..9 for negative values too: r = -3 strikes tail 7.
    return tables().tailDigit[size_t(floorMod(*r, 10))];
}

std::uint64_t forecastStrikes(StepKind kind, const BacktestDraw& draw)
{
    const CivilDate date{draw.year, draw.month, draw.day};
    if (!inForecastRange(date))
        return 0;
    const ForecastDigits f = forecastDigits(date);
    const Tables& t = tables();
    std::uint64_t out = 0;
    for (size_t i = 0; i < 3; ++i) {
        // Any kind other than head or tail is read as the zodiac columns, so callers must pass one
        // of the three forecast kinds.
        if (kind == StepKind::ForecastHead)
            out |= t.headDigit[size_t(f.heads[i])];
        else if (kind == StepKind::ForecastTail)
            out |= t.tailDigit[size_t(f.tails[i])];
        else
            out |= t.column[size_t(f.zodiacs[i])];
    }
    return out;
}

} // namespace steps

using steps::bit;

namespace {

constexpr int kMaxDraws = 999999999;

// A plain decimal in [lo, hi].
bool parseCount(std::u16string_view text, int lo, int hi, int& out)
{
    const std::optional<int> v = plainDecimal(text, 9);
    if (!v || *v < lo || *v > hi)
        return false;
    // Written only on success; a refused text leaves the caller's value as it was.
    out = *v;
    return true;
}

std::uint64_t killedMask(const PickingPanel& panel)
{
    return panel.killed().mask();
}

} // namespace

const std::vector<DynamicStepInfo>& dynamicSteps()
{
    // The formula words are absent because they take an expression, which parseRecipe and stepName
    // handle separately. Both match verbs against this list.
    static const std::vector<DynamicStepInfo> list = {
        {StepKind::PrevSpecial, u"prev-special", u"上期特码", false},
        {StepKind::PrevTail, u"prev-tail", u"上期特码同尾", false},
        {StepKind::PrevHead, u"prev-head", u"上期特码同头", false},
        {StepKind::PrevWave, u"prev-wave", u"上期特码同波色", false},
        {StepKind::PrevSum, u"prev-sum", u"上期特码同合数", false},
        {StepKind::PrevSumTail, u"prev-sum-tail", u"上期特码同合尾", false},
        {StepKind::PrevSeven, u"prev-seven", u"上期七个号码", false},
        {StepKind::PrevZodiac, u"prev-zodiac", u"上期特肖", false},
        {StepKind::Hot, u"hot", u"热号（近 M 期特码出现最多的 K 个）", true},
        {StepKind::Cold, u"cold", u"冷号（近 M 期当前遗漏最长的 K 个）", true},
        {StepKind::ForecastHead, u"forecast-head", u"分析预测杀头", false},
        {StepKind::ForecastTail, u"forecast-tail", u"分析预测杀尾", false},
        {StepKind::ForecastZodiac, u"forecast-zodiac", u"分析预测杀肖", false},
    };
    return list;
}

Result<Recipe> parseRecipe(const std::vector<std::u16string>& steps, int year)
{
    // newYear keeps its default here; a caller wanting the calendar convention sets it on the
    // returned recipe.
    Recipe recipe;
    recipe.year = year;
    // Static steps never look at a draw, and the boxes, buttons and inputs
    // they read are touched by no dynamic step; so one replay of the static
    // steps alone gives each one's effect on every Number, whatever the
    // dynamic steps before it struck.
    PickingPanel panel(CategoryCatalogue::forYear(year));
    for (const std::u16string& text : steps) {
        RecipeStep step;
        step.text = text;
        const size_t colon = text.find(u':');
        // Without a colon the length is npos, so the verb is the whole text.
        const std::u16string_view verb = std::u16string_view(text).substr(0, colon);
        const std::u16string_view arg =
            colon == std::u16string::npos ? std::u16string_view() : std::u16string_view(text).substr(colon + 1);
        bool dynamic = false;
        for (const DynamicStepInfo& d : dynamicSteps()) {
            if (verb != d.word)
                continue;
            dynamic = true;
            step.kind = d.kind;
            if (!d.takesCounts) {
                // The colon itself is refused, so "prev-tail:" with nothing after it fails as
                // well.
                if (colon != std::u16string::npos)
                    return Error{text + u"：" + std::u16string(d.word) + u" 不带参数"};
                break;
            }
            const size_t second = arg.find(u':');
            // The npos tests must come first: with no second colon, second + 1 wraps to 0 and
            // "hot:5" would read 5 as both K and M. For "hot:5:10", second is 1, K is 5 and M is
            // 10.
            if (colon == std::u16string::npos || second == std::u16string_view::npos ||
                !parseCount(arg.substr(0, second), 1, kNumberCount, step.k) ||
                !parseCount(arg.substr(second + 1), 1, kMaxDraws, step.m))
                return Error{text + u"：应写作 " + std::u16string(d.word) +
                             u":K:M，K 为 1 到 49 个号码，M 为 1 到 999999999 期"};
            break;
        }
        // A bare "formula" without a colon is not taken here and goes on to the panel step parser.
        if (!dynamic && colon != std::u16string::npos && (verb == u"formula" || verb == u"formula-tail")) {
            dynamic = true;
            step.kind = verb == u"formula" ? StepKind::Formula : StepKind::FormulaTail;
            auto formula = Formula::parse(arg);
            if (!formula)
                return Error{text + u"：" + formula.error().message};
            step.formula = std::move(*formula);
        }
        if (!dynamic) {
            // Two copies share the panel's current boxes and buttons but start from opposite kill
            // states, which shows what the step does to a killed and to a remaining Number.
            PickingPanel allKilled = panel;
            for (int n = 1; n <= kNumberCount; ++n)
                allKilled.kill(n);
            PickingPanel noneKilled = panel;
            for (int n = 1; n <= kNumberCount; ++n)
                noneKilled.restore(n);
            // The copy's result decides whether the text is accepted. The real panel must take the
            // step too, since later static steps depend on the boxes and buttons it leaves.
            if (auto done = applyPanelStep(allKilled, text); !done)
                return done.error();
            (void)applyPanelStep(noneKilled, text);
            (void)applyPanelStep(panel, text);
            // A Number the step always kills is in both masks, one it always brings back is in
            // neither, and one it leaves alone is in ifKilled only. This is enough only while a
            // step's effect on a Number does not depend on the other Numbers' kill states.
            step.ifKilled = killedMask(allKilled);
            step.ifRemaining = killedMask(noneKilled);
        }
        recipe.steps.push_back(std::move(step));
    }
    return recipe;
}

std::u16string stepName(std::u16string_view step, int year)
{
    const size_t colon = step.find(u':');
    const std::u16string_view verb = step.substr(0, colon);
    const std::u16string_view arg = colon == std::u16string_view::npos ? std::u16string_view() : step.substr(colon + 1);
    const bool hasArg = colon != std::u16string_view::npos;
    for (const DynamicStepInfo& d : dynamicSteps()) {
        if (verb != d.word)
            continue;
        if (!d.takesCounts)
            return hasArg ? std::u16string(step) : std::u16string(d.caption);
        const size_t second = arg.find(u':');
        int k = 0, m = 0;
        if (!hasArg || second == std::u16string_view::npos || !parseCount(arg.substr(0, second), 1, kNumberCount, k) ||
            !parseCount(arg.substr(second + 1), 1, kMaxDraws, m))
            return std::u16string(step);
        // "hot:5:10" becomes 近10期热码5个: M is named before K, the reverse of the written order. Any
        // counted kind other than Hot is named as cold.
        return u"近" + decimal(m) + u"期" + (d.kind == StepKind::Hot ? u"热码" : u"冷码") + decimal(k) + u"个";
    }
    // Has to come before the test for a missing argument, which would return the word unchanged.
    if (step == u"reset")
        return u"复位";
    if (!hasArg)
        return std::u16string(step);
    struct Prefix {
        std::u16string_view verb, name;
    };
    // The steps that carry a text or a key show it after their name.
    constexpr Prefix kPrefixes[] = {
        {u"formula", u"公式 "},    {u"formula-tail", u"公式杀尾 "}, {u"kill", u"杀 "},     {u"keep", u"留 "},
        {u"kill+", u"累计杀 "},    {u"keep+", u"累计留 "},          {u"show", u"只显示 "}, {u"tick", u"勾选 "},
        {u"untick", u"取消勾选 "},
    };
    for (const Prefix& p : kPrefixes) {
        if (verb != p.verb)
            continue;
        const Category* box =
            verb == u"tick" || verb == u"untick" ? CategoryCatalogue::forYear(year).find(arg) : nullptr;
        // Formulas must parse and tick boxes must be on the panel of that year; the other verbs
        // are named without checking their argument.
        const bool known = verb == u"formula" || verb == u"formula-tail" ? Formula::parse(arg).ok()
                           : verb == u"tick" || verb == u"untick"        ? box && box->onPanel
                                                                         : true;
        return known ? std::u16string(p.name) + std::u16string(arg) : std::u16string(step);
    }
    if (verb == u"zodiac" || verb == u"number") {
        // Named only where the panel would press the button.
        const int v = parseButton(arg, verb == u"zodiac" ? kZodiacCount : kNumberCount);
        if (v == 0)
            return std::u16string(step);
        if (verb == u"number")
            return u"号码按钮 " + numberText(v);
        // The animal on a button depends on the catalogue year, so the same step can have
        // different names in different years.
        return u"生肖按钮 " + std::u16string(zodiacName(CategoryCatalogue::forYear(year).animalOf(v)));
    }
    return std::u16string(step);
}

namespace {

// A step word as a shell takes it: quoted unless every character is safe
// bare (letters, digits, a few marks and anything beyond ASCII).
std::u16string shellWord(std::u16string_view word)
{
    constexpr std::u16string_view kSafe = u"+-_.,:/=@%";
    // An empty word has to be quoted, or the shell would drop it.
    bool bare = !word.empty();
    for (char16_t c : word)
        if (!(c >= 0x80 || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
              kSafe.find(c) != std::u16string_view::npos))
            bare = false;
    if (bare)
        return std::u16string(word);
    std::u16string out = u"'";
    for (char16_t c : word) {
        // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
        // quote added and the quoting reopened.
        if (c == u'\'')
            out += u"'\\''";
        else
            out += c;
    }
    return out + u"'";
}

} // namespace

std::u16string recipeText(const Recipe& recipe)
{
    if (recipe.steps.empty())
        return u"没有步骤";
    std::u16string names, words;
    if (recipe.year != kDefaultCatalogueYear)
        words = u"--year " + decimal(recipe.year);
    const bool readsYear = std::any_of(recipe.steps.begin(), recipe.steps.end(),
                                       [](const RecipeStep& s) { return s.kind == StepKind::PrevZodiac; });
    // The convention is written only when a step reads it; otherwise it has no effect on the
    // strikes.
    if (readsYear && recipe.newYear == NewYear::Calendar)
        words += std::u16string(words.empty() ? u"" : u" ") + u"--new-year calendar";
    for (const RecipeStep& step : recipe.steps) {
        if (!names.empty())
            names += u"，";
        names += stepName(step.text, recipe.year);
        if (!words.empty())
            words += u' ';
        words += shellWord(step.text);
    }
    return names + u"（" + words + u"）";
}

} // namespace numpick::analysis
