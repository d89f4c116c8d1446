#pragma once
// The system's reason for a failed file or network operation, as the
// program's messages give it: in Chinese for the reasons a player meets
// (a full disk, a read-only directory, a missing file ...), in the system's
// own words only for the rare rest.
#include <string>
#include <string_view>
#include <system_error>

namespace numpick {

// An errno value.
std::u16string systemReason(int errorNumber);
// An errno value in the generic category, or a code of the system's own
// category (on Windows the codes GetLastError gives).
std::u16string systemReason(const std::error_code& error);
// A reason a library gave as text, such as the toolkit's file errors
// ("Permission denied"): the known ones in Chinese, any other unchanged.
std::u16string systemReasonFromText(std::u16string_view text);

} // namespace numpick
