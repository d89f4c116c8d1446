/*
 * Replays a recipe over past draws and counts how often the special number was left standing, or
 * strikes the Numbers for a draw still to come. BacktestSeries turns the records into plain
 * numbers; RecipeRun then applies the recipe's steps in order for one draw, from what was known
 * before it. runBacktest calls it for consecutive draws, oldest first, and gathers rows, runs and
 * the baseline, while strikesForNext makes one call past the newest draw. The text functions at
 * the end turn results into tab-separated output.
 */
#include "analysis/backtest.h"

#include "analysis/backteststeps.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace numpick::analysis {
namespace {

using steps::bit;
using steps::forecastStrikes;
using steps::formulaStrikes;
using steps::kAll;
using steps::Ranking;
using steps::Tables;
using steps::tables;

// The recipe's strikes draw after draw; the hot and cold rankings move on
// with the tested draw, so it never goes back.
class RecipeRun {
public:
    // Keeps references to the series and the recipe, so both must outlive the run. `first` is the
    // first draw that will be asked for.
    RecipeRun(const BacktestSeries& series, const Recipe& recipe, size_t first)
        : series_(series),
          recipe_(recipe),
          rankingOf_(recipe.steps.size(), -1)
    {
        // Only hot and cold steps need a Ranking; rankingOf_ maps the step's index to its place in
        // rankings_, and two such steps each get their own.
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
        // Requires i >= 1; both callers see to that by refusing a series that is too short.
        const BacktestDraw& prev = series_[i - 1];
        const int p = prev.inputs.special;
        std::uint64_t killed = 0;
        for (size_t s = 0; s < recipe_.steps.size(); ++s) {
            const RecipeStep& step = recipe_.steps[s];
            switch (step.kind) {
            case StepKind::Static:
                // The one step that can bring Numbers back, so the order of steps matters. A
                // struck Number stays struck if it is in ifKilled, a remaining one is struck if it
                // is in ifRemaining: {1, 2} struck, with ifKilled {2} and ifRemaining {3}, becomes
                // {2, 3}.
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
                // The previous draw's stored animal is struck with the Numbers it has in the
                // lottery year of the tested draw, which differs from the previous draw's year
                // across a new year. A stored character that is no animal strikes nothing.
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
                // Forecasts depend on the tested draw, not on the previous one.
                killed |= forecastStrikes(step.kind, draw);
                break;
            }
        }
        // The complement in the Static step can set bits that stand for no Number; they must go
        // before the caller counts the struck ones.
        return killed & kAll;
    }

private:
    const BacktestSeries& series_;
    const Recipe& recipe_;
    std::vector<Ranking> rankings_;
    // Index into rankings_ by step, -1 for steps without a ranking.
    std::vector<int> rankingOf_;
};

} // namespace

BacktestSeries BacktestSeries::fromSeries(const DrawSeries& series, const history::DrawHistory& history)
{
    // Expects digits only, which holds as the series contains just well-formed records: "007"
    // gives 7.
    auto number = [](std::string_view digits) {
        int v = 0;
        for (char c : digits)
            v = v * 10 + (c - '0');
        return v;
    };
    BacktestSeries out;
    out.draws_.reserve(series.size());
    for (const Draw& d : series.draws()) {
        // d.record is an index into the history the series was made from, so the same history has
        // to be passed here.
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
    // The setting only affects yearAnimal, which fromSeries does not read; the recipe's own
    // newYear decides in the PrevZodiac step.
    return fromSeries(DrawSeries::fromHistory(history, NewYear::Spring), history);
}

Result<BacktestResult> runBacktest(const BacktestSeries& series, const Recipe& recipe, int window,
                                   const BacktestProgress& progress)
{
    // The oldest draw has no predecessor to strike from, so one testable draw takes two in the
    // series.
    if (series.size() < 2)
        return Error{std::u16string(kBacktestNoDraws)};
    // 100 draws with a window of 30 test draws 70 to 99; with kAllDraws they test 1 to 99. `first`
    // is thus never 0.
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
        // Reports at the first draw and then every 4096; a false return cancels and drops the rows
        // gathered so far.
        if (progress && (i - first) % kProgressEvery == 0 && !progress(i - first, tested))
            return Error{std::u16string(kBacktestCancelled)};
        const BacktestDraw& draw = series[i];
        const std::uint64_t killed = recipeRun.strikes(i, draw);
        BacktestRow row;
        row.draw = std::uint32_t(i);
        row.issueCode = draw.issueCode;
        row.special = std::uint8_t(draw.inputs.special);
        row.remaining = std::uint8_t(kNumberCount - std::popcount(killed));
        // A hit means the drawn special number was not struck.
        row.hit = (killed & bit(draw.inputs.special)) == 0;
        result.rows.push_back(row);
        remaining.push_back(row.remaining);
        remainingTotal += row.remaining;
        result.hits += row.hit ? 1 : 0;
        // The run grows while the outcome stays the same and restarts at 1 when it changes: hit,
        // hit, miss gives 1, 2, 1. The test for run > 0 keeps the first row from being compared
        // with the initial runHit.
        run = (run > 0 && runHit == row.hit) ? run + 1 : 1;
        runHit = row.hit;
        int& longest = row.hit ? result.longestHits : result.longestMisses;
        longest = std::max(longest, run);
    }
    // The final report comes after the work is done, so its return value is ignored.
    if (progress)
        progress(tested, tested);
    // The mean share of Numbers left, which is the hit rate to expect from striking equally many
    // at random. Two draws with 40 and 30 left give 70 / 98, about 71.43%.
    result.baseline = double(remainingTotal) / (double(kNumberCount) * double(tested));
    result.currentRun = run;
    result.currentHit = runHit;
    // Takes the remaining count of each draw, not just the mean, as the odds of a hit change from
    // draw to draw.
    result.chance = chanceFigure(remaining, result.hits);
    return result;
}

Result<NumberSet> strikesForNext(const BacktestSeries& series, const Recipe& recipe, const NextDraw& next)
{
    // One draw is enough here, unlike in runBacktest, because the draw to strike for lies outside
    // the series.
    if (series.size() == 0)
        return Error{std::u16string(kNoDrawToLockAfter)};
    BacktestDraw draw;
    draw.record = std::uint32_t(series.size());
    draw.issueCode = next.issueCode;
    draw.year = std::int16_t(next.date.year);
    draw.month = std::int8_t(next.date.month);
    draw.day = std::int8_t(next.date.day);
    // Index size() makes the newest draw the previous one, and the rankings start there as well.
    RecipeRun recipeRun(series, recipe, series.size());
    return NumberSet::fromMask(recipeRun.strikes(series.size(), draw));
}

std::u16string percentText(double fraction)
{
    char buffer[32];
    // Takes a fraction, not a percentage: 0.5 gives "50.00%".
    std::snprintf(buffer, sizeof buffer, "%.2f%%", fraction * 100.0);
    return toU16(buffer);
}

std::u16string currentRunText(const BacktestResult& result)
{
    return runText(result.currentRun, result.currentHit);
}

std::u16string runText(int run, bool hit)
{
    return (hit ? u"连对" : u"连错") + decimal(run);
}

std::u16string backtestText(const BacktestResult& result)
{
    std::u16string out = u"期数\t特码\t剩余\t结果\n";
    // Only an estimate to avoid repeated growth; the text may be longer.
    out.reserve(out.size() + result.rows.size() * 18 + 96);
    char issue[16];
    for (const BacktestRow& r : result.rows) {
        // Padding to seven digits restores leading zeros lost when the code became a number.
        std::snprintf(issue, sizeof issue, "%07u", unsigned(r.issueCode));
        out += toU16(issue);
        out += u'\t';
        out += numberText(r.special);
        out += u'\t';
        out += decimal(r.remaining);
        out += r.hit ? u"\t对\n" : u"\t错\n";
    }
    // The rows end in a line feed already, so the one in front leaves a blank line between table
    // and summary.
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

} // namespace numpick::analysis
