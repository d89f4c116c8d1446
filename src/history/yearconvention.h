#pragma once
// Which new year convention a history's stored zodiacs follow. Only draws
// between 1 January and 正月初一 tell: there the lottery year of the market
// (春节) and the calendar year (元旦) give every number another animal. A
// history made under the other convention is said, never rewritten: its
// stored values stay as they are, and settling goes by the setting.
#include "forecast/lotteryyear.h"
#include "history/drawrecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numpick::history {

class ConventionTally {
public:
    // One draw: its date YYYYMMDD, its special number and the stored zodiac
    // as GBK bytes. Draws outside the weeks that tell, and zodiacs that fit
    // neither convention, count for nothing.
    void add(std::uint32_t date, int special, std::string_view zodiac);
    void add(const DrawHistory& history);

    int fitting(NewYear rule) const { return rule == NewYear::Spring ? spring_ : calendar_; }
    // The other convention when the draws follow it: at least three fit it
    // and none fits the setting.
    std::optional<NewYear> otherFollowed(NewYear setting) const;

private:
    int spring_ = 0, calendar_ = 0;
};

inline constexpr int kConventionWitnesses = 3;

// "开奖记录所存的生肖按元旦换年（1 月 1 日至春节之间的 5 期都是），与“生肖换年”设置（春节）不同。"
std::u16string conventionWarning(NewYear followed, const ConventionTally& tally);

} // namespace numpick::history
