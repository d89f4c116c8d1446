/*
 * Works out the coverage and family figures by searching and rewriting the whole text over and
 * over. Both counts start from literalPrepare(); the coverage then turns words into numbers and
 * counts those, while a family cuts words away in stages.
 */
#include "literal.h"

#include "platform/text.h"
#include "stats/normalise.h"

#include <algorithm>

namespace numpick::test {

std::u16string literalFilterBrackets(std::u16string_view input)
{
    std::u16string text(input);
    // Each kind of bracket is finished before the next, so an earlier pair takes later marks
    // inside it along.
    for (const BracketPair& pair : kBracketPairs) {
        for (;;) {
            const size_t open = text.find(pair.open);
            if (open == std::u16string::npos)
                break;
            const size_t close = text.find(pair.close, open + 1);
            if (close == std::u16string::npos)
                break;
            // Cuts every copy of the span, then searches from the start, since a cut may join a
            // new one: (a)((a)b) becomes (b), then nothing. Each round shortens the text, so the
            // loop ends.
            text = removeAll(text, text.substr(open, close - open + 1));
        }
    }
    return text;
}

std::u16string literalPrepare(std::u16string_view text, bool filterBrackets, bool halfWidth)
{
    std::u16string w = filterBrackets ? literalFilterBrackets(text) : std::u16string(text);
    // Comes after the filter, which must see the marks as typed.
    w = toSimplified(w);
    return halfWidth ? toHalfWidth(w) : w;
}

CoverageCount literalCoverage(std::u16string_view input, bool filterBrackets, const CategoryCatalogue& catalogue)
{
    std::u16string w = literalPrepare(input, filterBrackets, true);
    // Table order matters: each replacement changes what later keywords find.
    for (const ItemKeyword& k : itemKeywords())
        w = replaceAll(w, k.word, numberExpansion(itemMembers(catalogue, k)));
    CoverageCount out;
    for (int n = 1; n <= kNumberCount; ++n) {
        out.counts[size_t(n)] = countOccurrences(w, numberText(n));
        out.total += out.counts[size_t(n)];
    }
    return out;
}

FamilyCount literalFamily(std::u16string_view input, bool filterBrackets, const ItemFamily& family)
{
    std::u16string w = literalPrepare(input, filterBrackets, family.halfWidth);
    for (std::u16string_view r : family.removed)
        w = removeAll(w, r);
    FamilyCount out;
    out.counts.assign(family.items.size(), 0);
    auto indexOf = [&](std::u16string_view item) {
        return size_t(std::find(family.items.begin(), family.items.end(), item) - family.items.begin());
    };
    // All staged words are counted before any is cut, so a join made by one cut cannot add to
    // another's count.
    for (std::u16string_view s : family.staged)
        out.counts[indexOf(s)] = countOccurrences(w, s);
    for (std::u16string_view s : family.staged)
        w = removeAll(w, s);
    for (std::u16string_view item : family.items)
        if (std::find(family.staged.begin(), family.staged.end(), item) == family.staged.end())
            out.counts[indexOf(item)] = countOccurrences(w, item);
    for (std::int64_t c : out.counts)
        out.total += c;
    return out;
}

} // namespace numpick::test
