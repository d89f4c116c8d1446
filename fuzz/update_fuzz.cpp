// The update information and the digest file from any bytes. Checked: an
// offered build is eight digits and newer than this one, with the version
// taken from the first eight bytes; a digest is 64 lower-case hex digits.
#include "platform/appinfo.h"
#include "update/update.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto info = numpick::parseUpdateInfo(bytes)) {
        const std::u16string& v = info->latestVersion;
        check(v.size() == 8 && std::all_of(v.begin(), v.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }));
        // Eight digits each: the texts order like the builds.
        check(v > numpick::kCurrentVersion);
        check(bytes.size() >= 8 && std::equal(v.begin(), v.end(), bytes.begin()));
        (void)numpick::updateNotesText(*info);
        (void)numpick::newExecutableName(info->latestVersion);
    }
    if (auto digest = numpick::parseSha256Digest(bytes)) {
        check(digest->size() == 64);
        check(std::all_of(digest->begin(), digest->end(),
                          [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));
    }
    return 0;
}
