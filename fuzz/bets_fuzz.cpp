// The bets file from any bytes, with odds from the first byte: what it
// reads must save and read back as the same bets and bad lines, its lines
// kept byte for byte; and the settlement's totals must be the sum of its
// units, each unit the one a table row finds on its own.
#include "bets/book.h"
#include "bets/odds.h"
#include "bets/settle.h"
#include "history/drawrecord.h"
#include "input.h"
#include "platform/text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace numpick;
using namespace numpick::bets;
using numpick::fuzz::check;

namespace {

// Draws of two years, one with 49 as the special.
const history::DrawHistory& draws()
{
    static const history::DrawHistory h = history::DrawHistory::fromPlaintext(
        "2019015 20190205 05 12 03 40 49 01 08 " + toGbk(u"龙 水") + "\r\n2019016 20190207 10 20 30 11 22 33 49 " +
        toGbk(u"猪 金") + "\r\n2020001 20200102 02 04 06 14 16 18 13 " + toGbk(u"鼠 木"));
    return h;
}

Odds oddsFrom(std::uint8_t seed)
{
    Odds odds;
    odds.setTieOn49(seed & 1);
    int i = 0;
    for (const std::u16string& key : oddsKeys())
        if (key != kTieKey && (seed >> (++i % 7 + 1) & 1))
            odds.set(key, 10000 + 1234LL * i);
    return odds;
}

void checkSettlement(const std::vector<Bet>& bets, const Odds& odds)
{
    const auto count = checkedUnitCount(bets);
    if (!count || *count > 200000)
        return;
    const DrawLookup lookup(draws(), NewYear::Spring);
    Ledger sum;
    std::vector<long long> seen(bets.size(), 0);
    const auto ledgers = settleEachBet(bets, lookup, odds, [&](const Bet& bet, const SettledUnit& unit) {
        check(&bet == &bets[unit.bet]);
        const long long index = seen[unit.bet]++;
        if (*count <= 20000) {
            const SettledUnit alone = settleUnitOf(bet, unitAt(bet, index), lookup.find(bet.issue), odds);
            check(alone.unit == unit.unit && alone.outcome == unit.outcome && alone.returnCents == unit.returnCents &&
                  alone.stakeCents == unit.stakeCents);
        }
        sum.add(unit);
        return true;
    });
    check(ledgers && ledgers->size() == bets.size());
    for (size_t i = 0; i < bets.size(); ++i)
        check(seen[i] == unitCount(bets[i]) && (*ledgers)[i].units == seen[i]);
    const Ledger total = totalOf(*ledgers);
    if (total.tooLarge || sum.tooLarge)
        return;
    check(total == sum);
    check(total.units == *count);
    long long outcomes = 0;
    for (long long n : total.outcomes)
        outcomes += n;
    check(outcomes == total.units);
    check(total.knownStakeCents() >= 0 && total.pendingStakeCents <= total.stakeCents);
    check(totalsText(total).ok());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes input(data, size);
    const Odds odds = oddsFrom(input.byte());
    const std::string_view file = input.take(size);

    BetBook book = BetBook::read(file, u"投注记录.txt");
    const std::string saved = book.bytes();
    const BetBook again = BetBook::read(saved, u"投注记录.txt");
    check(again.bets() == book.bets() && again.badLines() == book.badLines() && again.bytes() == saved);
    checkSettlement(book.bets(), odds);

    // Bets added in the program's own wording read back as they were; a
    // removed line takes nothing else with it.
    const std::vector<Bet> before = book.bets();
    book.append(before);
    BetBook grown = BetBook::read(book.bytes());
    std::vector<Bet> twice = before;
    twice.insert(twice.end(), before.begin(), before.end());
    check(grown.bets() == twice && grown.badLines().size() == book.badLines().size());
    if (!before.empty()) {
        check(grown.remove(0) && book.remove(0));
        check(BetBook::read(grown.bytes()).bets() == book.bets());
    }
    if (book.hasBadLines()) {
        // Only that line goes; the rest is read again as a file of its own
        // (the line may have been what made it GBK rather than UTF-8).
        const size_t line = book.badLines().front().line;
        std::string expected = book.bytes();
        size_t start = expected.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        for (size_t l = 1; l < line; ++l)
            start = expected.find("\r\n", start) + 2;
        expected.erase(start, expected.find("\r\n", start) + 2 - start);
        check(book.removeBadLine(line) && !book.removeBadLine(0));
        check(book.bytes() == expected);
        const BetBook mended = BetBook::read(expected, u"投注记录.txt");
        check(mended.bets() == book.bets() && mended.badLines() == book.badLines());
    }
    return 0;
}
