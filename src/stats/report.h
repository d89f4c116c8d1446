#pragma once
// The StatisticsReport text and the frame it leaves the page in.
#include "platform/clock.h"
#include "stats/counter.h"

#include <string>
#include <string_view>

namespace numpick {

// "００".."０９" below ten, then the full-width digits ("１２", "１００").
std::u16string countLabel(std::int64_t count);

// The coverage section, then every family with a total above 0; CR LF line
// ends, counts in headings in full-width digits.
std::u16string buildReport(const CoverageCount& coverage, const std::array<FamilyCount, kItemFamilyCount>& families);
std::u16string buildReport(const StatisticsCounts& counts);

// Input text to report in one call, as the count button does.
std::u16string statisticsReport(std::u16string_view input, bool filterBrackets,
                                const CategoryCatalogue& catalogue = CategoryCatalogue::standard());

// CR LF, title, CR LF, the site line, CR LF, CR LF, the report, CR LF, CR LF,
// 【2019年2月5日】, CR LF.
std::u16string copyText(std::u16string_view windowTitle, std::u16string_view report, const DateTime& today);
// Today from the application clock.
std::u16string copyText(std::u16string_view windowTitle, std::u16string_view report);

} // namespace numpick
