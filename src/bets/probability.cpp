#include "bets/probability.h"

#include "bets/settle.h"
#include "bets/words.h"
#include "picking/combinations.h"
#include "platform/text.h"

#include <array>
#include <bit>
#include <map>
#include <numeric>

namespace numpick::bets {
namespace {

long long choose(int n, int k)
{
    return (long long)binomial(n, k);
}

constexpr int kRegulars = 6;
constexpr int kSeven = 7;
constexpr int kOthers = kNumberCount - kRegulars; // 43: where the special comes from

// Of the sets of seven numbers, how many add up to at least
// kBigSumOfSeven, and how many to an odd sum: counted once, over the sums
// of every size of set taken from 1..n in turn.
struct SumCounts {
    long long big = 0;
    long long odd = 0;
};

const SumCounts& sumCounts()
{
    static const SumCounts counts = [] {
        constexpr int kMaxSum = 43 + 44 + 45 + 46 + 47 + 48 + 49;
        // ways[j][s]: sets of j of the numbers so far that add up to s.
        std::array<std::array<long long, kMaxSum + 1>, kSeven + 1> ways{};
        ways[0][0] = 1;
        for (int n = 1; n <= kNumberCount; ++n)
            for (int j = kSeven; j >= 1; --j)
                for (int s = kMaxSum; s >= n; --s)
                    ways[size_t(j)][size_t(s)] += ways[size_t(j - 1)][size_t(s - n)];
        SumCounts c;
        for (int s = 0; s <= kMaxSum; ++s) {
            if (s >= kBigSumOfSeven)
                c.big += ways[kSeven][size_t(s)];
            if (s % 2 == 1)
                c.odd += ways[kSeven][size_t(s)];
        }
        return c;
    }();
    return counts;
}

// How many numbers each zodiac (five for the year's own, four for the
// others) or tail (four for 0尾, five for the others) of the unit has.
std::vector<int> groupSizes(const Unit& unit, const CategoryCatalogue& catalogue)
{
    std::vector<int> sizes;
    for (int z = 0; z < kZodiacCount; ++z)
        if (unit.zodiacs >> z & 1u)
            sizes.push_back(catalogue.animalNumbers(Zodiac(z)).size());
    for (int t = 0; t < 10; ++t)
        if (unit.tails >> t & 1u)
            sizes.push_back(t == 0 ? 4 : 5);
    return sizes;
}

// The sets of seven that hold a number of every group: inclusion–exclusion
// over the groups missed, each set of missed groups leaving the sets of
// seven of the numbers outside them.
long long meetingEveryGroup(const std::vector<int>& sizes)
{
    long long total = 0;
    for (unsigned missed = 0; missed < (1u << sizes.size()); ++missed) {
        int outside = kNumberCount;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (missed >> i & 1u)
                outside -= sizes[i];
        const long long sets = choose(outside, kSeven);
        total += std::popcount(missed) % 2 == 0 ? sets : -sets;
    }
    return total;
}

long long meetingNoGroup(const std::vector<int>& sizes)
{
    return choose(kNumberCount - std::accumulate(sizes.begin(), sizes.end(), 0), kSeven);
}

NumberSet zodiacNumbers(std::uint16_t zodiacs, const CategoryCatalogue& catalogue)
{
    NumberSet numbers;
    for (int z = 0; z < kZodiacCount; ++z)
        if (zodiacs >> z & 1u)
            numbers = numbers | catalogue.animalNumbers(Zodiac(z));
    return numbers;
}

bool tiesHere(Play play, const Unit& unit, bool tieOn49)
{
    if (!tieOn49)
        return false;
    switch (playKind(play)) {
    case PlayKind::Special:
    case PlayKind::PositionWord:
        return wordTiesOn49(unit.word);
    case PlayKind::ZodiacGroup:
        return true;
    default:
        return false;
    }
}

// The paying results of a play, in the order the table lists them.
std::vector<Outcome> payingOutcomes(Play play, const Unit& unit, bool tieOn49)
{
    switch (playKind(play)) {
    case PlayKind::ThreeTwo:
        return {Outcome::WonThree, Outcome::WonTwo};
    case PlayKind::TwoSpecial:
        return {Outcome::WonTwo, Outcome::WonSpecial};
    case PlayKind::SixNumbers:
        return {Outcome::First, Outcome::Second, Outcome::Third,  Outcome::Fourth,
                Outcome::Fifth, Outcome::Sixth,  Outcome::Seventh};
    default:
        if (tiesHere(play, unit, tieOn49))
            return {Outcome::Won, Outcome::Tie};
        return {Outcome::Won};
    }
}

// A number's chance of one of the numbers a word or the zodiacs cover,
// over the 49 it may be; with a tie 49 goes to 和.
Fraction oneNumber(NumberSet covered, bool ties, Outcome outcome)
{
    if (outcome == Outcome::Tie)
        return {ties ? 1 : 0, kNumberCount};
    const int wins = covered.size() - (ties && covered.contains(49) ? 1 : 0);
    return {outcome == Outcome::Won ? wins : 0, kNumberCount};
}

// The chance over the play's own denominator, the number of equally likely
// draws it looks at: 49 for one number; C(49, k) sets of k drawn numbers;
// C(49, 7) sets of the seven; for 官方六码 the C(49, 6) regular sets times
// the 43 specials left.
Fraction natural(Play play, const Unit& unit, Outcome outcome, const CategoryCatalogue& catalogue, bool tieOn49)
{
    const long long sevens = choose(kNumberCount, kSeven);
    const bool won = outcome == Outcome::Won;
    switch (playKind(play)) {
    case PlayKind::Special:
    case PlayKind::PositionWord:
        if (unit.word < 0)
            return {won ? 1 : 0, kNumberCount};
        return oneNumber(wordMembers(unit.word, catalogue), tiesHere(play, unit, tieOn49), outcome);
    case PlayKind::PositionNumber:
        return {won ? 1 : 0, kNumberCount};
    case PlayKind::Regular:
        return {won ? kRegulars : 0, kNumberCount};
    case PlayKind::AnyOfSeven:
        return {won ? sevens - choose(kNumberCount - wordMembers(unit.word, catalogue).size(), kSeven) : 0, sevens};
    case PlayKind::AllRegular: {
        const int k = unitSize(play);
        return {won ? choose(kRegulars, k) : 0, choose(kNumberCount, k)};
    }
    case PlayKind::ThreeTwo: {
        const long long all = choose(kNumberCount, 3);
        if (outcome == Outcome::WonThree)
            return {choose(kRegulars, 3), all};
        if (outcome == Outcome::WonTwo)
            return {choose(kRegulars, 2) * (kNumberCount - kRegulars), all};
        return {0, all};
    }
    case PlayKind::TwoSpecial:
    case PlayKind::SpecialPair: {
        const long long all = choose(kNumberCount, 2);
        if (play == Play::TwoSpecial && outcome == Outcome::WonTwo)
            return {choose(kRegulars, 2), all};
        // One of the pair is the special (2 ways, 1/49) and the other one of
        // the six regulars among the 48 left: 2 × 6 / (49 × 48) = 6 / C(49, 2).
        const bool specialWin = play == Play::SpecialPair ? won : outcome == Outcome::WonSpecial;
        return {specialWin ? kRegulars : 0, all};
    }
    case PlayKind::SixNumbers: {
        const long long all = choose(kNumberCount, 6) * kOthers;
        if (outcome < Outcome::First || outcome > Outcome::Seventh)
            return {0, all};
        static constexpr int kMatches[] = {6, 5, 5, 4, 4, 3, 3};
        static constexpr bool kWithSpecial[] = {false, true, false, true, false, true, false};
        const size_t division = size_t(outcome) - size_t(Outcome::First);
        const int m = kMatches[division];
        const long long regularSets = choose(6, m) * choose(kOthers, 6 - m);
        if (m == 6)
            return {regularSets * kOthers, all};
        // Of the unit's numbers 6 - m are not regular; the special is one of
        // them, or one of the other 43 - (6 - m).
        const long long specials = kWithSpecial[division] ? 6 - m : kOthers - (6 - m);
        return {regularSets * specials, all};
    }
    case PlayKind::ZodiacsDrawn:
    case PlayKind::TailsDrawn:
        return {won ? meetingEveryGroup(groupSizes(unit, catalogue)) : 0, sevens};
    case PlayKind::ZodiacsMissed:
    case PlayKind::TailsMissed:
        return {won ? meetingNoGroup(groupSizes(unit, catalogue)) : 0, sevens};
    case PlayKind::ZodiacGroup:
        return oneNumber(zodiacNumbers(unit.zodiacs, catalogue), tieOn49, outcome);
    case PlayKind::NoneDrawn:
        return {won ? choose(kNumberCount - unitSize(play), kSeven) : 0, sevens};
    case PlayKind::SumOfSeven: {
        if (!won)
            return {0, sevens};
        const std::u16string_view word = wordText(unit.word);
        const SumCounts& c = sumCounts();
        const long long count = word == u"大"   ? c.big
                                : word == u"小" ? sevens - c.big
                                : word == u"单" ? c.odd
                                                : sevens - c.odd;
        return {count, sevens};
    }
    }
    return {0, 1};
}

std::u16string fixedText(long long value, int decimals)
{
    long long unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    std::u16string text = decimal(value / unit) + u".";
    std::u16string digits = decimal(value % unit);
    text += std::u16string(size_t(decimals) - digits.size(), u'0') + digits;
    return text;
}

bool keyHasResult(Play play)
{
    const PlayKind kind = playKind(play);
    return kind == PlayKind::ThreeTwo || kind == PlayKind::TwoSpecial || kind == PlayKind::SixNumbers;
}

void addRows(std::vector<ProbabilityRow>& rows, Play play, const Unit& unit, const Odds& odds,
             const CategoryCatalogue& catalogue)
{
    const std::optional<long long> expected = expectedReturn(play, unit, odds, catalogue);
    for (Outcome outcome : payingOutcomes(play, unit, odds.tieOn49())) {
        const PriceKeys keys = priceKeys(play, unit, outcome, catalogue);
        const std::optional<Price> price = priceOf(odds, play, unit, outcome, catalogue);
        ProbabilityRow row;
        row.play = keyHasResult(play) ? std::u16string(playName(play)) : keys.own;
        row.key = keys.own;
        row.kind = play;
        row.unit = unit;
        row.outcome = outcome;
        row.probability = reduced(natural(play, unit, outcome, catalogue, odds.tieOn49()));
        if (price) {
            row.odds = price->odds;
            row.oddsKey = price->key;
        }
        row.family = keys.family;
        row.fallback = keys.fallback;
        row.expectedReturn = expected;
        rows.push_back(std::move(row));
    }
}

Unit numbersUnit(int size)
{
    Unit unit;
    for (int n = 1; n <= size; ++n)
        unit.numbers.insert(n);
    return unit;
}

Unit wordUnit(int word)
{
    Unit unit;
    unit.word = word;
    return unit;
}

// k zodiacs: the year's own (the animal of column 01) and those of the
// next columns, or only those of the columns after it.
Unit zodiacsUnit(int k, bool withOwn, const CategoryCatalogue& catalogue)
{
    Unit unit;
    for (int column = withOwn ? 1 : 2; column < (withOwn ? 1 : 2) + k; ++column)
        unit.zodiacs = std::uint16_t(unit.zodiacs | 1u << int(catalogue.animalOf(column)));
    return unit;
}

// k tails: 0尾 and the next ones, or 1尾 and the next ones.
Unit tailsUnit(int k, bool withZero)
{
    Unit unit;
    for (int t = withZero ? 0 : 1; t < (withZero ? 0 : 1) + k; ++t)
        unit.tails = std::uint16_t(unit.tails | 1u << t);
    return unit;
}

bool lessThan(Fraction a, Fraction b)
{
    return a.numerator * b.denominator < b.numerator * a.denominator;
}

} // namespace

Fraction reduced(Fraction f)
{
    const long long g = std::gcd(f.numerator, f.denominator);
    return g > 1 ? Fraction{f.numerator / g, f.denominator / g} : f;
}

std::u16string fractionText(Fraction f)
{
    return decimal(f.numerator) + u"/" + decimal(f.denominator);
}

std::u16string percentText(Fraction f)
{
    // Millionths of the whole are ten-thousandths of a per cent.
    const long long millionths = (2 * f.numerator * 1000000 + f.denominator) / (2 * f.denominator);
    return fixedText(millionths, 4) + u"%";
}

std::vector<ResultChance> resultChances(Play play, const Unit& unit, const CategoryCatalogue& catalogue, bool tieOn49)
{
    std::vector<ResultChance> chances;
    Fraction lost{0, 1};
    long long paying = 0;
    for (Outcome o : payingOutcomes(play, unit, tieOn49)) {
        const Fraction f = natural(play, unit, o, catalogue, tieOn49);
        lost.denominator = f.denominator;
        paying += f.numerator;
        chances.push_back({o, reduced(f)});
    }
    lost.numerator = lost.denominator - paying;
    chances.push_back({Outcome::Lost, reduced(lost)});
    return chances;
}

Fraction outcomeProbability(Play play, const Unit& unit, Outcome outcome, const CategoryCatalogue& catalogue,
                            bool tieOn49)
{
    for (const ResultChance& c : resultChances(play, unit, catalogue, tieOn49))
        if (c.outcome == outcome)
            return c.probability;
    return {0, 1};
}

std::optional<Fraction> exactExpectedReturn(Play play, const Unit& unit, const Odds& odds,
                                            const CategoryCatalogue& catalogue)
{
    Fraction sum{0, 1};
    for (Outcome outcome : payingOutcomes(play, unit, odds.tieOn49())) {
        const Fraction f = natural(play, unit, outcome, catalogue, odds.tieOn49());
        const std::optional<long long> paid = oddsFor(odds, play, unit, outcome, catalogue);
        if (!paid)
            return std::nullopt;
        // The results of a play share its denominator.
        sum.denominator = f.denominator;
        sum.numerator += f.numerator * *paid;
    }
    return sum;
}

std::optional<long long> expectedReturn(Play play, const Unit& unit, const Odds& odds,
                                        const CategoryCatalogue& catalogue)
{
    const std::optional<Fraction> exact = exactExpectedReturn(play, unit, odds, catalogue);
    if (!exact)
        return std::nullopt;
    // Σ p × odds in hundredths of a per cent: odds carry 10^4 already. The
    // numerators of a play add up to at most its denominator, so the sum
    // stays below denominator × kMaxOdds.
    const auto [weighted, denominator] = *exact;
    return weighted / denominator + (2 * (weighted % denominator) >= denominator ? 1 : 0);
}

Fraction winChance(Play play, const Unit& unit, const CategoryCatalogue& catalogue, bool tieOn49)
{
    Fraction sum{0, 1};
    for (Outcome outcome : payingOutcomes(play, unit, tieOn49)) {
        const Fraction f = natural(play, unit, outcome, catalogue, tieOn49);
        sum.denominator = f.denominator;
        if (isWin(outcome))
            sum.numerator += f.numerator;
    }
    return sum;
}

std::vector<ProbabilityRow> probabilityTable(const Odds& odds, const CategoryCatalogue& catalogue)
{
    std::vector<ProbabilityRow> rows;
    addRows(rows, Play::Special, Unit{}, odds, catalogue);
    for (int w = 0; w < kBetWordCount; ++w)
        addRows(rows, Play::Special, wordUnit(w), odds, catalogue);
    addRows(rows, Play::Regular, numbersUnit(1), odds, catalogue);
    for (int w = 0; w < kBetWordCount; ++w)
        if (isZodiacOrTail(w))
            addRows(rows, Play::AnyOfSeven, wordUnit(w), odds, catalogue);
    for (Play play = Play::TwoAll; play <= Play::SixNumbers; play = Play(int(play) + 1))
        addRows(rows, play, numbersUnit(unitSize(play)), odds, catalogue);
    for (const PlayDef& def : kPlays) {
        switch (def.kind) {
        case PlayKind::ZodiacsDrawn:
        case PlayKind::ZodiacsMissed:
            for (bool own : {false, true})
                addRows(rows, def.play, zodiacsUnit(def.size, own, catalogue), odds, catalogue);
            break;
        case PlayKind::TailsDrawn:
        case PlayKind::TailsMissed:
            for (bool zero : {false, true})
                addRows(rows, def.play, tailsUnit(def.size, zero), odds, catalogue);
            break;
        case PlayKind::ZodiacGroup:
            for (int n = 2; n <= 11; ++n)
                for (bool own : {false, true})
                    addRows(rows, def.play, zodiacsUnit(n, own, catalogue), odds, catalogue);
            break;
        case PlayKind::NoneDrawn:
            addRows(rows, def.play, numbersUnit(def.size), odds, catalogue);
            break;
        default:
            break;
        }
    }
    // Every position has the same chances: one row for them all.
    addRows(rows, Play::PositionNumber1, numbersUnit(1), odds, catalogue);
    for (std::u16string_view w : kPositionWords)
        addRows(rows, Play::Position1, wordUnit(betWordIndex(w)), odds, catalogue);
    for (std::u16string_view w : kSumWords)
        addRows(rows, Play::SumOfSeven, wordUnit(betWordIndex(w)), odds, catalogue);
    return rows;
}

std::u16string probabilityText(const std::vector<ProbabilityRow>& rows)
{
    std::u16string out = u"玩法\t结果\t概率\t百分比\t赔率\t期望返还\n";
    for (const ProbabilityRow& row : rows) {
        out += row.play + u"\t" + std::u16string(outcomeText(row.outcome)) + u"\t" + fractionText(row.probability) +
               u"\t" + percentText(row.probability) + u"\t" + (row.odds ? oddsText(*row.odds) : u"-") + u"\t" +
               (row.expectedReturn ? fixedText(*row.expectedReturn, 2) + u"%" : u"-") + u"\n";
    }
    return out;
}

std::vector<OddsGroup> oddsGroups(const std::vector<ProbabilityRow>& rows, const Odds& odds)
{
    std::vector<OddsGroup> groups;
    std::map<std::u16string, size_t> byFamily;
    for (const ProbabilityRow& row : rows) {
        if (row.family.empty()) {
            OddsGroup alone;
            alone.rows = {row};
            groups.push_back(std::move(alone));
            continue;
        }
        const auto [at, fresh] = byFamily.emplace(row.family, groups.size());
        if (fresh) {
            OddsGroup group;
            group.key = row.family;
            group.fallback = row.fallback;
            group.odds = odds.find(group.key);
            if (!group.odds && !group.fallback.empty()) {
                group.odds = odds.find(group.fallback);
                group.oddsFromFallback = group.odds.has_value();
            }
            groups.push_back(std::move(group));
        }
        groups[at->second].rows.push_back(row);
    }
    for (OddsGroup& g : groups) {
        bool first = true, known = true;
        for (const ProbabilityRow& row : g.rows) {
            if (row.outcome != payingOutcomes(row.kind, row.unit, odds.tieOn49()).front())
                continue;
            if (first || lessThan(row.probability, g.lowestChance))
                g.lowestChance = row.probability;
            if (first || lessThan(g.highestChance, row.probability))
                g.highestChance = row.probability;
            known = known && row.expectedReturn.has_value();
            if (known) {
                g.lowestReturn = first ? *row.expectedReturn : std::min(*g.lowestReturn, *row.expectedReturn);
                g.highestReturn = first ? *row.expectedReturn : std::max(*g.highestReturn, *row.expectedReturn);
            }
            first = false;
        }
        if (!known)
            g.lowestReturn = g.highestReturn = std::nullopt;
    }
    return groups;
}

namespace {

// Tenths of a per cent, rounded half up.
long long tenthsOfPercent(Fraction f)
{
    return (2 * f.numerator * 1000 + f.denominator) / (2 * f.denominator);
}

} // namespace

std::u16string chanceRangeText(const OddsGroup& g)
{
    if (g.lowestChance == g.highestChance)
        return percentText(g.lowestChance);
    return fixedText(tenthsOfPercent(g.lowestChance), 1) + u"–" + fixedText(tenthsOfPercent(g.highestChance), 1) + u"%";
}

std::u16string returnRangeText(const OddsGroup& g)
{
    if (!g.lowestReturn)
        return u"-";
    if (*g.lowestReturn == *g.highestReturn)
        return fixedText(*g.lowestReturn, 2) + u"%";
    // Hundredths of a per cent to tenths, half up.
    const auto tenths = [](long long hundredths) { return (hundredths + 5) / 10; };
    return fixedText(tenths(*g.lowestReturn), 1) + u"–" + fixedText(tenths(*g.highestReturn), 1) + u"%";
}

} // namespace numpick::bets
