#pragma once
// Backtesting (回测): how a way of striking numbers would have done on the
// draws already in the history.
//
// A recipe is an ordered list of steps, applied for every tested draw to a
// fresh picking panel:
//   - static steps, the panel steps of `numpick-cli pick` (tick:KEY, kill:TEXT,
//     reset, ...) with the catalogue of the recipe's year; they do the same
//     thing for every draw;
//   - dynamic steps, which strike Numbers (never bring one back) read from
//     the draws before the tested one; "the previous draw" is the
//     well-formed draw just before it:
//       prev-special   the previous special number
//       prev-tail, prev-head, prev-wave, prev-sum, prev-sum-tail
//                      every Number sharing that attribute with it
//       prev-seven     the previous draw's seven numbers
//       prev-zodiac    the Numbers whose animal, in the lottery year of the
//                      tested draw's date (under the recipe's convention),
//                      is the previous draw's stored zodiac
//       hot:K:M        the K Numbers that were the special number most often
//                      in the M draws before (only Numbers that came; fewer
//                      draws when the history has fewer)
//       cold:K:M       the K Numbers with the longest current omission over
//                      those draws (never seen: the number of draws looked at)
//       formula:EXPR   the Number ((r - 1) mod 49) + 1, r = EXPR on the
//                      previous draw (see formula.h)
//       formula-tail:EXPR  every Number whose units digit is r mod 10
//       forecast-head, forecast-tail, forecast-zodiac
//                      the three heads, tails or zodiac columns (the
//                      panel's zodiac buttons) that the date forecast gives
//                      for the tested draw's date; nothing for a date the
//                      forecast does not take
//     Ties go to the smaller Number. A formula without a value (division by
//     zero) strikes nothing for that draw.
//
// The tested draws are the last N well-formed draws that have a well-formed
// draw before them. A draw is 对 when its special number remains after the
// recipe. The baseline is the mean of remaining / 49 over the tested draws:
// what a random set of the same size would reach, and the chance figure
// (chance.h) says whether the hits could have come from such sets.
#include "analysis/analysis.h"
#include "analysis/chance.h"
#include "analysis/formula.h"
#include "forecast/forecast.h"
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"
#include "platform/result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace numpick::analysis {

inline constexpr int kDefaultBacktestWindow = 100;

enum class StepKind : std::uint8_t {
    Static,
    PrevSpecial,
    PrevTail,
    PrevHead,
    PrevWave,
    PrevSum,
    PrevSumTail,
    PrevSeven,
    PrevZodiac,
    Hot,
    Cold,
    Formula,
    FormulaTail,
    ForecastHead,
    ForecastTail,
    ForecastZodiac,
};

// The dynamic steps a page offers, with their step words and captions.
struct DynamicStepInfo {
    StepKind kind;
    std::u16string_view word; // "prev-tail", "hot"
    std::u16string_view caption; // "上期特码同尾"
    bool takesCounts; // hot:K:M, cold:K:M
};
const std::vector<DynamicStepInfo>& dynamicSteps();

struct RecipeStep {
    StepKind kind = StepKind::Static;
    std::u16string text; // as written
    // Static: the panel's kill state after the step is (before & ifKilled) |
    // (~before & ifRemaining), bit by bit.
    std::uint64_t ifKilled = 0, ifRemaining = 0;
    int k = 0, m = 0; // Hot, Cold
    Formula formula; // Formula, FormulaTail
};

struct Recipe {
    int year = kDefaultCatalogueYear;
    // Whose year prev-zodiac reads for a date: the setting 生肖换年.
    NewYear newYear = NewYear::Spring;
    std::vector<RecipeStep> steps;
};

// Refuses the first malformed step with a message naming it; a malformed
// formula gives its position.
Result<Recipe> parseRecipe(const std::vector<std::u16string>& steps, int year = kDefaultCatalogueYear);

// One well-formed draw with what the dynamic steps read.
struct BacktestDraw {
    std::uint32_t record = 0; // 0-based index into the DrawHistory
    std::uint32_t issueCode = 0; // the seven digits as a number
    FormulaInputs inputs; // T, P1..P6, Q
    std::int8_t zodiac = -1; // stored animal as a Zodiac, -1 when it is none
    std::int16_t year = 0; // the draw's date
    std::int8_t month = 0, day = 0;
};

class BacktestSeries {
public:
    BacktestSeries() = default;
    // The series' draws with the history they came from.
    static BacktestSeries fromSeries(const DrawSeries& series, const history::DrawHistory& history);
    // The animals of the draws' years are not read here: only the stored
    // zodiacs and the dates, whose year the recipe's convention gives.
    static BacktestSeries fromHistory(const history::DrawHistory& history);

    size_t size() const { return draws_.size(); }
    const BacktestDraw& operator[](size_t i) const { return draws_[i]; }
    void push_back(const BacktestDraw& d) { draws_.push_back(d); }

private:
    std::vector<BacktestDraw> draws_;
};

struct BacktestRow {
    std::uint32_t draw = 0; // index into the BacktestSeries
    std::uint32_t issueCode = 0;
    std::uint8_t special = 0;
    std::uint8_t remaining = 0; // Numbers left after the recipe
    bool hit = false; // 对
};

struct BacktestResult {
    std::vector<BacktestRow> rows; // oldest first
    int hits = 0;
    double baseline = 0; // 0..1
    int longestHits = 0, longestMisses = 0;
    int currentRun = 0; // the run the newest tested draw ends
    bool currentHit = false;
    ChanceFigure chance; // of hits or more by random sets of the same sizes

    int tested() const { return int(rows.size()); }
    double rate() const { return rows.empty() ? 0 : double(hits) / double(rows.size()); }
};

// Called now and then with the draws done so far; returning false stops the
// run.
using BacktestProgress = std::function<bool(size_t done, size_t total)>;

// window: a number of draws, or kAllDraws. Fails when no draw can be tested
// (fewer than two well-formed draws) or when progress stops the run.
Result<BacktestResult> runBacktest(const BacktestSeries& series, const Recipe& recipe,
                                   int window = kDefaultBacktestWindow, const BacktestProgress& progress = {});

// The draw after the newest of the series, not drawn yet: what a locked
// kill is for.
struct NextDraw {
    std::uint32_t issueCode = 0;
    CivilDate date; // for prev-zodiac's year and the forecast steps
};

// The Numbers the recipe strikes for that draw, read from the whole series
// as the draws before it. Fails when the series holds no draw.
Result<NumberSet> strikesForNext(const BacktestSeries& series, const Recipe& recipe, const NextDraw& next);

// The result as the command line prints it: the table (期数, 特码, 剩余,
// 结果), an empty line and the summary, which ends with the chance figure
// (机会) and its reading (结论); TAB between columns, LF line ends.
std::u16string backtestText(const BacktestResult& result);
// "50.00%".
std::u16string percentText(double fraction);
// "连对3" / "连错1".
std::u16string currentRunText(const BacktestResult& result);
std::u16string runText(int run, bool hit);

// A step as players name it: 上期特码, 近10期热码5个, 公式 (T+P1)%49,
// 杀 01 02, 勾选 小单, 生肖按钮 猪 (zodiac buttons in the catalogue of
// year) ...; a step that is no step comes back as it was written.
std::u16string stepName(std::u16string_view step, int year = kDefaultCatalogueYear);
// The recipe for the memo: the names, then the step words in parentheses
// as `history backtest` takes them (with --year when it is not 2019, and
// --new-year calendar when prev-zodiac reads the calendar year), so the
// recipe can be run again from the command line:
//   上期特码，公式 (T+P1)%49（prev-special 'formula:(T+P1)%49'）
std::u16string recipeText(const Recipe& recipe);

inline constexpr std::u16string_view kBacktestCancelled = u"回测已取消。";
inline constexpr std::u16string_view kBacktestNoDraws = u"开奖记录不足两期，没有可以回测的期数。";
inline constexpr std::u16string_view kNoDrawToLockAfter = u"开奖记录里还没有开奖，无法锁定下一期。";

} // namespace numpick::analysis
