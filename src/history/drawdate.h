#pragma once
// The one rule every draw written anew keeps for its date, whoever writes
// it (录入开奖, history add, a CSV import or merge, a refresh): the date lies
// in the year its issue names, and the dates follow the issues. Draws
// already stored are never checked again, so a file written before the rule
// still reads.
#include "history/drawrecord.h"
#include "platform/result.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace numpick::history {

// A draw as far as the rule goes: the issue 2019015 and the date 20190205.
struct DatedIssue {
    std::uint32_t issue = 0;
    std::uint32_t date = 0;
};

// The issue and date of a well-formed record.
DatedIssue datedIssue(const DrawRecord& record);

// The calendar year of the date is the issue's (its first four digits), and
// the date is neither before the date of the draw before it by issue nor
// after the date of the draw after it (the same day is allowed). The message
// names the draw and, for the order, the draw it runs against:
// "第 2019003 期的日期 20190102 早于上一期（第 2019002 期，20190103）"; where
// goes before 上一期 or 下一期 ("开奖记录中的") when the two come from
// different places.
Result<void> checkDrawDate(const DatedIssue& draw, const std::optional<DatedIssue>& before = std::nullopt,
                           const std::optional<DatedIssue>& after = std::nullopt, std::u16string_view where = {});

} // namespace numpick::history
