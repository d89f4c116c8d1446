#pragma once
// The chance figure (机会): could a kill as good as a recipe's have come from
// striking the same number of Numbers at random?
//
// A random kill that leaves r of the 49 Numbers keeps the special number with
// probability r / 49, independently from draw to draw. For draws that left
// r1 .. rn and a recipe that was 对 h times, the figure is the probability that
// such random kills are 对 at least h times: the upper tail of a sum of
// independent Bernoulli(ri / 49). The lower tail, at most h times, says
// whether the recipe did worse than chance: a high figure alone does not (one
// miss in one draw makes it 1, yet random kills miss one time in ten). Both
// tails come from one distribution: up to kExactChanceDraws draws worked out
// exactly; beyond, by the normal approximation with continuity correction.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::analysis {

inline constexpr size_t kExactChanceDraws = 20000;

struct ChanceFigure {
    double value = 1; // P(at least the hits), 0..1: the figure shown
    bool approximate = false;
    double lower = 1; // P(at most the hits), 0..1
};

// remaining: the Numbers left in each draw (0..49); hits: how many were 对.
ChanceFigure chanceFigure(const std::vector<std::uint8_t>& remaining, int hits);

// "0.0312", "≈0.0312" when approximated.
std::u16string chanceText(const ChanceFigure& figure);
// The upper tail under 0.05 "好于随机杀码", the lower tail under 0.05
// "差于随机杀码" (both cannot be: they add up to at least 1), else
// "与随机杀码没有明显差别".
std::u16string_view chanceReading(const ChanceFigure& figure);
// The figure as a player reads it, on the pages:
//   机会 0.9343（随机杀码至少这么准的概率 93%）：与随机杀码没有明显差别
// The percentage is never rounded across 5%: 0.0499 reads 4.9%.
std::u16string chanceSummary(const ChanceFigure& figure);

// The best of N methods (the smallest figure) against the best of N random
// ones. value: the probability that at least one of N random kills, each
// of the best method's sizes on its draws and independent of the others,
// is 对 at least as often as it was, 1 − (1 − p)^N with p its figure;
// lower: that all N are 对 at most as often, lower^N with lower its lower
// tail. Read by chanceReading as a single figure is: under 0.05 the best
// method is better than the best of N random ones, a lower under 0.05 says
// it is worse than the best of them would be. N = 1 is the figure itself.
ChanceFigure bestOfChance(const ChanceFigure& best, int methods);
// The corrected figure as a player reads it:
//   3 种方法中最好的一种：随机也有 12% 的机会这么好（校正机会 0.1234）：与随机杀码没有明显差别
std::u16string bestOfSummary(int methods, const ChanceFigure& corrected);

// What every chance figure needs beside it: a recipe picked because it did
// well on these same draws will look good by chance alone.
inline constexpr std::u16string_view kChanceNote =
    u"提示：在同一批开奖上试过很多种杀码方法，总会有碰巧显得好于随机的；"
    u"要检验一种方法，请在开奖前用“锁定下一期”把杀码记下来，开奖后再看结果。";

} // namespace numpick::analysis
