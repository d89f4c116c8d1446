// The Windows calls under files.h: temporary files, replaces, links and
// devices. Built for Windows only (tests/windows builds it with mingw).
#include "platform/fileio.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace numpick::fileio {

std::error_code lastWindowsError()
{
    return std::error_code(int(GetLastError()), std::system_category());
}

// The temporary file is open for writing and shared for reading only, so a
// leftover can be told from a save still running in another process: only
// the first can be deleted.
HANDLE createTemporary(const fs::path& tmp)
{
    return CreateFileW(tmp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

std::error_code writeAllHandle(HANDLE h, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = DWORD(std::min<size_t>(left, size_t(1) << 30));
        DWORD written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr))
            return lastWindowsError();
        p += written;
        left -= written;
    }
    return {};
}

// Flushes the temporary file to disk and closes it (h is closed either way).
std::error_code flushAndClose(HANDLE h)
{
    std::error_code ec;
    if (!FlushFileBuffers(h))
        ec = lastWindowsError();
    if (!CloseHandle(h) && !ec)
        ec = lastWindowsError();
    return ec;
}

bool isReadOnly(const fs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

void setReadOnly(const fs::path& path, bool readOnly)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    SetFileAttributesW(path.c_str(),
                       readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

} // namespace

// Moves the written temporary file over the target; the temporary file is
// gone either way. Windows refuses to replace a read-only file, which a
// rename on POSIX replaces: the target loses the attribute for the move and
// the new file has it from the start, as the replaced one had.
std::error_code moveIntoPlace(const fs::path& tmp, const fs::path& path, bool readOnly)
{
    const bool targetReadOnly = isReadOnly(path);
    if (readOnly)
        setReadOnly(tmp, true);
    if (targetReadOnly)
        setReadOnly(path, false);
    if (!MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::error_code ec = lastWindowsError();
        if (targetReadOnly)
            setReadOnly(path, true);
        setReadOnly(tmp, false);
        DeleteFileW(tmp.c_str());
        return ec;
    }
    return {};
}

std::error_code writeAllWindows(const fs::path& tmp, std::string_view bytes)
{
    HANDLE h = createTemporary(tmp);
    if (h == INVALID_HANDLE_VALUE)
        return lastWindowsError();
    if (auto ec = writeAllHandle(h, bytes)) {
        CloseHandle(h);
        DeleteFileW(tmp.c_str());
        return ec;
    }
    if (auto ec = flushAndClose(h)) {
        DeleteFileW(tmp.c_str());
        return ec;
    }
    return {};
}

// Where a path's links finally lead: the path itself when it is no link or
// is not there. A link to nothing and a loop of links are errors; what a
// reparse point holds is not read here, so a save never guesses where one
// leads. attributes are those of the file found (INVALID when there is none).
std::error_code followWindows(const fs::path& path, fs::path& file, DWORD& attributes)
{
    file = path;
    attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return {};
        return std::error_code(int(code), std::system_category());
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return lastWindowsError();
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, buffer.data(), DWORD(buffer.size()), FILE_NAME_NORMALIZED);
    if (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, buffer.data(), DWORD(buffer.size()), FILE_NAME_NORMALIZED);
    }
    const std::error_code ec = n == 0 || n >= buffer.size() ? lastWindowsError() : std::error_code();
    CloseHandle(h);
    if (ec)
        return ec;
    buffer.resize(n);
    file = fs::path(buffer);
    attributes = GetFileAttributesW(file.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? lastWindowsError() : std::error_code();
}

// A device or a pipe (NUL, CON, \\.\pipe\...) rather than a file on a disk;
// GetFileAttributes says nothing useful about them.
bool isWindowsStream(const fs::path& file)
{
    HANDLE h = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = GetFileType(h);
    CloseHandle(h);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

HANDLE openWindowsStream(const fs::path& file)
{
    return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

std::error_code writeStreamWindows(const fs::path& file, std::string_view bytes)
{
    HANDLE h = openWindowsStream(file);
    if (h == INVALID_HANDLE_VALUE)
        return lastWindowsError();
    const std::error_code ec = writeAllHandle(h, bytes);
    CloseHandle(h);
    return ec;
}

} // namespace numpick::fileio
