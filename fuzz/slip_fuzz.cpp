// A slip as a chat writes it, from any bytes, with the context from the
// first byte: every bet it reads is a line the program's own form reads
// back as that bet, and the lenient reader too; what it stakes adds up,
// and money per number sums to the stake on the numbers.
#include "bets/exposure.h"
#include "bets/slip.h"
#include "input.h"
#include "platform/text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace numpick;
using namespace numpick::bets;
using numpick::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes input(data, size);
    const std::uint8_t seed = input.byte();
    SlipContext context;
    if (seed & 1)
        context.issue = u"2019016";
    if (seed & 2)
        context.newestDrawn = (seed & 4) ? 9999990 : 2019015;
    context.issuesIgnored = seed & 8;
    context.catalogue = &CategoryCatalogue::forYear(seed & 16 ? 2020 : 2019);
    const std::u16string text = decodeUtf8OrGbk(input.take(size));

    const Slip slip = readSlip(text, context);
    check(slip.lines.size() == slip.bets.size());
    Exposure exposure;
    for (const Bet& bet : slip.bets) {
        const std::u16string line = betText(bet);
        check(parseBet(line).value() == bet);
        check(readBetLine(line, context).value() == std::vector<Bet>{bet});
        exposure.add(bet);
    }
    for (const SlipLine& bad : slip.errors)
        check(!bad.error.empty() && bad.bets.empty() && bad.line >= 1);
    if (!exposure.tooLarge) {
        long long sum = 0;
        for (long long cents : exposure.stakeCents)
            sum += cents;
        check(sum == exposure.totalCents);
        check(exposureText(exposure, std::nullopt).ok());
    }
    const auto printed = slipText(slip.bets);
    check(printed.ok() == !slipTotals(slip.bets).tooLarge);
    check(!moneyReport(text, 475000, *context.catalogue).empty());
    return 0;
}
