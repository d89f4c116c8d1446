#include "bets/settle.h"

#include "catalogue/catalogue.h"
#include "history/grid.h"
#include "platform/text.h"
#include "stats/vocabulary.h"

#include <limits>

namespace numpick::bets {
namespace {

bool addChecked(long long& total, long long value)
{
    if ((value > 0 && total > std::numeric_limits<long long>::max() - value) ||
        (value < 0 && total < std::numeric_limits<long long>::min() - value))
        return false;
    total += value;
    return true;
}

} // namespace

DrawLookup::DrawLookup(const history::DrawHistory& history, NewYear newYear)
{
    for (const history::DrawRecord& record : history.records()) {
        if (!record.isWellFormed())
            continue;
        Draw draw;
        draw.regular = history::regularNumbers(record);
        draw.special = history::fieldValue(record.special());
        draw.year = lotteryYear(std::uint32_t(history::fieldValue(record.date())), newYear);
        draws_.emplace(std::string(record.issueCode()), draw);
    }
}

std::optional<Draw> DrawLookup::find(std::string_view issue) const
{
    const auto it = draws_.find(std::string(issue));
    if (it == draws_.end())
        return std::nullopt;
    return it->second;
}

bool tiesOn49(int keyword)
{
    if (keyword < 0)
        return false;
    // The families whose two sides split 1..48 evenly: 49 belongs to
    // neither side by the lottery's rule, whatever its attributes say.
    static constexpr std::u16string_view kTieFamilies[] = {u"单双统计",     u"大小统计",     u"半单双统计",
                                                           u"合数单双统计", u"合数大小统计", u"尾数大小统计"};
    const std::u16string_view word = kItemKeywords[size_t(keyword)].word;
    for (const ItemFamily& family : kItemFamilies)
        for (std::u16string_view item : family.items)
            if (item == word)
                for (std::u16string_view title : kTieFamilies)
                    if (title == family.title)
                        return true;
    return false;
}

Outcome settleUnit(Play play, const Unit& unit, const Draw& draw, bool tieOn49)
{
    NumberSet seven = draw.regular;
    seven.insert(draw.special);
    const int matched = (unit.numbers & draw.regular).size();
    const bool special = unit.numbers.contains(draw.special);
    const auto members = [&] {
        return itemMembers(CategoryCatalogue::forYear(draw.year), kItemKeywords[size_t(unit.keyword)]);
    };
    switch (play) {
    case Play::Special:
        if (unit.keyword < 0)
            return special ? Outcome::Won : Outcome::Lost;
        if (tieOn49 && draw.special == 49 && tiesOn49(unit.keyword))
            return Outcome::Tie;
        return members().contains(draw.special) ? Outcome::Won : Outcome::Lost;
    case Play::Regular:
        return matched == 1 ? Outcome::Won : Outcome::Lost;
    case Play::AnyOfSeven:
        return (members() & seven).empty() ? Outcome::Lost : Outcome::Won;
    case Play::TwoAll:
    case Play::ThreeAll:
    case Play::FourAll:
        return matched == unitSize(play) ? Outcome::Won : Outcome::Lost;
    case Play::ThreeTwo:
        return matched == 3 ? Outcome::WonThree : matched == 2 ? Outcome::WonTwo : Outcome::Lost;
    case Play::TwoSpecial:
        return matched == 2 ? Outcome::WonTwo : matched == 1 && special ? Outcome::WonSpecial : Outcome::Lost;
    case Play::SpecialPair:
        return matched == 1 && special ? Outcome::Won : Outcome::Lost;
    case Play::SixNumbers:
        switch (matched) {
        case 6:
            return Outcome::First;
        case 5:
            return special ? Outcome::Second : Outcome::Third;
        case 4:
            return special ? Outcome::Fourth : Outcome::Fifth;
        case 3:
            return special ? Outcome::Sixth : Outcome::Seventh;
        default:
            return Outcome::Lost;
        }
    }
    return Outcome::Lost;
}

SettledUnit settleUnitOf(const Bet& bet, const Unit& unit, const std::optional<Draw>& draw, const Odds& odds)
{
    SettledUnit s{0, unit, bet.stakeCents, Outcome::Pending, std::nullopt};
    if (draw) {
        s.outcome = settleUnit(bet.play, unit, *draw, odds.tieOn49());
        if (s.outcome == Outcome::Lost)
            s.returnCents = 0;
        else if (auto paid = oddsFor(odds, bet.play, unit.keyword, s.outcome))
            s.returnCents = payout(bet.stakeCents, *paid);
    }
    return s;
}

Result<long long> checkedUnitCount(const std::vector<Bet>& bets)
{
    long long total = 0;
    for (const Bet& bet : bets)
        total += unitCount(bet); // at most kMaxUnitsPerBet each: no overflow
    if (total > kMaxUnitsPerBook)
        return Error{u"投注共 " + decimal(total) + u" 注，超过了 " + decimal(kMaxUnitsPerBook) + u" 注的上限"};
    return total;
}

UnitSettler::UnitSettler(const Bet& bet, size_t index, const DrawLookup& draws, const Odds& odds)
    : bet_(bet),
      units_(bet),
      draw_(draws.find(bet.issue)),
      tieOn49_(odds.tieOn49())
{
    current_.bet = index;
    current_.stakeCents = bet.stakeCents;
    for (size_t o = 0; o < kOutcomeCount; ++o)
        odds_[o] = oddsFor(odds, bet.play, bet.keyword, Outcome(o));
}

bool UnitSettler::next()
{
    if (!units_.next())
        return false;
    current_.unit = units_.current();
    current_.outcome = Outcome::Pending;
    current_.returnCents.reset();
    if (draw_) {
        current_.outcome = settleUnit(bet_.play, current_.unit, *draw_, tieOn49_);
        if (current_.outcome == Outcome::Lost)
            current_.returnCents = 0;
        else if (const auto& paid = odds_[size_t(current_.outcome)])
            current_.returnCents = payout(bet_.stakeCents, *paid);
    }
    return true;
}

void Ledger::add(const SettledUnit& u)
{
    ++units;
    ++outcomes[size_t(u.outcome)];
    tooLarge = tooLarge || !addChecked(stakeCents, u.stakeCents);
    if (u.outcome == Outcome::Pending) {
        tooLarge = tooLarge || !addChecked(pendingStakeCents, u.stakeCents);
        return;
    }
    ++drawn;
    if (!u.returnCents) {
        ++missingOdds;
        tooLarge = tooLarge || !addChecked(missingOddsStakeCents, u.stakeCents);
        return;
    }
    tooLarge = tooLarge || !addChecked(returnCents, *u.returnCents);
}

void Ledger::add(const Ledger& o)
{
    units += o.units;
    drawn += o.drawn;
    missingOdds += o.missingOdds;
    for (size_t i = 0; i < kOutcomeCount; ++i)
        outcomes[i] += o.outcomes[i];
    tooLarge = tooLarge || o.tooLarge || !addChecked(stakeCents, o.stakeCents) ||
               !addChecked(pendingStakeCents, o.pendingStakeCents) ||
               !addChecked(missingOddsStakeCents, o.missingOddsStakeCents) || !addChecked(returnCents, o.returnCents);
    // The net as well: the return and the stakes may each fit and their
    // difference not.
    long long net = returnCents;
    tooLarge = tooLarge || !addChecked(net, -knownStakeCents());
}

std::optional<std::vector<Ledger>> settleEachBet(const std::vector<Bet>& bets, const history::DrawHistory& history,
                                                 NewYear newYear, const Odds& odds, const UnitSink& sink)
{
    return settleEachBet(bets, DrawLookup(history, newYear), odds, sink);
}

std::optional<std::vector<Ledger>> settleEachBet(const std::vector<Bet>& bets, const DrawLookup& draws,
                                                 const Odds& odds, const UnitSink& sink)
{
    std::vector<Ledger> ledgers(bets.size());
    for (size_t i = 0; i < bets.size(); ++i) {
        for (UnitSettler settler(bets[i], i, draws, odds); settler.next();) {
            ledgers[i].add(settler.current());
            if (sink && !sink(bets[i], settler.current()))
                return std::nullopt;
        }
        long long net = ledgers[i].returnCents;
        ledgers[i].tooLarge = ledgers[i].tooLarge || !addChecked(net, -ledgers[i].knownStakeCents());
    }
    return ledgers;
}

Ledger totalOf(std::span<const Ledger> ledgers)
{
    Ledger total;
    for (const Ledger& l : ledgers)
        total.add(l);
    return total;
}

std::u16string_view settlementHeader()
{
    return u"期数\t玩法\t选择\t金额\t结果\t返还\t盈亏\n";
}

std::u16string unitLine(const Bet& bet, const SettledUnit& u)
{
    std::u16string out = toU16(bet.issue);
    out += u'\t';
    out += playName(bet.play);
    out += u'\t';
    out += unitText(u.unit);
    out += u'\t';
    out += moneyText(u.stakeCents);
    out += u'\t';
    out += outcomeText(u.outcome);
    out += u'\t';
    out += u.returnCents ? moneyText(*u.returnCents) : u"-";
    out += u'\t';
    out += u.returnCents ? moneyText(*u.returnCents - u.stakeCents) : u"-";
    out += u'\n';
    return out;
}

Result<std::u16string> totalsText(const Ledger& ledger)
{
    if (ledger.tooLarge)
        return Error{std::u16string(kTotalsTooLarge)};
    std::u16string out = u"\n注数\t" + decimal(ledger.units) + u"\n已开奖\t" + decimal(ledger.drawn) +
                         u"\n未开奖金额\t" + moneyText(ledger.pendingStakeCents) + u"\n金额\t" +
                         moneyText(ledger.knownStakeCents()) + u"\n返还\t" + moneyText(ledger.returnCents) +
                         u"\n盈亏\t" + moneyText(ledger.netCents()) + u"\n";
    if (ledger.missingOdds > 0)
        out += u"缺少赔率\t" + decimal(ledger.missingOdds) + u"\n";
    return out;
}

} // namespace numpick::bets
