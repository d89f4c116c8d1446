#pragma once
// What the 段 button appends: the Numbers from one range box to the other.
#include <string>
#include <string_view>

namespace numpick {

enum class RangeError { None, Empty, Invalid };

struct RangeInsertion {
    RangeError error = RangeError::None;
    std::u16string text; // to append when there is no error
};

// Both values 1..49 and different (full-width digits are read too). The
// Numbers strictly between their whole parts follow the first value towards
// the second, each as two digits and a space; each end is written as two
// digits when it is a whole number and as typed otherwise: 5 至 8 gives
// "05 06 07 08 ", 8 至 5 gives "08 07 06 05 ".
RangeInsertion insertRangeText(std::u16string_view first, std::u16string_view second);

} // namespace numpick
