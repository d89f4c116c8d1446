// The history file from any bytes: decryption, the line split, every field
// cut by position, every grid cell and every query kind on the records.
#include "history/drawrecord.h"
#include "history/grid.h"
#include "history/historyfile.h"
#include "history/query.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace numpick::history;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const std::string key = historyKey(kDefaultHistoryPassword);
    // Both the encrypted path and plaintext straight into the cutter.
    for (const std::string& plain : {decryptHistory(bytes, key), std::string(bytes)}) {
        const DrawHistory history = DrawHistory::fromPlaintext(plain);
        size_t row = 0;
        for (const DrawRecord& record : history.records()) {
            (void)record.isWellFormed();
            for (int column = 0; column < kColumnCount; ++column) {
                (void)cellText(record, column, ++row);
                (void)cellBackground(record, column);
            }
            (void)sortedRegularText(record);
            (void)ballNumber(record);
        }
        for (std::u16string_view query : {u"08", u"018", u"p106", u"p706", u"0108", u"2018", u"1"})
            (void)runQuery(history, query, QueryOptions{true, true});
    }
    return 0;
}
