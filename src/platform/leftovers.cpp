// What killed saves and downloads leave behind, and its removal: the
// temporary names saves give, the sweep that removes them and the hold that
// keeps a file a running process still needs.
#include "platform/files.h"

#include "platform/fileio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace numpick {
namespace fileio {

constexpr std::string_view kTemporaryMark = ".tmp";

fs::path temporaryBeside(const fs::path& path)
{
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path tmp = path;
    tmp += std::string(kTemporaryMark) + std::to_string(stamp % 1000000007) + "-" + std::to_string(counter++);
    return tmp;
}

} // namespace fileio

namespace {

using fileio::kTemporaryMark;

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

bool isLink(const fs::path& path)
{
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

} // namespace

using fileio::followed;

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

} // namespace numpick
