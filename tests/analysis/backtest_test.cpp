#include "analysis/backtest.h"

#include "history/sample.h"
#include "picking/panel.h"
#include "picking/steps.h"
#include "platform/text.h"
#include "support/backtest_fixture.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::analysis;

namespace {

history::DrawHistory fixtureHistory()
{
    return history::DrawHistory::fromPlaintext(test::plaintext(test::backtestLines(), true));
}

Recipe recipe(const std::vector<std::u16string>& steps, int year = kDefaultCatalogueYear,
              NewYear newYear = NewYear::Spring)
{
    auto r = parseRecipe(steps, year);
    EXPECT_TRUE(r) << toUtf8(r.error().message);
    if (r)
        r->newYear = newYear;
    return r ? *r : Recipe{};
}

// The fixture's results were worked out with the calendar year's tables.
BacktestResult run(const std::vector<std::u16string>& steps, int window = kAllDraws,
                   NewYear newYear = NewYear::Calendar)
{
    auto r = runBacktest(BacktestSeries::fromHistory(fixtureHistory()), recipe(steps, kDefaultCatalogueYear, newYear),
                         window);
    EXPECT_TRUE(r) << toUtf8(r.error().message);
    return r ? *r : BacktestResult{};
}

// "对错…" and the remaining counts of the rows.
std::string marks(const BacktestResult& r)
{
    std::string out;
    for (const BacktestRow& row : r.rows)
        out += row.hit ? "对" : "错";
    return out;
}
std::vector<int> remaining(const BacktestResult& r)
{
    std::vector<int> out;
    for (const BacktestRow& row : r.rows)
        out.push_back(row.remaining);
    return out;
}

struct StepCase {
    const char16_t* step;
    const char* marks; // tested draws 2018149 .. 2019003
    std::vector<int> remaining;
};

// Worked out by hand from the table in backtest_fixture.h; the specials run
// 15 | 25 25 35 36 49 12.
const StepCase kSteps[] = {
    {u"prev-special", "对错对对对对", {48, 48, 48, 48, 48, 48}},
    // Tails 5 5 5 5 6 9 before 25 25 35 36 49 12.
    {u"prev-tail", "错错错对对对", {44, 44, 44, 44, 44, 44}},
    // Heads 1 2 2 3 3 4, ten Numbers each.
    {u"prev-head", "对错对错对对", {39, 39, 39, 39, 39, 39}},
    // 蓝 蓝 蓝 红 蓝 绿 before 蓝 蓝 红 蓝 绿 红.
    {u"prev-wave", "错错对对对对", {33, 33, 33, 32, 33, 33}},
    // Sums 6 7 7 8 9 13 (13 is only 49).
    {u"prev-sum", "对错对对对对", {44, 44, 44, 44, 44, 48}},
    // Sum tails 6 7 7 8 9 3: 3 is 03 12 21 30 and 49, so 12 is struck.
    {u"prev-sum-tail", "对错对对对错", {44, 44, 44, 44, 44, 44}},
    // 25 is among 2018149's seven, 35 among 2018150's (the garbled line
    // between 2018149 and 2018150 is no draw).
    {u"prev-seven", "对错错对对对", {42, 42, 42, 42, 42, 42}},
    // In 2018 狗 is 01 13 25 37 49 and 猴 03 15 27 39; 2019001 is tested in
    // 2019 (under 元旦), where the stored 鼠 of 2018151 is 12 24 36 48, so 36
    // is struck.
    {u"prev-zodiac", "对错对错对对", {45, 44, 44, 45, 45, 44}},
    // The 2 most frequent of the 3 draws before, only Numbers that came:
    // {15}, {15 25}, {25 15}, {25 35}, {25 35} (a tie of three), {35 36}.
    {u"hot:2:3", "对错对对对对", {48, 47, 47, 47, 47, 47}},
    // All but the two least omitted of the 2 draws before: 15 and 49 (49
    // loses the tie of 48 unseen), then 15 25, 25 49 (15 is outside), 25 35,
    // 35 36, 36 49.
    {u"cold:47:2", "错对错错错错", {2, 2, 2, 2, 2, 2}},
    // T + P1 = 16 60 32 76 48 96: the tails 6 0 2 6 8 6 (0: 10 20 30 40).
    {u"formula-tail:T+P1", "对对对错对对", {44, 45, 44, 44, 44, 44}},
    // (T + 10) / (Q - 150) = 25/-2 = -13 → 36, 35/-1 = -35 → 14, 35/0 strikes
    // nothing, 45/1 → 45, 46/-149 = -1 → 48, 59/-148 = -1 → 48.
    {u"formula:(T+10)/(Q-150)", "对对对对对对", {48, 48, 49, 48, 48, 48}},
    // 0 strikes 49.
    {u"formula:T*0", "对对对对错对", {48, 48, 48, 48, 48, 48}},
    // The most negative value % -1 is 0 too.
    {u"formula:(-9223372036854775807-1)%-1", "对对对对错对", {48, 48, 48, 48, 48, 48}},
    {u"formula:T", "对错对对对对", {48, 48, 48, 48, 48, 48}},
};

} // namespace

TEST(Backtest, EveryDynamicStepOnTheFixture)
{
    for (const StepCase& c : kSteps) {
        const BacktestResult r = run({c.step});
        EXPECT_EQ(marks(r), c.marks) << toUtf8(c.step);
        EXPECT_EQ(remaining(r), c.remaining) << toUtf8(c.step);
    }
    // Under 春节 the January draws are 2018's: 鼠 is 11 23 35 47 and 猪 12 24
    // 36 48, so 2019001's 36 stays and 2019003's 12 is struck.
    const BacktestResult spring = run({u"prev-zodiac"}, kAllDraws, NewYear::Spring);
    EXPECT_EQ(marks(spring), "对错对对对错");
    EXPECT_EQ(remaining(spring), (std::vector<int>{45, 44, 44, 45, 45, 45}));
}

TEST(Backtest, SummaryRunsAndBaseline)
{
    const BacktestResult r = run({u"prev-tail"});
    EXPECT_EQ(r.tested(), 6);
    EXPECT_EQ(r.hits, 3);
    EXPECT_EQ(r.longestHits, 3);
    EXPECT_EQ(r.longestMisses, 3);
    EXPECT_TRUE(r.currentHit);
    EXPECT_EQ(r.currentRun, 3);
    EXPECT_EQ(toUtf8(percentText(r.rate())), "50.00%");
    EXPECT_EQ(toUtf8(percentText(r.baseline)), "89.80%"); // 44 / 49

    const BacktestResult cold = run({u"cold:47:2"});
    EXPECT_EQ(cold.longestHits, 1);
    EXPECT_EQ(cold.longestMisses, 4);
    EXPECT_EQ(toUtf8(currentRunText(cold)), "连错4");
}

TEST(Backtest, WindowTakesTheNewestDrawsThatHaveOneBefore)
{
    const BacktestResult two = run({u"prev-tail"}, 2);
    ASSERT_EQ(two.tested(), 2);
    EXPECT_EQ(two.rows[0].issueCode, 2019002u);
    EXPECT_EQ(two.rows[1].issueCode, 2019003u);
    // A window beyond the history stops at the second draw; so does "all".
    EXPECT_EQ(run({u"prev-tail"}, 100).tested(), 6);
    EXPECT_EQ(run({u"prev-tail"}, kAllDraws).rows.front().issueCode, 2018149u);
    // hot and cold still look back before the window.
    EXPECT_EQ(remaining(run({u"hot:2:3"}, 1)), std::vector<int>{47});
}

TEST(Backtest, StaticAndDynamicStepsInTheirOrder)
{
    // The static steps act on what the dynamic ones struck: keep+ brings 25
    // back after prev-tail, a second click on 25 restores it, an unaccumulated
    // kill starts the panel over.
    EXPECT_EQ(marks(run({u"prev-tail", u"keep+:25"})), "对对错对对对");
    EXPECT_EQ(remaining(run({u"prev-tail", u"keep+:25"})).front(), 45);
    EXPECT_EQ(marks(run({u"number:25", u"prev-special", u"number:25"})), "对对对对对对");
    EXPECT_EQ(marks(run({u"prev-tail", u"kill:49"})), "对对对对错对");
    EXPECT_EQ(marks(run({u"tick:大", u"prev-special"})), "错错错错错对");
}

// The shortcut for static steps against a real panel per draw.
TEST(Backtest, SameAsAFreshPanelPerDraw)
{
    const std::vector<std::u16string> steps = {u"tick:小单",    u"prev-special", u"zodiac:3", u"untick:小单",
                                               u"prev-special", u"zodiac:3",     u"number:7", u"keep+:07 08",
                                               u"show:01 02",   u"prev-special", u"tick:3余0"};
    const history::DrawHistory h = history::sampleHistory(300, 7);
    const BacktestSeries series = BacktestSeries::fromHistory(h);
    auto result = runBacktest(series, recipe(steps), kAllDraws);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->tested(), int(series.size()) - 1);
    for (const BacktestRow& row : result->rows) {
        PickingPanel panel;
        for (const std::u16string& s : steps) {
            if (s == u"prev-special")
                panel.kill(series[row.draw - 1].inputs.special);
            else
                ASSERT_TRUE(applyPanelStep(panel, s));
        }
        ASSERT_EQ(row.remaining, panel.refreshCount()) << row.issueCode;
        ASSERT_EQ(row.hit, panel.isRemaining(row.special)) << row.issueCode;
    }
}

// A ticked box keeps a draw exactly when the box did not come in it.
TEST(Backtest, TickedCategoryAgreesWithTheAnalysis)
{
    const history::DrawHistory h = history::sampleHistory(500, 7);
    const DrawSeries series = DrawSeries::fromHistory(h, NewYear::Spring);
    const BacktestSeries draws = BacktestSeries::fromSeries(series, h);
    const Analysis a = analyse(series, 100, Mode::Special);
    int checked = 0;
    for (const CategoryFigures& c : a.categories) {
        if (c.category->source != Source::Members)
            continue; // the stored animals and elements are not this year's tables
        auto r = runBacktest(draws, recipe({u"tick:" + c.category->key}), 100);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->hits, 100 - c.figures.count) << toUtf8(c.category->key);
        ++checked;
    }
    EXPECT_GT(checked, 90);
}

// cold:10:M strikes the analysis' ten cold Numbers of the M draws before.
TEST(Backtest, ColdAgreesWithTheAnalysis)
{
    const history::DrawHistory h = history::sampleHistory(400, 7);
    const BacktestSeries draws = BacktestSeries::fromHistory(h);
    for (int m : {1, 30, 100}) {
        auto r = runBacktest(draws, recipe({u"cold:10:" + decimal(m)}), 1);
        ASSERT_TRUE(r);
        std::vector<history::DrawRecord> before(h.records().begin(), h.records().end() - 1);
        const Analysis a =
            analyse(DrawSeries::fromHistory(history::DrawHistory(before), NewYear::Spring), m, Mode::Special);
        const int special = r->rows[0].special;
        const bool struck = std::find(a.cold.begin(), a.cold.end(), special) != a.cold.end();
        EXPECT_EQ(r->rows[0].hit, !struck) << m;
        EXPECT_EQ(r->rows[0].remaining, 39) << m;
    }
}

TEST(Backtest, MalformedStepsAreRefused)
{
    struct Bad {
        const char16_t* step;
        const char* message;
    };
    const Bad bad[] = {
        {u"formula:T+P1x", "formula:T+P1x：公式第 5 个字符：无法识别“x”"},
        {u"formula-tail:", "formula-tail:：公式第 1 个字符：缺少数字或变量"},
        {u"hot:0:5", "hot:0:5：应写作 hot:K:M，K 为 1 到 49 个号码，M 为 1 到 999999999 期"},
        {u"cold:5", "cold:5：应写作 cold:K:M，K 为 1 到 49 个号码，M 为 1 到 999999999 期"},
        {u"hot:50:5", "hot:50:5：应写作 hot:K:M，K 为 1 到 49 个号码，M 为 1 到 999999999 期"},
        {u"cold:5:1000000000", "cold:5:1000000000：应写作 cold:K:M，K 为 1 到 49 个号码，M 为 1 到 999999999 期"},
        {u"prev-tail:3", "prev-tail:3：prev-tail 不带参数"},
        {u"tick:无此类", "tick:无此类：没有“无此类”这个类别"},
        {u"prev-nothing", "prev-nothing：无法识别的步骤"},
    };
    for (const Bad& b : bad) {
        auto r = parseRecipe({u"prev-special", b.step});
        ASSERT_FALSE(r) << toUtf8(b.step);
        EXPECT_EQ(toUtf8(r.error().message), b.message);
    }
}

TEST(Backtest, TooFewDrawsAndCancel)
{
    std::vector<history::DrawRecord> one(1, fixtureHistory()[0]);
    auto none = runBacktest(BacktestSeries::fromHistory(history::DrawHistory(one)), recipe({}), kAllDraws);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, kBacktestNoDraws);

    const BacktestSeries series = BacktestSeries::fromHistory(history::sampleHistory(10000, 7));
    size_t calls = 0;
    auto stopped = runBacktest(series, recipe({u"prev-tail"}), kAllDraws, [&](size_t done, size_t total) {
        EXPECT_EQ(total, series.size() - 1);
        ++calls;
        return done == 0;
    });
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error().message, kBacktestCancelled);
    EXPECT_EQ(calls, 2u);
}

TEST(Backtest, TextIsTheTableThenTheSummary)
{
    EXPECT_EQ(toUtf8(backtestText(run({u"prev-tail"}, 2))), "期数\t特码\t剩余\t结果\n"
                                                            "2019002\t49\t44\t对\n"
                                                            "2019003\t12\t44\t对\n"
                                                            "\n"
                                                            "回测期数\t2\n"
                                                            "正确\t2\n"
                                                            "正确率\t100.00%\n"
                                                            "基准\t89.80%\n"
                                                            "最长连对\t2\n"
                                                            "最长连错\t0\n"
                                                            "当前\t连对2\n"
                                                            "机会\t0.8063\n" // (44/49)²
                                                            "结论\t与随机杀码没有明显差别\n");
}

TEST(Backtest, StepsNamedAsPlayersSayThem)
{
    struct Case {
        const char16_t* step;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"prev-special", u"上期特码"},
        {u"prev-sum-tail", u"上期特码同合尾"},
        {u"prev-zodiac", u"上期特肖"},
        {u"hot:5:10", u"近10期热码5个"},
        {u"cold:3:100", u"近100期冷码3个"},
        {u"formula:(T+P1)%49", u"公式 (T+P1)%49"},
        {u"formula-tail:T+Q", u"公式杀尾 T+Q"},
        {u"forecast-head", u"分析预测杀头"},
        {u"forecast-tail", u"分析预测杀尾"},
        {u"forecast-zodiac", u"分析预测杀肖"},
        {u"kill:01 02 03", u"杀 01 02 03"},
        {u"keep:05 49", u"留 05 49"},
        {u"kill+:07", u"累计杀 07"},
        {u"keep+:07", u"累计留 07"},
        {u"show:01 02", u"只显示 01 02"},
        {u"tick:小单", u"勾选 小单"},
        {u"untick:尾0", u"取消勾选 尾0"},
        {u"zodiac:1", u"生肖按钮 猪"}, // column 1 is 猪 in 2019
        {u"number:7", u"号码按钮 07"},
        {u"reset", u"复位"},
        // Not steps: as written.
        {u"hot:0:10", u"hot:0:10"},
        {u"prev-tail:3", u"prev-tail:3"},
        {u"zodiac:13", u"zodiac:13"},
        {u"zodiac:005", u"zodiac:005"}, // the panel presses no button for it
        {u"formula:T+", u"formula:T+"},
        {u"tick:无此类", u"tick:无此类"},
        {u"nothing", u"nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(stepName(c.step)), toUtf8(c.name));
    EXPECT_EQ(stepName(u"zodiac:1", 2018), u"生肖按钮 狗");
}

TEST(Backtest, RecipeTextKeepsTheStepWordsToRunAgain)
{
    EXPECT_EQ(
        toUtf8(recipeText(recipe({u"prev-special", u"hot:5:10", u"formula:(T+P1)%49", u"kill:01 02"}))),
        "上期特码，近10期热码5个，公式 (T+P1)%49，杀 01 02（prev-special hot:5:10 'formula:(T+P1)%49' 'kill:01 02'）");
    auto other = parseRecipe({u"tick:金号", u"keep:it's"}, 2018);
    ASSERT_TRUE(other);
    EXPECT_EQ(toUtf8(recipeText(*other)), "勾选 金号，留 it's（--year 2018 tick:金号 'keep:it'\\''s'）");
    EXPECT_EQ(recipeText(recipe({})), u"没有步骤");
    // The calendar convention is said when prev-zodiac reads it.
    EXPECT_EQ(toUtf8(recipeText(recipe({u"prev-zodiac"}, 2018, NewYear::Calendar))),
              "上期特肖（--year 2018 --new-year calendar prev-zodiac）");
    EXPECT_EQ(toUtf8(recipeText(recipe({u"prev-tail"}, kDefaultCatalogueYear, NewYear::Calendar))),
              "上期特码同尾（prev-tail）");
}
