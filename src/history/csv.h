#pragma once
// The history as a UTF-8 CSV file, for users without the data server: one
// draw per row under the header below, numbers two digits in drop order.
#include "history/drawrecord.h"
#include "platform/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace numpick::history {

inline constexpr std::string_view kCsvHeader = "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element";

struct CsvExport {
    std::string text; // UTF-8, CR LF line ends, header first
    size_t rows = 0; // draws written
    size_t skipped = 0; // lines that are not well-formed records (empty lines not counted)
};
CsvExport exportCsv(const DrawHistory& history);

// The history-file lines of a CSV text (UTF-8, or GBK as older spreadsheet
// programs save it). Every row is checked; the first bad one is reported
// with its line number and nothing is returned.
Result<std::vector<std::string>> importCsv(std::string_view bytes);

// One history-file line, fields separated by one space; numbers 1..49.
std::string drawLine(std::string_view issue, std::string_view date, const int (&regular)[6], int special,
                     std::u16string_view zodiac, std::u16string_view element);

} // namespace numpick::history
