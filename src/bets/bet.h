#pragma once
// A bet as the player writes it, one a line: ISSUE PLAY SELECTION STAKE
// ("2019015 三中二 01,05,09,12 10"), and the units it stands for. A
// selection of several numbers, zodiacs or tails is several units of the
// same stake: one per number for 特码, 平码 and 正1特 … 正6特, one per
// zodiac for 特码 on zodiacs, one per combination of the play's size for
// the others (合肖 is one unit of all its zodiacs), in ascending
// lexicographic order. 拖头 ("08拖13,18,28") puts the banker numbers in
// every unit and fills it with each combination of the dragged ones.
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
    Special, // 特码: the special number, or a word on it
    Regular, // 平码: one of the six regular numbers
    AnyOfSeven, // 平特: a zodiac or tail word among the seven numbers
    TwoAll, // 二全中
    ThreeAll, // 三全中
    FourAll, // 四全中
    ThreeTwo, // 三中二
    TwoSpecial, // 二中特
    SpecialPair, // 特串
    SixNumbers, // 官方六码: the lottery's own seven divisions
    Zodiacs2, // 二连肖 … 五连肖
    Zodiacs3,
    Zodiacs4,
    Zodiacs5,
    ZodiacsMissed2, // 二连肖不中 … 五连肖不中
    ZodiacsMissed3,
    ZodiacsMissed4,
    ZodiacsMissed5,
    Tails2, // 二连尾 … 五连尾
    Tails3,
    Tails4,
    Tails5,
    TailsMissed2, // 二连尾不中 … 五连尾不中
    TailsMissed3,
    TailsMissed4,
    TailsMissed5,
    ZodiacGroup, // 合肖: 2 to 11 zodiacs, the special's among them
    Missed5, // 五不中 … 十二不中
    Missed6,
    Missed7,
    Missed8,
    Missed9,
    Missed10,
    Missed11,
    Missed12,
    PositionNumber1, // 正1特 … 正6特: the n-th regular number in drop order
    PositionNumber2,
    PositionNumber3,
    PositionNumber4,
    PositionNumber5,
    PositionNumber6,
    Position1, // 正码1 … 正码6: a word on the n-th regular number
    Position2,
    Position3,
    Position4,
    Position5,
    Position6,
    SumOfSeven, // 总和: the sum of the seven numbers
};

// How a play is settled; the plays of a kind differ in their size.
enum class PlayKind : std::uint8_t {
    Special,
    Regular,
    AnyOfSeven,
    AllRegular, // 二全中 三全中 四全中
    ThreeTwo,
    TwoSpecial,
    SpecialPair,
    SixNumbers,
    ZodiacsDrawn, // 连肖: every zodiac of the unit among the seven numbers'
    ZodiacsMissed, // 连肖不中: none of them
    TailsDrawn, // 连尾
    TailsMissed, // 连尾不中
    ZodiacGroup, // 合肖
    NoneDrawn, // 不中: none of the seven numbers in the unit
    PositionNumber, // 正n特
    PositionWord, // 正码n
    SumOfSeven, // 总和
};

struct PlayDef {
    Play play;
    std::u16string_view name;
    PlayKind kind;
    // Numbers, zodiacs or tails in one unit; the position n of 正码n and
    // 正n特; 0 for 合肖, whose unit is all its zodiacs.
    int size;
};

inline constexpr PlayDef kPlays[] = {
    {Play::Special, u"特码", PlayKind::Special, 1},
    {Play::Regular, u"平码", PlayKind::Regular, 1},
    {Play::AnyOfSeven, u"平特", PlayKind::AnyOfSeven, 1},
    {Play::TwoAll, u"二全中", PlayKind::AllRegular, 2},
    {Play::ThreeAll, u"三全中", PlayKind::AllRegular, 3},
    {Play::FourAll, u"四全中", PlayKind::AllRegular, 4},
    {Play::ThreeTwo, u"三中二", PlayKind::ThreeTwo, 3},
    {Play::TwoSpecial, u"二中特", PlayKind::TwoSpecial, 2},
    {Play::SpecialPair, u"特串", PlayKind::SpecialPair, 2},
    {Play::SixNumbers, u"官方六码", PlayKind::SixNumbers, 6},
    {Play::Zodiacs2, u"二连肖", PlayKind::ZodiacsDrawn, 2},
    {Play::Zodiacs3, u"三连肖", PlayKind::ZodiacsDrawn, 3},
    {Play::Zodiacs4, u"四连肖", PlayKind::ZodiacsDrawn, 4},
    {Play::Zodiacs5, u"五连肖", PlayKind::ZodiacsDrawn, 5},
    {Play::ZodiacsMissed2, u"二连肖不中", PlayKind::ZodiacsMissed, 2},
    {Play::ZodiacsMissed3, u"三连肖不中", PlayKind::ZodiacsMissed, 3},
    {Play::ZodiacsMissed4, u"四连肖不中", PlayKind::ZodiacsMissed, 4},
    {Play::ZodiacsMissed5, u"五连肖不中", PlayKind::ZodiacsMissed, 5},
    {Play::Tails2, u"二连尾", PlayKind::TailsDrawn, 2},
    {Play::Tails3, u"三连尾", PlayKind::TailsDrawn, 3},
    {Play::Tails4, u"四连尾", PlayKind::TailsDrawn, 4},
    {Play::Tails5, u"五连尾", PlayKind::TailsDrawn, 5},
    {Play::TailsMissed2, u"二连尾不中", PlayKind::TailsMissed, 2},
    {Play::TailsMissed3, u"三连尾不中", PlayKind::TailsMissed, 3},
    {Play::TailsMissed4, u"四连尾不中", PlayKind::TailsMissed, 4},
    {Play::TailsMissed5, u"五连尾不中", PlayKind::TailsMissed, 5},
    {Play::ZodiacGroup, u"合肖", PlayKind::ZodiacGroup, 0},
    {Play::Missed5, u"五不中", PlayKind::NoneDrawn, 5},
    {Play::Missed6, u"六不中", PlayKind::NoneDrawn, 6},
    {Play::Missed7, u"七不中", PlayKind::NoneDrawn, 7},
    {Play::Missed8, u"八不中", PlayKind::NoneDrawn, 8},
    {Play::Missed9, u"九不中", PlayKind::NoneDrawn, 9},
    {Play::Missed10, u"十不中", PlayKind::NoneDrawn, 10},
    {Play::Missed11, u"十一不中", PlayKind::NoneDrawn, 11},
    {Play::Missed12, u"十二不中", PlayKind::NoneDrawn, 12},
    {Play::PositionNumber1, u"正1特", PlayKind::PositionNumber, 1},
    {Play::PositionNumber2, u"正2特", PlayKind::PositionNumber, 2},
    {Play::PositionNumber3, u"正3特", PlayKind::PositionNumber, 3},
    {Play::PositionNumber4, u"正4特", PlayKind::PositionNumber, 4},
    {Play::PositionNumber5, u"正5特", PlayKind::PositionNumber, 5},
    {Play::PositionNumber6, u"正6特", PlayKind::PositionNumber, 6},
    {Play::Position1, u"正码1", PlayKind::PositionWord, 1},
    {Play::Position2, u"正码2", PlayKind::PositionWord, 2},
    {Play::Position3, u"正码3", PlayKind::PositionWord, 3},
    {Play::Position4, u"正码4", PlayKind::PositionWord, 4},
    {Play::Position5, u"正码5", PlayKind::PositionWord, 5},
    {Play::Position6, u"正码6", PlayKind::PositionWord, 6},
    {Play::SumOfSeven, u"总和", PlayKind::SumOfSeven, 1},
};

inline constexpr const PlayDef& playDef(Play play)
{
    return kPlays[size_t(play)];
}
std::u16string_view playName(Play play);
inline constexpr PlayKind playKind(Play play)
{
    return playDef(play).kind;
}
// Numbers in one unit of a play on numbers (2 for 二全中, 5 for 五不中).
int unitSize(Play play);
// The position n of 正码n and 正n特.
inline constexpr int playPosition(Play play)
{
    return playDef(play).size;
}
// The plays that take 拖头: 二全中 三全中 四全中 三中二 二中特 特串.
bool takesBankers(Play play);

// A line whose selection would make more units than this is refused: all 49
// numbers in 官方六码 are almost fourteen million units.
inline constexpr long long kMaxUnitsPerBet = 100000;

struct Bet {
    std::string issue; // seven ASCII digits, "2019015"
    Play play = Play::Special;
    NumberSet numbers; // the numbers chosen; for 拖头 the dragged ones
    NumberSet bankers; // 拖头: the numbers in every unit
    // Word bets: the words (indexes of words.h), one unit each, ascending
    // (zodiacs in the order 鼠 … 猪).
    std::vector<int> words;
    std::uint16_t zodiacs = 0; // 连肖, 合肖: bit z for Zodiac z
    std::uint16_t tails = 0; // 连尾: bit t for t尾
    long long stakeCents = 0;
    bool operator==(const Bet&) const = default;
};

struct Unit {
    NumberSet numbers; // a unit of numbers
    int word = -1; // a word (words.h), or -1
    std::uint16_t zodiacs = 0; // bit z for Zodiac z
    std::uint16_t tails = 0; // bit t for t尾
    bool operator==(const Unit&) const = default;
};

// One bet line, already known to be neither blank nor a comment. Fields are
// separated by spaces, tabs or ideographic spaces, selections by commas (,
// or ，). The names players use read as the plays they mean: 特肖 is 特码
// on zodiacs, 一肖 and 平特一肖 平特 on a zodiac, 平特尾 and 尾数 平特 on a
// tail, 二中二 二全中, 三中三 三全中, 二肖 … 十一肖 合肖 of that many
// zodiacs. The message says in Chinese what is wrong with the line.
Result<Bet> parseBet(std::u16string_view line);
// Every name parseBet reads as a play: the plays' own, then the names
// players use.
std::vector<std::u16string_view> playNames();
// The play a name stands for, its own or one players use; none for another.
std::optional<Play> playOfName(std::u16string_view name);
// "可用的玩法：特码（特肖） 平码 …", as a message on an unknown play ends.
std::u16string_view playListText();

// A bet on numbers the program hands over (the picking panel's remaining
// numbers, the combinations of the combinations dialog), checked like a
// written line.
Result<Bet> numberBet(std::u16string_view issue, Play play, NumberSet numbers, std::u16string_view stake);
// The plays the program offers for units of k numbers: 1 特码 平码; 2 二全中
// 二中特 特串; 3 三全中 三中二; 4 四全中; 6 官方六码; none for 5.
std::vector<Play> playsOfSize(int k);

// "2019015 特码 08,20 10", "2019015 三全中 08拖13,18 2": the form the
// program writes, with the play's own name.
std::u16string betText(const Bet& bet);
// The selection as the bets table shows it: "08 20", "鼠 牛", "08 拖 13 18".
std::u16string selectionText(const Bet& bet);

// How many units the bet stands for.
long long unitCount(const Bet& bet);
std::vector<Unit> expandUnits(const Bet& bet);

// What the units of a bet are chosen from: each unit is `size` of the
// items (with the bankers of 拖头).
struct UnitSource {
    enum class Pick : std::uint8_t { Numbers, Word, Zodiacs, Tails };
    Pick pick = Pick::Numbers;
    std::vector<int> items; // ascending: numbers, words, Zodiac values or tail digits
    int size = 0;
    NumberSet bankers;
};
UnitSource unitSource(const Bet& bet);

// The units of a bet one at a time, in the order of expandUnits: a bet of
// many units is settled without holding them all.
class UnitEnumerator {
public:
    explicit UnitEnumerator(const Bet& bet);
    // Moves to the next unit; false after the last.
    bool next();
    const Unit& current() const { return unit_; }

private:
    UnitSource source_;
    std::vector<int> at_; // indexes into the items of the current unit
    bool started_ = false;
    bool done_ = false;
    Unit unit_;
};
// The unit at index (0 to unitCount - 1) in that order, found without
// walking the ones before it: a table of a bet's units shows a row at a
// time.
Unit unitAt(const Bet& bet, long long index);
// "08 20", "鼠 牛", "0尾 5尾", or the word.
std::u16string unitText(const Unit& unit);

// The words 平特 takes: the twelve animals and the ten tails.
bool isZodiacOrTail(int word);

} // namespace numpick::bets
