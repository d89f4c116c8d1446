#pragma once
// What a lottery may be called. Its name is also the name of its folder
// 彩种/NAME in the program directory, on Windows as on Linux, and part of
// its section [彩种:NAME] of NumPick.ini (GBK), so a name holds only what
// all of them can hold.
#include "platform/result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::lottery {

// The program directory's own lottery, until the player renames it.
inline constexpr std::u16string_view kFirstLotteryName = u"香港";
inline constexpr size_t kMaxNameLength = 16; // characters

// Why name cannot be a lottery's beside the names taken (those of the other
// lotteries: a rename leaves out the lottery's own); none when it can.
// Refused: no character or more than 16, a control character, a character
// a Windows file name cannot hold (< > : " / \ | ? *), a square bracket (it
// would end the section's name), a space at either end or a dot at the end,
// a Windows device name (CON, NUL, COM1 …, with any extension), a character
// GBK cannot hold, and a name taken (ASCII letters in either case are the
// same, as they are in a Windows folder name).
Result<void> checkLotteryName(std::u16string_view name, const std::vector<std::u16string>& taken);

// Whether two names are the same lottery's (and the same folder on Windows).
bool sameLotteryName(std::u16string_view a, std::u16string_view b);

} // namespace numpick::lottery
