#pragma once
// What the steps of a recipe strike, for the backtest engine (backtest.cpp):
// the attribute tables of the prev-* steps and the formula and forecast
// steps (backteststeps.cpp, beside the steps' words and names) and the hot
// and cold rankings (backtestranking.cpp).
#include "analysis/backtest.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace numpick::analysis::steps {

constexpr std::uint64_t kAll = NumberSet::all().mask();

constexpr std::uint64_t bit(int n)
{
    return std::uint64_t(1) << n;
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

    Tables();
};

const Tables& tables();

std::uint64_t formulaStrikes(const RecipeStep& step, const FormulaInputs& previous);
// The forecast's three heads, tails or zodiac columns for the draw's date.
std::uint64_t forecastStrikes(StepKind kind, const BacktestDraw& draw);

// The hot or cold Numbers of one hot:K:M or cold:K:M step, kept up to date
// as the tested draw moves on by one.
class Ranking {
public:
    Ranking(const BacktestSeries& series, const RecipeStep& step, size_t first);

    // The strikes for tested draw i; i never goes back.
    std::uint64_t at(size_t i);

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

} // namespace numpick::analysis::steps
