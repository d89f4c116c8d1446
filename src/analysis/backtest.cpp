#include "analysis/backtest.h"

#include "picking/panel.h"
#include "picking/steps.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>

namespace numpick::analysis {
namespace {

constexpr std::uint64_t kAll = NumberSet::all().mask();
constexpr int kMaxDraws = 999999999;

constexpr std::uint64_t bit(int n)
{
    return std::uint64_t(1) << n;
}

template <class Attribute> constexpr std::uint64_t sharing(int n, Attribute attribute)
{
    return NumberSet::where([&](int m) { return attribute(m) == attribute(n); }).mask();
}

// The attribute families of the prev-* steps, by the previous special number.
struct Tables {
    std::array<std::uint64_t, kNumberCount + 1> tail{}, head{}, wave{}, sum{}, sumTail{};
    // [animal of the year][stored animal]: the Numbers of that animal.
    std::array<std::array<std::uint64_t, kZodiacCount>, kZodiacCount> animal{};
    // By the forecast's digits: heads 0..4, tails 0..9, zodiac columns 1..12.
    std::array<std::uint64_t, 5> headDigit{};
    std::array<std::uint64_t, 10> tailDigit{};
    std::array<std::uint64_t, kZodiacCount + 1> column{};

    Tables()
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
            const int year = 2008 + a;
            for (int n = 1; n <= kNumberCount; ++n)
                animal[size_t(a)][size_t(zodiacOfYear(year - n + 1))] |= bit(n);
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// A plain decimal in [lo, hi].
bool parseCount(std::u16string_view text, int lo, int hi, int& out)
{
    const std::optional<int> v = plainDecimal(text, 9);
    if (!v || *v < lo || *v > hi)
        return false;
    out = *v;
    return true;
}

std::uint64_t killedMask(const PickingPanel& panel)
{
    return panel.killed().mask();
}

// The hot or cold Numbers of one hot:K:M or cold:K:M step, kept up to date
// as the tested draw moves on by one.
class Ranking {
public:
    Ranking(const BacktestSeries& series, const RecipeStep& step, size_t first)
        : series_(series),
          hot_(step.kind == StepKind::Hot),
          k_(step.k),
          m_(size_t(step.m)),
          upto_(first)
    {
        last_.fill(-1);
        for (size_t j = start(first); j < first; ++j)
            add(j);
    }

    // The strikes for tested draw i; i never goes back.
    std::uint64_t at(size_t i)
    {
        // Draw j comes in, the draw M before it leaves.
        for (; upto_ < i; ++upto_) {
            add(upto_);
            if (upto_ >= m_)
                --count_[size_t(series_[upto_ - m_].inputs.special)];
        }
        const auto looked = std::int64_t(i - start(i));
        std::array<std::uint64_t, kNumberCount> keys;
        for (int n = 1; n <= kNumberCount; ++n) {
            std::int64_t value;
            if (hot_)
                value = count_[size_t(n)];
            else if (last_[size_t(n)] < std::int64_t(start(i)))
                value = looked; // not seen in the draws looked at
            else
                value = std::int64_t(i) - 1 - last_[size_t(n)];
            // Larger value first, then the smaller Number.
            keys[size_t(n - 1)] = std::uint64_t(value) << 6 | std::uint64_t(63 - n);
        }
        std::partial_sort(keys.begin(), keys.begin() + k_, keys.end(), std::greater<>());
        std::uint64_t out = 0;
        for (int j = 0; j < k_; ++j) {
            if (hot_ && (keys[size_t(j)] >> 6) == 0)
                break; // only Numbers that came count as hot
            out |= bit(63 - int(keys[size_t(j)] & 63));
        }
        return out;
    }

private:
    size_t start(size_t i) const { return i > m_ ? i - m_ : 0; }
    void add(size_t j)
    {
        const int s = series_[j].inputs.special;
        ++count_[size_t(s)];
        last_[size_t(s)] = std::int64_t(j);
    }

    const BacktestSeries& series_;
    bool hot_;
    int k_;
    size_t m_;
    size_t upto_; // draws before it are counted
    std::array<int, kNumberCount + 1> count_{};
    std::array<std::int64_t, kNumberCount + 1> last_{};
};

std::uint64_t formulaStrikes(const RecipeStep& step, const FormulaInputs& previous)
{
    const std::optional<std::int64_t> r = step.formula.evaluate(previous);
    if (!r)
        return 0;
    if (step.kind == StepKind::Formula) // ((r - 1) mod 49) + 1, without computing r - 1
        return bit(int((floorMod(*r, kNumberCount) + kNumberCount - 1) % kNumberCount) + 1);
    return tables().tailDigit[size_t(floorMod(*r, 10))];
}

// The forecast's three heads, tails or zodiac columns for the draw's date.
std::uint64_t forecastStrikes(StepKind kind, const BacktestDraw& draw)
{
    const CivilDate date{draw.year, draw.month, draw.day};
    if (!inForecastRange(date))
        return 0;
    const ForecastDigits f = forecastDigits(date);
    const Tables& t = tables();
    std::uint64_t out = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (kind == StepKind::ForecastHead)
            out |= t.headDigit[size_t(f.heads[i])];
        else if (kind == StepKind::ForecastTail)
            out |= t.tailDigit[size_t(f.tails[i])];
        else
            out |= t.column[size_t(f.zodiacs[i])];
    }
    return out;
}

// The recipe's strikes draw after draw; the hot and cold rankings move on
// with the tested draw, so it never goes back.
class RecipeRun {
public:
    RecipeRun(const BacktestSeries& series, const Recipe& recipe, size_t first)
        : series_(series),
          recipe_(recipe),
          rankingOf_(recipe.steps.size(), -1)
    {
        for (size_t s = 0; s < recipe.steps.size(); ++s) {
            const StepKind kind = recipe.steps[s].kind;
            if (kind == StepKind::Hot || kind == StepKind::Cold) {
                rankingOf_[s] = int(rankings_.size());
                rankings_.emplace_back(series, recipe.steps[s], first);
            }
        }
    }

    // The Numbers struck for `draw`, the draw after series[i - 1] (the
    // series' own draw i, or one after its newest); only draws before i and
    // the date of `draw` are read.
    std::uint64_t strikes(size_t i, const BacktestDraw& draw)
    {
        const Tables& t = tables();
        const BacktestDraw& prev = series_[i - 1];
        const int p = prev.inputs.special;
        std::uint64_t killed = 0;
        for (size_t s = 0; s < recipe_.steps.size(); ++s) {
            const RecipeStep& step = recipe_.steps[s];
            switch (step.kind) {
            case StepKind::Static:
                killed = (killed & step.ifKilled) | (~killed & step.ifRemaining);
                break;
            case StepKind::PrevSpecial:
                killed |= bit(p);
                break;
            case StepKind::PrevTail:
                killed |= t.tail[size_t(p)];
                break;
            case StepKind::PrevHead:
                killed |= t.head[size_t(p)];
                break;
            case StepKind::PrevWave:
                killed |= t.wave[size_t(p)];
                break;
            case StepKind::PrevSum:
                killed |= t.sum[size_t(p)];
                break;
            case StepKind::PrevSumTail:
                killed |= t.sumTail[size_t(p)];
                break;
            case StepKind::PrevSeven:
                killed |= bit(p);
                for (int n : prev.inputs.regular)
                    killed |= bit(n);
                break;
            case StepKind::PrevZodiac:
                if (prev.zodiac >= 0)
                    killed |= t.animal[size_t(zodiacOfYear(lotteryYear(CivilDate{draw.year, draw.month, draw.day},
                                                                       recipe_.newYear)))][size_t(prev.zodiac)];
                break;
            case StepKind::Hot:
            case StepKind::Cold:
                killed |= rankings_[size_t(rankingOf_[s])].at(i);
                break;
            case StepKind::Formula:
            case StepKind::FormulaTail:
                killed |= formulaStrikes(step, prev.inputs);
                break;
            case StepKind::ForecastHead:
            case StepKind::ForecastTail:
            case StepKind::ForecastZodiac:
                killed |= forecastStrikes(step.kind, draw);
                break;
            }
        }
        return killed & kAll;
    }

private:
    const BacktestSeries& series_;
    const Recipe& recipe_;
    std::vector<Ranking> rankings_;
    std::vector<int> rankingOf_;
};

} // namespace

const std::vector<DynamicStepInfo>& dynamicSteps()
{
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
                if (colon != std::u16string::npos)
                    return Error{text + u"：" + std::u16string(d.word) + u" 不带参数"};
                break;
            }
            const size_t second = arg.find(u':');
            if (colon == std::u16string::npos || second == std::u16string_view::npos ||
                !parseCount(arg.substr(0, second), 1, kNumberCount, step.k) ||
                !parseCount(arg.substr(second + 1), 1, kMaxDraws, step.m))
                return Error{text + u"：应写作 " + std::u16string(d.word) +
                             u":K:M，K 为 1 到 49 个号码，M 为 1 到 999999999 期"};
            break;
        }
        if (!dynamic && colon != std::u16string::npos && (verb == u"formula" || verb == u"formula-tail")) {
            dynamic = true;
            step.kind = verb == u"formula" ? StepKind::Formula : StepKind::FormulaTail;
            auto formula = Formula::parse(arg);
            if (!formula)
                return Error{text + u"：" + formula.error().message};
            step.formula = std::move(*formula);
        }
        if (!dynamic) {
            PickingPanel allKilled = panel;
            for (int n = 1; n <= kNumberCount; ++n)
                allKilled.kill(n);
            PickingPanel noneKilled = panel;
            for (int n = 1; n <= kNumberCount; ++n)
                noneKilled.restore(n);
            if (auto done = applyPanelStep(allKilled, text); !done)
                return done.error();
            (void)applyPanelStep(noneKilled, text);
            (void)applyPanelStep(panel, text);
            step.ifKilled = killedMask(allKilled);
            step.ifRemaining = killedMask(noneKilled);
        }
        recipe.steps.push_back(std::move(step));
    }
    return recipe;
}

BacktestSeries BacktestSeries::fromSeries(const DrawSeries& series, const history::DrawHistory& history)
{
    auto number = [](std::string_view digits) {
        int v = 0;
        for (char c : digits)
            v = v * 10 + (c - '0');
        return v;
    };
    BacktestSeries out;
    out.draws_.reserve(series.size());
    for (const Draw& d : series.draws()) {
        const history::DrawRecord& r = history[d.record];
        BacktestDraw b;
        b.record = d.record;
        b.issueCode = std::uint32_t(number(r.issueCode()));
        b.inputs.special = d.special;
        for (int k = 1; k <= 6; ++k)
            b.inputs.regular[size_t(k - 1)] = number(r.regular(k));
        b.inputs.issue = number(r.issueNumber());
        b.zodiac = d.zodiac;
        b.year = std::int16_t(number(r.drawYear()));
        b.month = std::int8_t(number(r.monthDay().substr(0, 2)));
        b.day = std::int8_t(number(r.monthDay().substr(2, 2)));
        out.draws_.push_back(b);
    }
    return out;
}

BacktestSeries BacktestSeries::fromHistory(const history::DrawHistory& history)
{
    return fromSeries(DrawSeries::fromHistory(history, NewYear::Spring), history);
}

Result<BacktestResult> runBacktest(const BacktestSeries& series, const Recipe& recipe, int window,
                                   const BacktestProgress& progress)
{
    if (series.size() < 2)
        return Error{std::u16string(kBacktestNoDraws)};
    const size_t tested = window <= kAllDraws ? series.size() - 1 : std::min(series.size() - 1, size_t(window));
    const size_t first = series.size() - tested;
    RecipeRun recipeRun(series, recipe, first);

    BacktestResult result;
    result.rows.reserve(tested);
    std::vector<std::uint8_t> remaining;
    remaining.reserve(tested);
    long long remainingTotal = 0;
    int run = 0;
    bool runHit = false;
    constexpr size_t kProgressEvery = 4096;
    for (size_t i = first; i < series.size(); ++i) {
        if (progress && (i - first) % kProgressEvery == 0 && !progress(i - first, tested))
            return Error{std::u16string(kBacktestCancelled)};
        const BacktestDraw& draw = series[i];
        const std::uint64_t killed = recipeRun.strikes(i, draw);
        BacktestRow row;
        row.draw = std::uint32_t(i);
        row.issueCode = draw.issueCode;
        row.special = std::uint8_t(draw.inputs.special);
        row.remaining = std::uint8_t(kNumberCount - std::popcount(killed));
        row.hit = (killed & bit(draw.inputs.special)) == 0;
        result.rows.push_back(row);
        remaining.push_back(row.remaining);
        remainingTotal += row.remaining;
        result.hits += row.hit ? 1 : 0;
        run = (run > 0 && runHit == row.hit) ? run + 1 : 1;
        runHit = row.hit;
        int& longest = row.hit ? result.longestHits : result.longestMisses;
        longest = std::max(longest, run);
    }
    if (progress)
        progress(tested, tested);
    result.baseline = double(remainingTotal) / (double(kNumberCount) * double(tested));
    result.currentRun = run;
    result.currentHit = runHit;
    result.chance = chanceFigure(remaining, result.hits);
    return result;
}

Result<NumberSet> strikesForNext(const BacktestSeries& series, const Recipe& recipe, const NextDraw& next)
{
    if (series.size() == 0)
        return Error{std::u16string(kNoDrawToLockAfter)};
    BacktestDraw draw;
    draw.record = std::uint32_t(series.size());
    draw.issueCode = next.issueCode;
    draw.year = std::int16_t(next.date.year);
    draw.month = std::int8_t(next.date.month);
    draw.day = std::int8_t(next.date.day);
    RecipeRun recipeRun(series, recipe, series.size());
    return NumberSet::fromMask(recipeRun.strikes(series.size(), draw));
}

std::u16string percentText(double fraction)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f%%", fraction * 100.0);
    return toU16(buffer);
}

std::u16string currentRunText(const BacktestResult& result)
{
    return (result.currentHit ? u"连对" : u"连错") + decimal(result.currentRun);
}

std::u16string backtestText(const BacktestResult& result)
{
    std::u16string out = u"期数\t特码\t剩余\t结果\n";
    out.reserve(out.size() + result.rows.size() * 18 + 96);
    char issue[16];
    for (const BacktestRow& r : result.rows) {
        std::snprintf(issue, sizeof issue, "%07u", unsigned(r.issueCode));
        out += toU16(issue);
        out += u'\t';
        out += numberText(r.special);
        out += u'\t';
        out += decimal(r.remaining);
        out += r.hit ? u"\t对\n" : u"\t错\n";
    }
    out += u"\n回测期数\t" + decimal(result.tested());
    out += u"\n正确\t" + decimal(result.hits);
    out += u"\n正确率\t" + percentText(result.rate());
    out += u"\n基准\t" + percentText(result.baseline);
    out += u"\n最长连对\t" + decimal(result.longestHits);
    out += u"\n最长连错\t" + decimal(result.longestMisses);
    out += u"\n当前\t" + currentRunText(result);
    out += u"\n机会\t" + chanceText(result.chance);
    out += u"\n结论\t";
    out += chanceReading(result.chance);
    out += u'\n';
    return out;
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
        return u"近" + decimal(m) + u"期" + (d.kind == StepKind::Hot ? u"热码" : u"冷码") + decimal(k) + u"个";
    }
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
    bool bare = !word.empty();
    for (char16_t c : word)
        if (!(c >= 0x80 || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
              kSafe.find(c) != std::u16string_view::npos))
            bare = false;
    if (bare)
        return std::u16string(word);
    std::u16string out = u"'";
    for (char16_t c : word) {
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
