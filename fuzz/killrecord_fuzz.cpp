// The kill record file from any bytes: what it accepts must write out and
// read back as the same records, and write out again as the same bytes.
#include "analysis/killrecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace numpick::analysis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto records = parseKillRecords(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!records)
        return 0;
    const std::string written = killRecordBytes(*records);
    auto again = parseKillRecords(written);
    if (!again || *again != *records || killRecordBytes(*again) != written)
        std::abort();
    return 0;
}
