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
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

Error fileError(std::u16string_view what, const fs::path& path, std::u16string_view reason)
{
    return Error{std::u16string(what) + u"“" + displayPath(path) + u"”：" + std::u16string(reason)};
}

// A save names the path it was given and, through a link, where the link
// leads, since that is where the reason lies.
Error saveError(const fs::path& path, const fs::path& file, std::u16string_view reason)
{
    std::u16string message = u"无法写入文件“" + displayPath(path) + u"”";
    if (file != path)
        message += u"（链接到“" + displayPath(file) + u"”）";
    message += u"：";
    message += reason;
    return Error{message};
}

Error saveError(const fs::path& path, const fs::path& file, const std::error_code& ec)
{
    return saveError(path, file, systemReason(ec));
}

constexpr std::u16string_view kNotAFileReason = u"不是普通文件";

// What a save does with the file a path leads to.
enum class SaveKind {
    Replace, // a regular file, or none yet: a temporary file beside it is renamed over it
    Stream, // a pipe, a character device or a socket: written into directly
};

struct SaveTarget {
    fs::path file;
    SaveKind kind;
};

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
#endif

#ifndef _WIN32
std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

// Linux's own limit on the links one path may pass through.
constexpr int kMaxLinkHops = 40;

std::error_code loopError()
{
    return std::error_code(ELOOP, std::generic_category());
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

// The mode and owner a replaced file had, for the file that replaces it (a
// settings file made private stays private, a file root saves stays the
// user's).
struct KeptStatus {
    mode_t mode;
    uid_t owner;
    gid_t group;
};

std::optional<KeptStatus> statusOf(const fs::path& path)
{
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return KeptStatus{mode_t(st.st_mode & 07777), st.st_uid, st.st_gid};
    return std::nullopt;
}

// The locked temporary file with the status given; -1 with errno set. The
// owner is kept where the system lets this process give the file away, the
// group alone where only that is allowed; the mode always. chown clears
// the set-id bits, so the mode comes after it.
int openTemporary(const fs::path& tmp, const std::optional<KeptStatus>& kept)
{
    int fd = createLockedTemporary(tmp);
    if (fd < 0 || !kept)
        return fd;
    struct stat st { };
    if (::fstat(fd, &st) == 0 && (st.st_uid != kept->owner || st.st_gid != kept->group))
        if (::fchown(fd, kept->owner, kept->group) != 0 && ::fchown(fd, uid_t(-1), kept->group) != 0) {
            // Not allowed either way: the new file is this process's own.
        }
    if (::fchmod(fd, kept->mode) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

// Follows a path's links one at a time, as open(2) does, to the file they
// lead to; a path that is no link is its own file. exists is false when
// nothing is there (a dangling link leads to a file a save creates).
struct Followed {
    fs::path file;
    bool exists = false;
    struct stat status { };
};

std::error_code followPosix(const fs::path& path, Followed& out)
{
    fs::path at = path;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        struct stat st { };
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return lastError();
            out = Followed{at, false, {}};
            return {};
        }
        if (!S_ISLNK(st.st_mode)) {
            out = Followed{at, true, st};
            return {};
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec)
            return ec;
        // A relative link is read from the link's own directory; the kernel
        // resolves "dir/../x" through dir as it is, so no lexical clean-up.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return loopError();
}

// While it lives, a write to a pipe or socket whose reader has gone fails
// with EPIPE instead of ending the process (a window would vanish with the
// player's work); a SIGPIPE pending from before is left as it was.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
    }
    ~PipeSignalHeld()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{0, 0};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_;
    sigset_t saved_;
    bool wasPending_ = false;
};

// A pipe or device opened for writing (a pipe's open waits for its reader,
// as a shell's redirection does); a socket is connected to. -1 with errno.
int openStream(const fs::path& file)
{
    struct stat st { };
    if (::stat(file.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.native().size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::copy(file.native().begin(), file.native().end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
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

std::error_code writeAllPosix(const fs::path& tmp, std::string_view bytes, const std::optional<KeptStatus>& kept)
{
    int fd = openTemporary(tmp, kept);
    if (fd < 0)
        return lastError();
    if (auto ec = writeAllFd(fd, bytes)) {
        ::close(fd);
        return ec;
    }
    return syncAndClose(fd);
}

// Nothing is flushed to disk: a pipe or device has no disk, and fsync
// fails on most of them.
std::error_code writeStreamPosix(const fs::path& file, std::string_view bytes)
{
    const PipeSignalHeld held;
    const int fd = openStream(file);
    if (fd < 0)
        return lastError();
    std::error_code ec = writeAllFd(fd, bytes);
    if (::close(fd) != 0 && !ec)
        ec = lastError();
    return ec;
}
#endif

Result<SaveTarget> saveTarget(const fs::path& path)
{
#ifdef _WIN32
    fs::path file;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    if (const std::error_code ec = followWindows(path, file, attributes))
        return saveError(path, path, ec);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return saveError(path, file, std::error_code(EISDIR, std::generic_category()));
    if (isWindowsStream(file))
        return SaveTarget{file, SaveKind::Stream};
    return SaveTarget{file, SaveKind::Replace};
#else
    Followed followed;
    if (const std::error_code ec = followPosix(path, followed))
        return saveError(path, path, ec);
    const mode_t type = followed.status.st_mode & S_IFMT;
    if (!followed.exists || type == S_IFREG)
        return SaveTarget{followed.file, SaveKind::Replace};
    if (type == S_IFIFO || type == S_IFCHR || type == S_IFSOCK)
        return SaveTarget{followed.file, SaveKind::Stream};
    if (type == S_IFDIR)
        return saveError(path, followed.file, std::error_code(EISDIR, std::generic_category()));
    return saveError(path, followed.file, kNotAFileReason);
#endif
}

// Removes one file a killed save or download left; anything else of that
// name (a link, a directory, a pipe, a file a running process holds) stays.
void removeIfLeftover(const fs::path& candidate)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(candidate.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return;
    // A file still being written is open without delete sharing, so this
    // fails for it.
    DeleteFileW(candidate.c_str());
#else
    // Looked at before it is opened: opening a pipe waits for a writer.
    struct stat seen { };
    if (::lstat(candidate.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode))
        return;
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat opened { };
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(candidate.c_str());
    ::close(fd);
#endif
}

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
        return fs::is_directory(path, ec)
                   ? fileError(u"无法读取文件", path, std::error_code(EISDIR, std::generic_category()))
                   : fileError(u"无法读取文件", path, kNotAFileReason);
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

// modeSource: the file whose permissions the new one takes (the copy of a
// backup takes those of the file it copies).
Result<void> writeAtomicWithModeOf(const fs::path& path, std::string_view bytes, const fs::path& modeSource)
{
    const auto target = saveTarget(path);
    if (!target)
        return target.error();
    const fs::path& file = target->file;
    // A link's own attributes are not those of the file it leads to.
    const fs::path& keptFrom = modeSource == path ? file : modeSource;
#ifdef _WIN32
    if (target->kind == SaveKind::Stream) {
        if (const std::error_code ec = writeStreamWindows(file, bytes))
            return saveError(path, file, ec);
        return success();
    }
    removeSaveLeftovers(file);
    const fs::path tmp = temporaryBeside(file);
    if (const std::error_code ec = writeAllWindows(tmp, bytes))
        return saveError(path, file, ec);
    if (const std::error_code ec = moveIntoPlace(tmp, file, isReadOnly(keptFrom)))
        return saveError(path, file, ec);
    return success();
#else
    if (target->kind == SaveKind::Stream) {
        if (const std::error_code ec = writeStreamPosix(file, bytes))
            return saveError(path, file, ec);
        return success();
    }
    removeSaveLeftovers(file);
    const fs::path tmp = temporaryBeside(file);
    if (const std::error_code ec = writeAllPosix(tmp, bytes, statusOf(keptFrom))) {
        ::unlink(tmp.c_str());
        return saveError(path, file, ec);
    }
    if (const std::error_code ec = renameIntoPlace(tmp, file))
        return saveError(path, file, ec);
    return success();
#endif
}

std::error_code followed(const fs::path& path, fs::path& file)
{
#ifdef _WIN32
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    return followWindows(path, file, attributes);
#else
    Followed f;
    const std::error_code ec = followPosix(path, f);
    file = f.file;
    return ec;
#endif
}

bool isLink(const fs::path& path)
{
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

} // namespace

Result<void> writeFileAtomic(const fs::path& path, std::string_view bytes)
{
    return writeAtomicWithModeOf(path, bytes, path);
}

Result<fs::path> followLinks(const fs::path& path)
{
    fs::path file;
    if (const std::error_code ec = followed(path, file))
        return fileError(u"无法打开文件", path, ec);
    return file;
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
        if (std::any_of(names.begin(), names.end(),
                        [&](const fs::path& target) { return isTemporaryOf(name, target.native()); }))
            removeIfLeftover(candidate);
    }
    // A save through a link leaves its temporary file beside the file the
    // link leads to.
    for (const fs::path& name : names) {
        fs::path file;
        if (isLink(dir / name) && !followed(dir / name, file) && !isLink(file))
            removeSaveLeftovers(file);
    }
}

void removeLeftoverFile(const fs::path& path)
{
    removeIfLeftover(path);
}

FileInUse::FileInUse(const fs::path& path)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        handle_ = h;
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    // The lock of removeIfLeftover; a file removed before it was taken is
    // no longer the one at the path.
    struct stat st { };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 &&
        st.st_nlink > 0)
        fd_ = fd;
    else
        ::close(fd);
#endif
}

FileInUse::~FileInUse()
{
#ifdef _WIN32
    if (handle_)
        CloseHandle(handle_);
#else
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

bool FileInUse::held() const
{
#ifdef _WIN32
    return handle_ != nullptr;
#else
    return fd_ >= 0;
#endif
}

Result<void> linkOrCopyFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (fs::exists(to, ec))
        return fileError(u"文件已存在", to, std::error_code(EEXIST, std::generic_category()));
    // A second name of the file a link leads to, never of the link: the
    // backup must keep the content when the file behind the link is saved.
    const auto source = followLinks(from);
    if (!source)
        return source.error();
    fs::create_hard_link(*source, to, ec);
    if (!ec)
        return success();
    auto bytes = readFileBytes(*source);
    if (!bytes)
        return bytes.error();
    // The copy is as private as the file it copies.
    return writeAtomicWithModeOf(to, *bytes, *source);
}

Result<void> moveOnto(const fs::path& from, const fs::path& to)
{
    const auto source = followLinks(from);
    if (!source)
        return source.error();
    const auto target = saveTarget(to);
    if (!target)
        return target.error();
    if (target->kind == SaveKind::Replace) {
#ifdef _WIN32
        if (MoveFileExW(source->c_str(), target->file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return success();
        const std::error_code ec = lastWindowsError();
        if (ec.value() != ERROR_NOT_SAME_DEVICE)
            return fileError(u"无法重命名文件", from, ec);
#else
        if (::rename(source->c_str(), target->file.c_str()) == 0)
            return success();
        const std::error_code ec = lastError();
        if (ec.value() != EXDEV)
            return fileError(u"无法重命名文件", from, ec);
#endif
    }
    // Another file system, or a pipe or device: the content goes over as a
    // save does, and only then is the source removed.
    auto bytes = readFileBytes(*source);
    if (!bytes)
        return bytes.error();
    if (auto written = writeAtomicWithModeOf(to, *bytes, *source); !written)
        return written;
    return removeFile(*source);
}

StreamedFile::StreamedFile(fs::path target) : target_(std::move(target))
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
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

Result<void> StreamedFile::open()
{
    const auto target = saveTarget(target_);
    if (!target)
        return target.error();
    file_ = target->file;
    stream_ = target->kind == SaveKind::Stream;
#ifdef _WIN32
    if (stream_) {
        HANDLE h = openWindowsStream(file_);
        if (h == INVALID_HANDLE_VALUE)
            return saveError(target_, file_, lastWindowsError());
        handle_ = h;
        return success();
    }
    removeSaveLeftovers(file_);
    temporary_ = temporaryBeside(file_);
    HANDLE h = createTemporary(temporary_);
    if (h == INVALID_HANDLE_VALUE)
        return saveError(target_, file_, lastWindowsError());
    handle_ = h;
#else
    if (stream_) {
        fd_ = openStream(file_);
        if (fd_ < 0)
            return saveError(target_, file_, lastError());
        return success();
    }
    removeSaveLeftovers(file_);
    temporary_ = temporaryBeside(file_);
    fd_ = openTemporary(temporary_, statusOf(file_));
    if (fd_ < 0) {
        const auto ec = lastError();
        ::unlink(temporary_.c_str());
        return saveError(target_, file_, ec);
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
    if (fd_ < 0) {
        error_ = std::error_code(EBADF, std::generic_category());
    } else if (stream_) {
        const PipeSignalHeld held;
        error_ = writeAllFd(fd_, bytes);
    } else {
        error_ = writeAllFd(fd_, bytes);
    }
#endif
}

Result<void> StreamedFile::commit()
{
#ifdef _WIN32
    if (!error_ && !handle_)
        error_ = std::error_code(EBADF, std::generic_category());
    if (!error_ && stream_) {
        if (!CloseHandle(handle_))
            error_ = lastWindowsError();
        handle_ = nullptr;
    } else if (!error_) {
        error_ = flushAndClose(handle_);
        handle_ = nullptr;
        if (!error_)
            error_ = moveIntoPlace(temporary_, file_, isReadOnly(file_));
    }
#else
    if (!error_ && fd_ < 0)
        error_ = std::error_code(EBADF, std::generic_category());
    if (!error_ && stream_) {
        if (::close(fd_) != 0)
            error_ = lastError();
        fd_ = -1;
    } else if (!error_) {
        error_ = syncAndClose(fd_);
        fd_ = -1;
        if (!error_)
            error_ = renameIntoPlace(temporary_, file_);
    }
#endif
    if (error_) {
        discard();
        return saveError(target_, file_.empty() ? target_ : file_, error_);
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
