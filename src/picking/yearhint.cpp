#include "picking/yearhint.h"

#include "platform/text.h"

namespace numpick {

std::u16string catalogueYearHint(int catalogueYear, int currentYear)
{
    if (catalogueYear == currentYear)
        return {};
    return u"生肖、五行按 " + decimal(catalogueYear) + u" 年排列，今年是 " + decimal(currentYear) +
           u" 年：要按今年排列，请在“软件设置”页改“生肖、五行年份”。";
}

} // namespace numpick
