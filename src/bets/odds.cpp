/*
 * Lists the keys an odds file may hold, reads their values into Odds, writes edited values back,
 * and finds the odds that price a unit's result. Reading and writing share one key list, one
 * trimming rule and the same value parsers. A key that priceKeys builds finds odds only if
 * oddsKeys spells it the same way, so a change to one needs the matching change in the other.
 * priceOf takes the first of those keys that holds odds; oddsFor and oddsKey pass on one part of
 * what priceOf and priceKeys give.
 */
#include "bets/odds.h"

#include "bets/words.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>

namespace numpick::bets {
namespace {

// Strips ASCII spaces and tabs only. The result is a view into the caller's text, which must
// outlive it; a blank value comes back empty.
std::u16string_view trimmed(std::u16string_view s)
{
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

std::u16string valueError(std::u16string_view key, std::u16string_view value)
{
    if (key == kTieKey)
        return u"[赔率] " + std::u16string(key) + u" 的值“" + std::u16string(value) +
               u"”应为 1（和局）或 0（不设和局）";
    return u"[赔率] " + std::u16string(key) + u" 的值“" + std::u16string(value) +
           u"”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5";
}

// The program writes the file in GBK; one written by hand in UTF-8 reads the
// same and stays UTF-8, so that what GBK cannot hold (an emoji in a
// comment) survives a save.
IniDocument parseGbkOrUtf8(std::string_view bytes)
{
    // Pure ASCII is also valid UTF-8, so it is told apart first: otherwise an empty or plain file
    // would count as UTF-8 and leave GBK. The cast matters where char is signed, as bytes from
    // 0x80 up would be negative and pass the test.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    return IniDocument::parse(bytes, !ascii && isValidUtf8(bytes));
}

// 1 or 0; empty is the default, on.
std::optional<bool> parseTie(std::u16string_view value)
{
    if (value.empty() || value == u"1")
        return true;
    if (value == u"0")
        return false;
    return std::nullopt;
}

} // namespace

std::optional<long long> Odds::find(std::u16string_view key) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::u16string> oddsKeys()
{
    std::vector<std::u16string> keys{u"特码", std::u16string(kWordOddsKey)};
    // Needs the families numbered from 0 without gaps, with Remainder the last.
    for (int f = 0; f <= int(WordFamily::Remainder); ++f) {
        keys.push_back(u"特码." + std::u16string(familyName(WordFamily(f))));
        if (WordFamily(f) == WordFamily::Zodiac)
            keys.push_back(u"特码.生肖.本命");
    }
    for (int w = 0; w < kBetWordCount; ++w)
        keys.push_back(u"特码." + std::u16string(wordText(w)));
    keys.insert(keys.end(), {u"平码", std::u16string(kAnyOfSevenKey), u"平特.生肖", u"平特.生肖.本命", u"平特.尾数"});
    for (int w = 0; w < kBetWordCount; ++w)
        if (isZodiacOrTail(w))
            keys.push_back(u"平特." + std::u16string(wordText(w)));
    keys.insert(keys.end(), {u"二全中", u"三全中", u"四全中", u"三中二.中三", u"三中二.中二", u"二中特.中二",
                             u"二中特.中特", u"特串"});
    // The last step makes the value 14, past Seventh; Outcome's fixed underlying type can hold it,
    // so the loop ends cleanly.
    for (Outcome o = Outcome::First; o <= Outcome::Seventh; o = Outcome(int(o) + 1))
        keys.push_back(u"官方六码." + std::u16string(outcomeText(o)));
    for (const PlayDef& def : kPlays) {
        const std::u16string name(def.name);
        switch (def.kind) {
        case PlayKind::ZodiacsDrawn:
        case PlayKind::ZodiacsMissed:
            keys.insert(keys.end(), {name, name + u".本命"});
            break;
        case PlayKind::TailsDrawn:
        case PlayKind::TailsMissed:
            keys.insert(keys.end(), {name, name + u".0尾"});
            break;
        case PlayKind::ZodiacGroup:
            // Two keys for each size, such as 合肖.6 and 合肖.6.本命; priceKeys builds the same text
            // from the count of zodiacs in the unit.
            for (int n = 2; n <= 11; ++n)
                keys.insert(keys.end(), {name + u"." + decimal(n), name + u"." + decimal(n) + u".本命"});
            break;
        case PlayKind::NoneDrawn:
            keys.push_back(name);
            break;
        default:
            break;
        }
    }
    keys.insert(keys.end(), {u"正码特", u"正码.两面", u"正码.波色"});
    for (std::u16string_view w : kPositionWords)
        keys.push_back(u"正码." + std::u16string(w));
    keys.push_back(u"总和.两面");
    for (std::u16string_view w : kSumWords)
        keys.push_back(u"总和." + std::u16string(w));
    keys.emplace_back(kTieKey);
    return keys;
}

Result<Odds> parseOdds(std::string_view iniBytes)
{
    const IniDocument doc = parseGbkOrUtf8(iniBytes);
    Odds odds;
    // Walks the known keys, not the file's lines, so a key outside the list is passed over without
    // an error. The first bad value ends the read and no partial table is returned.
    for (const std::u16string& key : oddsKeys()) {
        const std::optional<std::u16string> found = doc.find(kOddsSection, key);
        const std::u16string_view value = found ? trimmed(*found) : std::u16string_view();
        // Handled before the empty check below, since an empty 49和局 means on, while empty odds
        // mean not known and stay out of the table.
        if (key == kTieKey) {
            const std::optional<bool> tie = parseTie(value);
            if (!tie)
                return Error{valueError(key, value)};
            odds.setTieOn49(*tie);
            continue;
        }
        if (value.empty())
            continue;
        const std::optional<long long> parsed = parseOddsValue(value);
        if (!parsed)
            return Error{valueError(key, value)};
        odds.set(key, *parsed);
    }
    return odds;
}

Result<void> checkOddsEntry(std::u16string_view key, std::u16string_view raw)
{
    // Built on the first call and kept, as the list is the same for the whole run.
    static const std::vector<std::u16string> keys = oddsKeys();
    const std::u16string_view value = trimmed(raw);
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        return Error{u"赔率表里没有“" + std::u16string(key) + u"”这一项"};
    const bool ok = key == kTieKey ? parseTie(value).has_value() : value.empty() || parseOddsValue(value);
    if (!ok)
        return Error{valueError(key, value)};
    return {};
}

Result<std::string> withOdds(std::string_view iniBytes, const OddsEdits& values)
{
    // Every edit is checked before the document is touched, so one bad entry among several means
    // none is written.
    for (const auto& [key, raw] : values)
        if (auto checked = checkOddsEntry(key, raw); !checked)
            return checked.error();
    IniDocument doc = parseGbkOrUtf8(iniBytes);
    for (const auto& [key, raw] : values)
        doc.set(kOddsSection, key, trimmed(raw));
    return doc.serialize();
}

// The outcome changes the key only for 三中二, 二中特 and 官方六码; elsewhere the play and the unit decide
// it.
PriceKeys priceKeys(Play play, const Unit& unit, Outcome outcome, const CategoryCatalogue& catalogue)
{
    const std::u16string name(playName(play));
    const std::u16string word = unit.word >= 0 ? std::u16string(wordText(unit.word)) : std::u16string();
    const Zodiac own = ownZodiac(catalogue);
    // Shifts first, then masks: bit n of zodiacs stands for the zodiac numbered n.
    const bool holdsOwn = unit.zodiacs >> int(own) & 1u;
    switch (playKind(play)) {
    case PlayKind::Special: {
        if (unit.word < 0)
            return {name, {}, {}};
        const WordFamily family = wordFamily(unit.word);
        if (family == WordFamily::Zodiac)
            return {name + u"." + word, unit.word == zodiacWord(own) ? u"特码.生肖.本命" : u"特码.生肖", {}};
        // 0尾 has four numbers, the other tails five: its own key is its
        // family's.
        if (unit.word == tailWord(0))
            return {name + u"." + word, {}, {}};
        // 特码.红 goes on to 特码.波色 and stops there; only a 两面 word has 特码属性 as a third key.
        return {name + u"." + word, u"特码." + std::u16string(familyName(family)),
                family == WordFamily::TwoSides ? std::u16string(kWordOddsKey) : std::u16string()};
    }
    case PlayKind::AnyOfSeven: {
        const std::u16string fallback(kAnyOfSevenKey);
        if (isZodiacWord(unit.word))
            return {name + u"." + word, unit.word == zodiacWord(own) ? u"平特.生肖.本命" : u"平特.生肖", fallback};
        // 平特.0尾 skips the family but still falls back to 平特, unlike 特码.0尾, which has its own key
        // alone.
        return {name + u"." + word, unit.word == tailWord(0) ? std::u16string() : u"平特.尾数", fallback};
    }
    case PlayKind::ThreeTwo:
    case PlayKind::TwoSpecial:
    case PlayKind::SixNumbers:
        return {name + u"." + std::u16string(outcomeText(outcome)), {}, {}};
    case PlayKind::ZodiacsDrawn:
    case PlayKind::ZodiacsMissed:
        // One zodiac is enough: a unit that holds the year's own among others is priced by the 本命
        // key.
        return {holdsOwn ? name + u".本命" : name, {}, {}};
    case PlayKind::TailsDrawn:
    case PlayKind::TailsMissed:
        return {(unit.tails & 1u) ? name + u".0尾" : name, {}, {}};
    case PlayKind::ZodiacGroup:
        return {name + u"." + decimal(std::popcount(unit.zodiacs)) + (holdsOwn ? u".本命" : u""), {}, {}};
    case PlayKind::PositionNumber:
        return {u"正码特", {}, {}};
    case PlayKind::PositionWord:
        return {u"正码." + word, wordFamily(unit.word) == WordFamily::Wave ? u"正码.波色" : u"正码.两面", {}};
    case PlayKind::SumOfSeven:
        return {u"总和." + word, u"总和.两面", {}};
    default:
        return {name, {}, {}};
    }
}

std::u16string oddsKey(Play play, const Unit& unit, Outcome outcome, const CategoryCatalogue& catalogue)
{
    return priceKeys(play, unit, outcome, catalogue).own;
}

std::optional<Price> priceOf(const Odds& odds, Play play, const Unit& unit, Outcome outcome,
                             const CategoryCatalogue& catalogue)
{
    // Must come before the isWin test, which is false for 和 and would leave the returned stake
    // without a price.
    if (outcome == Outcome::Tie)
        return Price{kOddsScale, {}};
    if (!isWin(outcome))
        return std::nullopt;
    const PriceKeys keys = priceKeys(play, unit, outcome, catalogue);
    // If 特码.鼠 holds nothing and 特码.生肖 holds odds, the price carries those odds and the key 特码.生肖.
    // Empty keys are skipped.
    for (const std::u16string* key : {&keys.own, &keys.family, &keys.fallback})
        if (!key->empty())
            if (const auto found = odds.find(*key))
                return Price{*found, *key};
    return std::nullopt;
}

std::optional<long long> oddsFor(const Odds& odds, Play play, const Unit& unit, Outcome outcome,
                                 const CategoryCatalogue& catalogue)
{
    const std::optional<Price> price = priceOf(odds, play, unit, outcome, catalogue);
    return price ? std::optional<long long>(price->odds) : std::nullopt;
}

bool oddsAlikeForEveryUnit(const Bet& bet)
{
    // Without words, zodiacs or tails the units differ only in their numbers, which priceKeys does
    // not read, so the play and the outcome settle the key.
    return bet.words.empty() && bet.zodiacs == 0 && bet.tails == 0;
}

} // namespace numpick::bets
