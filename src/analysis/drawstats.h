#pragma once
// Draw-to-draw figures and pairs of regular numbers over a window of the
// well-formed draws (the same series and windows as the omission analysis).
//
// Each draw is compared with the well-formed draw before it in the whole
// series, so the window's first draw still has one unless it is the
// series' first. Numbers are taken as sets: a Number a garbled record
// carries twice counts once.
//   重号 (repeats)    its seven numbers that are among the previous seven
//   邻号 (neighbours) its seven numbers not among the previous seven that
//                     differ by 1 from one of them
//   连号 (runs)       pairs n, n + 1 that are both among its six regulars
// 连号 needs no previous draw.
#include "analysis/analysis.h"

#include <string>
#include <vector>

namespace numpick::analysis {

struct DrawFigures {
    size_t draw = 0; // index into the DrawSeries
    bool hasPrevious = false; // false: repeats and neighbours are not defined
    int repeats = 0;
    int neighbours = 0;
    int runs = 0;
    bool operator==(const DrawFigures&) const = default;
};

// One row per draw of the window, oldest first.
std::vector<DrawFigures> drawFigures(const DrawSeries& series, int window);

struct PairCount {
    int first = 0; // first < second
    int second = 0;
    int count = 0; // draws of the window with both among the regular numbers
    bool operator==(const PairCount&) const = default;
};

// How many pairs the tables list.
inline constexpr size_t kTopPairs = 20;

// Every pair drawn together at least once in the window, by count
// descending, then by the smaller first number, then the smaller second.
std::vector<PairCount> rankedPairs(const DrawSeries& series, int window);

// "05-12".
std::u16string pairText(const PairCount& pair);

} // namespace numpick::analysis
