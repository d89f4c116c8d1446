#pragma once
// The words a bet names: the 115 item words of the statistics counter
// (stats/vocabulary.h), with their indexes, then the 特码 words only bets
// know (the half waves by size, 半半波, 家畜 and 野兽). Each word covers
// numbers of a catalogue year, may be 和 when the number is 49, and belongs
// to the family of odds that prices it (特码.两面, 特码.生肖 ...).
#include "catalogue/catalogue.h"
#include "stats/vocabulary.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace numpick::bets {

inline constexpr std::u16string_view kBetOnlyWords[] = {
    u"红大",   u"红小",   u"蓝大",   u"蓝小",   u"绿大",   u"绿小",   u"红大单", u"红大双", u"红小单", u"红小双",
    u"蓝大单", u"蓝大双", u"蓝小单", u"蓝小双", u"绿大单", u"绿大双", u"绿小单", u"绿小双", u"家畜",   u"野兽",
};
inline constexpr int kBetWordCount = kItemKeywordCount + int(std::size(kBetOnlyWords));

// The words 正码1 … 正码6 take on their number, and 总和 on the sum of the
// seven.
inline constexpr std::u16string_view kPositionWords[] = {u"大",   u"小",   u"单", u"双", u"合单", u"合双",
                                                         u"大尾", u"小尾", u"红", u"蓝", u"绿"};
inline constexpr std::u16string_view kSumWords[] = {u"大", u"小", u"单", u"双"};

// The families of words on the special number, each priced by one key.
enum class WordFamily : std::uint8_t {
    TwoSides, // 两面: 单 双 大 小 合单 合双 合大 合小 大尾 小尾 小单 小双 大单 大双
    Wave, // 波色
    HalfWave, // 半波: 红单 … 绿双 and 红大 … 绿小
    HalfHalfWave, // 半半波: 红大单 … 绿小双
    Zodiac, // 生肖
    Tail, // 尾数
    Head, // 头数
    HalfHead, // 半头: 0头单 … 4头双
    Element, // 五行
    Domestic, // 家畜野兽
    Sum, // 合数: 1合 … 13合
    SumTail, // 合尾
    Segment, // 段
    Remainder, // 余数
};

// "两面", "生肖" …: the key of a family is 特码.NAME.
std::u16string_view familyName(WordFamily family);

// The index of a word, or -1. 红波 蓝波 绿波 are 红 蓝 绿, 家禽 is 家畜.
int betWordIndex(std::u16string_view word);
std::u16string_view wordText(int word);
WordFamily wordFamily(int word);
// The numbers the word covers in the catalogue's year (猪 = 01 13 25 37 49
// in 2019); 49 among them where it is settled like any other number.
NumberSet wordMembers(int word, const CategoryCatalogue& catalogue);
// Whether the word is 和 when its number is 49 and 49和局 is on: the 两面
// words, the half waves by size, 半半波, 家畜 and 野兽.
bool wordTiesOn49(int word);

// The zodiac words are the first twelve, in the order of Zodiac; the
// tails 0尾 … 9尾 follow the elements.
inline constexpr int kFirstTailWord = 17;
constexpr bool isZodiacWord(int word)
{
    return word >= 0 && word < kZodiacCount;
}
constexpr bool isTailWord(int word)
{
    return word >= kFirstTailWord && word < kFirstTailWord + 10;
}
constexpr int zodiacWord(Zodiac z)
{
    return int(z);
}
constexpr int tailWord(int tail)
{
    return kFirstTailWord + tail;
}

// The year's own zodiac (本命): the animal of column 01 (01 13 25 37 49),
// the one zodiac of five numbers.
inline Zodiac ownZodiac(const CategoryCatalogue& catalogue)
{
    return catalogue.animalOf(1);
}

} // namespace numpick::bets
