#include "memo/memo.h"

#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/settingkeys.h"
#include "platform/text.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace numpick {
namespace {

std::u16string twoDigits(int v)
{
    std::u16string s;
    s += char16_t(u'0' + (v / 10) % 10);
    s += char16_t(u'0' + v % 10);
    return s;
}

// The failure hint, then the reason the file layer gave: its messages name
// the path in quotes and end with "：" and the system's reason, which the
// player needs here (the memo file is always the same one). A message
// without a reason is given whole.
Error memoSaveFailure(const Error& written)
{
    const std::u16string& message = written.message;
    const size_t quote = message.rfind(u'”');
    std::u16string reason = message;
    if (quote != std::u16string::npos && message.compare(quote + 1, 1, u"：") == 0)
        reason = message.substr(quote + 2);
    return Error{std::u16string(kMemoSaveFailedHint) + u"\n原因：" + reason};
}

} // namespace

MemoSettings readMemoSettings(const fs::path& configFile)
{
    const auto bytes = readFileBytes(configFile);
    const IniDocument doc = IniDocument::parse(bytes ? std::string_view(*bytes) : std::string_view());
    MemoSettings s;
    s.font.bold = readBool(doc, setting<SettingId::MemoBold>);
    s.font.italic = readBool(doc, setting<SettingId::MemoItalic>);
    s.font.strikeOut = readBool(doc, setting<SettingId::MemoStrikeout>);
    s.font.underline = readBool(doc, setting<SettingId::MemoUnderline>);
    s.autoBackup = readBool(doc, setting<SettingId::MemoAutoBackup>);
    s.font.face = readText(doc, setting<SettingId::MemoFace>);
    const long long size = readNumber(doc, setting<SettingId::MemoSize>).value_or(0);
    s.font.size = size > 0 && size <= 1000 ? int(size) : 0;
    s.font.colour = std::uint32_t(readNumber(doc, setting<SettingId::MemoColour>).value_or(0)) & 0x00FFFFFFu;
    return s;
}

std::vector<SettingValue> memoFontSettings(const MemoFont& font)
{
    return {
        writeBool(setting<SettingId::MemoBold>, font.bold),
        writeBool(setting<SettingId::MemoItalic>, font.italic),
        writeBool(setting<SettingId::MemoStrikeout>, font.strikeOut),
        writeBool(setting<SettingId::MemoUnderline>, font.underline),
        writeText(setting<SettingId::MemoFace>, font.face),
        writeNumber(setting<SettingId::MemoSize>, font.size),
        writeNumber(setting<SettingId::MemoColour>, font.colour),
    };
}

std::u16string loadMemoText(const fs::path& memoFile)
{
    auto bytes = readFileBytes(memoFile);
    if (!bytes)
        return {};
    // Neither byte occurs inside a GBK character, so cutting first is safe.
    const size_t stop = bytes->find_first_of(std::string_view("\0\x1a", 2));
    if (stop != std::string::npos)
        bytes->resize(stop);
    return fromGbk(*bytes);
}

std::u16string memoBackupName(const DateTime& t)
{
    return u"备忘录(" + decimal(t.year) + twoDigits(t.month) + twoDigits(t.day) + twoDigits(t.hour) +
           twoDigits(t.minute) + twoDigits(t.second) + u"备份).txt";
}

Result<MemoSaved> saveMemo(const ProgramDir& dir, std::u16string_view text, bool autoBackup, const DateTime& now)
{
    const fs::path memoFile = dir.memoFile();
    MemoSaved saved{std::u16string(kMemoSavedHint), std::nullopt};
    if (autoBackup && fileExists(memoFile)) {
        // A second name for the old file rather than a move: the memo file
        // is there at every moment of the save. A backup of the same second
        // is kept as it is; the memo file is still written.
        const fs::path backup = dir.file(memoBackupName(now));
        if (linkOrCopyFile(memoFile, backup))
            saved.backup = backup;
    }
    if (auto written = writeFileAtomic(memoFile, toGbk(text)); !written) {
        // Nothing was replaced, so nothing needs a backup.
        if (saved.backup)
            (void)removeFile(*saved.backup);
        return memoSaveFailure(written.error());
    }
    return saved;
}

std::u16string memoDateTimeStamp(const DateTime& t)
{
    std::u16string s = decimal(t.year) + u"-" + decimal(t.month) + u"-" + decimal(t.day) + u" ";
    if (t.second != 0)
        s += decimal(t.hour) + u":" + decimal(t.minute) + u":" + decimal(t.second);
    else if (t.minute != 0)
        s += decimal(t.hour) + u":" + decimal(t.minute);
    else if (t.hour != 0)
        s += decimal(t.hour) + u":";
    return u"\r\n【" + s + u"】\r\n";
}

} // namespace numpick
