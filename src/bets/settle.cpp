/*
 * Turns the draw history into a lookup by issue, settles units of bets against it and adds up what
 * they came to. A unit's outcome follows from the kind of its play and the Draw alone; only then
 * are the odds asked for and the return worked out in cents. For a whole book, settleEachBet runs
 * one UnitSettler per bet and passes each settled unit first to that bet's Ledger and then to the
 * sink. Sums that leave 64 bits set a flag in the Ledger that stays set through totalOf and makes
 * totalsText return an error.
 */
#include "bets/settle.h"

#include "bets/words.h"
#include "catalogue/catalogue.h"
#include "platform/text.h"

namespace numpick::bets {

DrawLookup::DrawLookup(const history::DrawHistory& history, NewYear newYear)
{
    for (const history::DrawRecord& record : history.records()) {
        if (!record.isWellFormed())
            continue;
        Draw draw;
        // regular(k) counts from 1 and dropOrder from 0. The array keeps the positions that 正n特
        // and 正码n read, beside the set used for matching.
        for (int k = 1; k <= 6; ++k) {
            draw.dropOrder[size_t(k - 1)] = history::fieldValue(record.regular(k));
            draw.regular.insert(draw.dropOrder[size_t(k - 1)]);
        }
        draw.special = history::fieldValue(record.special());
        draw.date = std::uint32_t(history::fieldValue(record.date()));
        // Fixed here once, so that every catalogue chosen for this draw later comes from the same
        // lottery year.
        draw.year = lotteryYear(draw.date, newYear);
        // emplace leaves an existing key alone, which is what makes the first line of a repeated
        // issue count.
        draws_.emplace(std::string(record.issueCode()), draw);
    }
}

std::optional<Draw> DrawLookup::find(std::string_view issue) const
{
    const auto it = draws_.find(std::string(issue));
    if (it == draws_.end())
        return std::nullopt;
    // The Draw is copied out, so a settler holds no reference into the map.
    return it->second;
}

namespace {

Outcome wordOutcome(int word, int number, const CategoryCatalogue& catalogue, bool tieOn49)
{
    // The tie has to be tested before membership, or 49 would be won or lost by the word's
    // numbers.
    if (tieOn49 && number == 49 && wordTiesOn49(word))
        return Outcome::Tie;
    return wordMembers(word, catalogue).contains(number) ? Outcome::Won : Outcome::Lost;
}

std::uint16_t zodiacBit(int number, const CategoryCatalogue& catalogue)
{
    // One bit per zodiac, at the position of its Zodiac value: value 3 gives 8. Unit::zodiacs has
    // to number its bits the same way, as the two masks are compared directly.
    return std::uint16_t(1u << int(catalogue.animalOf(zodiacIndexOf(number))));
}

Outcome wonIf(bool won)
{
    return won ? Outcome::Won : Outcome::Lost;
}

} // namespace

// Which field of the unit is read (numbers, word, zodiacs or tails) depends on the play's kind, so
// the unit must have been built for this play.
Outcome settleUnit(Play play, const Unit& unit, const Draw& draw, bool tieOn49)
{
    NumberSet seven = draw.regular;
    seven.insert(draw.special);
    // Counts the regular numbers only; the special is kept apart because several plays pay
    // differently for it.
    const int matched = (unit.numbers & draw.regular).size();
    const bool special = unit.numbers.contains(draw.special);
    // A lambda, so that the plays on numbers alone never look a catalogue up.
    const auto catalogue = [&]() -> const CategoryCatalogue& { return CategoryCatalogue::forYear(draw.year); };
    const auto zodiacsDrawn = [&] {
        const CategoryCatalogue& c = catalogue();
        std::uint16_t mask = 0;
        for (int n : seven)
            mask = std::uint16_t(mask | zodiacBit(n, c));
        return mask;
    };
    // Two numbers with one tail set the same bit: 8 and 18 both set bit 8, so the mask tells which
    // tails came and not how often.
    const auto tailsDrawn = [&] {
        std::uint16_t mask = 0;
        for (int n : seven)
            mask = std::uint16_t(mask | 1u << tailOf(n));
        return mask;
    };
    switch (playKind(play)) {
    case PlayKind::Special:
        if (unit.word < 0)
            return wonIf(special);
        return wordOutcome(unit.word, draw.special, catalogue(), tieOn49);
    case PlayKind::Regular:
        return wonIf(matched == 1);
    case PlayKind::AnyOfSeven:
        return wonIf(!(wordMembers(unit.word, catalogue()) & seven).empty());
    case PlayKind::AllRegular:
        return wonIf(matched == unitSize(play));
    case PlayKind::ThreeTwo:
        return matched == 3 ? Outcome::WonThree : matched == 2 ? Outcome::WonTwo : Outcome::Lost;
    case PlayKind::TwoSpecial:
        return matched == 2 ? Outcome::WonTwo : matched == 1 && special ? Outcome::WonSpecial : Outcome::Lost;
    case PlayKind::SpecialPair:
        return wonIf(matched == 1 && special);
    // The special only separates neighbouring prizes here: five matches with it are Second,
    // without it Third. Six matches need no such test, since the unit then has no number left for
    // the special.
    case PlayKind::SixNumbers:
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
    case PlayKind::ZodiacsDrawn:
        // Every bit of the unit must be in the drawn mask. Unit 5 (bits 0 and 2) against drawn 7
        // gives 5 and wins; against drawn 3 it gives 1 and loses. The missed plays want 0, so a
        // partial hit loses there too.
        return wonIf((zodiacsDrawn() & unit.zodiacs) == unit.zodiacs);
    case PlayKind::ZodiacsMissed:
        return wonIf((zodiacsDrawn() & unit.zodiacs) == 0);
    case PlayKind::TailsDrawn:
        return wonIf((tailsDrawn() & unit.tails) == unit.tails);
    case PlayKind::TailsMissed:
        return wonIf((tailsDrawn() & unit.tails) == 0);
    case PlayKind::ZodiacGroup:
        // The unit is a set of zodiacs and not a word, so 49 ties here whichever zodiacs were
        // chosen, without asking wordTiesOn49.
        if (tieOn49 && draw.special == 49)
            return Outcome::Tie;
        return wonIf((zodiacBit(draw.special, catalogue()) & unit.zodiacs) != 0);
    case PlayKind::NoneDrawn:
        return wonIf((unit.numbers & seven).empty());
    case PlayKind::PositionNumber:
        return wonIf(unit.numbers.contains(draw.dropOrder[size_t(playPosition(play) - 1)]));
    case PlayKind::PositionWord:
        return wordOutcome(unit.word, draw.dropOrder[size_t(playPosition(play) - 1)], catalogue(), tieOn49);
    case PlayKind::SumOfSeven: {
        int sum = 0;
        for (int n : seven)
            sum += n;
        const std::u16string_view word = wordText(unit.word);
        // Both sides are truth values, so equality serves both words: a sum of 174 on 小 compares
        // false with false and wins. The parity test below works alike, and takes each word other
        // than 单 as even.
        if (word == u"大" || word == u"小")
            return wonIf((sum >= kBigSumOfSeven) == (word == u"大"));
        return wonIf((sum % 2 == 1) == (word == u"单"));
    }
    }
    return Outcome::Lost;
}

SettledUnit settleUnitOf(const Bet& bet, const Unit& unit, const std::optional<Draw>& draw, const Odds& odds)
{
    // The return starts as none and stays so for a unit not drawn or a win without odds; a caller
    // must not read that as 0.
    SettledUnit s{0, unit, bet.stakeCents, Outcome::Pending, std::nullopt};
    if (draw) {
        s.outcome = settleUnit(bet.play, unit, *draw, odds.tieOn49());
        // A loss returns 0 without asking for odds, so its return is known even where the odds are
        // missing.
        if (s.outcome == Outcome::Lost)
            s.returnCents = 0;
        else if (auto paid = oddsFor(odds, bet.play, unit, s.outcome, CategoryCatalogue::forYear(draw->year)))
            s.returnCents = payout(bet.stakeCents, *paid);
    }
    return s;
}

Result<long long> checkedUnitCount(const std::vector<Bet>& bets)
{
    long long total = 0;
    for (const Bet& bet : bets)
        total += unitCount(bet); // at most kMaxUnitsPerBet each: no overflow
    // A book of exactly kMaxUnitsPerBook units still passes.
    if (total > kMaxUnitsPerBook)
        return Error{u"投注共 " + decimal(total) + u" 注，超过了 " + decimal(kMaxUnitsPerBook) + u" 注的上限"};
    return total;
}

// Keeps references to the bet and the odds, which must both outlive the settler; draws is needed
// only during construction.
UnitSettler::UnitSettler(const Bet& bet, size_t index, const DrawLookup& draws, const Odds& odds)
    : bet_(bet),
      odds_(odds),
      units_(bet),
      draw_(draws.find(bet.issue)),
      tieOn49_(odds.tieOn49())
{
    current_.bet = index;
    current_.stakeCents = bet.stakeCents;
    sameOddsForAll_ = draw_ && oddsAlikeForEveryUnit(bet);
    if (sameOddsForAll_) {
        const CategoryCatalogue& catalogue = CategoryCatalogue::forYear(draw_->year);
        // Where the odds are alike for all units, the first one can speak for the rest. Outcomes
        // without odds keep an empty entry.
        const Unit any = unitAt(bet, 0);
        for (size_t o = 0; o < kOutcomeCount; ++o)
            oddsOfAll_[o] = oddsFor(odds, bet.play, any, Outcome(o), catalogue);
    }
}

// Must return true once before current() holds a settled unit. One SettledUnit is reused
// throughout, so a caller who wants to keep a unit has to copy it.
bool UnitSettler::next()
{
    if (!units_.next())
        return false;
    current_.unit = units_.current();
    current_.outcome = Outcome::Pending;
    // Without this a win whose odds are missing would show the return of the unit before it.
    current_.returnCents.reset();
    if (draw_) {
        current_.outcome = settleUnit(bet_.play, current_.unit, *draw_, tieOn49_);
        if (current_.outcome == Outcome::Lost)
            current_.returnCents = 0;
        else if (const auto paid = sameOddsForAll_ ? oddsOfAll_[size_t(current_.outcome)]
                                                   : oddsFor(odds_, bet_.play, current_.unit, current_.outcome,
                                                             CategoryCatalogue::forYear(draw_->year)))
            current_.returnCents = payout(bet_.stakeCents, *paid);
    }
    return true;
}

// Puts each stake into the total and, where its return is unknown, also into one of two side
// totals. Stakes of 1000 pending, 500 without odds and 2000 lost give 3500 in all, 2000 known and
// a net of -2000.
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
    // The sum itself is dropped; only whether it overflowed matters, so that netCents can later
    // subtract without a check.
    tooLarge = tooLarge || !addChecked(net, -knownStakeCents());
}

std::optional<std::vector<Ledger>> settleEachBet(const std::vector<Bet>& bets, const history::DrawHistory& history,
                                                 NewYear newYear, const Odds& odds, const UnitSink& sink)
{
    // The temporary lookup lives until the call returns, which is long enough for every settler.
    return settleEachBet(bets, DrawLookup(history, newYear), odds, sink);
}

std::optional<std::vector<Ledger>> settleEachBet(const std::vector<Bet>& bets, const DrawLookup& draws,
                                                 const Odds& odds, const UnitSink& sink)
{
    // Ledger i belongs to bet i, even when that bet adds nothing to it.
    std::vector<Ledger> ledgers(bets.size());
    for (size_t i = 0; i < bets.size(); ++i) {
        for (UnitSettler settler(bets[i], i, draws, odds); settler.next();) {
            ledgers[i].add(settler.current());
            if (sink && !sink(bets[i], settler.current()))
                return std::nullopt;
        }
        long long net = ledgers[i].returnCents;
        // Adding single units does not check the net, so it is checked once the bet is complete.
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

// The fields must keep the order of settlementHeader. Return and net are both "-" when the return
// is unknown.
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
    // Starts with a line feed, which makes the empty line after the last unit line.
    std::u16string out = u"\n注数\t" + decimal(ledger.units) + u"\n已开奖\t" + decimal(ledger.drawn) +
                         u"\n未开奖金额\t" + moneyText(ledger.pendingStakeCents) + u"\n金额\t" +
                         moneyText(ledger.knownStakeCents()) + u"\n返还\t" + moneyText(ledger.returnCents) +
                         u"\n盈亏\t" + moneyText(ledger.netCents()) + u"\n";
    if (ledger.missingOdds > 0)
        out += u"缺少赔率\t" + decimal(ledger.missingOdds) + u"\n";
    return out;
}

} // namespace numpick::bets
