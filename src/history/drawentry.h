#pragma once
// A draw typed or pasted by the user before it becomes a history line: the
// checks of its fields, the zodiac and element its line stores, and the
// issue that follows the newest draw.
#include "catalogue/catalogue.h"
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"
#include "platform/result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numpick::history {

struct SpecialSigns {
    Zodiac zodiac = Zodiac::Rat;
    Element element = Element::Metal;
};

// The zodiac and element a history line stores for its special number:
// those of the catalogue of the draw's lottery year (lotteryyear.h).
SpecialSigns specialSigns(int special, int lotteryYear);

struct DrawEntry {
    std::string issue; // seven digits: the year and the issue number, "2026001"
    std::string date; // YYYYMMDD
    std::array<int, 6> regular{}; // drop order
    int special = 0;
    // Whose table the line's zodiac and element come from: the setting
    // 生肖换年 of whoever enters the draw.
    NewYear newYear = NewYear::Spring;

    int drawYear() const; // the calendar year of the date, which the issue follows
    int lotteryYear() const;
    std::array<int, 7> numbers() const; // the regular ones, then the special
};

// Seven digits (full-width ones too, spaces around ignored) whose issue
// number, the last three, is 001 or more; the seven ASCII digits.
Result<std::string> parseIssue(std::u16string_view text);
// YYYY-MM-DD (month and day with one or two digits) or YYYYMMDD of a real
// day; the eight digits YYYYMMDD.
Result<std::string> parseDrawDate(std::u16string_view text);
// One or two digits, 1..49 ("8" is 08).
Result<int> parseNumber(std::u16string_view text);
// Seven numbers 1..49, all different.
Result<void> checkNumbers(const std::array<int, 6>& regular, int special);

// An entry from the texts of its fields; the message of the first field
// that is wrong names the issue when it could be read.
Result<DrawEntry> makeDrawEntry(std::u16string_view issue, std::u16string_view date,
                                const std::array<std::u16string_view, 7>& numbers);
// The same checks on an entry built elsewhere (the pasted line's fields).
Result<void> checkDrawEntry(const DrawEntry& entry);

// The fields of a checked entry's history line, with the zodiac and element
// derived by specialSigns for its lottery year: those the CSV import gives
// the same draw under the same convention.
DrawFields entryFields(const DrawEntry& entry);
// DrawRecord::write of them.
std::string entryLine(const DrawEntry& entry);

// "20260103 05 12 03 40 49 01 特码 08 马 火": a draw as messages show it.
std::u16string drawText(const DrawRecord& record);
std::u16string drawText(const DrawEntry& entry);

// The issue a new draw dated in drawYear most likely has: the newest issue
// of the history + 1, but 001 of drawYear when that year is later than the
// newest draw's (or there is none), and 001 of the next year after issue
// 999. Only a default for the user to change: issues are not always
// numbered without gaps.
std::string nextIssue(const DrawHistory& history, int drawYear);
// The same rule after a newest issue code (2019015): every part of the
// program that offers "the next issue" (a draw entered, a bet, a locked
// kill) offers the same one. None when it would not have seven digits.
std::optional<std::uint32_t> nextIssueAfter(std::uint32_t newest, int drawYear);
// The newest issue code among the well-formed draws; none without one.
std::optional<std::uint32_t> newestIssue(const DrawHistory& history);

} // namespace numpick::history
