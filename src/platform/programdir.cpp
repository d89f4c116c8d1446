/*
 * Finds the directory the program keeps its files in and names each file inside it.
 * resolveProgramDirectory settles on one candidate and passes it through usable, so a path it
 * returns was an existing directory that passed the write check. ProgramDir then joins fixed names
 * to that path without touching the disk, apart from its sweep of leftovers. How the process was
 * started is kept separately, in one process-wide slot that recordLaunch fills and launchCommand
 * copies from.
 */
#include "platform/programdir.h"

#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace numpick {

fs::path executablePath()
{
#ifdef _WIN32
    std::wstring buf(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
    // The call returns the number of characters written, so this cuts the unused zeros; on failure
    // it is 0 and the path comes out empty, which executableDirectory answers with the current
    // directory.
    buf.resize(n);
    return fs::path(buf);
#else
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
#endif
}

fs::path executableDirectory()
{
    fs::path exe = executablePath();
    return exe.empty() ? fs::current_path() : exe.parent_path();
}

fs::path userDataDirectory()
{
#ifdef _WIN32
    if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local)
        return fs::path(local) / "numpick";
    return fs::temp_directory_path() / "numpick";
#else
    // A relative value is passed over: /srv/data gives /srv/data/numpick, while data falls through
    // to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "numpick";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "numpick";
    return fs::temp_directory_path() / "numpick";
#endif
}

namespace {

Result<fs::path> usable(const fs::path& dir)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return Error{u"数据目录不存在：" + displayPath(dir)};
    if (auto writable = checkWritableDirectory(dir); !writable)
        return Error{u"数据目录不可写：" + displayPath(dir)};
    // Made absolute so that a later change of working directory does not move it; /srv/a/../b
    // becomes /srv/b.
    fs::path absolute = fs::absolute(dir, ec);
    return ec ? dir : absolute.lexically_normal();
}

// A copy installed by the package manager lives under /usr; its files go to
// the user's data directory even when root could write beside it.
bool isSystemLocation(const fs::path& dir)
{
#ifdef _WIN32
    (void)dir;
    return false;
#else
    // Normalised first, so /usr/../opt counts as /opt. The slash in the prefix keeps /usrlocal
    // from matching.
    const std::string s = dir.lexically_normal().string();
    return s == "/usr" || s.rfind("/usr/", 0) == 0;
#endif
}

} // namespace

Result<fs::path> resolveProgramDirectory(const std::optional<fs::path>& commandLine, const char* environment,
                                         const fs::path& fallback, const fs::path& userData)
{
    if (commandLine)
        return usable(*commandLine);
    if (environment && *environment)
        return usable(pathFromSystemText(environment));
    // Unlike the two named directories above, an unusable one here is no error: its message is
    // dropped and the user's data directory is tried.
    if (!isSystemLocation(fallback))
        if (auto own = usable(fallback))
            return own;
    std::error_code ec;
    // The error code is not looked at, because usable reports a directory that could not be made.
    fs::create_directories(userData, ec);
    return usable(userData);
}

bool isInstalledCopy(const fs::path& executableDirectory)
{
    return isSystemLocation(executableDirectory) || !checkWritableDirectory(executableDirectory);
}

namespace {
std::optional<LaunchCommand>& recordedLaunch()
{
    static std::optional<LaunchCommand> launch;
    return launch;
}
} // namespace

void recordLaunch(int argc, const char* const* argv, fs::path workingDirectory)
{
    LaunchCommand launch;
    // Starts at 1 to leave out the program name: numpick --data-dir d records --data-dir and d.
    for (int i = 1; i < argc; ++i)
        launch.arguments.emplace_back(argv[i]);
    launch.workingDirectory = std::move(workingDirectory);
    recordedLaunch() = std::move(launch);
}

LaunchCommand launchCommand()
{
    if (recordedLaunch())
        return *recordedLaunch();
    std::error_code ec;
    return LaunchCommand{{}, fs::current_path(ec)};
}

fs::path ProgramDir::file(std::u16string_view name) const
{
    return dir_ / pathFromU16(name);
}
fs::path ProgramDir::configFile() const
{
    return file(kConfigFileName);
}
fs::path ProgramDir::historyFile() const
{
    return file(kHistoryFileName);
}
fs::path ProgramDir::historyBackup() const
{
    return file(kHistoryBackupName);
}
fs::path ProgramDir::memoFile() const
{
    return file(kMemoFileName);
}
fs::path ProgramDir::betsFile() const
{
    return file(kBetsFileName);
}
fs::path ProgramDir::oddsFile() const
{
    return file(kOddsFileName);
}
fs::path ProgramDir::killRecordFile() const
{
    return file(kKillRecordFileName);
}
void ProgramDir::removeSaveLeftovers() const
{
    std::vector<fs::path> names;
    for (std::u16string_view name : {kConfigFileName, kHistoryFileName, kHistoryBackupName, kMemoFileName,
                                     kBetsFileName, kOddsFileName, kKillRecordFileName})
        names.push_back(pathFromU16(name));
    // Qualified because the plain name would find this member, which takes no arguments.
    numpick::removeSaveLeftovers(dir_, names);
}

} // namespace numpick
