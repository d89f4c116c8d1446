// The kill/keep matcher from any bytes: the GBK byte search and the search
// over the decoded text find the same Numbers, and applying them to a panel
// in every mode never fails.
#include "picking/panel.h"
#include "platform/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace numpick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const NumberSet found = findNumbersInGbk(bytes);
    const std::u16string text = fromGbk(bytes);
    if (text.find(u'\xFFFD') == std::u16string::npos && findNumbers(text) != found)
        std::abort();
    PickingPanel panel;
    for (bool accumulate : {false, true})
        for (KillKeepMode mode : {KillKeepMode::Kill, KillKeepMode::Keep}) {
            panel.applyKillKeep(found, mode, accumulate);
            panel.refreshCount();
        }
    return 0;
}
