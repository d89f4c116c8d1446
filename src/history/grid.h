#pragma once
// What the history grids show of a DrawRecord: the 19 columns, the derived
// items of the special number and their background colours, as plain data.
#include "catalogue/catalogue.h"
#include "history/drawrecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numpick::history {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

struct GridColumn {
    std::u16string_view header;
    int width;
};

inline constexpr int kColumnCount = 19;
inline constexpr int kBasicColumnCount = 8; // without the detailed items
inline constexpr int kBallColumn = 5;
inline constexpr int kFirstDetailedColumn = 8;

inline constexpr std::array<GridColumn, kColumnCount> kGridColumns = {{
    {u"序号", 60},     {u"年份/期数", 100}, {u"开奖日期", 100}, {u"大小序平码", 160}, {u"落球序平码", 160},
    {u"特别号码", 70}, {u"特肖", 60},       {u"五行", 60},      {u"总和", 60},        {u"特头", 60},
    {u"特尾", 60},     {u"特合", 60},       {u"特单双", 60},    {u"特大小", 60},      {u"特波色", 60},
    {u"特合单双", 70}, {u"特合大小", 70},   {u"特尾大小", 70},  {u"家野", 70},
}};

inline constexpr Rgb kLightGrey{236, 236, 236};
inline constexpr Rgb kDarkGrey{192, 192, 192};
inline constexpr Rgb kRedWaveBackground{255, 128, 192};
inline constexpr Rgb kGreenWaveBackground{0, 224, 128};
inline constexpr Rgb kBlueWaveBackground{0, 136, 255};
// Query results with their next draws: odd data rows (1, 3, ...) green.
inline constexpr Rgb kBandColour{0, 224, 128};
inline constexpr Rgb kWhite{255, 255, 255};

// The text of a cell, columns 0..18; rowNumber goes into column 0. Column 5
// gives the special number's text (a grid shows its ball instead). Fields
// cut short by a garbled line give short or empty texts.
std::u16string cellText(const DrawRecord& record, int column, size_t rowNumber);
// The background of a detailed item (columns 12..18); none elsewhere.
std::optional<Rgb> cellBackground(const DrawRecord& record, int column);

// The six regular numbers of a well-formed draw.
NumberSet regularNumbers(const DrawRecord& record);
// "01 03 05 12 40 49 ": the six regular numbers ascending, each followed by
// one space.
std::u16string sortedRegularText(const DrawRecord& record);
// The Number whose ball column 5 shows; 0 when the special-number text is
// not one of "01".."49" (no ball and no wave colour then).
int ballNumber(const DrawRecord& record);

// The main grid leaves the row of a line without an issue code empty (the
// last line after a trailing CR LF).
inline bool isBlankRow(const DrawRecord& record)
{
    return record.issueCode().empty();
}

// A grid row as one line of text: columns 0..18 separated by TAB, column 5
// as text, the detailed items empty unless asked for.
std::u16string rowLine(const DrawRecord& record, size_t rowNumber, bool detailed);

} // namespace numpick::history
