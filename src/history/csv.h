#pragma once
// The history as a UTF-8 CSV file, for users without the data server: one
// draw per row under the header below, numbers two digits in drop order.
// Imports read the file a piece at a time and keep each draw packed, so a
// file of millions of rows needs little more memory than its own size.
// Reading is csvread.cpp, writing csvwrite.cpp, merging into a history
// merge.h.
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"
#include "platform/result.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::history {

// The last two columns may be left out (or left empty in a row): the
// zodiac and element are derived then, from the catalogue of the draw's
// lottery year under the convention the import is told.
inline constexpr std::string_view kCsvHeader = "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element";

struct CsvExport {
    std::string text; // UTF-8, CR LF line ends, header first
    size_t rows = 0; // draws written
    size_t skipped = 0; // lines that are not well-formed records (empty lines not counted)
};
CsvExport exportCsv(const DrawHistory& history);

// One row of an imported CSV, packed: the fields of its history line
// (DrawRecord::write makes the line), the zodiac and element as the row
// gives them or derived.
struct CsvDraw : DrawFields {
    std::uint32_t lineNumber = 0; // where its row starts
    bool zodiacGiven = false;
    bool elementGiven = false;
    bool contradicts = false; // a given zodiac or element is not the derived one
};

struct CsvDraws {
    std::vector<CsvDraw> draws; // ascending issues
    size_t contradictions = 0; // draws with contradicts set
};

// "CSV 文件第 5 行：第 2019015 期特码 08 按 2019 年应为 猪 木，文件中为 狗 木，
// 保留文件中的。" for a draw whose given zodiac or element is not the derived
// one: it is imported as given, since the file may know better. The year is
// the draw's lottery year under the convention the rows were read with.
std::u16string contradictionText(const CsvDraw& draw, NewYear newYear);

// How a long import reports and stops. Both are used on the importing
// thread; cancel is set from another one.
struct ImportControl {
    // 0..100 as the work goes on, each value at most once.
    std::function<void(int percent)> progress;
    const std::atomic<bool>* cancel = nullptr;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// Tells an ImportControl of the work done, each new percentage once.
class ImportProgress {
public:
    explicit ImportProgress(const ImportControl& control) : control_(control) { }
    void at(std::uint64_t done, std::uint64_t total)
    {
        const int percent = total == 0 ? 100 : int(std::min<std::uint64_t>(100, done * 100 / total));
        if (control_.progress && percent > last_) {
            last_ = percent;
            control_.progress(percent);
        }
    }

private:
    const ImportControl& control_;
    int last_ = -1;
};

inline constexpr std::u16string_view kImportCancelledText = u"已取消导入，开奖记录保持不变。";

// The draws of a CSV file (UTF-8, or GBK as older spreadsheet programs save
// it, or UTF-16 with its byte-order mark). Every row is checked; the first
// bad one is reported with its line number and nothing is returned. A
// cancel is an error with kImportCancelledText.
Result<CsvDraws> readCsvFile(const std::filesystem::path& csv, NewYear newYear, const ImportControl& control = {});
Result<CsvDraws> readCsvBytes(std::string_view bytes, NewYear newYear, const ImportControl& control = {});
// The same as history-file lines.
Result<std::vector<std::string>> importCsv(std::string_view bytes, NewYear newYear);

// The CSV's draws become the history file (the import that replaces): the
// file is written a piece at a time, atomically, the old one kept as the
// backup as replaceHistoryFile does. A cancel leaves both files as they were.
Result<void> writeCsvHistory(const CsvDraws& csv, const std::filesystem::path& file,
                             const std::filesystem::path& backup, std::string_view key,
                             const ImportControl& control = {});
// The encrypted file's bytes a piece at a time, for standard output.
void encryptCsvHistory(const CsvDraws& csv, std::string_view key, const std::function<void(std::string_view)>& sink);

} // namespace numpick::history
