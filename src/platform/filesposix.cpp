// The POSIX calls under files.h: locked temporary files, kept modes and
// owners, links followed one at a time, pipes, devices and sockets.
#include "platform/fileio.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace numpick::fileio {

std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

namespace {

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

} // namespace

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

} // namespace numpick::fileio
