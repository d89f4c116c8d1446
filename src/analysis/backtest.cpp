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

    Tables()
    {
        for (int n = 1; n <= kNumberCount; ++n) {
            tail[size_t(n)] = sharing(n, tailOf);
            head[size_t(n)] = sharing(n, headOf);
            wave[size_t(n)] = sharing(n, waveOf);
            sum[size_t(n)] = sharing(n, sumOf);
            sumTail[size_t(n)] = sharing(n, sumTailOf);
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
    const int tail = int(floorMod(*r, 10));
    return tables().tail[size_t(tail == 0 ? 10 : tail)]; // by a Number with that tail
}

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
                             u":K:M，K 为 1 到 49 个号码，M 为 1 或更多期"};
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
        out.draws_.push_back(b);
    }
    return out;
}

BacktestSeries BacktestSeries::fromHistory(const history::DrawHistory& history)
{
    return fromSeries(DrawSeries::fromHistory(history), history);
}

Result<BacktestResult> runBacktest(const BacktestSeries& series, const Recipe& recipe, int window,
                                   const BacktestProgress& progress)
{
    if (series.size() < 2)
        return Error{std::u16string(kBacktestNoDraws)};
    const size_t tested = window <= kAllDraws ? series.size() - 1 : std::min(series.size() - 1, size_t(window));
    const size_t first = series.size() - tested;

    std::vector<Ranking> rankings;
    std::vector<int> rankingOf(recipe.steps.size(), -1);
    for (size_t s = 0; s < recipe.steps.size(); ++s) {
        const StepKind kind = recipe.steps[s].kind;
        if (kind == StepKind::Hot || kind == StepKind::Cold) {
            rankingOf[s] = int(rankings.size());
            rankings.emplace_back(series, recipe.steps[s], first);
        }
    }
    const Tables& t = tables();

    BacktestResult result;
    result.rows.reserve(tested);
    long long remainingTotal = 0;
    int run = 0;
    bool runHit = false;
    constexpr size_t kProgressEvery = 4096;
    for (size_t i = first; i < series.size(); ++i) {
        if (progress && (i - first) % kProgressEvery == 0 && !progress(i - first, tested))
            return Error{std::u16string(kBacktestCancelled)};
        const BacktestDraw& prev = series[i - 1];
        const BacktestDraw& draw = series[i];
        const int p = prev.inputs.special;
        std::uint64_t killed = 0;
        for (size_t s = 0; s < recipe.steps.size(); ++s) {
            const RecipeStep& step = recipe.steps[s];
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
                    killed |= t.animal[size_t(zodiacOfYear(draw.year))][size_t(prev.zodiac)];
                break;
            case StepKind::Hot:
            case StepKind::Cold:
                killed |= rankings[size_t(rankingOf[s])].at(i);
                break;
            case StepKind::Formula:
            case StepKind::FormulaTail:
                killed |= formulaStrikes(step, prev.inputs);
                break;
            }
        }
        killed &= kAll;
        BacktestRow row;
        row.draw = std::uint32_t(i);
        row.issueCode = draw.issueCode;
        row.special = std::uint8_t(draw.inputs.special);
        row.remaining = std::uint8_t(kNumberCount - std::popcount(killed));
        row.hit = (killed & bit(draw.inputs.special)) == 0;
        result.rows.push_back(row);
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
    return result;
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
    out += u"\n当前\t" + currentRunText(result) + u"\n";
    return out;
}

} // namespace numpick::analysis
