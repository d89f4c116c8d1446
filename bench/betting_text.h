#pragma once
// A betting text as players paste it: Numbers, item words, full-width and
// traditional forms, remarks in brackets, separators and line ends, about
// gbkBytes long as GBK (ASCII one byte, everything else two).
#include "catalogue/catalogue.h"
#include "stats/normalise.h"
#include "stats/vocabulary.h"

#include <random>
#include <string>
#include <vector>

namespace numpick {

inline std::u16string makeBettingText(size_t gbkBytes)
{
    std::mt19937 rng(5);
    std::vector<std::u16string> words;
    for (const ItemKeyword& k : itemKeywords())
        words.emplace_back(k.word);
    const std::u16string separators[] = {u" ", u",", u"、", u"，", u".", u"/", u"各", u"元", u"\u3000", u"￥"};
    const std::u16string traditional[] = {u"龍", u"馬", u"雞", u"紅雙", u"頭單", u"餘"};
    std::u16string out;
    size_t bytes = 0;
    auto put = [&](std::u16string_view s) {
        out += s;
        for (char16_t c : s)
            bytes += c < 0x80 ? 1 : 2;
    };
    std::uniform_int_distribution<int> kind(0, 99), number(1, 49), small(0, 999);
    while (bytes < gbkBytes) {
        const int k = kind(rng);
        if (k < 45) {
            put(numberText(number(rng)));
        } else if (k < 75) {
            put(words[size_t(small(rng)) % words.size()]);
        } else if (k < 80) {
            put(fullWidthText(number(rng)));
        } else if (k < 83) {
            put(traditional[size_t(small(rng)) % 6]);
        } else if (k < 86) {
            // Remarks, most of them different.
            const BracketPair& p = kBracketPairs[size_t(small(rng)) % 4];
            put(std::u16string(1, p.open) + u"备注" + numberText(small(rng) % 100) + numberText(number(rng)) +
                std::u16string(1, p.close));
        } else if (k < 88) {
            put(u"\r\n");
        } else {
            put(separators[size_t(small(rng)) % 10]);
        }
        put(separators[size_t(small(rng)) % 4]);
    }
    return out;
}

} // namespace numpick
