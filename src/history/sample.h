#pragma once
// Synthetic draws for the shipped sample file, tests and benchmarks: made
// up from a seed, never taken from real results.
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace numpick::history {

// Draws on Tuesdays, Thursdays and Saturdays from the first of those in
// January of startYear; the issue number restarts at 001 every calendar
// year. Six distinct regular numbers, a special number apart from them, and
// the special number's zodiac and element by the catalogue rules of the
// draw's lottery year under the convention given. The same seed always
// gives the same numbers; the convention changes only the zodiacs and
// elements of draws between 1 January and 正月初一.
std::vector<std::string> sampleHistoryLines(int draws, std::uint32_t seed, int startYear = 2015,
                                            NewYear newYear = NewYear::Spring);
// The same lines as a loaded history.
DrawHistory sampleHistory(int draws, std::uint32_t seed, int startYear = 2015, NewYear newYear = NewYear::Spring);

} // namespace numpick::history
