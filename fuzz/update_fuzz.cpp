// The update information and the digest file from any bytes.
#include "shell/update.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto info = numpick::parseUpdateInfo(bytes)) {
        // Only a newer build of eight digits is ever offered.
        if (info->latestVersion.size() != 8)
            std::abort();
        (void)numpick::updateNotesText(*info);
        (void)numpick::newExecutableName(info->latestVersion);
    }
    if (auto digest = numpick::parseSha256Digest(bytes))
        if (digest->size() != 64)
            std::abort();
    return 0;
}
