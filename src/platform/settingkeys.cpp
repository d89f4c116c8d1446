#include "platform/settingkeys.h"

#include "platform/text.h"

#include <cassert>

namespace numpick {
namespace {

const SettingDef& checkedDef(SettingId id, SettingKind kind)
{
    const SettingDef& d = settingDef(id);
    assert(d.kind == kind || (kind == SettingKind::Text && d.kind == SettingKind::Choice));
    (void)kind;
    return d;
}

} // namespace

std::u16string readSetting(const IniDocument& doc, SettingId id)
{
    const SettingDef& d = settingDef(id);
    return doc.get(d.section, d.key);
}

bool readBool(const IniDocument& doc, SettingId id)
{
    const SettingDef& d = checkedDef(id, SettingKind::Bool);
    return iniIsTrue(doc.get(d.section, d.key));
}

std::optional<long long> readNumber(const IniDocument& doc, SettingId id)
{
    const SettingDef& d = checkedDef(id, SettingKind::Number);
    return leadingDecimal(doc.get(d.section, d.key));
}

std::u16string readText(const IniDocument& doc, SettingId id)
{
    const SettingDef& d = checkedDef(id, SettingKind::Text);
    return doc.get(d.section, d.key);
}

IniEntry writeBool(SettingId id, bool on)
{
    const SettingDef& d = checkedDef(id, SettingKind::Bool);
    return IniEntry{d.section, d.key, std::u16string(iniBool(on))};
}

IniEntry writeNumber(SettingId id, long long value)
{
    const SettingDef& d = checkedDef(id, SettingKind::Number);
    return IniEntry{d.section, d.key, decimal(value)};
}

IniEntry writeText(SettingId id, std::u16string value)
{
    const SettingDef& d = checkedDef(id, SettingKind::Text);
    return IniEntry{d.section, d.key, std::move(value)};
}

} // namespace numpick
