#pragma once
// The one-line note the picking page shows while the zodiac and element
// tables in force are not those of the current calendar year: the year the
// draws of today are stored with. A player who never changed the setting
// would otherwise strike this year's draws by another year's animals.
#include <string>

namespace numpick {

// Empty when the two years agree; nothing changes by itself.
std::u16string catalogueYearHint(int catalogueYear, int currentYear);

} // namespace numpick
