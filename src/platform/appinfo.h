#pragma once
// The program's fixed names: window title, build, file names and the lines
// that reports and tips carry about the program's web site.
#include <string_view>

namespace numpick {

inline constexpr std::u16string_view kProductName = u"墨川选号助理";
inline constexpr std::u16string_view kWindowTitle = u"墨川选号助理2019";
inline constexpr std::u16string_view kTitleBarText = u"墨川选号助理2019 build 20190205";
inline constexpr std::u16string_view kVersionText = u"2019 build 20190205";
inline constexpr std::u16string_view kCurrentVersion = u"20190205";

// The program's web site is a setting (软件设置 → 网站); reports name it
// with this fixed line.
inline constexpr std::u16string_view kSiteLine = u"官方网站：见“软件设置”中的网站地址";
inline constexpr std::u16string_view kTipFooter = u"墨川选号助理2019　官方网站：见“软件设置”中的网站地址";

inline constexpr std::u16string_view kConfigFileName = u"NumPick.ini";
inline constexpr std::u16string_view kHistoryFileName = u"开奖记录.Hst";
inline constexpr std::u16string_view kHistoryBackupName = u"开奖记录.Hst.bak";
inline constexpr std::u16string_view kMemoFileName = u"备忘录.txt";
inline constexpr std::u16string_view kBetsFileName = u"投注记录.txt";
inline constexpr std::u16string_view kOddsFileName = u"赔率.ini";
inline constexpr std::u16string_view kKillRecordFileName = u"杀码记录.txt";

} // namespace numpick
