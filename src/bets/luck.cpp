#include "bets/luck.h"

#include "bets/probability.h"
#include "catalogue/catalogue.h"
#include "money/money.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace numpick::bets {
namespace {

__extension__ typedef __int128 Wide;

std::uint64_t splitMix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Each issue its own stream: the draws of one issue do not change when bets
// on another are added.
std::uint64_t issueSeed(std::uint64_t seed, std::string_view issue)
{
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
    for (unsigned char c : issue) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return splitMix(seed ^ splitMix(hash));
}

} // namespace

RandomDraws::RandomDraws(std::uint64_t seed, std::string_view issue) : engine_(issueSeed(seed, issue))
{
    std::iota(numbers_.begin(), numbers_.end(), 1);
}

int RandomDraws::below(int n)
{
    // Values from the top, incomplete stretch would favour the low ones.
    const auto bound = std::uint64_t(n);
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() / bound * bound;
    std::uint64_t x = engine_();
    while (x >= limit)
        x = engine_();
    return int(x % bound);
}

Draw RandomDraws::next(int year)
{
    // The first seven places of a Fisher–Yates shuffle: uniform whatever
    // order the previous draws left the numbers in.
    for (int i = 0; i < 7; ++i)
        std::swap(numbers_[size_t(i)], numbers_[size_t(i + below(kNumberCount - i))]);
    Draw draw;
    for (size_t k = 0; k < 6; ++k) {
        draw.dropOrder[k] = numbers_[k];
        draw.regular.insert(numbers_[k]);
    }
    draw.special = numbers_[6];
    draw.year = year;
    return draw;
}

namespace {

using Returns = std::array<long long, kOutcomeCount>; // a unit's return by result, in cents

Returns returnsOf(const Bet& bet, const Unit& unit, const Odds& odds, const CategoryCatalogue& catalogue)
{
    Returns r{};
    r[size_t(Outcome::Tie)] = bet.stakeCents;
    for (size_t o = size_t(Outcome::Won); o < kOutcomeCount; ++o)
        if (const auto paid = oddsFor(odds, bet.play, unit, Outcome(o), catalogue))
            r[o] = payout(bet.stakeCents, *paid);
    return r;
}

// A drawn bet's priced units and what each result pays them.
struct PricedBet {
    const Bet* bet = nullptr;
    bool alike = false; // every unit priced alike: one table for all
    Returns shared{};
    std::vector<std::pair<Unit, Returns>> units; // the priced ones, when not alike
    long long count = 0;
    long long maxReturnCents = 0; // of all of them together
    FineSum expected;
    bool tooLarge = false;
};

PricedBet priced(const Bet& bet, const Odds& odds, int year)
{
    const CategoryCatalogue& catalogue = CategoryCatalogue::forYear(year);
    PricedBet p;
    p.bet = &bet;
    p.alike = oddsAlikeForEveryUnit(bet);
    const auto maxOf = [](const Returns& r) { return *std::max_element(r.begin(), r.end()); };
    if (p.alike) {
        const Unit any = unitAt(bet, 0);
        const auto expected = exactExpectedReturn(bet.play, any, odds, catalogue);
        if (!expected)
            return p;
        p.shared = returnsOf(bet, any, odds, catalogue);
        p.count = unitCount(bet);
        const Wide most = Wide(p.count) * maxOf(p.shared);
        p.tooLarge = most > std::numeric_limits<long long>::max() ||
                     !p.expected.add(p.count * bet.stakeCents, expected->numerator, expected->denominator * kOddsScale);
        p.maxReturnCents = p.tooLarge ? 0 : (long long)most;
        return p;
    }
    // Bets on words, zodiacs and tails: at most a few hundred units, each
    // with its own odds keys.
    for (UnitEnumerator e(bet); e.next();) {
        const auto expected = exactExpectedReturn(bet.play, e.current(), odds, catalogue);
        if (!expected)
            continue;
        const Returns r = returnsOf(bet, e.current(), odds, catalogue);
        p.units.emplace_back(e.current(), r);
        ++p.count;
        p.tooLarge = p.tooLarge || !addChecked(p.maxReturnCents, maxOf(r)) ||
                     !p.expected.add(bet.stakeCents, expected->numerator, expected->denominator * kOddsScale);
    }
    return p;
}

// Every priced unit settled on the draw.
long long returnOn(const PricedBet& p, const Draw& draw, bool tieOn49)
{
    long long total = 0;
    if (p.alike) {
        for (UnitEnumerator e(*p.bet); e.next();)
            total += p.shared[size_t(settleUnit(p.bet->play, e.current(), draw, tieOn49))];
    } else {
        for (const auto& [unit, returns] : p.units)
            total += returns[size_t(settleUnit(p.bet->play, unit, draw, tieOn49))];
    }
    return total;
}

// Of a draw, what alone decides the bet's return, as a number below
// shortcutSize: each value is settled once and its total reused, which
// turns ten thousand runs of a bet of 74,613 units into a dozen
// settlings. 0: no such small number (平特, 总和: few units anyway).
int shortcutSize(const Bet& bet)
{
    switch (playKind(bet.play)) {
    case PlayKind::Special:
        return bet.words.empty() ? 2 : kNumberCount + 1;
    case PlayKind::Regular:
        return 7;
    case PlayKind::AllRegular:
    case PlayKind::ThreeTwo:
    case PlayKind::TwoSpecial:
    case PlayKind::SpecialPair:
    case PlayKind::SixNumbers:
        return 7 * 2 * 7 * 2;
    case PlayKind::NoneDrawn:
        return 7 * 2;
    case PlayKind::PositionNumber:
        return 2;
    case PlayKind::PositionWord:
    case PlayKind::ZodiacGroup:
        return kNumberCount + 1;
    case PlayKind::ZodiacsDrawn:
    case PlayKind::ZodiacsMissed:
        return 1 << kZodiacCount;
    case PlayKind::TailsDrawn:
    case PlayKind::TailsMissed:
        return 1 << 10;
    default:
        return 0;
    }
}

// A unit on numbers is settled by how many of its numbers are regular and
// whether one is the special (settle.h); a bet's units are its bankers with
// each combination of the others, so how many of the bankers and of the
// others are regular, and which part holds the special, decide them all.
// A word or 合肖 is settled by one number, 连肖 and 连尾 by the zodiacs
// (tails) among the seven.
int shortcutOf(const Bet& bet, const Draw& draw, const std::array<std::uint16_t, kNumberCount + 1>& zodiacBits)
{
    const NumberSet others = bet.numbers, bankers = bet.bankers;
    const int special = draw.special;
    switch (playKind(bet.play)) {
    case PlayKind::Special:
        return bet.words.empty() ? int(others.contains(special)) : special;
    case PlayKind::Regular:
        return (others & draw.regular).size();
    case PlayKind::AllRegular:
    case PlayKind::ThreeTwo:
    case PlayKind::TwoSpecial:
    case PlayKind::SpecialPair:
    case PlayKind::SixNumbers:
        return (((bankers & draw.regular).size() * 2 + int(bankers.contains(special))) * 7 +
                (others & draw.regular).size()) *
                   2 +
               int(others.contains(special));
    case PlayKind::NoneDrawn:
        return (others & draw.regular).size() * 2 + int(others.contains(special));
    case PlayKind::PositionNumber:
        return int(others.contains(draw.dropOrder[size_t(playPosition(bet.play) - 1)]));
    case PlayKind::PositionWord:
        return draw.dropOrder[size_t(playPosition(bet.play) - 1)];
    case PlayKind::ZodiacGroup:
        return special;
    case PlayKind::ZodiacsDrawn:
    case PlayKind::ZodiacsMissed: {
        int mask = zodiacBits[size_t(special)];
        for (int n : draw.regular)
            mask |= zodiacBits[size_t(n)];
        return mask;
    }
    case PlayKind::TailsDrawn:
    case PlayKind::TailsMissed: {
        int mask = 1 << tailOf(special);
        for (int n : draw.regular)
            mask |= 1 << tailOf(n);
        return mask;
    }
    default:
        return 0;
    }
}

Result<std::vector<long long>> simulate(const std::vector<Bet>& bets, const DrawLookup& draws, const Odds& odds,
                                        const LuckOptions& options, const LuckProgress& progress, LuckCheck* actual)
{
    const auto runs = size_t(std::clamp(options.runs, 1LL, kMaxLuckRuns));
    // The drawn bets by issue: each issue's draws are made once.
    std::vector<size_t> order;
    for (size_t b = 0; b < bets.size(); ++b)
        if (draws.find(bets[b].issue))
            order.push_back(b);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bets[a].issue < bets[b].issue; });

    const bool tieOn49 = odds.tieOn49();
    const long long work = (long long)(order.size() * runs);
    long long done = 0;
    std::vector<long long> totals(runs, 0);
    // The most all runs' totals can reach: within 64 bits, none of them
    // needs a check.
    long long most = 0;
    std::vector<Draw> runDraws(runs);
    std::vector<long long> memo;
    std::array<std::uint16_t, kNumberCount + 1> zodiacBits{};
    for (size_t i = 0; i < order.size();) {
        const std::string& issue = bets[order[i]].issue;
        const Draw real = *draws.find(issue);
        RandomDraws random(options.seed, issue);
        for (Draw& d : runDraws)
            d = random.next(real.year);
        const CategoryCatalogue& catalogue = CategoryCatalogue::forYear(real.year);
        for (int n = 1; n <= kNumberCount; ++n)
            zodiacBits[size_t(n)] = std::uint16_t(1u << int(catalogue.animalOf(zodiacIndexOf(n))));
        for (; i < order.size() && bets[order[i]].issue == issue; ++i) {
            const Bet& bet = bets[order[i]];
            const PricedBet p = priced(bet, odds, real.year);
            if (p.tooLarge || !addChecked(most, p.maxReturnCents))
                return Error{std::u16string(kTotalsTooLarge)};
            if (p.count > 0) {
                if (actual) {
                    actual->units += p.count;
                    actual->actualReturnCents += returnOn(p, real, tieOn49);
                    if (!addChecked(actual->stakeCents, p.count * bet.stakeCents) ||
                        !actual->expectedReturn.add(p.expected))
                        return Error{std::u16string(kTotalsTooLarge)};
                }
                const int size = shortcutSize(bet);
                memo.assign(size_t(size), -1);
                for (size_t r = 0; r < runs; ++r) {
                    long long value = 0;
                    if (size > 0) {
                        long long& known = memo[size_t(shortcutOf(bet, runDraws[r], zodiacBits))];
                        if (known < 0)
                            known = returnOn(p, runDraws[r], tieOn49);
                        value = known;
                    } else {
                        value = returnOn(p, runDraws[r], tieOn49);
                    }
                    totals[r] += value;
                    if (r % 4096 == 4095 && progress && !progress(done + (long long)r, work))
                        return Error{std::u16string(kLuckCancelled)};
                }
            }
            done += (long long)runs;
            if (progress && !progress(done, work))
                return Error{std::u16string(kLuckCancelled)};
        }
    }
    return totals;
}

} // namespace

long long LuckCheck::percentile() const
{
    if (runs == 0)
        return 0;
    const long long num = (2 * below + equal) * 10000, den = 2 * runs;
    return (2 * num + den) / (2 * den);
}

long long LuckCheck::standardError() const
{
    if (runs == 0)
        return 0;
    const double a = double(2 * below + equal), r = double(runs);
    return std::llround(std::sqrt(a * (2 * r - a)) / (2 * r * std::sqrt(r)) * 10000);
}

std::u16string_view LuckCheck::reading() const
{
    if (units == 0 || runs == 0)
        return {};
    const long long a = 2 * below + equal; // the percentile is a / (2 × runs)
    if (10 * a < runs)
        return u"差于随机结果";
    if (10 * a > 19 * runs)
        return u"好于随机结果";
    return u"与随机结果没有明显差别";
}

Result<std::vector<long long>> simulatedReturns(const std::vector<Bet>& bets, const DrawLookup& draws, const Odds& odds,
                                                const LuckOptions& options, const LuckProgress& progress)
{
    return simulate(bets, draws, odds, options, progress, nullptr);
}

Result<LuckCheck> checkLuck(const std::vector<Bet>& bets, const DrawLookup& draws, const Odds& odds,
                            const LuckOptions& options, const LuckProgress& progress)
{
    LuckCheck check;
    auto totals = simulate(bets, draws, odds, options, progress, &check);
    if (!totals)
        return totals.error();
    check.runs = (long long)totals->size();
    for (long long t : *totals) {
        check.below += t < check.actualReturnCents ? 1 : 0;
        check.equal += t == check.actualReturnCents ? 1 : 0;
    }
    return check;
}

std::u16string luckText(const LuckCheck& check)
{
    const std::u16string edge = u"庄家优势\t" + moneyText(check.houseEdgeCents()) + u"\n";
    if (check.reading().empty())
        return u"运气\t-\n误差\t-\n" + edge + u"结论\t" + std::u16string(kNothingToCheck) + u"\n";
    return u"运气\t" + hundredthsPercentText(check.percentile()) + u"\n误差\t" +
           hundredthsPercentText(check.standardError()) + u"\n" + edge + u"结论\t" + std::u16string(check.reading()) +
           u"\n";
}

} // namespace numpick::bets
