#include "platform/settingkeys.h"

namespace numpick {

std::u16string readSetting(const IniDocument& doc, SettingId id)
{
    const SettingDef& d = settingDef(id);
    return doc.get(d.section, d.key);
}

IniEntry settingEntry(SettingId id, std::u16string value)
{
    const SettingDef& d = settingDef(id);
    return IniEntry{d.section, d.key, std::move(value)};
}

} // namespace numpick
