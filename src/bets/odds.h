#pragma once
// The player's odds as 赔率.ini in the program directory holds them (GBK,
// CR LF, section [赔率]; read and written by BetStore, store.h): decimal
// odds, the amount returned per 1 staked, stake included.
// No odds are built in: a missing or empty key means the odds are not known,
// and a win then has a result but no money.
//
// A result is priced by the first of its keys that holds odds (priceKeys):
// the unit's own (特码.鼠, 平特.3尾, 三中二.中二, 二连肖.本命, 合肖.6), then its
// family's (特码.生肖, 特码.两面, 平特.尾数, 正码.两面 …), then, for files
// written before the families, 特码属性 for the 两面 words and 平特 for the
// 平特 words. A word whose family has no odds has none: it never borrows
// another family's, as the families' chances differ. The year's own zodiac
// (本命, five numbers) and 0尾 (four) are families of their own. 49和局 (1,
// the default, or 0) says whether 49 is 和.
#include "bets/bet.h"
#include "bets/outcome.h"
#include "catalogue/catalogue.h"
#include "money/money.h"
#include "platform/result.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numpick::bets {

inline constexpr std::u16string_view kOddsSection = u"赔率";
inline constexpr std::u16string_view kTieKey = u"49和局";
// What files written before the families price the 两面 words and the
// 平特 words by.
inline constexpr std::u16string_view kWordOddsKey = u"特码属性";
inline constexpr std::u16string_view kAnyOfSevenKey = u"平特";

class Odds {
public:
    std::optional<long long> find(std::u16string_view key) const;
    void set(std::u16string key, long long odds) { values_[std::move(key)] = odds; }
    // With it (the default) 49 is 和 for the words and plays that say so
    // (settle.h): the 两面 words, the half waves by size, 半半波, 家畜 and 野兽
    // on the special, 合肖, and the 两面 words of 正码1 … 正码6.
    bool tieOn49() const { return tieOn49_; }
    void setTieOn49(bool on) { tieOn49_ = on; }

private:
    std::map<std::u16string, long long, std::less<>> values_;
    bool tieOn49_ = true;
};

// Every key the file can hold, in the order of the plays.
std::vector<std::u16string> oddsKeys();

// Keys and their new values (empty clears the odds), in the order given.
using OddsEdits = std::vector<std::pair<std::u16string, std::u16string>>;

// A value that is not odds is an error naming its key.
Result<Odds> parseOdds(std::string_view iniBytes);
// Whether the file can hold this value for this key: odds, empty (no odds)
// or, for 49和局, 1 or 0. The message says what is wrong.
Result<void> checkOddsEntry(std::u16string_view key, std::u16string_view value);
// The bytes of an odds file with keys set (an empty value clears the odds),
// every other line kept byte for byte; an error, naming the key, when one
// of them is not odds or a key is unknown.
Result<std::string> withOdds(std::string_view iniBytes, const OddsEdits& values);

// The keys that may price a result of a unit, in the order they are read;
// the family and the fallback are empty where there are none. The
// catalogue says which zodiac is the year's own.
struct PriceKeys {
    std::u16string own; // 特码, 特码.红, 三中二.中二, 二连肖.本命, 合肖.6 ...
    std::u16string family; // 特码.波色 ...
    std::u16string fallback; // 特码属性, 平特
};
PriceKeys priceKeys(Play play, const Unit& unit, Outcome outcome, const CategoryCatalogue& catalogue);
// The unit's own key: what an edit of its odds writes.
std::u16string oddsKey(Play play, const Unit& unit, Outcome outcome, const CategoryCatalogue& catalogue);

struct Price {
    long long odds = 0; // in kOddsScale
    std::u16string key; // the key that holds them; empty for 和
};
// The odds of a paying result and where they come from; 和 pays the stake
// back, 1; none for other results or unknown odds.
std::optional<Price> priceOf(const Odds& odds, Play play, const Unit& unit, Outcome outcome,
                             const CategoryCatalogue& catalogue);
std::optional<long long> oddsFor(const Odds& odds, Play play, const Unit& unit, Outcome outcome,
                                 const CategoryCatalogue& catalogue);
// Whether every unit of the bet is priced by the same keys (the plays on
// numbers), so they are looked up once.
bool oddsAlikeForEveryUnit(const Bet& bet);

} // namespace numpick::bets
