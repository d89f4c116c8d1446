// The pasted-line reader from any text: what it accepts is a draw the
// history takes (seven different numbers 1..49, a real issue and date).
#include "history/drawentry.h"
#include "history/pasteddraw.h"
#include "platform/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace numpick;
using namespace numpick::history;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto pasted = parsePastedDraw(decodeUtf8OrGbk(bytes));
    if (!pasted)
        return 0;
    const DrawEntry entry{pasted->issue.value_or("2026001"), pasted->date.value_or("20260103"), pasted->regular,
                          pasted->special};
    if (!checkDrawEntry(entry))
        std::abort();
    // A named animal is either its number's or a message.
    if (auto named = checkPastedZodiacs(*pasted, entry.lotteryYear()); !named && named.error().message.empty())
        std::abort();
    if (DrawRecord(entryLine(entry)).line().size() != 43 || !DrawRecord(entryLine(entry)).isWellFormed())
        std::abort();
    return 0;
}
