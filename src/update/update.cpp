/*
 * Parses the publisher's update text and digest file, derives the file names of an update, and
 * swaps the downloaded program in for the running one. The functions keep no state between calls;
 * everything passes through arguments and results. A link to the running program is resolved by
 * one function, which both the temporary file's location and the swap use, so the two agree on the
 * directory.
 */
#include "update/update.h"

#include "platform/files.h"
#include "platform/text.h"

#include <system_error>

namespace fs = std::filesystem;

namespace numpick {

std::optional<UpdateInfo> parseUpdateInfo(std::string_view bytes, std::u16string_view currentVersion)
{
    if (bytes.size() < 8)
        return std::nullopt;
    long long latest = 0;
    for (char c : bytes.substr(0, 8)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        latest = latest * 10 + (c - '0');
    }
    // Only the digits of the current version count, so "2019-03-01" would compare as 20190301.
    long long current = 0;
    for (char16_t c : currentVersion)
        if (c >= u'0' && c <= u'9')
            current = current * 10 + (c - u'0');
    // Eight-digit numbers are exact in a double, so this means strictly newer: 20190301 over
    // 20190215 passes, an equal build does not.
    if (!(double(latest) - double(current) > 0.0000001))
        return std::nullopt;

    UpdateInfo info;
    info.latestVersion = toU16(bytes.substr(0, 8));
    // With ten bytes or fewer no note text is left, and notes stays empty instead of holding one
    // empty item.
    if (bytes.size() > 10) {
        // Written in GBK by the publisher; a text saved as UTF-8 reads too.
        const std::u16string notes = decodeUtf8OrGbk(bytes.substr(9, bytes.size() - 10));
        // Splits at each "@" and keeps empty items: "a@@b" gives "a", "" and "b".
        size_t start = 0;
        for (;;) {
            const size_t at = notes.find(u'@', start);
            info.notes.push_back(notes.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start));
            if (at == std::u16string::npos)
                break;
            start = at + 1;
        }
    }
    return info;
}

std::u16string updateNotesText(const UpdateInfo& info)
{
    std::u16string text;
    for (const std::u16string& item : info.notes)
        text += item + u"\r\n\r\n";
    return text;
}

std::u16string newExecutableName(std::u16string_view latestVersion)
{
    std::u16string name(kProductName);
    name += latestVersion.substr(0, 4);
    name += u" build ";
    name += latestVersion;
#ifdef _WIN32
    name += u".exe";
#endif
    return name;
}

fs::path updatedExecutablePath(const fs::path& runningExecutable, std::u16string_view latestVersion)
{
#ifdef _WIN32
    return runningExecutable.parent_path() / pathFromU16(newExecutableName(latestVersion));
#else
    (void)latestVersion;
    return runningExecutable;
#endif
}

fs::path swappedExecutable(const fs::path& runningExecutable)
{
    auto followed = followLinks(runningExecutable);
    return followed ? *followed : runningExecutable;
}

fs::path updateTempFile(const fs::path& runningExecutable)
{
    return swappedExecutable(runningExecutable).parent_path() / pathFromU16(kUpdateTempName);
}

std::optional<std::string> parseSha256Digest(std::string_view bytes)
{
    size_t start = 0;
    while (start < bytes.size() &&
           (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    // Text after the first word, such as a file name, is ignored.
    std::string word;
    for (size_t i = start; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            break;
        word += c;
    }
    if (word.size() != 64)
        return std::nullopt;
    // Upper-case digits are folded, so digests can be compared as plain strings.
    for (char& c : word) {
        if (c >= 'A' && c <= 'F')
            c = char(c - 'A' + 'a');
        else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    return word;
}

Result<std::optional<fs::path>> replaceExecutable(const fs::path& tempFile, const fs::path& runningExecutable,
                                                  const fs::path& newExecutable)
{
    if (!fileExists(tempFile))
        return std::optional<fs::path>();
    // Renaming a link would move the link aside and leave the program it
    // leads to as it was.
    const fs::path running = swappedExecutable(runningExecutable);
    // The caller's unresolved path is compared here; when both are the same link, the file behind
    // it is the target, otherwise the rename would land on the link itself.
    const fs::path target = newExecutable == runningExecutable ? running : newExecutable;
    fs::path backup = running;
    backup += ".bak";
#ifndef _WIN32
    // Who may run the program stays as the user set it.
    std::error_code modeError;
    // Read before the renames, since afterwards nothing need exist at this path.
    const fs::perms mode = fs::status(running, modeError).permissions();
#endif
    // A backup that cannot be removed ends the swap while the running program is still in place.
    if (fileExists(backup))
        if (auto removed = removeFile(backup); !removed)
            return removed.error();
    if (auto moved = renameFile(running, backup, true); !moved)
        return moved.error();
    if (auto swapped = renameFile(tempFile, target, true); !swapped) {
        (void)renameFile(backup, running, false);
        return swapped.error();
    }
#ifndef _WIN32
    std::error_code ec;
    // 0755 stands in when the old mode could not be read; an error here does not undo the finished
    // swap.
    fs::permissions(target, modeError || mode == fs::perms::unknown ? fs::perms(0755) : mode & fs::perms::mask,
                    fs::perm_options::replace, ec);
#endif
    return std::optional<fs::path>(target);
}

} // namespace numpick
