#pragma once
// The self-update's fixed parts: the UpdateInfo text, the names of the
// downloaded and swapped files, and the swap itself.
#include "platform/appinfo.h"
#include "platform/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick {

inline constexpr std::u16string_view kUpdateInfoPath = u"/soft/npwinup.txt";
inline constexpr std::u16string_view kUpdateDownloadPath = u"/soft/NumPick.exe";
// Published beside the download: its SHA-256 digest in hex as the first word.
inline constexpr std::u16string_view kUpdateDigestPath = u"/soft/NumPick.exe.sha256";
inline constexpr std::u16string_view kUpdateTempName = u"NumPick.exe.tmp";

struct UpdateInfo {
    std::u16string latestVersion; // yyyymmdd
    std::vector<std::u16string> notes;
};

// Bytes 1..8 name the latest build; the notes run from byte 10 up to, not
// including, the last byte, items separated by "@". Nothing is offered
// (std::nullopt) unless all eight bytes are digits and the build is newer.
std::optional<UpdateInfo> parseUpdateInfo(std::string_view bytes, std::u16string_view currentVersion = kCurrentVersion);

// The notes box: each item followed by CR LF CR LF.
std::u16string updateNotesText(const UpdateInfo& info);

// 墨川选号助理2019 build 20190301 (".exe" added on Windows).
std::u16string newExecutableName(std::u16string_view latestVersion);

// Where the new build goes: on Windows the versioned name beside the
// running executable; elsewhere the running executable's own name, which
// launchers, desktop entries and scripts call it by.
std::filesystem::path updatedExecutablePath(const std::filesystem::path& runningExecutable,
                                            std::u16string_view latestVersion);

// The executable the update replaces: the file the running executable's
// links lead to, so a program started through a link (~/bin/numpick →
// ~/apps/numpick/numpick) is replaced where it lives and the link keeps
// leading to it. The path itself when it is no link or cannot be followed.
std::filesystem::path swappedExecutable(const std::filesystem::path& runningExecutable);

// Where the download waits for the swap: NumPick.exe.tmp beside the
// swapped executable, so the swap is a rename within one directory.
std::filesystem::path updateTempFile(const std::filesystem::path& runningExecutable);

// The first word of a digest file as 64 lower-case hex digits.
std::optional<std::string> parseSha256Digest(std::string_view bytes);

// The swap at exit. Without the temporary file nothing happens (nullopt).
// Otherwise the running executable (swappedExecutable: a link is followed
// and stays) becomes its own name + ".bak" (an older backup of that name is
// replaced), the temporary file becomes newExecutable (which may be the
// running executable's name, then the file behind its link) with the
// running executable's mode, and its path is returned. If the second move
// fails the running executable is put back, so the program is never left
// without one.
Result<std::optional<std::filesystem::path>> replaceExecutable(const std::filesystem::path& tempFile,
                                                               const std::filesystem::path& runningExecutable,
                                                               const std::filesystem::path& newExecutable);

} // namespace numpick
