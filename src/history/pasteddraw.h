#pragma once
// A result line as players copy it from web pages and chat messages, read
// leniently into the fields of a draw.
#include "catalogue/catalogue.h"
#include "platform/result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace numpick::history {

struct PastedDraw {
    std::optional<std::string> issue; // seven digits, when the line has them
    std::optional<std::string> date; // YYYYMMDD, when the line has one
    std::array<int, 6> regular{}; // in the order of the line
    int special = 0;
    // The animal the line writes right after a number (特27鼠, 08猪): the
    // six regular numbers, then the special one.
    std::array<std::optional<Zodiac>, 7> zodiacs;
};

// Reads lines such as
//   2026001期 05 12 03 40 49 01 特08
//   第2026001期：05,12,03,40,49,01 特码：08 2026-01-03
//   05-12-03-40-49-01+08
// with full-width digits and separators too. Any run of characters other
// than digits separates; a run of seven digits is the issue, dates are
// 2026-01-03, 2026/1/3, 2026.1.3, 2026年1月3日 or 20260103, and a time of
// day (21:30) is passed over. The number after 特 (特码, 特别号码) or + is
// the special number, else the last of the seven. Anything else the line
// leaves in doubt (two issues or dates, more or fewer than seven numbers,
// an unknown run of digits) is a message saying what is wrong or missing;
// nothing is guessed. The fields the line lacks stay empty for the caller
// to fill: the dialog keeps what its boxes show, the command line takes
// --date and the next issue.
Result<PastedDraw> parsePastedDraw(std::u16string_view line);

// A line that names an animal other than its number's in the lottery year
// of the draw is refused, naming both and the year: the line belongs to
// another draw, or the date or the setting 生肖换年 is not the one meant.
Result<void> checkPastedZodiacs(const PastedDraw& draw, int lotteryYear);

} // namespace numpick::history
