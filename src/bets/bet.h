#pragma once
// A bet as the player writes it, one a line: ISSUE PLAY SELECTION STAKE
// ("2019015 三中二 01,05,09,12 10"), and the units it stands for. A
// selection of several numbers is several units of the same stake: one per
// number for 特码 and 平码, one per combination of the play's size for the
// others, in ascending lexicographic order.
#include "catalogue/catalogue.h"
#include "money/money.h"
#include "platform/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

enum class Play : std::uint8_t {
    Special, // 特码: the special number, or an item word
    Regular, // 平码: one of the six regular numbers
    AnyOfSeven, // 平特: a zodiac or tail word among the seven numbers
    TwoAll, // 二全中
    ThreeAll, // 三全中
    FourAll, // 四全中
    ThreeTwo, // 三中二
    TwoSpecial, // 二中特
    SpecialPair, // 特串
    SixNumbers, // 官方六码: the lottery's own seven divisions
};

struct PlayDef {
    Play play;
    std::u16string_view name;
    int unitSize; // numbers in one unit
};

inline constexpr PlayDef kPlays[] = {
    {Play::Special, u"特码", 1},        {Play::Regular, u"平码", 1},      {Play::AnyOfSeven, u"平特", 1},
    {Play::TwoAll, u"二全中", 2},       {Play::ThreeAll, u"三全中", 3},   {Play::FourAll, u"四全中", 4},
    {Play::ThreeTwo, u"三中二", 3},     {Play::TwoSpecial, u"二中特", 2}, {Play::SpecialPair, u"特串", 2},
    {Play::SixNumbers, u"官方六码", 6},
};

std::u16string_view playName(Play play);
int unitSize(Play play);

// A line whose selection would make more units than this is refused: all 49
// numbers in 官方六码 are almost fourteen million units.
inline constexpr long long kMaxUnitsPerBet = 100000;

struct Bet {
    std::string issue; // seven ASCII digits, "2019015"
    Play play = Play::Special;
    NumberSet numbers; // empty for a word bet
    int keyword = -1; // the item word (index into kItemKeywords), or -1
    long long stakeCents = 0;
    bool operator==(const Bet&) const = default;
};

struct Unit {
    NumberSet numbers; // empty for a word bet
    int keyword = -1;
    bool operator==(const Unit&) const = default;
};

// One bet line, already known to be neither blank nor a comment. Fields are
// separated by spaces, tabs or ideographic spaces, numbers by commas (, or
// ，). The message says in Chinese what is wrong with the line.
Result<Bet> parseBet(std::u16string_view line);

// A bet on numbers the program hands over (the picking panel's remaining
// numbers, the combinations of the combinations dialog), checked like a
// written line.
Result<Bet> numberBet(std::u16string_view issue, Play play, NumberSet numbers, std::u16string_view stake);
// The plays whose units hold k numbers: 1 特码 平码; 2 二全中 二中特 特串;
// 3 三全中 三中二; 4 四全中; 6 官方六码; none for 5.
std::vector<Play> playsOfSize(int k);

// "2019015 特码 08,20 10": the form the program writes.
std::u16string betText(const Bet& bet);

// How many units the bet stands for.
long long unitCount(const Bet& bet);
std::vector<Unit> expandUnits(const Bet& bet);
// The units of a bet one at a time, in the order of expandUnits: a bet of
// many units is settled without holding them all.
class UnitEnumerator {
public:
    explicit UnitEnumerator(const Bet& bet);
    // Moves to the next unit; false after the last.
    bool next();
    const Unit& current() const { return unit_; }

private:
    std::vector<int> numbers_;
    std::vector<int> at_; // indexes into numbers_ of the current unit
    int keyword_ = -1;
    bool started_ = false;
    bool done_ = false;
    Unit unit_;
};
// The unit at index (0 to unitCount - 1) in that order, found without
// walking the ones before it: a table of a bet's units shows a row at a
// time.
Unit unitAt(const Bet& bet, long long index);
// "08 20", or the word.
std::u16string unitText(const Unit& unit);

// The words 平特 takes: the twelve animals and the ten tails.
bool isZodiacOrTail(int keyword);

} // namespace numpick::bets
