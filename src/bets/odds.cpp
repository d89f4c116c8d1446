#include "bets/odds.h"

#include "platform/ini.h"
#include "platform/text.h"
#include "stats/vocabulary.h"

#include <algorithm>

namespace numpick::bets {
namespace {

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
    for (const ItemKeyword& k : kItemKeywords)
        keys.push_back(u"特码." + std::u16string(k.word));
    keys.insert(keys.end(), {u"平码", u"平特"});
    for (int k = 0; k < kItemKeywordCount; ++k)
        if (isZodiacOrTail(k))
            keys.push_back(u"平特." + std::u16string(kItemKeywords[size_t(k)].word));
    keys.insert(keys.end(), {u"二全中", u"三全中", u"四全中", u"三中二.中三", u"三中二.中二", u"二中特.中二",
                             u"二中特.中特", u"特串"});
    for (Outcome o = Outcome::First; o <= Outcome::Seventh; o = Outcome(int(o) + 1))
        keys.push_back(u"官方六码." + std::u16string(outcomeText(o)));
    keys.emplace_back(kTieKey);
    return keys;
}

Result<Odds> parseOdds(std::string_view iniBytes)
{
    const IniDocument doc = parseGbkOrUtf8(iniBytes);
    Odds odds;
    for (const std::u16string& key : oddsKeys()) {
        const std::optional<std::u16string> found = doc.find(kOddsSection, key);
        const std::u16string_view value = found ? trimmed(*found) : std::u16string_view();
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
    for (const auto& [key, raw] : values)
        if (auto checked = checkOddsEntry(key, raw); !checked)
            return checked.error();
    IniDocument doc = parseGbkOrUtf8(iniBytes);
    for (const auto& [key, raw] : values)
        doc.set(kOddsSection, key, trimmed(raw));
    return doc.serialize();
}

std::u16string oddsKey(Play play, int keyword, Outcome outcome)
{
    const std::u16string name(playName(play));
    switch (play) {
    case Play::Special:
    case Play::AnyOfSeven:
        return keyword < 0 ? name : name + u"." + std::u16string(kItemKeywords[size_t(keyword)].word);
    case Play::ThreeTwo:
    case Play::TwoSpecial:
    case Play::SixNumbers:
        return name + u"." + std::u16string(outcomeText(outcome));
    default:
        return name;
    }
}

std::optional<long long> oddsFor(const Odds& odds, Play play, int keyword, Outcome outcome)
{
    if (outcome == Outcome::Tie)
        return kOddsScale;
    if (!isWin(outcome))
        return std::nullopt;
    if (auto own = odds.find(oddsKey(play, keyword, outcome)))
        return own;
    if (keyword >= 0)
        return odds.find(play == Play::Special ? kWordOddsKey : playName(play));
    return std::nullopt;
}

} // namespace numpick::bets
