// The Windows branches of the platform layer, run under Wine: atomic saves
// (a read-only target too), the sweep of what killed saves left, the backup
// link or copy, saves to a device, a directory or a link, the program
// directory and the Chinese reasons. GoogleTest
// is not built for this compiler: each check prints its line, and the exit
// code is 1 when any failed.
#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/systemreason.h"
#include "platform/text.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace numpick;

namespace {

// Raised only by check and read once at the end of main, so a failed check never stops the run:
// later checks still execute and have to cope with whatever state the failed step left.
int g_failed = 0;

// Prints detail for passed checks as well, so callers hand over the message or path without first
// testing the outcome. The temporary string from toUtf8 lives until the end of the full
// expression, which covers the printf call.
void check(bool ok, const char* what, const std::u16string& detail = {})
{
    if (!ok)
        ++g_failed;
    std::printf("%s %s%s%s\n", ok ? "ok    " : "FAILED", what, detail.empty() ? "" : ": ", toUtf8(detail).c_str());
}

// Usable for either outcome: error() is reached only when the result holds one, so callers can
// pass a result to check without branching.
std::u16string message(const Result<void>& r)
{
    return r ? std::u16string(u"(succeeded)") : r.error().message;
}

bool contains(const std::u16string& text, std::u16string_view part)
{
    return text.find(part) != std::u16string::npos;
}

// A failed read becomes a marker text that none of the expected contents equals, so a comparison
// with it turns into a failed check instead of access to a missing value.
std::string read(const fs::path& file)
{
    auto bytes = readFileBytes(file);
    return bytes ? *bytes : std::string("<unreadable>");
}

// The set makes the order of the directory listing irrelevant. Callers compare the whole set,
// which catches a surplus file as well as a vanished one without knowing how a temporary file
// would be named.
std::set<std::u16string> namesIn(const fs::path& dir)
{
    std::set<std::u16string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(pathToU16(entry.path().filename()));
    return names;
}

// INVALID_FILE_ATTRIBUTES has all bits set, the read-only bit among them, so without the first
// test a missing file would count as read-only.
bool readOnly(const fs::path& file)
{
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// The present attributes are read first and only the one bit is changed, so the file keeps its
// others.
void setReadOnly(const fs::path& file, bool on)
{
    const DWORD attributes = GetFileAttributesW(file.c_str());
    SetFileAttributesW(file.c_str(),
                       on ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

// An access mask of 0 is enough to query metadata, and sharing everything avoids a conflict with
// other open handles. A failure gives 0, a count no existing file has, so comparisons with 1 or 2
// fail.
DWORD linkCount(const fs::path& file)
{
    HANDLE h = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    return ok ? info.nNumberOfLinks : 0;
}

// Sets up files without the code under test. Binary mode keeps the bytes from newline translation,
// and a file already there is truncated.
void writeRaw(const fs::path& file, const std::string& bytes)
{
    FILE* f = _wfopen(file.c_str(), L"wb");
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// Expects an empty directory, since it compares the complete listing, and removes its one file
// again for the next group.
void atomicSaves(const fs::path& dir)
{
    const fs::path file = dir / pathFromU16(u"备忘录.txt");
    // The first call creates the file and the second replaces it, so both the new and the existing
    // target are covered.
    check(writeFileAtomic(file, "old").ok() && writeFileAtomic(file, "new content").ok(), "save twice");
    check(read(file) == "new content", "the second save's content");
    check(namesIn(dir) == std::set<std::u16string>{u"备忘录.txt"}, "no temporary file left");

    // Windows refuses to move over a read-only file; the save still
    // replaces it, and the new file is read-only like the one it replaced.
    setReadOnly(file, true);
    const auto saved = writeFileAtomic(file, "over read-only");
    check(saved.ok(), "replace a read-only file", message(saved));
    check(read(file) == "over read-only" && readOnly(file), "the new content, still read-only");
    {
        // Two writes before one commit must arrive joined and in order, with the line ends
        // unchanged.
        StreamedFile streamed(file);
        const auto opened = streamed.open();
        streamed.write("01 02\r\n");
        streamed.write("01 03\r\n");
        const auto committed = streamed.commit();
        check(opened.ok() && committed.ok(), "a streamed save over a read-only file", message(committed));
    }
    check(read(file) == "01 02\r\n01 03\r\n" && readOnly(file), "the streamed content, still read-only");
    {
        // The block ends without commit, so the object is destroyed before the checks below look
        // at the content and the listing. The target must still hold the two lines committed
        // earlier, not "half".
        StreamedFile dropped(file);
        (void)dropped.open();
        dropped.write("half");
    }
    check(read(file) == "01 02\r\n01 03\r\n", "a streamed save without commit changes nothing");
    check(namesIn(dir) == std::set<std::u16string>{u"备忘录.txt"}, "and leaves no temporary file");
    // Windows refuses a plain delete of a read-only file, so the flag is cleared before the
    // removal at the end.
    setReadOnly(file, false);

    // The parent directory is what is missing here, while the read below misses only the file.
    // Windows has separate error codes for the two, and both must lead to the same Chinese reason.
    const auto missing = writeFileAtomic(dir / "missing" / "x.txt", "lost");
    check(!missing.ok() && contains(missing.error().message, u"x.txt") &&
              contains(missing.error().message, u"找不到文件或目录"),
          "a save into a missing directory names the file and the reason", message(missing));
    auto unread = readFileBytes(dir / "nope.Hst");
    check(!unread && contains(unread.error().message, u"找不到文件或目录"), "reading a missing file",
          unread ? u"" : unread.error().message);
    fs::remove(file);
}

void leftoverSweep(const fs::path& dir)
{
    const std::u16string target = u"开奖记录.Hst";
    // Near misses of the leftover pattern, which is the target's name, ".tmp", digits, a dash and
    // digits. In turn: nothing after ".tmp", no dash, letters before the dash, an extension after
    // the number, another file's name, and an unrelated file. Only ".tmp9-41" below fits and is
    // free to go.
    const std::set<std::u16string> others = {u"开奖记录.Hst.tmp",      u"开奖记录.Hst.tmp12",
                                             u"开奖记录.Hst.tmpab-12", u"开奖记录.Hst.tmp1-2.txt",
                                             u"开奖.Hst.tmp5-6",       u"notes"};
    for (const std::u16string& name : others)
        writeRaw(dir / pathFromU16(name), "other");
    writeRaw(dir / pathFromU16(target + u".tmp9-41"), "killed");
    // A save of the same file running in another process right now: open
    // for writing, as the program's saves hold their temporary file.
    const fs::path running = dir / pathFromU16(target + u".tmp77-1");
    // The share mode lacks FILE_SHARE_DELETE, so deleting this file fails for as long as the
    // handle is open. Its name fits the pattern exactly, so the open handle is all that sets it
    // apart from the killed save's file.
    HANDLE h = CreateFileW(running.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    check(h != INVALID_HANDLE_VALUE, "a running save's temporary file");

    check(writeFileAtomic(dir / pathFromU16(target), "saved").ok(), "save beside leftovers");
    // Eight names in all: the six near misses, the saved target and the file held open. The killed
    // save's ".tmp9-41" is left out because the save must have removed it.
    std::set<std::u16string> expected = others;
    expected.insert({target, target + u".tmp77-1"});
    check(namesIn(dir) == expected, "the leftover goes, the running save and other files stay");
    // Closing the handle turns the running save's file into an ordinary leftover, so the sweep
    // below must take it. That is why its name leaves the expected set afterwards.
    CloseHandle(h);

    const ProgramDir program(dir);
    // Leftovers of the settings, the memo and the history's backup. They are never added to the
    // expected set, so each one that survives the sweep fails the comparison.
    for (std::u16string_view name : {u"NumPick.ini", u"备忘录.txt", u"开奖记录.Hst.bak"})
        writeRaw(program.file(std::u16string(name) + u".tmp1-1"), "killed");
    program.removeSaveLeftovers();
    expected.erase(target + u".tmp77-1");
    check(namesIn(dir) == expected, "the start clears the program's own leftovers");
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove(entry.path());
}

// An empty otherVolume skips the copy checks. The steps build on each other: the backup made first
// is the one renamed back at the end.
void backups(const fs::path& dir, const fs::path& otherVolume)
{
    const fs::path file = dir / pathFromU16(u"开奖记录.Hst");
    const fs::path backup = dir / pathFromU16(u"开奖记录.Hst.bak");
    check(writeFileAtomic(file, "draws").ok(), "the history file");
    const auto kept = linkOrCopyFile(file, backup);
    check(kept.ok() && read(backup) == "draws" && read(file) == "draws", "keep a backup beside it", message(kept));
    // A hard link raises the count to 2, while a copy would leave each file at 1. This tells the
    // two apart where the contents cannot.
    check(linkCount(file) == 2, "the backup is a second name");
    const auto again = linkOrCopyFile(file, backup);
    check(!again.ok() && contains(again.error().message, u"文件已存在"), "an existing backup is not replaced",
          message(again));
    // Both names share one file at this point, so writing in place would change the backup too. It
    // keeps "draws" only because the save puts a new file under the history's name.
    check(writeFileAtomic(file, "newer draws").ok() && read(backup) == "draws", "a later save leaves the backup");

    // Where no link can be made (another volume), a copy that is as
    // read-only as the file.
    if (otherVolume.empty()) {
        std::printf("skip   a copy to another volume (none given)\n");
    } else {
        const fs::path copy = otherVolume / pathFromU16(u"开奖记录.Hst.bak");
        // An existing target is refused, so a copy left by an earlier run would fail the check.
        // Removing a file that is not there is no error.
        fs::remove(copy);
        // Set before the copy is made, so that the check below can see the attribute carried over
        // to the other volume.
        setReadOnly(file, true);
        const auto copied = linkOrCopyFile(file, copy);
        check(copied.ok() && read(copy) == "newer draws", "a backup on another volume", message(copied));
        check(linkCount(copy) == 1 && readOnly(copy), "is a read-only copy");
        setReadOnly(file, false);
        setReadOnly(copy, false);
        fs::remove(copy);
    }

    // The last argument decides whether an existing target may be replaced. The refused call must
    // leave both files, because the second call moves the same backup and expects its "draws" in
    // place of "newer draws".
    const auto renamed = renameFile(backup, file, false);
    check(!renamed.ok() && read(file) == "newer draws", "a rename without replace keeps the target");
    const auto restored = renameFile(backup, file, true);
    check(restored.ok() && read(file) == "draws" && !fileExists(backup), "a rename with replace", message(restored));
    fs::remove(file);
}

// GetFileAttributesW reports on the link itself and does not follow it, so this also works for
// links that lead nowhere or in a circle.
bool isReparsePoint(const fs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Not a plain file at the path: a device, a directory, a symbolic link.
void specialTargets(const fs::path& dir)
{
    // NUL discards what it is given, so nothing can be read back: success and the absence of new
    // files are all there is to check.
    const auto toNul = writeFileAtomic(L"NUL", "nothing");
    check(toNul.ok(), "a save to NUL is written into it", message(toNul));
    {
        StreamedFile streamed(L"NUL");
        const auto opened = streamed.open();
        streamed.write("01 02\r\n");
        const auto committed = streamed.commit();
        check(opened.ok() && committed.ok(), "and so is a streamed one", message(committed));
    }
    check(namesIn(dir).empty(), "no temporary file anywhere");

    const fs::path folder = dir / pathFromU16(u"文件夹.csv");
    fs::create_directory(folder);
    const auto intoFolder = writeFileAtomic(folder, "lost");
    check(!intoFolder.ok() && contains(intoFolder.error().message, u"是目录"), "a directory is refused",
          message(intoFolder));
    // The folder must still be empty for the plain remove below, which does not delete a directory
    // with contents.
    check(fs::is_empty(folder) && namesIn(dir) == std::set<std::u16string>{u"文件夹.csv"}, "and nothing is written");
    fs::remove(folder);

    // Symbolic links need a privilege or developer mode on Windows; where
    // none can be made the checks are skipped.
    const fs::path real = dir / pathFromU16(u"真的.Hst");
    const fs::path link = dir / pathFromU16(u"开奖记录.Hst");
    writeRaw(real, "old");
    constexpr DWORD kUnprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    // The call's own success is not relied on: unless the path really shows up as a link, the
    // checks below would test an ordinary file.
    if (!CreateSymbolicLinkW(link.c_str(), real.c_str(), kUnprivileged) || !isReparsePoint(link)) {
        std::printf("skip   saves through a symbolic link (none can be made here)\n");
    } else {
        const auto through = writeFileAtomic(link, "new");
        check(through.ok() && isReparsePoint(link) && read(real) == "new", "a save through a link keeps the link",
              message(through));
        const fs::path a = dir / "a.Hst", b = dir / "b.Hst";
        // The first link points to a name that does not exist yet, which Windows allows, and the
        // second closes the circle. The error must name a.Hst, the path the caller asked for.
        CreateSymbolicLinkW(a.c_str(), b.c_str(), kUnprivileged);
        CreateSymbolicLinkW(b.c_str(), a.c_str(), kUnprivileged);
        const auto loop = writeFileAtomic(a, "lost");
        check(!loop.ok() && contains(loop.error().message, u"a.Hst") && isReparsePoint(a) && isReparsePoint(b),
              "a loop of links is refused", message(loop));
        // DeleteFileW removes a link and not its target, so the real file is still there for the
        // removal below.
        DeleteFileW(a.c_str());
        DeleteFileW(b.c_str());
        DeleteFileW(link.c_str());
    }
    fs::remove(real);

    // What another run left goes; a file in use (a download of another
    // copy) and a directory of the name stay.
    const fs::path left = dir / "NumPick.exe.tmp";
    writeRaw(left, "stale");
    {
        // The hold lasts until the end of the block. It lets readers in, as the content is read
        // while it is held, but must keep the file from being removed. The same call after the
        // block then succeeds.
        FileInUse held(left);
        check(held.held(), "a file held in use");
        removeLeftoverFile(left);
        check(read(left) == "stale", "stays while it is held");
    }
    removeLeftoverFile(left);
    check(!fileExists(left), "and goes when it is not");
    fs::create_directory(left);
    removeLeftoverFile(left);
    check(fs::is_directory(left), "a directory of that name stays");
    fs::remove(left);

    // A restore's move onto the history, over an older file.
    writeRaw(dir / "h.bak", "backup");
    writeRaw(dir / "h.Hst", "current");
    const auto moved = moveOnto(dir / "h.bak", dir / "h.Hst");
    check(moved.ok() && read(dir / "h.Hst") == "backup" && !fileExists(dir / "h.bak"), "a move onto a file",
          message(moved));
    fs::remove(dir / "h.Hst");
}

// plainDir: a name the ANSI code page holds, for the environment variable.
void programDirectory(const fs::path& dir, const fs::path& plainDir)
{
    const fs::path exe = executablePath();
    // The expected name is fixed, so the check fails if the test is built or started under another
    // file name.
    check(exe.filename() == "windows_platform_test.exe" && fileExists(exe), "the executable's path", pathToU16(exe));
    check(executableDirectory() == exe.parent_path(), "the executable's directory");
    check(checkWritableDirectory(dir).ok(), "a writable directory");
    // Relies on the directory being empty on entry, so whatever the writability check created must
    // be gone again.
    check(namesIn(dir).empty(), "the probe leaves nothing behind");

    const fs::path other = dir / pathFromU16(u"数据");
    fs::create_directory(other);
    // The arguments are the directory named by the user, the environment's value, the program's
    // own directory and, in one call below, the user's directory. Each call leaves out the sources
    // before the one it tests.
    const auto named = resolveProgramDirectory(other, nullptr, dir);
    check(named && *named == other, "the directory named on the command line",
          named ? pathToU16(*named) : named.error().message);
    // As std::getenv gives it: in the ANSI code page, where the euro sign is
    // a byte that is not its character's number (0x80 for U+20AC).
    const fs::path euro = fs::path(plainDir.native() + L" €");
    fs::create_directory(euro);
    // Set through the wide function so that the full name goes in. std::getenv below reads the
    // runtime's narrow form of it, which is the conversion being tested.
    _wputenv_s(L"NUMPICK_TEST_DIR", euro.c_str());
    BOOL lossy = FALSE;
    // With no output buffer the call only measures, but it still reports whether a character had
    // to be replaced. WC_NO_BEST_FIT_CHARS makes a lookalike count as a loss too, since the path
    // would then name another directory.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, euro.c_str(), -1, nullptr, 0, nullptr, &lossy);
    if (lossy) {
        std::printf("skip   the directory in the environment (code page %u cannot hold it)\n", GetACP());
    } else {
        const auto fromEnvironment = resolveProgramDirectory(std::nullopt, std::getenv("NUMPICK_TEST_DIR"), dir);
        check(fromEnvironment && *fromEnvironment == euro, "the directory in the environment",
              fromEnvironment ? pathToU16(*fromEnvironment) : fromEnvironment.error().message);
    }
    const auto own = resolveProgramDirectory(std::nullopt, nullptr, dir);
    check(own && *own == dir, "else the executable's directory");

    const fs::path missing = dir / "gone";
    const auto notThere = resolveProgramDirectory(missing, nullptr, dir);
    check(!notThere && contains(notThere.error().message, u"gone") && !fs::exists(missing),
          "a missing directory is an error and is not created", notThere ? u"" : notThere.error().message);
    // This plain file also serves the checks below: nothing can exist beneath it, so "file/bin"
    // stands for an own directory that cannot be used.
    writeRaw(dir / "file", "x");
    check(!resolveProgramDirectory(dir / "file", nullptr, dir), "a file is not a directory");

    const fs::path user = dir / "user" / "numpick";
    // Neither "user" nor "numpick" exists yet, so the fallback has to create both levels. A
    // missing directory named by the user is an error instead, as checked above.
    const auto installed = resolveProgramDirectory(std::nullopt, nullptr, dir / "file" / "bin", user);
    check(installed && *installed == user && fs::is_directory(user), "an unusable own directory uses the user's");
    check(isInstalledCopy(dir / "file" / "bin") && !isInstalledCopy(dir), "an installed copy");
    // The location depends on the account, so only the last name and the presence of a parent are
    // checked.
    const fs::path data = userDataDirectory();
    check(data.filename() == "numpick" && !data.parent_path().empty(), "the user data directory", pathToU16(data));

    const ProgramDir program(dir);
    check(pathToU16(program.historyFile().filename()) == u"开奖记录.Hst" &&
              pathToU16(program.memoFile().filename()) == u"备忘录.txt" &&
              program.configFile().filename() == "NumPick.ini",
          "the program's file names");
    fs::remove_all(dir / "user");
    fs::remove(other);
    fs::remove(euro);
    fs::remove(dir / "file");
}

void reasons()
{
    struct Case {
        DWORD code;
        std::u16string_view reason;
    };
    for (const Case& c :
         {Case{ERROR_ACCESS_DENIED, u"权限不足"}, Case{ERROR_DISK_FULL, u"磁盘已满"},
          Case{ERROR_PATH_NOT_FOUND, u"找不到文件或目录"}, Case{ERROR_ALREADY_EXISTS, u"文件已存在"},
          Case{ERROR_SHARING_VIOLATION, u"文件正被其他程序使用"}, Case{ERROR_WRITE_PROTECT, u"磁盘有写保护"},
          Case{ERROR_CANT_RESOLVE_FILENAME, u"符号链接层数太多"}}) {
        // On Windows system_category takes Win32 codes and generic_category takes errno values.
        // The same number means different things in each, so systemReason has to respect the
        // category.
        const std::u16string said = systemReason(std::error_code(int(c.code), std::system_category()));
        check(said == c.reason, "a Windows reason in Chinese", said);
    }
    check(systemReason(std::error_code(ENOSPC, std::generic_category())) == u"磁盘已满", "an errno reason");
    // This text comes from Windows in whatever language is installed, so only its presence can be
    // checked.
    const std::u16string rare = systemReason(std::error_code(int(ERROR_INVALID_FUNCTION), std::system_category()));
    check(!rare.empty(), "a rare reason in the system's words", rare);
}

} // namespace

int main(int argc, char** argv)
{
    // A directory of its own with a Chinese name, so no name goes through
    // the ANSI code page unnoticed.
    wchar_t temp[MAX_PATH + 1];
    // The returned length excludes the terminator, and the path ends in a backslash, so the names
    // below can be appended directly.
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    const std::u16string pid = decimal(static_cast<long long>(GetCurrentProcessId()));
    const fs::path root = fs::path(std::wstring(temp, n)) / pathFromU16(u"numpick 测试 " + pid);
    // Never created itself: it is the stem to which programDirectory adds " €". With process id
    // 4242 that gives "numpick 4242 €" beside "numpick 测试 4242".
    const fs::path plainRoot = fs::path(std::wstring(temp, n)) / pathFromU16(u"numpick " + pid);
    fs::create_directories(root);
    // An optional directory on another volume, for the copy a link cannot be.
    const fs::path otherVolume = argc > 1 ? fs::path(argv[1]) : fs::path();

    // The groups share one directory, and several compare its entire listing, so each must leave
    // it empty for the next.
    atomicSaves(root);
    leftoverSweep(root);
    backups(root, otherVolume);
    specialTargets(root);
    programDirectory(root, plainRoot);
    reasons();

    std::error_code ignored;
    // The overload with an error code does not throw, so a failed cleanup cannot replace the exit
    // code of the checks.
    fs::remove_all(root, ignored);
    std::printf("%s\n", g_failed == 0 ? "all passed" : "some checks failed");
    return g_failed == 0 ? 0 : 1;
}
