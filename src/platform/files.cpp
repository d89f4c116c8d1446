#include "platform/files.h"

#include "platform/systemreason.h"
#include "platform/text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace numpick {
namespace {

Error fileError(std::u16string_view what, const fs::path& path, const std::error_code& ec)
{
    std::u16string message(what);
    message += u"“";
    message += displayPath(path);
    message += u"”";
    if (ec) {
        message += u"：";
        message += systemReason(ec);
    }
    return Error{message};
}

constexpr std::string_view kTemporaryMark = ".tmp";

fs::path temporaryBeside(const fs::path& path)
{
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path tmp = path;
    tmp += std::string(kTemporaryMark) + std::to_string(stamp % 1000000007) + "-" + std::to_string(counter++);
    return tmp;
}

// Compared in the system's own file name characters, so that no name (a
// Chinese one on Windows) goes through a conversion that could fail.
using NameChar = fs::path::value_type;
using Name = fs::path::string_type;

bool allDigits(const NameChar* begin, const NameChar* end)
{
    if (begin == end)
        return false;
    for (const NameChar* c = begin; c != end; ++c)
        if (*c < NameChar('0') || *c > NameChar('9'))
            return false;
    return true;
}

// The names temporaryBeside gives for this target: NAME.tmpDIGITS-DIGITS.
bool isTemporaryOf(const Name& candidate, const Name& target)
{
    Name prefix = target;
    for (char c : kTemporaryMark)
        prefix.push_back(NameChar(c));
    if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0)
        return false;
    const NameChar* rest = candidate.data() + prefix.size();
    const NameChar* end = candidate.data() + candidate.size();
    const NameChar* dash = rest;
    while (dash != end && *dash != NameChar('-'))
        ++dash;
    return dash != end && allDigits(rest, dash) && allDigits(dash + 1, end);
}

#ifdef _WIN32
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

void setReadOnly(const fs::path& path, bool readOnly)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    SetFileAttributesW(path.c_str(),
                       readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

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
#endif

#ifndef _WIN32
std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

// The temporary file stays locked while it is written, so a leftover can be
// told from a save still running in another process: only the first can be
// locked (a killed process drops its locks).
int createLockedTemporary(const fs::path& tmp)
{
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct stat st { };
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    if (st.st_nlink == 0) {
        // Taken for a leftover and removed between the open and the lock.
        ::close(fd);
        errno = ENOENT;
        return -1;
    }
    return fd;
}

// The mode a replaced file had, for the file that replaces it (a settings
// file made private stays private).
std::optional<mode_t> modeOf(const fs::path& path)
{
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return std::nullopt;
}

// The locked temporary file with the mode given; -1 with errno set.
int openTemporary(const fs::path& tmp, const std::optional<mode_t>& mode)
{
    int fd = createLockedTemporary(tmp);
    if (fd >= 0 && mode && ::fchmod(fd, *mode) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

// The system's reason when writing fails, empty when it succeeds.
std::error_code writeAllFd(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        p += n;
        left -= size_t(n);
    }
    return {};
}

// Flushes the temporary file to disk and closes it (fd is closed either way).
std::error_code syncAndClose(int fd)
{
    if (::fsync(fd) != 0) {
        auto ec = lastError();
        ::close(fd);
        return ec;
    }
    if (::close(fd) != 0)
        return lastError();
    return {};
}

// Renames the written temporary file over the target and makes the rename
// itself durable; the temporary file is gone either way.
std::error_code renameIntoPlace(const fs::path& tmp, const fs::path& path)
{
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        auto ec = lastError();
        ::unlink(tmp.c_str());
        return ec;
    }
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

std::error_code writeAllPosix(const fs::path& tmp, std::string_view bytes, const std::optional<mode_t>& mode)
{
    int fd = openTemporary(tmp, mode);
    if (fd < 0)
        return lastError();
    if (auto ec = writeAllFd(fd, bytes)) {
        ::close(fd);
        return ec;
    }
    return syncAndClose(fd);
}
#endif

} // namespace

fs::path pathFromU16(std::u16string_view text)
{
#ifdef _WIN32
    return fs::path(std::wstring(text.begin(), text.end()));
#else
    return fs::path(toUtf8(text));
#endif
}

std::u16string pathToU16(const fs::path& path)
{
#ifdef _WIN32
    auto w = path.wstring();
    return std::u16string(w.begin(), w.end());
#else
    return fromUtf8(path.native());
#endif
}

fs::path pathFromSystemText(std::string_view text)
{
#ifdef _WIN32
    if (text.empty())
        return fs::path();
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), n);
    return fs::path(wide);
#else
    return fs::path(std::string(text));
#endif
}

std::u16string displayPath(const fs::path& path)
{
    return pathToU16(path.lexically_normal());
}

bool fileExists(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

Result<void> openForReading(const fs::path& path, std::ifstream& in)
{
    // A directory opens as a stream on some systems and reports a nonsense
    // size; only regular files are read.
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return fileError(u"无法读取文件", path, std::error_code(EISDIR, std::generic_category()));
    errno = 0;
    in.open(path, std::ios::binary);
    if (!in) {
        // The reason the open failed (no permission is not a missing file).
        const int reason = errno != 0 ? errno : ENOENT;
        return fileError(u"无法读取文件", path, std::error_code(reason, std::generic_category()));
    }
    return success();
}

} // namespace

Result<std::string> readFileBytes(const fs::path& path)
{
    std::ifstream in;
    if (auto opened = openForReading(path, in); !opened)
        return opened.error();
    std::string bytes;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size > 0) {
        bytes.resize(size_t(size));
        in.seekg(0);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        bytes.resize(size_t(in.gcount()));
    }
    if (in.bad())
        return fileError(u"无法读取文件", path, std::error_code(EIO, std::generic_category()));
    return bytes;
}

FileReader::FileReader(fs::path path) : path_(std::move(path))
{
}

Result<void> FileReader::open()
{
    if (auto opened = openForReading(path_, in_); !opened)
        return opened;
    in_.seekg(0, std::ios::end);
    const auto end = in_.tellg();
    size_ = end > 0 ? std::uint64_t(end) : 0;
    in_.seekg(0);
    return success();
}

Result<size_t> FileReader::read(char* data, size_t capacity)
{
    if (!in_.is_open())
        return fileError(u"无法读取文件", path_, std::error_code(EBADF, std::generic_category()));
    in_.read(data, std::streamsize(capacity));
    if (in_.bad())
        return fileError(u"无法读取文件", path_, std::error_code(EIO, std::generic_category()));
    return size_t(in_.gcount());
}

Result<void> FileReader::rewind()
{
    in_.clear();
    in_.seekg(0);
    if (!in_)
        return fileError(u"无法读取文件", path_, std::error_code(EIO, std::generic_category()));
    return success();
}

Result<void> readFilePieces(const fs::path& path, size_t pieceSize, const PieceSink& sink)
{
    std::ifstream in;
    if (auto opened = openForReading(path, in); !opened)
        return opened;
    std::string piece(std::max<size_t>(pieceSize, 1), '\0');
    while (in) {
        in.read(piece.data(), std::streamsize(piece.size()));
        const size_t got = size_t(in.gcount());
        if (got > 0 && !sink(std::string_view(piece.data(), got)))
            return success();
    }
    if (in.bad())
        return fileError(u"无法读取文件", path, std::error_code(EIO, std::generic_category()));
    return success();
}

namespace {

Result<void> writeAtomicWithModeOf(const fs::path& path, std::string_view bytes, const fs::path& modeSource)
{
    removeSaveLeftovers(path);
    const fs::path tmp = temporaryBeside(path);
#ifdef _WIN32
    if (const std::error_code ec = writeAllWindows(tmp, bytes))
        return fileError(u"无法写入文件", path, ec);
    if (const std::error_code ec = moveIntoPlace(tmp, path, isReadOnly(modeSource)))
        return fileError(u"无法写入文件", path, ec);
    return success();
#else
    if (const std::error_code ec = writeAllPosix(tmp, bytes, modeOf(modeSource))) {
        ::unlink(tmp.c_str());
        return fileError(u"无法写入文件", path, ec);
    }
    if (const std::error_code ec = renameIntoPlace(tmp, path))
        return fileError(u"无法写入文件", path, ec);
    return success();
#endif
}

} // namespace

Result<void> writeFileAtomic(const fs::path& path, std::string_view bytes)
{
    return writeAtomicWithModeOf(path, bytes, path);
}

void removeSaveLeftovers(const fs::path& path)
{
    removeSaveLeftovers(path.has_parent_path() ? path.parent_path() : fs::path("."), {path.filename()});
}

void removeSaveLeftovers(const fs::path& dir, const std::vector<fs::path>& names)
{
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = it->path();
        const Name name = candidate.filename().native();
        if (std::none_of(names.begin(), names.end(),
                         [&](const fs::path& target) { return isTemporaryOf(name, target.native()); }))
            continue;
#ifdef _WIN32
        // A file still being written is open without delete sharing, so this
        // fails for it.
        DeleteFileW(candidate.c_str());
#else
        const int fd = ::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(candidate.c_str());
        ::close(fd);
#endif
    }
}

Result<void> linkOrCopyFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (fs::exists(to, ec))
        return fileError(u"文件已存在", to, std::error_code(EEXIST, std::generic_category()));
    fs::create_hard_link(from, to, ec);
    if (!ec)
        return success();
    auto bytes = readFileBytes(from);
    if (!bytes)
        return bytes.error();
    // The copy is as private as the file it copies.
    return writeAtomicWithModeOf(to, *bytes, from);
}

StreamedFile::StreamedFile(fs::path target) : target_(std::move(target)), temporary_(temporaryBeside(target_))
{
}

StreamedFile::~StreamedFile()
{
    if (!committed_)
        discard();
}

void StreamedFile::discard()
{
#ifdef _WIN32
    if (handle_)
        CloseHandle(handle_);
    handle_ = nullptr;
#else
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
#endif
    std::error_code ignored;
    fs::remove(temporary_, ignored);
}

Result<void> StreamedFile::open()
{
    removeSaveLeftovers(target_);
#ifdef _WIN32
    HANDLE h = createTemporary(temporary_);
    if (h == INVALID_HANDLE_VALUE)
        return fileError(u"无法写入文件", target_, lastWindowsError());
    handle_ = h;
#else
    fd_ = openTemporary(temporary_, modeOf(target_));
    if (fd_ < 0) {
        const auto ec = lastError();
        ::unlink(temporary_.c_str());
        return fileError(u"无法写入文件", target_, ec);
    }
#endif
    return success();
}

void StreamedFile::write(std::string_view bytes)
{
    if (error_)
        return;
#ifdef _WIN32
    error_ = handle_ ? writeAllHandle(handle_, bytes) : std::error_code(EBADF, std::generic_category());
#else
    error_ = fd_ < 0 ? std::error_code(EBADF, std::generic_category()) : writeAllFd(fd_, bytes);
#endif
}

Result<void> StreamedFile::commit()
{
#ifdef _WIN32
    if (!error_ && !handle_)
        error_ = std::error_code(EBADF, std::generic_category());
    if (!error_) {
        error_ = flushAndClose(handle_);
        handle_ = nullptr;
        if (!error_)
            error_ = moveIntoPlace(temporary_, target_, isReadOnly(target_));
    }
#else
    if (!error_ && fd_ < 0)
        error_ = std::error_code(EBADF, std::generic_category());
    if (!error_) {
        error_ = syncAndClose(fd_);
        fd_ = -1;
        if (!error_)
            error_ = renameIntoPlace(temporary_, target_);
    }
#endif
    if (error_) {
        discard();
        return fileError(u"无法写入文件", target_, error_);
    }
    committed_ = true;
    return success();
}

Result<void> renameFile(const fs::path& from, const fs::path& to, bool replace)
{
    std::error_code ec;
    if (!replace && fs::exists(to, ec))
        return fileError(u"文件已存在", to, std::error_code(EEXIST, std::generic_category()));
#ifdef _WIN32
    if (!MoveFileExW(from.c_str(), to.c_str(), (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH))
        return fileError(u"无法重命名文件", from, lastWindowsError());
#else
    fs::rename(from, to, ec);
    if (ec)
        return fileError(u"无法重命名文件", from, ec);
#endif
    return success();
}

Result<void> removeFile(const fs::path& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    if (ec)
        return fileError(u"无法删除文件", path, ec);
    return success();
}

Result<void> checkWritableDirectory(const fs::path& dir)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return fileError(u"找不到目录", dir, std::error_code(ENOENT, std::generic_category()));
#ifdef _WIN32
    // Windows has no access(2) answer for directories: a probe file that
    // goes away when closed.
    const fs::path probe = temporaryBeside(dir / "numpick-probe");
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return fileError(u"目录不可写", dir, lastWindowsError());
    CloseHandle(h);
    return success();
#else
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return fileError(u"目录不可写", dir, lastError());
    return success();
#endif
}

} // namespace numpick
