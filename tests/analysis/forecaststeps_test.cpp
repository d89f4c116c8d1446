// The forecast's kills as backtest steps, against the text of the forecast
// report for each draw's date.
#include "analysis/backtest.h"

#include "forecast/forecast.h"
#include "platform/appinfo.h"
#include "platform/text.h"
#include "support/history_fixtures.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::analysis;

namespace {

// The digits of a report line such as "预测杀头：0 4 2 头".
std::vector<int> reportDigits(const std::u16string& report, std::u16string_view label)
{
    const size_t at = report.find(label);
    EXPECT_NE(at, std::u16string::npos) << toUtf8(label);
    std::vector<int> out;
    int value = -1;
    for (size_t i = at + label.size(); i < report.size() && report[i] != u'\r'; ++i) {
        if (report[i] >= u'0' && report[i] <= u'9') {
            value = (value < 0 ? 0 : value * 10) + int(report[i] - u'0');
        } else if (value >= 0) {
            out.push_back(value);
            value = -1;
        }
    }
    return out;
}

// What the report tells the player to strike: every Number with one of its
// heads, tails, or in one of its zodiac columns (the panel's zodiac buttons).
NumberSet fromReport(const std::string& yyyymmdd, StepKind kind)
{
    const auto date = parseForecastDate(yyyymmdd.substr(0, 4) + "-" + yyyymmdd.substr(4, 2) + "-" + yyyymmdd.substr(6));
    if (!date)
        return {};
    const std::u16string report = forecastReport(kWindowTitle, *date);
    NumberSet out;
    if (kind == StepKind::ForecastHead) {
        for (int d : reportDigits(report, u"预测杀头："))
            out = out | NumberSet::where([d](int n) { return headOf(n) == d; });
    } else if (kind == StepKind::ForecastTail) {
        for (int d : reportDigits(report, u"预测杀尾："))
            out = out | NumberSet::where([d](int n) { return tailOf(n) == d; });
    } else {
        for (int k : reportDigits(report, u"预测杀肖："))
            out = out | CategoryCatalogue::standard().zodiacColumn(k);
    }
    return out;
}

// The tested draws' dates: the worked example, leap day, both ends of the
// date box, repeated digits (0 0 0 heads, 7 1 7 tails, 07 12 12 zodiacs),
// a day before the box and a day that does not exist (nothing struck).
const std::vector<test::Draw> kDraws = {
    {"2019014", "20190202", "01 02 03 04 05 06", "07"}, {"2019015", "20190205", "11 12 13 14 15 16", "01"},
    {"2019016", "20200229", "21 22 23 24 25 26", "17"}, {"2019017", "19000101", "31 32 33 34 35 36", "05"},
    {"2019018", "20991231", "41 42 43 44 45 46", "49"}, {"2019019", "20190315", "01 12 23 34 45 46", "07"},
    {"2019020", "18991231", "02 13 24 35 46 47", "40"}, {"2019021", "20190231", "03 14 25 36 47 48", "20"},
};

} // namespace

TEST(ForecastSteps, StrikeWhatTheReportOfTheDrawsDateSays)
{
    const history::DrawHistory h = history::DrawHistory::fromPlaintext(test::plaintext(test::lines(kDraws)));
    const BacktestSeries series = BacktestSeries::fromHistory(h);
    for (StepKind kind : {StepKind::ForecastHead, StepKind::ForecastTail, StepKind::ForecastZodiac}) {
        const std::u16string word = kind == StepKind::ForecastHead   ? u"forecast-head"
                                    : kind == StepKind::ForecastTail ? u"forecast-tail"
                                                                     : u"forecast-zodiac";
        auto recipe = parseRecipe({word});
        ASSERT_TRUE(recipe);
        auto result = runBacktest(series, *recipe, kAllDraws);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->rows.size(), kDraws.size() - 1);
        int hits = 0;
        for (size_t i = 1; i < kDraws.size(); ++i) {
            const test::Draw& d = kDraws[i];
            SCOPED_TRACE(toUtf8(word) + " " + d.date);
            const NumberSet want = fromReport(d.date, kind);
            const BacktestRow& row = result->rows[i - 1];
            EXPECT_EQ(row.remaining, kNumberCount - want.size());
            EXPECT_EQ(row.hit, !want.contains(std::stoi(d.special)));
            hits += row.hit ? 1 : 0;

            // The same for a draw not in the history yet, as a lock sees it.
            const int day = std::stoi(d.date);
            auto next =
                strikesForNext(series, *recipe, NextDraw{2019030, CivilDate{day / 10000, day / 100 % 100, day % 100}});
            ASSERT_TRUE(next);
            EXPECT_EQ(*next, want);
        }
        EXPECT_GT(hits, 0);
        EXPECT_LT(hits, int(kDraws.size()) - 1);
    }
    // The worked example of the report: heads 0 4 2, tails 0 9 3, zodiac
    // columns 11 04 03.
    EXPECT_EQ(fromReport("20190205", StepKind::ForecastHead).size(), 29);
    EXPECT_EQ(fromReport("20190205", StepKind::ForecastTail).text(), u"03 09 10 13 19 20 23 29 30 33 39 40 43 49");
    EXPECT_EQ(fromReport("20190205", StepKind::ForecastZodiac).text(), u"03 04 11 15 16 23 27 28 35 39 40 47");
}
