/*
 * Resolves an item word to its place in the table, its category and its member numbers, and spells
 * those numbers out as text.
 */
#include "stats/vocabulary.h"

namespace numpick {

int itemKeywordIndex(std::u16string_view word)
{
    // Only a whole word matches: 猪 gives 11, 大单 never stops at 大.
    for (size_t i = 0; i < kItemKeywords.size(); ++i)
        if (kItemKeywords[i].word == word)
            return int(i);
    return -1;
}

const Category* itemCategory(const CategoryCatalogue& catalogue, const ItemKeyword& keyword)
{
    return keyword.categoryKey.empty() ? nullptr : catalogue.find(keyword.categoryKey);
}

NumberSet itemMembers(const CategoryCatalogue& catalogue, const ItemKeyword& keyword)
{
    // An empty key marks an animal, found by its name instead.
    if (keyword.categoryKey.empty()) {
        for (int z = 0; z < kZodiacCount; ++z)
            if (kZodiacNames[size_t(z)] == keyword.word)
                return catalogue.animalNumbers(Zodiac(z));
        return {};
    }
    return catalogue.members(keyword.categoryKey);
}

std::u16string numberExpansion(NumberSet members)
{
    // Spaces at both ends keep the numbers off neighbouring digits; an empty set gives one space.
    std::u16string out = u" ";
    for (int n : members) {
        out += numberText(n);
        out += u' ';
    }
    return out;
}

} // namespace numpick
