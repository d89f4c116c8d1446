#include "bets/probability.h"

#include "bets/settle.h"
#include "picking/combinations.h"
#include "platform/text.h"
#include "stats/vocabulary.h"

#include <numeric>

namespace numpick::bets {
namespace {

long long choose(int n, int k)
{
    return (long long)binomial(n, k);
}

constexpr int kRegulars = 6;
constexpr int kOthers = kNumberCount - kRegulars; // 43: where the special comes from

// The paying results of a play, in the order the table lists them.
std::vector<Outcome> payingOutcomes(Play play, int keyword, bool tieOn49)
{
    switch (play) {
    case Play::Special:
        if (keyword >= 0 && tieOn49 && tiesOn49(keyword))
            return {Outcome::Won, Outcome::Tie};
        return {Outcome::Won};
    case Play::ThreeTwo:
        return {Outcome::WonThree, Outcome::WonTwo};
    case Play::TwoSpecial:
        return {Outcome::WonTwo, Outcome::WonSpecial};
    case Play::SixNumbers:
        return {Outcome::First, Outcome::Second, Outcome::Third,  Outcome::Fourth,
                Outcome::Fifth, Outcome::Sixth,  Outcome::Seventh};
    default:
        return {Outcome::Won};
    }
}

// The chance over the play's own denominator, the number of equally likely
// draws it looks at: 49 specials; C(49, k) sets of k drawn numbers; for
// 官方六码 the C(49, 6) regular sets times the 43 specials left.
Fraction natural(Play play, int keyword, Outcome outcome, const CategoryCatalogue& catalogue, bool tieOn49)
{
    const auto covered = [&] { return itemMembers(catalogue, kItemKeywords[size_t(keyword)]); };
    switch (play) {
    case Play::Special: {
        if (keyword < 0)
            return {outcome == Outcome::Won ? 1 : 0, kNumberCount};
        const NumberSet members = covered();
        const bool ties = tieOn49 && tiesOn49(keyword);
        if (outcome == Outcome::Tie)
            return {ties ? 1 : 0, kNumberCount};
        const int wins = members.size() - (ties && members.contains(49) ? 1 : 0);
        return {outcome == Outcome::Won ? wins : 0, kNumberCount};
    }
    case Play::Regular:
        return {outcome == Outcome::Won ? kRegulars : 0, kNumberCount};
    case Play::AnyOfSeven: {
        const long long all = choose(kNumberCount, 7);
        return {outcome == Outcome::Won ? all - choose(kNumberCount - covered().size(), 7) : 0, all};
    }
    case Play::TwoAll:
    case Play::ThreeAll:
    case Play::FourAll: {
        const int k = unitSize(play);
        return {outcome == Outcome::Won ? choose(kRegulars, k) : 0, choose(kNumberCount, k)};
    }
    case Play::ThreeTwo: {
        const long long all = choose(kNumberCount, 3);
        if (outcome == Outcome::WonThree)
            return {choose(kRegulars, 3), all};
        if (outcome == Outcome::WonTwo)
            return {choose(kRegulars, 2) * (kNumberCount - kRegulars), all};
        return {0, all};
    }
    case Play::TwoSpecial:
    case Play::SpecialPair: {
        const long long all = choose(kNumberCount, 2);
        if (play == Play::TwoSpecial && outcome == Outcome::WonTwo)
            return {choose(kRegulars, 2), all};
        // One of the pair is the special (2 ways, 1/49) and the other one of
        // the six regulars among the 48 left: 2 × 6 / (49 × 48) = 6 / C(49, 2).
        const bool specialWin = play == Play::SpecialPair ? outcome == Outcome::Won : outcome == Outcome::WonSpecial;
        return {specialWin ? kRegulars : 0, all};
    }
    case Play::SixNumbers: {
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

void addRows(std::vector<ProbabilityRow>& rows, std::u16string play, Play kind, int keyword, const Odds& odds,
             const CategoryCatalogue& catalogue)
{
    const size_t first = rows.size();
    long long weighted = 0;
    long long denominator = 1;
    bool known = true;
    for (Outcome outcome : payingOutcomes(kind, keyword, odds.tieOn49())) {
        const Fraction f = natural(kind, keyword, outcome, catalogue, odds.tieOn49());
        ProbabilityRow row{play,        kind, keyword, outcome, reduced(f), oddsFor(odds, kind, keyword, outcome),
                           std::nullopt};
        denominator = f.denominator;
        if (row.odds)
            weighted += f.numerator * *row.odds;
        else
            known = false;
        rows.push_back(std::move(row));
    }
    if (!known)
        return;
    // Σ p × odds in hundredths of a per cent: odds carry 10^4 already. The
    // numerators of a play add up to at most its denominator, so the sum
    // stays below denominator × kMaxOdds.
    const long long expected = weighted / denominator + (2 * (weighted % denominator) >= denominator ? 1 : 0);
    for (size_t i = first; i < rows.size(); ++i)
        rows[i].expectedReturn = expected;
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

Fraction outcomeProbability(Play play, int keyword, Outcome outcome, const CategoryCatalogue& catalogue, bool tieOn49)
{
    if (outcome == Outcome::Lost) {
        Fraction lost{0, 1};
        long long paying = 0;
        for (Outcome o : payingOutcomes(play, keyword, tieOn49)) {
            const Fraction f = natural(play, keyword, o, catalogue, tieOn49);
            lost.denominator = f.denominator;
            paying += f.numerator;
        }
        lost.numerator = lost.denominator - paying;
        return reduced(lost);
    }
    return reduced(natural(play, keyword, outcome, catalogue, tieOn49));
}

std::vector<ProbabilityRow> probabilityTable(const Odds& odds, const CategoryCatalogue& catalogue)
{
    std::vector<ProbabilityRow> rows;
    addRows(rows, u"特码", Play::Special, -1, odds, catalogue);
    for (size_t k = 0; k < kItemKeywords.size(); ++k)
        addRows(rows, u"特码." + std::u16string(kItemKeywords[k].word), Play::Special, int(k), odds, catalogue);
    addRows(rows, u"平码", Play::Regular, -1, odds, catalogue);
    for (size_t k = 0; k < kItemKeywords.size(); ++k)
        if (isZodiacOrTail(int(k)))
            addRows(rows, u"平特." + std::u16string(kItemKeywords[k].word), Play::AnyOfSeven, int(k), odds, catalogue);
    for (const PlayDef& def : kPlays)
        if (def.play != Play::Special && def.play != Play::Regular && def.play != Play::AnyOfSeven)
            addRows(rows, std::u16string(def.name), def.play, -1, odds, catalogue);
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

} // namespace numpick::bets
