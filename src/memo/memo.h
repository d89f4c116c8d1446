#pragma once
// The memo pad's file, backups, font settings and date stamp. The memo file
// is GBK text with CR LF line ends, exactly as typed.
#include "platform/clock.h"
#include "platform/programdir.h"
#include "platform/result.h"
#include "platform/settingkeys.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace numpick {

inline constexpr std::u16string_view kMemoSavedHint = u"保存备忘录内容到文件成功！＾_＾";
inline constexpr std::u16string_view kMemoSaveFailedHint = u"保存备忘录内容到文件失败！@_@ 请重新进行保存！";

struct MemoFont {
    std::u16string face = u"宋体"; // empty: the toolkit's default face
    int size = 9; // points; 0 or less: the toolkit's default size
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    std::uint32_t colour = 0; // 0x00BBGGRR
    bool operator==(const MemoFont&) const = default;
};

struct MemoSettings {
    MemoFont font;
    bool autoBackup = false;
};

// Every key is read, a missing one as the empty text: so without keys the
// face is empty, the size 0 and the colour black. Numbers are read like
// atoi; a size beyond 1000 points counts as 0.
MemoSettings readMemoSettings(const std::filesystem::path& configFile);
// The font's keys, in the order they are written.
std::vector<SettingValue> memoFontSettings(const MemoFont& font);

// The memo file's text up to the first NUL or 0x1A byte; a missing or
// unreadable file gives the empty text.
std::u16string loadMemoText(const std::filesystem::path& memoFile);

// "备忘录(20190205083005备份).txt"
std::u16string memoBackupName(const DateTime& now);

struct MemoSaved {
    std::u16string hint; // kMemoSavedHint
    // The backup made by this save; none when auto-backup is off, there was
    // no memo file yet, or a backup of the same second exists already.
    std::optional<std::filesystem::path> backup;
};

// Writes the text (CR LF line ends) to the memo file in the program
// directory. With auto-backup the old memo file first gets the backup as a
// second name (or a copy), then the new text is written beside it and
// renamed into place: the memo file exists at every moment, and a killed
// save leaves the old or the new text. Any failure leaves the old memo file
// as it was, with no backup made; its message is kMemoSaveFailedHint and on
// a second line the reason ("原因：权限不足").
Result<MemoSaved> saveMemo(const ProgramDir& dir, std::u16string_view text, bool autoBackup, const DateTime& now);

// The memo's date stamp: CR LF + "【2019-2-5 8:30:5】" + CR LF. Trailing zero
// fields of the time are left out ("8:30", "8:", or nothing at midnight).
std::u16string memoDateTimeStamp(const DateTime& now);

} // namespace numpick
