// The ledger and the luck check of a busy player's year: every one of 156
// draws with a bet of each common kind (特码 on ten numbers, on 红 and on 单,
// 二全中 on six numbers, 三中二 on eight, 二连肖 on four zodiacs, 平特,
// 官方六码 on ten numbers: 300 units a draw, 46,800 in all), every result
// priced. BM_LuckCheck runs the default 10,000 random draws of each issue;
// BM_LuckCheckLargeBets the same for 3 lines of 官方六码 on 22 numbers
// (223,839 units).
#include "bets/ledger.h"
#include "bets/luck.h"
#include "history/sample.h"
#include "platform/text.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace numpick;
using namespace numpick::bets;

namespace {

// Built on the first call and kept, so the bets and the lookups in the benchmarks below all refer
// to the same 156 issues.
const history::DrawHistory& year()
{
    static const history::DrawHistory h = history::sampleHistory(156, 7, 2019);
    return h;
}

// Eight bets for each draw of the year, 8 * 156 = 1,248 in all, written as text and read through
// parseBet.
std::vector<Bet> yearOfBets()
{
    std::vector<Bet> bets;
    for (const history::DrawRecord& record : year().records()) {
        const std::u16string issue = toU16(record.issueCode());
        // Each text starts with a space, which parts it from the issue code put in front. A text
        // added here must be one parseBet accepts, since its result is dereferenced at once.
        for (const char16_t* rest :
             {u" 特码 01,05,09,13,17,21,25,29,33,37 10", u" 特码 红 20", u" 特码 单 20", u" 二全中 02,04,06,08,10,12 2",
              u" 三中二 03,06,09,12,15,18,21,24 1", u" 二连肖 鼠,牛,虎,兔 5", u" 平特 马 10",
              u" 官方六码 01,02,03,04,05,06,07,08,09,10 1"})
            bets.push_back(*parseBet(issue + rest));
    }
    return bets;
}

// Prices for the kinds bet on above. A kind that pays at several levels has an entry for each,
// such as two for 三中二 and seven for 官方六码, so a new kind of bet needs its entries here to be priced
// too.
Odds allOdds()
{
    Odds odds;
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char16_t*, long long>>{{u"特码", 475000},
                                                                      {u"特码.波色", 28000},
                                                                      {u"特码.两面", 19800},
                                                                      {u"二全中", 600000},
                                                                      {u"三中二.中三", 1000000},
                                                                      {u"三中二.中二", 200000},
                                                                      {u"二连肖", 41000},
                                                                      {u"二连肖.本命", 35000},
                                                                      {u"平特.生肖", 20000},
                                                                      {u"平特.生肖.本命", 18000},
                                                                      {u"官方六码.一等", 99999999},
                                                                      {u"官方六码.二等", 9999999},
                                                                      {u"官方六码.三等", 999999},
                                                                      {u"官方六码.四等", 99999},
                                                                      {u"官方六码.五等", 9999},
                                                                      {u"官方六码.六等", 2000},
                                                                      {u"官方六码.七等", 1000}})
        odds.set(key, value);
    return odds;
}

} // namespace

static void BM_Ledger(benchmark::State& state)
{
    const std::vector<Bet> bets = yearOfBets();
    // The issues in the bets were taken from this same history, so each of them has its draw here.
    const DrawLookup draws(year(), NewYear::Spring);
    const Odds odds = allOdds();
    // Bets, lookup and odds are made before the loop, so parsing the texts is not part of the
    // time.
    for (auto _ : state)
        benchmark::DoNotOptimize(buildLedger(bets, draws, odds, PeriodKind::Week));
}
BENCHMARK(BM_Ledger)->Unit(benchmark::kMillisecond);

static void BM_LuckCheck(benchmark::State& state)
{
    const std::vector<Bet> bets = yearOfBets();
    const DrawLookup draws(year(), NewYear::Spring);
    const Odds odds = allOdds();
    // The seed is the same in every iteration, so each one repeats the same check.
    for (auto _ : state)
        benchmark::DoNotOptimize(checkLuck(bets, draws, odds, {kDefaultLuckRuns, kDefaultLuckSeed}));
}
BENCHMARK(BM_LuckCheck)->Unit(benchmark::kMillisecond);

static void BM_LuckCheckLargeBets(benchmark::State& state)
{
    // One line stands for every choice of 6 out of 22 numbers, 74,613 of them; three such lines
    // make the 223,839 units.
    const std::u16string line = u"官方六码 01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22 1";
    std::vector<Bet> bets;
    // Each line goes to a different issue, the first three of the year, so the history must hold
    // at least three draws.
    for (int i = 0; i < 3; ++i)
        bets.push_back(*parseBet(toU16(year().records()[size_t(i)].issueCode()) + u" " + line));
    const DrawLookup draws(year(), NewYear::Spring);
    const Odds odds = allOdds();
    for (auto _ : state)
        benchmark::DoNotOptimize(checkLuck(bets, draws, odds, {kDefaultLuckRuns, kDefaultLuckSeed}));
}
BENCHMARK(BM_LuckCheckLargeBets)->Unit(benchmark::kMillisecond);
