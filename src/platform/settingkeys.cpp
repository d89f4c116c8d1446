/*
 * Turns typed setting keys into lookups in a parsed settings document and into entries ready to be
 * written. Both directions take the key's name from settingDef, so a write lands where the
 * matching read looks. The write functions that return a SettingValue change nothing by
 * themselves; the file is touched only by writeSettings.
 */
#include "platform/settingkeys.h"

#include "platform/text.h"

namespace numpick {
namespace {

template <SettingKind K> SettingValue value(SettingKey<K> key, std::u16string text)
{
    const SettingDef& d = settingDef(key.id);
    return SettingValue{key.id, IniEntry{std::u16string(d.section), d.key, std::move(text)}};
}

} // namespace

std::u16string readSetting(const IniDocument& doc, SettingId id)
{
    const SettingDef& d = settingDef(id);
    return doc.get(d.section, d.key);
}

bool readBool(const IniDocument& doc, BoolKey key)
{
    // A missing key reads as the empty text and is therefore false.
    return iniIsTrue(readSetting(doc, key.id));
}

std::optional<long long> readNumber(const IniDocument& doc, NumberKey key)
{
    return leadingDecimal(readSetting(doc, key.id));
}

std::u16string readText(const IniDocument& doc, TextKey key)
{
    return readSetting(doc, key.id);
}

std::u16string readChoice(const IniDocument& doc, ChoiceKey key)
{
    return readSetting(doc, key.id);
}

SettingValue writeFlag(BoolKey key, bool on)
{
    return value(key, std::u16string(iniBool(on)));
}

SettingValue writeNumber(NumberKey key, long long number)
{
    return value(key, decimal(number));
}

SettingValue writeText(TextKey key, std::u16string text)
{
    return value(key, std::move(text));
}

SettingValue writeChoice(ChoiceKey key, std::u16string text)
{
    return value(key, std::move(text));
}

std::u16string lotterySection(std::u16string_view lottery)
{
    return std::u16string(settings_keys::kLotterySection) + std::u16string(lottery);
}

std::u16string readLotteryText(const IniDocument& doc, LotteryKey key, std::u16string_view lottery)
{
    // The table's section for these keys is only the prefix, so the full section name is built
    // from the lottery's name; value() would use the bare prefix.
    return doc.get(lotterySection(lottery), settingDef(key.id).key);
}

SettingValue writeLotteryText(LotteryKey key, std::u16string_view lottery, std::u16string text)
{
    return SettingValue{key.id, IniEntry{lotterySection(lottery), settingDef(key.id).key, std::move(text)}};
}

Result<void> writeSettings(const std::filesystem::path& file, const std::vector<SettingValue>& values)
{
    std::vector<IniEntry> entries;
    entries.reserve(values.size());
    // Order is kept and the ids are dropped, since an entry already carries its section and key.
    for (const SettingValue& v : values)
        entries.push_back(v.entry);
    return iniWriteAll(file, entries);
}

} // namespace numpick
