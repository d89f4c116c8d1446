// Any bytes, as the clipboard or a file may hold them, through the whole
// statistics pipeline: decoding, bracket filter, counting, report.
#include "literal.h"
#include "platform/text.h"
#include "stats/counter.h"
#include "stats/normalise.h"
#include "stats/report.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace numpick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = decodeUtf8OrGbk(bytes);
    // The pieces numpick-cli stats reads, of a size the input picks.
    const size_t piece = 1 + (size > 0 ? data[0] % 61 : 0);
    for (bool filter : {true, false}) {
        const StatisticsCounts counts = countStatistics(text, filter);
        StatisticsCounter streamed(filter);
        PieceDecoder decoder(isValidUtf8(bytes), 0);
        const TextPieceSink count = [&](std::u16string_view t) { streamed.feed(t); };
        for (size_t at = 0; at < size; at += piece)
            decoder.decode(bytes.substr(at, piece), count);
        decoder.finish(count);
        if (streamed.finish() != counts)
            std::abort();
        const std::u16string report = buildReport(counts);
        if (report.rfind(u"【综合统计】(总次数:", 0) != 0 || report.size() < 2 || report.back() != u'\n')
            std::abort();
        // The literal passes are slow; compare on small inputs only.
        if (text.size() <= 256) {
            if (counts.coverage != test::literalCoverage(text, filter))
                std::abort();
            for (size_t f = 0; f < kItemFamilies.size(); ++f)
                if (counts.families[f] != test::literalFamily(text, filter, kItemFamilies[f]))
                    std::abort();
            if (filter && filterBrackets(text) != test::literalFilterBrackets(text))
                std::abort();
        }
    }
    return 0;
}
