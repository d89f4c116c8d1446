#include "platform/files.h"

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

#ifdef _WIN32
#include <io.h>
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
        message += fromUtf8(ec.message());
    }
    return Error{message};
}

std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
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

bool allDigits(std::string_view s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The names temporaryBeside gives for this target: NAME.tmpDIGITS-DIGITS.
bool isTemporaryOf(const std::string& candidate, const std::string& target)
{
    const std::string prefix = target + std::string(kTemporaryMark);
    if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string_view rest = std::string_view(candidate).substr(prefix.size());
    const size_t dash = rest.find('-');
    return dash != std::string_view::npos && allDigits(rest.substr(0, dash)) && allDigits(rest.substr(dash + 1));
}

#ifndef _WIN32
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

std::u16string displayPath(const fs::path& path)
{
    return pathToU16(path.lexically_normal());
}

bool fileExists(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

Result<std::string> readFileBytes(const fs::path& path)
{
    // A directory opens as a stream on some systems and reports a nonsense
    // size; only regular files are read.
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return fileError(u"无法读取文件", path, std::error_code(EISDIR, std::generic_category()));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fileError(u"无法读取文件", path, std::error_code(ENOENT, std::generic_category()));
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

Result<void> readFilePieces(const fs::path& path, size_t pieceSize, const PieceSink& sink)
{
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return fileError(u"无法读取文件", path, std::error_code(EISDIR, std::generic_category()));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fileError(u"无法读取文件", path, std::error_code(ENOENT, std::generic_category()));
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
    (void)modeSource;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return fileError(u"无法写入文件", path, std::error_code(EACCES, std::generic_category()));
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(tmp, ignored);
            return fileError(u"无法写入文件", path, std::error_code(EIO, std::generic_category()));
        }
    }
    if (!MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return fileError(u"无法写入文件", path, std::error_code(EACCES, std::generic_category()));
    }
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
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string target = path.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = it->path();
        if (!isTemporaryOf(candidate.filename().string(), target))
            continue;
#ifdef _WIN32
        // A file still being written cannot be removed here.
        std::error_code ignored;
        fs::remove(candidate, ignored);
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
    if (out_.is_open())
        out_.close();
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
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_)
        return fileError(u"无法写入文件", target_, std::error_code(EACCES, std::generic_category()));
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
    out_.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out_)
        error_ = std::error_code(EIO, std::generic_category());
#else
    error_ = fd_ < 0 ? std::error_code(EBADF, std::generic_category()) : writeAllFd(fd_, bytes);
#endif
}

Result<void> StreamedFile::commit()
{
#ifdef _WIN32
    out_.flush();
    if (!out_ && !error_)
        error_ = std::error_code(EIO, std::generic_category());
    out_.close();
    if (!error_ &&
        !MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error_ = std::error_code(EACCES, std::generic_category());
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
    fs::rename(from, to, ec);
    if (ec)
        return fileError(u"无法重命名文件", from, ec);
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
    const fs::path probe = temporaryBeside(dir / "numpick-probe");
    std::ofstream out(probe, std::ios::binary);
    if (!out)
        return fileError(u"目录不可写", dir, std::error_code(EACCES, std::generic_category()));
    out.close();
    fs::remove(probe, ec);
    return success();
#else
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return fileError(u"目录不可写", dir, lastError());
    return success();
#endif
}

} // namespace numpick
