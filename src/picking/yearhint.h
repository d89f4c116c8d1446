#pragma once
// The one-line note the picking page shows while the zodiac and element
// tables in force are not those of today's lottery year: the year today's
// draws are settled by (春节 or 元旦 starts it, as the setting 生肖换年
// says). A player who never changed the setting would otherwise strike
// this year's draws by another year's animals.
#include "forecast/lotteryyear.h"

#include <string>

namespace numpick {

// Empty when the two years agree; nothing changes by itself.
std::u16string catalogueYearHint(int catalogueYear, int lotteryYearToday, NewYear newYear);

} // namespace numpick
