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

std::vector<SettledUnit> settleBets(const std::vector<Bet>& bets, const history::DrawHistory& history, const Odds& odds,
                                    NewYear newYear)
{
    const DrawLookup draws(history, newYear);
    std::vector<SettledUnit> settled;
    for (size_t i = 0; i < bets.size(); ++i) {
        const Bet& bet = bets[i];
        const std::optional<Draw> draw = draws.find(bet.issue);
        for (const Unit& unit : expandUnits(bet)) {
            SettledUnit s{i, unit, bet.stakeCents, Outcome::Pending, std::nullopt};
            if (draw) {
                s.outcome = settleUnit(bet.play, unit, *draw, odds.tieOn49());
                if (s.outcome == Outcome::Lost)
                    s.returnCents = 0;
                else if (auto paid = oddsFor(odds, bet.play, unit.keyword, s.outcome))
                    s.returnCents = payout(bet.stakeCents, *paid);
            }
            settled.push_back(s);
        }
    }
    return settled;
}

Result<Ledger> ledgerOf(std::span<const SettledUnit> units)
{
    Ledger ledger;
    for (const SettledUnit& u : units) {
        ++ledger.units;
        if (u.outcome == Outcome::Pending)
            continue;
        ++ledger.drawn;
        if (!u.returnCents) {
            ++ledger.missingOdds;
            continue;
        }
        if (!addChecked(ledger.stakeCents, u.stakeCents) || !addChecked(ledger.returnCents, *u.returnCents))
            return Error{u"金额太大，无法合计"};
    }
    long long net = ledger.returnCents;
    if (!addChecked(net, -ledger.stakeCents))
        return Error{u"金额太大，无法合计"};
    return ledger;
}

std::u16string settlementText(const std::vector<Bet>& bets, std::span<const SettledUnit> units, const Ledger& ledger)
{
    std::u16string out = u"期数\t玩法\t选择\t金额\t结果\t返还\t盈亏\n";
    for (const SettledUnit& u : units) {
        const Bet& bet = bets[u.bet];
        out += toU16(bet.issue);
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
    }
    out += u"\n注数\t" + decimal(ledger.units) + u"\n已开奖\t" + decimal(ledger.drawn) + u"\n金额\t" +
           moneyText(ledger.stakeCents) + u"\n返还\t" + moneyText(ledger.returnCents) + u"\n盈亏\t" +
           moneyText(ledger.netCents()) + u"\n";
    if (ledger.missingOdds > 0)
        out += u"缺少赔率\t" + decimal(ledger.missingOdds) + u"\n";
    return out;
}

} // namespace numpick::bets
