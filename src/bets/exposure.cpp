/*
 * Adds up how much is staked on each number by 特码 bets and what each number would pay out. Bets
 * run through Exposure::add, which keeps sums per number, a grand total, and a separate tally for
 * other bets. An overflow sets tooLarge, after which the sums are no longer meaningful and both
 * text writers withhold the table. moneyReport reads a pasted slip into an Exposure and reports on
 * it, while exposureText writes an Exposure it is given as tab-separated rows.
 */
#include "bets/exposure.h"

#include "bets/settle.h"
#include "bets/slip.h"
#include "money/money.h"
#include "platform/text.h"

namespace numpick::bets {
namespace {

// The lines that do not read are named up to this many; a paste of chat
// may hold hundreds.
constexpr size_t kNamedErrors = 10;

// False on overflow. The builtin still stores the wrapped value in sum, so a caller must stop
// using the sum after a failure.
bool addTo(long long& sum, long long value)
{
    return !__builtin_add_overflow(sum, value, &sum);
}

std::u16string padded(std::u16string text, size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), u' ');
    return text;
}

// The dash stands both for missing odds and for a payout that overflows; a caller that must tell
// them apart checks exposurePayout itself.
std::u16string payoutText(long long stakeCents, std::optional<long long> odds)
{
    const std::optional<long long> paid = exposurePayout(stakeCents, odds);
    return paid ? moneyText(*paid) : std::u16string(u"-");
}

} // namespace

void Exposure::add(const Bet& bet)
{
    if (tooLarge)
        return;
    // A 特码 bet on words has an empty number set, so it goes to the other bets along with the other
    // plays.
    if (bet.play != Play::Special || bet.numbers.empty()) {
        ++otherBets;
        tooLarge = !addTo(otherCents, unitCount(bet) * bet.stakeCents);
        return;
    }
    ++bets;
    // The stake is per number: a bet on 08 and 20 at 1000 cents adds 1000 to each slot and 2000 to
    // the total. Slots are indexed by the number itself. The first overflow short-circuits the
    // remaining additions.
    for (int n : bet.numbers)
        tooLarge = tooLarge || !addTo(stakeCents[size_t(n)], bet.stakeCents) || !addTo(totalCents, bet.stakeCents);
}

std::optional<long long> exposurePayout(long long stakeCents, std::optional<long long> odds)
{
    if (!odds)
        return std::nullopt;
    // As payout() works it out, each step checked: a stake summed over a
    // whole slip may be far beyond a single bet's.
    long long whole = 0, part = 0, paid = 0;
    // Splitting the odds into whole and fractional parts keeps the products smaller than stake
    // times odds would be. Half the scale is added before the last division to round half a cent
    // up: a stake of 3 at odds of 2.5 gives whole 6 and part 1.5, rounded to 2, so 8 is paid.
    if (__builtin_mul_overflow(stakeCents, *odds / kOddsScale, &whole) ||
        __builtin_mul_overflow(stakeCents, *odds % kOddsScale, &part) ||
        __builtin_add_overflow(part, kOddsScale / 2, &part) || __builtin_add_overflow(whole, part / kOddsScale, &paid))
        return std::nullopt;
    return paid;
}

Result<std::u16string> exposureText(const Exposure& exposure, std::optional<long long> odds)
{
    if (exposure.tooLarge)
        return Error{std::u16string(kTotalsTooLarge)};
    std::u16string out;
    for (int n = 1; n <= kNumberCount; ++n) {
        const long long stake = exposure.stakeCents[size_t(n)];
        // Fails the whole text, since payoutText would turn the overflow into a dash that reads as
        // missing odds.
        if (odds && !exposurePayout(stake, odds))
            return Error{std::u16string(kTotalsTooLarge)};
        out += numberText(n) + u"\t" + moneyText(stake) + u"\t" + payoutText(stake, odds) + u"\n";
    }
    return out + u"合计\t" + moneyText(exposure.totalCents) + u"\n";
}

std::u16string moneyReport(std::u16string_view text, std::optional<long long> odds, const CategoryCatalogue& catalogue)
{
    Exposure exposure;
    std::u16string errors;
    size_t errorCount = 0;
    SlipContext context;
    context.issuesIgnored = true;
    context.catalogue = &catalogue;
    readSlip(text, context, [&](const SlipLine& line) {
        if (line.error.empty()) {
            for (const Bet& bet : line.bets)
                exposure.add(bet);
            return;
        }
        // Counting goes on past the limit so that the report can give the full number: with 12 bad
        // lines, 10 are named and the other 2 only counted.
        if (++errorCount <= kNamedErrors)
            errors += u"第 " + decimal((long long)line.line) + u" 行 " + inQuotes(line.text) + u"：" + line.error +
                      std::u16string(kCrLf);
    });

    std::u16string out = u"【按金额统计】(总金额:";
    out += exposure.tooLarge ? std::u16string(kTotalsTooLarge) : moneyText(exposure.totalCents);
    out += u")";
    out += kCrLf;
    if (errorCount > 0) {
        out += u"读不懂的 " + decimal((long long)errorCount) + u" 行没有计入：";
        out += kCrLf;
        out += errors;
        if (errorCount > kNamedErrors) {
            out += u"…… 其余 " + decimal((long long)(errorCount - kNamedErrors)) + u" 行从略";
            out += kCrLf;
        }
    }
    if (exposure.otherBets > 0) {
        out += u"另有 " + decimal(exposure.otherBets) + u" 条投注不是号码的特码（共 " +
               (exposure.tooLarge ? std::u16string(u"-") : moneyText(exposure.otherCents)) + u"），没有计入。";
        out += kCrLf;
    }
    if (!odds) {
        out += u"没有特码赔率（在我的投注的赔率表中设置），派彩为 -。";
        out += kCrLf;
    }
    // The heading, errors and notes above still stand, but the sums per number may be partial or
    // wrapped, so nothing below may use them.
    if (exposure.tooLarge)
        return out;

    // What the collector stands to lose at worst comes first: the number
    // that pays out most, the lowest of them on a tie.
    int highest = 1;
    // Comparing stakes is enough because the same odds apply to every number.
    for (int n = 2; n <= kNumberCount; ++n)
        if (exposure.stakeCents[size_t(n)] > exposure.stakeCents[size_t(highest)])
            highest = n;
    // With nothing staked, highest is still 1 and would name a number nobody bet on.
    if (exposure.stakeCents[size_t(highest)] > 0) {
        out += u"最高派彩：" + numberText(highest) + u"  " + payoutText(exposure.stakeCents[size_t(highest)], odds);
        out += kCrLf;
    }
    out += u"号码  金额          派彩";
    out += kCrLf;
    for (int n = 1; n <= kNumberCount; ++n) {
        const long long stake = exposure.stakeCents[size_t(n)];
        out += numberText(n) + u"    " + padded(moneyText(stake), 14) + payoutText(stake, odds);
        out += kCrLf;
    }

    out += kCrLf;
    out += u"【生肖】";
    out += kCrLf;
    for (int z = 0; z < kZodiacCount; ++z) {
        long long sum = 0;
        for (int n : catalogue.animalNumbers(Zodiac(z)))
            sum += exposure.stakeCents[size_t(n)];
        out += std::u16string(zodiacName(Zodiac(z))) + u"    " + moneyText(sum);
        out += kCrLf;
    }
    out += kCrLf;
    out += u"【波色】";
    out += kCrLf;
    // The order must follow the values of WaveColour, because the index is cast to it for the
    // name.
    const NumberSet waves[] = {kRedWave, kBlueWave, kGreenWave};
    for (int w = 0; w < 3; ++w) {
        long long sum = 0;
        for (int n : waves[w])
            sum += exposure.stakeCents[size_t(n)];
        out += std::u16string(waveName(WaveColour(w))) + u"波  " + moneyText(sum);
        out += kCrLf;
    }
    return out;
}

} // namespace numpick::bets
