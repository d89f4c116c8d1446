#pragma once
// What a unit of a bet came to on its draw.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numpick::bets {

enum class Outcome : std::uint8_t {
    Pending, // 未开奖: the issue is not in the history
    Lost, // 未中
    Tie, // 和: the stake comes back
    Won, // 中
    WonThree, // 中三 (三中二)
    WonTwo, // 中二 (三中二, 二中特)
    WonSpecial, // 中特 (二中特)
    First, // 一等 .. 七等 (官方六码)
    Second,
    Third,
    Fourth,
    Fifth,
    Sixth,
    Seventh,
};

inline constexpr size_t kOutcomeCount = size_t(Outcome::Seventh) + 1;

inline constexpr std::u16string_view kOutcomeTexts[kOutcomeCount] = {u"未开奖", u"未中", u"和",   u"中",   u"中三",
                                                                     u"中二",   u"中特", u"一等", u"二等", u"三等",
                                                                     u"四等",   u"五等", u"六等", u"七等"};

inline constexpr std::u16string_view outcomeText(Outcome outcome)
{
    return kOutcomeTexts[size_t(outcome)];
}

// A result paid at the play's odds (和 only gives the stake back).
inline constexpr bool isWin(Outcome outcome)
{
    return outcome >= Outcome::Won;
}

} // namespace numpick::bets
