/*
 * Turns a list of bets into a per-period ledger and renders it as text, CSV or chart points.
 * buildLedger walks the bets in the order given, files each under a sorted period key, and settles
 * its units one at a time into that period's line and its play's tally. The total is summed from
 * the finished lines, so it is filled only after the last unit. Money and chances too fine for
 * whole cents go through FineSum, and sums that leave 64 bits set a flag which the output
 * functions test before they show anything.
 */
#include "bets/ledger.h"

#include "bets/probability.h"
#include "catalogue/catalogue.h"
#include "money/money.h"
#include "platform/text.h"

#include <chrono>
#include <limits>
#include <map>
#include <tuple>

namespace numpick::bets {
namespace {

// 128 bits hold the product of any two 64-bit integers, so FineSum can multiply before it divides.
// __extension__ keeps pedantic builds from warning about the non-standard type.
__extension__ typedef __int128 Wide;

// Pads but never cuts: 7 gives "07", 53 gives "53".
std::u16string twoDigits(unsigned n)
{
    return std::u16string(n < 10 ? u"0" : u"") + decimal((long long)n);
}

std::optional<std::chrono::year_month_day> civilDate(std::uint32_t date)
{
    const std::chrono::year_month_day day{std::chrono::year(int(date / 10000)),
                                          std::chrono::month(unsigned(date / 100 % 100)),
                                          std::chrono::day(unsigned(date % 100))};
    // The range keeps the year at four digits; ok() rejects days such as 20260230.
    if (date < 10000000 || date > 99991231 || !day.ok())
        return std::nullopt;
    return day;
}

} // namespace

std::u16string isoWeekText(std::uint32_t date)
{
    using namespace std::chrono;
    const auto civil = civilDate(date);
    if (!civil)
        return {};
    // The week belongs to the year its Thursday falls in; its number counts
    // the weeks from that year's first Thursday.
    const sys_days day{*civil};
    // Monday is 1 and Sunday 7, so this moves to the Thursday of the same Monday-based week. For
    // 2027-01-01, a Friday (5), it steps back one day to 2026-12-31; that is 364 days after 1
    // January, and 364 / 7 + 1 gives week 53 of 2026.
    const sys_days thursday = day + days(4 - int(weekday(day).iso_encoding()));
    const year weekYear = year_month_day(thursday).year();
    const int week = int((thursday - sys_days(weekYear / January / 1)).count() / 7 + 1);
    return decimal((long long)int(weekYear)) + u"-W" + twoDigits(unsigned(week));
}

std::u16string periodText(PeriodKind by, std::string_view issue, std::optional<std::uint32_t> date)
{
    // A missing date and an impossible one end alike: the issue itself becomes the period.
    const auto civil = date ? civilDate(*date) : std::nullopt;
    if (by == PeriodKind::Issue || !civil)
        return toU16(issue);
    const std::u16string year = decimal((long long)int(civil->year()));
    switch (by) {
    case PeriodKind::Week:
        return isoWeekText(*date);
    case PeriodKind::Month:
        return year + u"-" + twoDigits(unsigned(civil->month()));
    default:
        return year;
    }
}

bool FineSum::add(long long multiplier, long long numerator, long long denominator)
{
    const Wide product = Wide(multiplier) * numerator;
    const Wide whole = product / denominator;
    // The remainder is below the denominator, so scaling it by kParts still fits 128 bits and the
    // result stays below kParts. Adding 1 × 1 / 3 gives whole 0 and fraction 333333333333.
    const long long fraction = (long long)(product % denominator * kParts / denominator);
    if (whole > std::numeric_limits<long long>::max())
        return false;
    FineSum part;
    part.whole_ = (long long)whole;
    part.fraction_ = fraction;
    return add(part);
}

bool FineSum::add(const FineSum& other)
{
    // Works on copies and stores them only at the end, so a failed add leaves the sum as it was.
    // Both fractions are below kParts, so one carry is enough.
    long long whole = whole_;
    long long fraction = fraction_ + other.fraction_;
    const long long carry = fraction >= kParts ? 1 : 0;
    fraction -= carry * kParts;
    if (!addChecked(whole, other.whole_) || !addChecked(whole, carry))
        return false;
    whole_ = whole;
    fraction_ = fraction;
    return true;
}

long long FineSum::hundredthsOfPercentPer(long long count) const
{
    // The factor 10000 turns a ratio into hundredths of a per cent: a sum of 1.5 over a count of 4
    // gives 3750, that is 37.50%.
    const Wide value = (Wide(whole_) * kParts + fraction_) * 10000;
    const Wide divisor = Wide(count) * kParts;
    return (long long)(value / divisor + (2 * (value % divisor) >= divisor ? 1 : 0));
}

// Leaves period alone, so a total keeps its own label. Once tooLarge is set the later checked sums
// are skipped, so the priced figures mean nothing until figuresTooLarge() has been ruled out.
void LedgerLine::add(const LedgerLine& o)
{
    ledger.add(o.ledger);
    pricedUnits += o.pricedUnits;
    unpricedUnits += o.unpricedUnits;
    tooLarge = tooLarge || o.tooLarge || !addChecked(pricedStakeCents, o.pricedStakeCents) ||
               !addChecked(pricedReturnCents, o.pricedReturnCents) || !expectedReturn.add(o.expectedReturn);
}

namespace {

// Dated periods first, by the period's text (a week, month or year sorts
// as it reads) or for issues by the draw date; then the issues not drawn.
using PeriodKey = std::tuple<bool, std::uint32_t, std::u16string>;

// What a unit adds to its line and its play, once it is settled.
struct UnitFigures {
    std::optional<Fraction> expected; // per 1 staked, in kOddsScale
    Fraction winChance;
};

UnitFigures figuresOf(const Bet& bet, const Unit& unit, const Odds& odds, const Draw& draw)
{
    // Taken by the draw's year, so bets drawn in different years are each figured with their own
    // catalogue.
    const CategoryCatalogue& catalogue = CategoryCatalogue::forYear(draw.year);
    return {exactExpectedReturn(bet.play, unit, odds, catalogue), winChance(bet.play, unit, catalogue, odds.tieOn49())};
}

void addUnit(LedgerLine& line, PlayHits& hits, const SettledUnit& u, const UnitFigures& figures)
{
    line.ledger.add(u);
    if (u.outcome == Outcome::Pending)
        return;
    // Counted before the price is looked at: a drawn unit without full odds still enters both hit
    // rates, though not the expected return.
    ++hits.drawn;
    if (isWin(u.outcome))
        ++hits.hits;
    // Chances add up to at most one a unit: no overflow.
    hits.expectedHits.add(1, figures.winChance.numerator, figures.winChance.denominator);
    if (!figures.expected) {
        ++line.unpricedUnits;
        return;
    }
    // The expected return carries the odds scale; multiplying the denominator by kOddsScale
    // divides it out, so the sum is in cents.
    ++line.pricedUnits;
    // A priced unit's return is known: every paying result has odds.
    line.tooLarge =
        line.tooLarge || !addChecked(line.pricedStakeCents, u.stakeCents) ||
        !addChecked(line.pricedReturnCents, u.returnCents.value_or(0)) ||
        !line.expectedReturn.add(u.stakeCents, figures.expected->numerator, figures.expected->denominator * kOddsScale);
}

} // namespace

std::optional<LedgerReport> buildLedger(const std::vector<Bet>& bets, const DrawLookup& draws, const Odds& odds,
                                        PeriodKind by, const LedgerProgress& progress)
{
    std::map<PeriodKey, LedgerLine> lines;
    std::vector<PlayHits> plays(std::size(kPlays));
    long long done = 0;
    for (size_t b = 0; b < bets.size(); ++b) {
        const Bet& bet = bets[b];
        const std::optional<Draw> draw = draws.find(bet.issue);
        const std::u16string period = periodText(by, bet.issue, draw ? std::optional(draw->date) : std::nullopt);
        // False sorts before true, which puts drawn periods first. The date is filled in only for
        // issues; by month, draws on 20260105 and 20260120 must both give {false, 0, "2026-01"} to
        // share a line.
        LedgerLine& line = lines[PeriodKey{!draw, by == PeriodKind::Issue && draw ? draw->date : 0, period}];
        line.period = period;
        PlayHits& hits = plays[size_t(bet.play)];
        hits.play = bet.play;
        hits.units += unitCount(bet);
        // The chances and odds of a bet on numbers are the same for each of
        // its units, which may be a hundred thousand.
        const bool alike = oddsAlikeForEveryUnit(bet);
        std::optional<UnitFigures> shared;
        if (draw && alike)
            shared = figuresOf(bet, unitAt(bet, 0), odds, *draw);
        // Units of an undrawn bet get empty figures, which addUnit does not reach for a Pending
        // unit.
        for (UnitSettler settler(bet, b, draws, odds); settler.next();) {
            const SettledUnit& u = settler.current();
            if (!draw)
                addUnit(line, hits, u, {});
            else
                addUnit(line, hits, u, shared ? *shared : figuresOf(bet, u.unit, odds, *draw));
            // The count runs on across bets, so a ledger under 4096 units never calls progress.
            // Stopping drops everything gathered so far.
            if (++done % 4096 == 0 && progress && !progress(done))
                return std::nullopt;
        }
    }
    LedgerReport report;
    report.by = by;
    report.total.period = u"合计";
    for (auto& [key, line] : lines) {
        // The net as well: the return and the stakes may each fit and their
        // difference not.
        long long net = line.ledger.returnCents;
        line.ledger.tooLarge = line.ledger.tooLarge || !addChecked(net, -line.ledger.knownStakeCents());
        report.total.add(line);
        // Moved last, because the total has to read the line first.
        report.lines.push_back(std::move(line));
    }
    for (const PlayHits& hits : plays)
        if (hits.units > 0)
            report.plays.push_back(hits);
    return report;
}

std::u16string hundredthsPercentText(long long hundredths)
{
    // Expects a value of zero or more: 5 becomes "0.05%".
    return decimal(hundredths / 100) + u"." + twoDigits(unsigned(hundredths % 100)) + u"%";
}

namespace {

std::u16string lineText(const LedgerLine& line)
{
    const Ledger& l = line.ledger;
    return line.period + u"\t" + decimal(l.units) + u"\t" + moneyText(l.stakeCents) + u"\t" +
           moneyText(l.pendingStakeCents) + u"\t" + moneyText(l.returnCents) + u"\t" + moneyText(l.netCents()) + u"\t" +
           moneyText(line.expectedReturnCents()) + u"\n";
}

} // namespace

Result<std::u16string> ledgerText(const LedgerReport& report)
{
    if (report.total.figuresTooLarge())
        return Error{std::u16string(kTotalsTooLarge)};
    std::u16string out = u"期间\t注数\t金额\t未开奖金额\t返还\t盈亏\t期望返还\n";
    for (const LedgerLine& line : report.lines)
        out += lineText(line);
    out += u"\n" + lineText(report.total);
    if (report.total.unpricedUnits > 0)
        out += u"赔率不全\t" + decimal(report.total.unpricedUnits) + u"\n";
    out += u"\n玩法\t已开奖\t中奖\t命中率\t期望命中率\n";
    for (const PlayHits& p : report.plays) {
        out += std::u16string(playName(p.play)) + u"\t" + decimal(p.drawn) + u"\t" + decimal(p.hits) + u"\t";
        // A play whose bets all await their draw has no rate, and both divisions below need a
        // count above zero.
        if (p.drawn == 0) {
            out += u"-\t-\n";
            continue;
        }
        // Hits over drawn in hundredths of a per cent, rounded half up: 1 of 3 gives (20000 + 3) /
        // 6 = 3333, shown as 33.33%.
        const long long rate = (p.hits * 20000 + p.drawn) / (2 * p.drawn);
        out += hundredthsPercentText(rate) + u"\t" +
               hundredthsPercentText(p.expectedHits.hundredthsOfPercentPer(p.drawn)) + u"\n";
    }
    return out;
}

Result<std::u16string> ledgerCsv(const LedgerReport& report)
{
    // Built from the finished text, so both outputs keep the same columns and fail on the same
    // reports.
    auto text = ledgerText(report);
    if (!text)
        return text.error();
    // Every field is the program's own (periods, plays, figures): none
    // holds a comma or a quote to escape.
    std::u16string csv;
    for (char16_t c : *text) {
        if (c == u'\t')
            csv += u',';
        else if (c == u'\n')
            csv += u"\r\n";
        else
            csv += c;
    }
    return csv;
}

std::vector<LedgerPoint> cumulativeNet(const LedgerReport& report)
{
    std::vector<LedgerPoint> points;
    if (report.total.figuresTooLarge())
        return points;
    // Plain sums are enough here: the total has already added the same non-negative stakes and
    // returns without leaving 64 bits.
    long long net = 0, stake = 0;
    FineSum expected;
    for (const LedgerLine& line : report.lines) {
        // A period with nothing drawn adds no point; one with only unpriced units repeats the
        // previous figures.
        if (line.ledger.drawn == 0)
            continue;
        // Added up before rounding: the expected net of many periods is not
        // the sum of their rounded figures.
        net += line.pricedReturnCents - line.pricedStakeCents;
        stake += line.pricedStakeCents;
        // Two periods expecting 0.4 cents each give 0.8, which rounds to 1; rounded separately
        // they would give 0.
        expected.add(line.expectedReturn);
        points.push_back({line.period, net, expected.rounded() - stake});
    }
    return points;
}

} // namespace numpick::bets
