// The hot and cold rankings of hot:K:M and cold:K:M, moved on draw by draw.
#include "analysis/backteststeps.h"

#include <algorithm>
#include <functional>

namespace numpick::analysis::steps {

Ranking::Ranking(const BacktestSeries& series, const RecipeStep& step, size_t first)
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

std::uint64_t Ranking::at(size_t i)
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

} // namespace numpick::analysis::steps
