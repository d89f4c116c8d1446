#include "settings/settings.h"

#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>

namespace numpick {
namespace {

// Outside the catalogue's years the default year stays.
int catalogueYearOf(std::optional<long long> year)
{
    return year && *year >= kMinCatalogueYear && *year <= kMaxCatalogueYear ? int(*year) : kDefaultCatalogueYearSetting;
}

} // namespace

LoadedSettings applySettings(const IniDocument& doc, const SettingsState& current)
{
    LoadedSettings out;
    SettingsState& s = out.boxes;
    s = current;
    AppliedSettings& a = out.applied.emplace();
    s.alwaysOnTop = readBool(doc, setting<SettingId::AlwaysOnTop>);
    a.alwaysOnTop = s.alwaysOnTop;

    const std::u16string style = readChoice(doc, setting<SettingId::Style>);
    if (style.empty() || style == kStyleNames[0]) {
        // The standard box is ticked; the window keeps the look it has.
        s.style = ThemeStyle::Standard;
    } else {
        for (int i = 1; i < 4; ++i) {
            if (style == kStyleNames[size_t(i)]) {
                s.style = ThemeStyle(i);
                a.look = ThemeStyle(i);
            }
        }
    }

    s.layout = readChoice(doc, setting<SettingId::Layout>) == u"生肖" ? PanelLayout::Zodiac : PanelLayout::Number;
    a.layout = s.layout;
    s.onlyNumbers = readBool(doc, setting<SettingId::OnlyNumbers>);
    s.detailedHistory = readBool(doc, setting<SettingId::DetailedHistory>);
    a.historyColumns = s.detailedHistory ? 19 : 8;
    s.bracketFilter = readBool(doc, setting<SettingId::BracketFilter>);
    for (int i = 0; i < 3; ++i)
        s.liveUrls[size_t(i)] = readText(doc, kLiveUrlSettings[i]);
    s.siteUrl = readText(doc, setting<SettingId::SiteUrl>);
    s.catalogueYear = catalogueYearOf(readNumber(doc, setting<SettingId::CatalogueYear>));
    s.newYear = newYearFromSetting(readChoice(doc, setting<SettingId::NewYear>));
    return out;
}

LoadedSettings loadSettings(const std::filesystem::path& file, const SettingsState& current)
{
    if (!fileExists(file)) {
        LoadedSettings out;
        out.boxes = current;
        out.written = restoreDefaults(file, out.boxes);
        // This run still starts with the default boxes.
        if (!out.written)
            tickDefaults(out.boxes);
        return out;
    }
    auto bytes = readFileBytes(file);
    return applySettings(IniDocument::parse(bytes ? *bytes : std::string()), current);
}

void tickDefaults(SettingsState& boxes)
{
    boxes.alwaysOnTop = true;
    boxes.style = ThemeStyle::Standard;
    boxes.layout = PanelLayout::Number;
    boxes.onlyNumbers = false;
    boxes.detailedHistory = false;
    boxes.bracketFilter = true;
}

std::vector<SettingValue> restoredDefaults()
{
    std::vector<SettingValue> values;
    for (const SettingDef& d : kSettingTable)
        if (!d.restoredDefault.empty())
            values.push_back(
                SettingValue{d.id, IniEntry{std::u16string(d.section), d.key, std::u16string(d.restoredDefault)}});
    return values;
}

Result<void> restoreDefaults(const std::filesystem::path& file, SettingsState& boxes)
{
    auto written = writeSettings(file, restoredDefaults());
    // The boxes say what the file holds: a failed write ticks nothing.
    if (written)
        tickDefaults(boxes);
    return written;
}

Result<std::vector<SettingId>> applySettingsChange(const std::filesystem::path& file, SettingsState& running,
                                                   const SettingsChange& change)
{
    if (!change.written.empty())
        if (auto written = writeSettings(file, change.written); !written)
            return written.error();
    if (change.edit)
        change.edit(running);
    std::vector<SettingId> keys;
    if (change.followedAtNextStart)
        return keys;
    const auto add = [&keys](SettingId id) {
        if (std::find(keys.begin(), keys.end(), id) == keys.end())
            keys.push_back(id);
    };
    for (const SettingValue& v : change.written)
        add(v.id);
    for (SettingId id : change.edited)
        add(id);
    return keys;
}

std::vector<SettingValue> settingsEntries(const SettingsState& boxes)
{
    std::vector<SettingValue> entries;
    entries.push_back(writeBool(setting<SettingId::AlwaysOnTop>, boxes.alwaysOnTop));
    if (boxes.style)
        entries.push_back(writeChoice(setting<SettingId::Style>, std::u16string(kStyleNames[size_t(*boxes.style)])));
    entries.push_back(writeChoice(setting<SettingId::Layout>, boxes.layout == PanelLayout::Zodiac ? u"生肖" : u"号码"));
    entries.push_back(writeBool(setting<SettingId::OnlyNumbers>, boxes.onlyNumbers));
    entries.push_back(writeBool(setting<SettingId::DetailedHistory>, boxes.detailedHistory));
    entries.push_back(writeBool(setting<SettingId::BracketFilter>, boxes.bracketFilter));
    return entries;
}

std::vector<SettingValue> savedSettings(const std::filesystem::path& file, const SettingsState& boxes)
{
    std::vector<SettingValue> entries = settingsEntries(boxes);
    // The zodiac year and the web site are written only once they matter,
    // so an older program's file stays as that program would write it.
    const SettingDef& year = settingDef(SettingId::CatalogueYear);
    if (boxes.catalogueYear != kDefaultCatalogueYearSetting || !iniRead(file, year.section, year.key).empty())
        entries.push_back(writeNumber(setting<SettingId::CatalogueYear>, boxes.catalogueYear));
    const SettingDef& newYear = settingDef(SettingId::NewYear);
    if (boxes.newYear != NewYear::Spring || !iniRead(file, newYear.section, newYear.key).empty())
        entries.push_back(writeChoice(setting<SettingId::NewYear>, std::u16string(newYearName(boxes.newYear))));
    const SettingDef& site = settingDef(SettingId::SiteUrl);
    if (!boxes.siteUrl.empty() || !iniRead(file, site.section, site.key).empty())
        entries.push_back(writeText(setting<SettingId::SiteUrl>, boxes.siteUrl));
    return entries;
}

Result<void> saveSettings(const std::filesystem::path& file, const SettingsState& boxes)
{
    return writeSettings(file, savedSettings(file, boxes));
}

} // namespace numpick
