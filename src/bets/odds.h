#pragma once
// The player's odds as 赔率.ini in the program directory holds them (GBK,
// CR LF, section [赔率]; read and written by BetStore, store.h): decimal
// odds, the amount returned per 1 staked, stake included.
// No odds are built in: a missing or empty key means the odds are not known,
// and a win then has a result but no money.
//
// Keys: 特码 平码 平特 二全中 三全中 四全中 特串 三中二.中三 三中二.中二
// 二中特.中二 二中特.中特 官方六码.一等 .. 官方六码.七等; 特码.WORD for an item
// word on the special number, with 特码属性 for the words without a key of
// their own; 平特.WORD before 平特 for one word; 49和局 (1, the default, or 0).
#include "bets/bet.h"
#include "bets/outcome.h"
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
inline constexpr std::u16string_view kWordOddsKey = u"特码属性";

class Odds {
public:
    std::optional<long long> find(std::u16string_view key) const;
    void set(std::u16string key, long long odds) { values_[std::move(key)] = odds; }
    // With it (the default) a word of the families 单双, 大小, 半单双, 合数单双,
    // 合数大小 and 尾数大小 on the special number is 和 when the special is 49.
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

// The key that pays a winning result: 特码, 特码.红, 三中二.中二, 官方六码.一等 ...
std::u16string oddsKey(Play play, int keyword, Outcome outcome);
// The odds of a winning result (the word's key, else 特码属性 or 平特); 和
// pays the stake back, 1; none for other results or unknown odds.
std::optional<long long> oddsFor(const Odds& odds, Play play, int keyword, Outcome outcome);

} // namespace numpick::bets
