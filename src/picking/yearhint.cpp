/*
 * Puts both years and the name of the new-year rule into one Chinese sentence, or returns an empty
 * string when the years match.
 */
#include "picking/yearhint.h"

#include "platform/text.h"

namespace numpick {

std::u16string catalogueYearHint(int catalogueYear, int lotteryYearToday, NewYear newYear)
{
    if (catalogueYear == lotteryYearToday)
        return {};
    return u"生肖、五行按 " + decimal(catalogueYear) + u" 年排列，现在是 " + decimal(lotteryYearToday) + u" 年（" +
           std::u16string(newYearName(newYear)) + u"换年）：要按这一年排列，请在“软件设置”页改“生肖、五行年份”。";
}

} // namespace numpick
