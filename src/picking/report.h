#pragma once
// The text "复制剩余号码" puts on the clipboard: the remaining Numbers grouped
// by zodiac in the panel's column order, or one sorted line.
#include "picking/arrangement.h"
#include "picking/panel.h"
#include "platform/appinfo.h"
#include "platform/clock.h"

#include <string>
#include <string_view>

namespace numpick {

struct ReportOptions {
    PanelLayout layout = PanelLayout::Number;
    bool onlyNumbers = false; // 挑码结果只显示号码
    std::u16string_view title = kWindowTitle; // the window's current title
    std::u16string_view siteLine = kSiteLine;
};

// Column k's members in ascending order, each as two digits and one space
// when remaining or three spaces when killed, so gaps keep the columns
// aligned: 12 characters, 15 for column 01.
std::u16string zodiacLineText(const PickingPanel& panel, int k);

// UTF-16 with CR LF line ends; the clipboard edge encodes it. The count is
// the panel's last refreshed RemainingCount, not a fresh count.
std::u16string buildRemainingReport(const PickingPanel& panel, const ReportOptions& options, const DateTime& now);
// Stamped with appClock().
std::u16string buildRemainingReport(const PickingPanel& panel, const ReportOptions& options);

// The question asked after the copy.
inline constexpr std::u16string_view kMemoPromptTitle = u"提醒";
inline constexpr std::u16string_view kMemoPromptText = u"挑码结果已经复制到剪贴板，是否保存到备忘录？";

} // namespace numpick
