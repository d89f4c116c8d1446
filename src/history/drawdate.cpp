#include "history/drawdate.h"

#include "platform/text.h"

namespace numpick::history {
namespace {

std::u16string issueName(std::uint32_t issue)
{
    return u"第 " + toU16(zeroPadded(issue, 7)) + u" 期";
}

std::u16string dateText(std::uint32_t date)
{
    return toU16(zeroPadded(date, 8));
}

std::u16string againstText(const DatedIssue& draw, std::u16string_view how, std::u16string_view where,
                           std::u16string_view which, const DatedIssue& other)
{
    std::u16string text = issueName(draw.issue) + u"的日期 " + dateText(draw.date) + u" ";
    text += how;
    text += where;
    text += which;
    return text + u"（" + issueName(other.issue) + u"，" + dateText(other.date) + u"）";
}

} // namespace

DatedIssue datedIssue(const DrawRecord& record)
{
    return {std::uint32_t(fieldValue(record.issueCode())), std::uint32_t(fieldValue(record.date()))};
}

Result<void> checkDrawDate(const DatedIssue& draw, const std::optional<DatedIssue>& before,
                           const std::optional<DatedIssue>& after, std::u16string_view where)
{
    // A date in another year would make every later draw of its issue year
    // look out of order, and the zodiac stored with it is the date year's.
    const std::uint32_t year = draw.issue / 1000;
    if (draw.date / 10000 != year)
        return Error{issueName(draw.issue) + u"的日期 " + dateText(draw.date) + u" 不在 " + decimal(year) +
                     u" 年：期数的前 4 位是开奖日期的年份"};
    if (before && draw.date < before->date)
        return Error{againstText(draw, u"早于", where, u"上一期", *before)};
    if (after && draw.date > after->date)
        return Error{againstText(draw, u"晚于", where, u"下一期", *after)};
    return success();
}

} // namespace numpick::history
