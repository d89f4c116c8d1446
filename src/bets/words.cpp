#include "bets/words.h"

namespace numpick::bets {
namespace {

static_assert(kItemKeywords[0].word == u"鼠" && kItemKeywords[11].word == u"猪");
static_assert(kItemKeywords[kFirstTailWord].word == u"0尾" && kItemKeywords[kFirstTailWord + 9].word == u"9尾");

constexpr int kFirstHalfWaveBySize = kItemKeywordCount; // 红大 … 绿小
constexpr int kFirstHalfHalfWave = kItemKeywordCount + 6; // 红大单 … 绿小双
constexpr int kDomestic = kItemKeywordCount + 18; // 家畜

struct FamilyOfItems {
    std::u16string_view title; // of stats/vocabulary.h
    WordFamily family;
};

// The counter's families as the odds price them: the six that split 1..48
// in two sides are 两面 together, and the four remainders are one family.
constexpr FamilyOfItems kFamilies[] = {
    {u"生肖统计", WordFamily::Zodiac},       {u"五行统计", WordFamily::Element},
    {u"尾数统计", WordFamily::Tail},         {u"波色统计", WordFamily::Wave},
    {u"半波统计", WordFamily::HalfWave},     {u"单双统计", WordFamily::TwoSides},
    {u"大小统计", WordFamily::TwoSides},     {u"半单双统计", WordFamily::TwoSides},
    {u"尾数大小统计", WordFamily::TwoSides}, {u"合数单双统计", WordFamily::TwoSides},
    {u"合数大小统计", WordFamily::TwoSides}, {u"合数统计", WordFamily::Sum},
    {u"合尾统计", WordFamily::SumTail},      {u"头数统计", WordFamily::Head},
    {u"半头统计", WordFamily::HalfHead},     {u"段数统计", WordFamily::Segment},
    {u"模三类统计", WordFamily::Remainder},  {u"模四类统计", WordFamily::Remainder},
    {u"模六类统计", WordFamily::Remainder},  {u"模七类统计", WordFamily::Remainder},
};

WordFamily itemFamily(std::u16string_view word)
{
    for (const ItemFamily& f : kItemFamilies)
        for (std::u16string_view item : f.items)
            if (item == word)
                for (const FamilyOfItems& m : kFamilies)
                    if (m.title == f.title)
                        return m.family;
    return WordFamily::TwoSides; // every item word is in a family; not reached
}

constexpr NumberSet kWaves[] = {kRedWave, kBlueWave, kGreenWave};

} // namespace

std::u16string_view familyName(WordFamily family)
{
    static constexpr std::u16string_view kNames[] = {u"两面", u"波色", u"半波", u"半半波", u"生肖",
                                                     u"尾数", u"头数", u"半头", u"五行",   u"家畜野兽",
                                                     u"合数", u"合尾", u"段",   u"余数"};
    return kNames[size_t(family)];
}

int betWordIndex(std::u16string_view word)
{
    if (word == u"红波" || word == u"蓝波" || word == u"绿波")
        word = word.substr(0, 1);
    if (word == u"家禽")
        word = u"家畜";
    if (const int item = itemKeywordIndex(word); item >= 0)
        return item;
    for (size_t i = 0; i < std::size(kBetOnlyWords); ++i)
        if (kBetOnlyWords[i] == word)
            return kItemKeywordCount + int(i);
    return -1;
}

std::u16string_view wordText(int word)
{
    return word < kItemKeywordCount ? kItemKeywords[size_t(word)].word
                                    : kBetOnlyWords[size_t(word - kItemKeywordCount)];
}

WordFamily wordFamily(int word)
{
    if (word < kItemKeywordCount)
        return itemFamily(kItemKeywords[size_t(word)].word);
    if (word < kFirstHalfHalfWave)
        return WordFamily::HalfWave;
    if (word < kDomestic)
        return WordFamily::HalfHalfWave;
    return WordFamily::Domestic;
}

NumberSet wordMembers(int word, const CategoryCatalogue& catalogue)
{
    if (word < kItemKeywordCount)
        return itemMembers(catalogue, kItemKeywords[size_t(word)]);
    // 大 is 25 to 49 here, as in the catalogue: with 49和局 on, 49 is 和
    // before its members are looked at.
    const NumberSet big = NumberSet::where(isBig);
    const NumberSet odd = NumberSet::where(isOdd);
    if (word < kFirstHalfHalfWave) {
        const int i = word - kFirstHalfWaveBySize;
        return kWaves[i / 2] & (i % 2 == 0 ? big : big.complement());
    }
    if (word < kDomestic) {
        const int i = word - kFirstHalfHalfWave;
        return kWaves[i / 4] & (i / 2 % 2 == 0 ? big : big.complement()) & (i % 2 == 0 ? odd : odd.complement());
    }
    // The catalogue's zodiac groups of the same names.
    return catalogue.members(word == kDomestic ? u"家畜" : u"野兽");
}

bool wordTiesOn49(int word)
{
    if (word < 0)
        return false;
    // The families whose two sides split 1..48 evenly, and the words made of
    // a colour and a size: 49 belongs to neither side by the lottery's rule,
    // whatever its attributes say.
    if (word >= kItemKeywordCount)
        return true;
    return wordFamily(word) == WordFamily::TwoSides;
}

} // namespace numpick::bets
