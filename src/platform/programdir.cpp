#include "platform/programdir.h"

#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/text.h"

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

Result<fs::path> resolveProgramDirectory(const std::optional<fs::path>& commandLine, const char* environment,
                                         const fs::path& fallback)
{
    fs::path dir;
    if (commandLine)
        dir = *commandLine;
    else if (environment && *environment)
        dir = fs::path(environment);
    else
        dir = fallback;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return Error{u"数据目录不存在：" + displayPath(dir)};
    if (auto writable = checkWritableDirectory(dir); !writable)
        return Error{u"数据目录不可写：" + displayPath(dir)};
    fs::path absolute = fs::absolute(dir, ec);
    return ec ? dir : absolute.lexically_normal();
}

fs::path ProgramDir::file(std::u16string_view name) const
{
    return dir_ / pathFromU16(name);
}
fs::path ProgramDir::configFile() const { return file(kConfigFileName); }
fs::path ProgramDir::historyFile() const { return file(kHistoryFileName); }
fs::path ProgramDir::historyBackup() const { return file(kHistoryBackupName); }
fs::path ProgramDir::memoFile() const { return file(kMemoFileName); }

} // namespace numpick
