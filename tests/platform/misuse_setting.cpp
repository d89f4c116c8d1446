// Each CASE misuses a setting key and must not compile (tests/platform/
// CMakeLists.txt); CASE 0 is the right use and must.
#include "platform/settingkeys.h"

namespace numpick {

void use(const IniDocument& doc)
{
#if CASE == 0
    (void)readBool(doc, setting<SettingId::MemoBold>);
    (void)readNumber(doc, setting<SettingId::MemoSize>);
    (void)writeNumber(setting<SettingId::MemoSize>, 12);
    (void)writeBool(setting<SettingId::MemoBold>, true);
    (void)readLotteryText(doc, setting<SettingId::LotterySite>, u"新澳门");
#elif CASE == 1
    (void)readBool(doc, setting<SettingId::MemoSize>); // a number read as a flag
#elif CASE == 2
    (void)writeNumber(setting<SettingId::MemoSize>, true); // a flag written as a number
#elif CASE == 3
    (void)writeBool(setting<SettingId::MemoBold>, 1); // a number written as a flag
#elif CASE == 4
    (void)readText(doc, setting<SettingId::Style>); // a choice read as free text
#elif CASE == 5
    (void)readText(doc, setting<SettingId::LotterySite>); // a lottery's key read without its lottery
#endif
}

} // namespace numpick
