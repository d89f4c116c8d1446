/*
 * Tallies how many draws have a stored zodiac that fits each new year convention, and words a
 * warning from the counts. A history is added record by record, then otherFollowed() judges the
 * totals.
 */
#include "history/yearconvention.h"

#include "catalogue/catalogue.h"
#include "platform/text.h"

#include <array>

namespace numpick::history {
namespace {

const std::array<std::string, kZodiacCount>& gbkZodiacs()
{
    static const std::array<std::string, kZodiacCount> names = [] {
        std::array<std::string, kZodiacCount> out;
        for (size_t z = 0; z < out.size(); ++z)
            out[z] = toGbk(kZodiacNames[z]);
        return out;
    }();
    return names;
}

// Gives -1 at the first character that is no digit, and 0 for empty text.
int digitsValue(std::string_view digits)
{
    int v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

void ConventionTally::add(std::uint32_t date, int special, std::string_view zodiac)
{
    // On 20240115 the calendar year is 2024 but the spring year still 2023. For a number of zodiac
    // index 3 the formula then asks for the animal of 2022 or of 2021, so a stored zodiac can
    // match only one.
    const int spring = lotteryYear(date, NewYear::Spring), calendar = lotteryYear(date, NewYear::Calendar);
    if (spring == calendar || !isNumber(special))
        return;
    const auto& names = gbkZodiacs();
    const auto named = [&](int year) {
        return zodiac == names[size_t(zodiacOfYear(year - zodiacIndexOf(special) + 1))];
    };
    spring_ += named(spring) ? 1 : 0;
    calendar_ += named(calendar) ? 1 : 0;
}

void ConventionTally::add(const DrawHistory& history)
{
    for (const DrawRecord& r : history.records())
        if (r.isWellFormed())
            add(std::uint32_t(digitsValue(r.date())), digitsValue(r.special()), r.zodiac());
}

std::optional<NewYear> ConventionTally::otherFollowed(NewYear setting) const
{
    const NewYear other = otherNewYear(setting);
    // With 春节 set, 0 and 3 fits report 元旦; 1 and 50 report nothing.
    if (fitting(setting) == 0 && fitting(other) >= kConventionWitnesses)
        return other;
    return std::nullopt;
}

std::u16string conventionWarning(NewYear followed, const ConventionTally& tally)
{
    return u"开奖记录所存的生肖按" + std::u16string(newYearName(followed)) + u"换年（1 月 1 日至春节之间的 " +
           decimal(tally.fitting(followed)) + u" 期都是），与“生肖换年”设置（" +
           std::u16string(newYearName(otherNewYear(followed))) + u"）不同。";
}

} // namespace numpick::history
