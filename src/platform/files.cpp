/*
 * Reads, saves, moves and removes files, reporting failures as Chinese messages that name the path
 * and the reason. A save first asks saveTarget where the path leads: a regular or absent file is
 * replaced by renaming a finished temporary file over it, while a pipe, device or socket is
 * written directly. writeFileAtomic, linkOrCopyFile and moveOnto share writeAtomicWithModeOf for
 * this. StreamedFile does the same for content that comes in pieces and needs open, then write,
 * then commit. The reading functions all go through openForReading, which refuses what exists but
 * is not a regular file.
 */
#include "platform/files.h"

#include "platform/fileio.h"
#include "platform/systemreason.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace numpick {

using namespace fileio;

namespace {

// An empty ec leaves out the colon and the reason, so the message ends after the quoted path.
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

// file is the end of the link chain, not the path the caller gave, so a save through a link leaves
// the link itself in place.
struct SaveTarget {
    fs::path file;
    SaveKind kind;
};

Result<SaveTarget> saveTarget(const fs::path& path)
{
#ifdef _WIN32
    fs::path file;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    // With no known destination the given path is passed twice, which keeps the "links to" part
    // out of the message.
    if (const std::error_code ec = followWindows(path, file, attributes))
        return saveError(path, path, ec);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included. Without the first
    // test a file that does not exist yet would be refused as a directory.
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
    // An absent file has no type to look at, so exists is tested first; a dangling link also lands
    // here and the save creates the file it names.
    if (!followed.exists || type == S_IFREG)
        return SaveTarget{followed.file, SaveKind::Replace};
    // Renaming a temporary file over one of these would put a plain file in its place, and the
    // reader at the other end would get nothing.
    if (type == S_IFIFO || type == S_IFCHR || type == S_IFSOCK)
        return SaveTarget{followed.file, SaveKind::Stream};
    if (type == S_IFDIR)
        return saveError(path, followed.file, std::error_code(EISDIR, std::generic_category()));
    // What is left, such as a block device, is refused rather than replaced.
    return saveError(path, followed.file, kNotAFileReason);
#endif
}

} // namespace

// Windows paths take the UTF-16 units one for one; elsewhere the path holds UTF-8 bytes. pathToU16
// is the reverse.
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
    // The first call has no output buffer and returns the length needed; the second fills a string
    // of that size. A length of 0 counts as failure and gives an empty path, which is why empty
    // text is answered earlier.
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
    // Normalising works on the text alone and does not touch the disk: "a/./b/../c" is shown as
    // "a/c", and links are not resolved.
    return pathToU16(path.lexically_normal());
}

bool fileExists(const fs::path& path)
{
    std::error_code ec;
    // Follows links. A directory, a missing file and a failed query all give false.
    return fs::is_regular_file(path, ec);
}

namespace {

Result<void> openForReading(const fs::path& path, std::ifstream& in)
{
    // A directory opens as a stream on some systems and reports a nonsense
    // size; only regular files are read.
    std::error_code ec;
    // A missing path passes this test on purpose, so that the open below fails and supplies the
    // reason.
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return fs::is_directory(path, ec)
                   ? fileError(u"无法读取文件", path, std::error_code(EISDIR, std::generic_category()))
                   : fileError(u"无法读取文件", path, kNotAFileReason);
    // Cleared so that a value left by an earlier call is not reported as the reason; if the open
    // sets none, ENOENT stands in.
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
    // An empty file skips the read and gives an empty string.
    if (size > 0) {
        bytes.resize(size_t(size));
        in.seekg(0);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        // The file may have shrunk since its size was taken, so the string is cut to the bytes
        // that arrived.
        bytes.resize(size_t(in.gcount()));
    }
    // A short read sets eofbit and failbit as well, so bad() is tested: it marks a real read
    // error.
    if (in.bad())
        return fileError(u"无法读取文件", path, std::error_code(EIO, std::generic_category()));
    return bytes;
}

FileReader::FileReader(fs::path path) : path_(std::move(path))
{
}

// Must succeed before read is called. size_ is measured once here, by seeking to the end and back,
// and does not follow later growth.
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

// Returns the count placed in data, and 0 once the end is reached. With a capacity of 4096, a
// 5000-byte file gives 4096, 904, then 0.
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
    // Reading to the end leaves failbit set, and seekg does nothing on a failed stream, so the
    // flags are cleared first.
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
    // A size of 0 becomes 1, because reads of zero bytes would never reach the end and the loop
    // would not finish.
    std::string piece(std::max<size_t>(pieceSize, 1), '\0');
    while (in) {
        in.read(piece.data(), std::streamsize(piece.size()));
        const size_t got = size_t(in.gcount());
        // Ten bytes in pieces of 4 arrive as 4, 4 and 2; eight bytes arrive as 4 and 4, and the
        // empty last read is not passed on. The view points into a buffer the next read
        // overwrites, so the sink must copy what it keeps. A sink that returns false ends the
        // reading early, which still counts as success.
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
        // No temporary file stands between here and the reader, so a failed write may already have
        // delivered part of the bytes.
        if (const std::error_code ec = writeStreamPosix(file, bytes))
            return saveError(path, file, ec);
        return success();
    }
    // Runs before this save picks its own temporary name, so its own file is not among the
    // leftovers.
    removeSaveLeftovers(file);
    const fs::path tmp = temporaryBeside(file);
    // The target still has its old content at this point; a failed write costs just the temporary
    // file, which is removed.
    if (const std::error_code ec = writeAllPosix(tmp, bytes, statusOf(keptFrom))) {
        ::unlink(tmp.c_str());
        return saveError(path, file, ec);
    }
    if (const std::error_code ec = renameIntoPlace(tmp, file))
        return saveError(path, file, ec);
    return success();
#endif
}

} // namespace

std::error_code fileio::followed(const fs::path& path, fs::path& file)
{
#ifdef _WIN32
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    return followWindows(path, file, attributes);
#else
    Followed f;
    const std::error_code ec = followPosix(path, f);
    // Set even when ec reports an error, so callers must look at the error before they use file.
    file = f.file;
    return ec;
#endif
}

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

// Gives the content of from a second name, by hard link where the system allows it and otherwise
// by copying. The link keeps the old content because saves rename a new file into place; writing
// into the existing file would change both names.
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
    // Whatever the reason for a failure here, such as another file system, the copy below is tried
    // next.
    fs::create_hard_link(*source, to, ec);
    if (!ec)
        return success();
    auto bytes = readFileBytes(*source);
    if (!bytes)
        return bytes.error();
    // The copy is as private as the file it copies.
    return writeAtomicWithModeOf(to, *bytes, *source);
}

// Works on the files behind both paths, so when to is a link it stays one and leads to the moved
// content.
Result<void> moveOnto(const fs::path& from, const fs::path& to)
{
    const auto source = followLinks(from);
    if (!source)
        return source.error();
    const auto target = saveTarget(to);
    if (!target)
        return target.error();
    // A rename would replace a pipe or device instead of feeding it, so those go straight to the
    // copy.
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
        // Just this error means that a copy can still do the job; others, such as missing
        // permission, are returned at once.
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

// Leaving the scope without a successful commit drops the temporary file, so the target keeps its
// old content.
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
    // temporary_ stays empty for a stream, so the pipe or device itself is not removed.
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
        // Taken before unlink, which may overwrite errno.
        const auto ec = lastError();
        ::unlink(temporary_.c_str());
        return saveError(target_, file_, ec);
    }
#endif
    return success();
}

// Returns nothing: the first error is kept in error_, later calls then do nothing, and commit
// reports it. A caller can write many pieces and check once.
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
        // Lives just for this write, so the thread's signal mask is put back between pieces.
        const PipeSignalHeld held;
        error_ = writeAllFd(fd_, bytes);
    } else {
        error_ = writeAllFd(fd_, bytes);
    }
#endif
}

// Ends the write. For a stream this just closes it; for a regular file the temporary is flushed,
// closed and renamed over the target, in that order, so that the new name does not appear before
// the content is complete.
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
    // Reached when commit is called without a successful open.
    if (!error_ && fd_ < 0)
        error_ = std::error_code(EBADF, std::generic_category());
    if (!error_ && stream_) {
        if (::close(fd_) != 0)
            error_ = lastError();
        fd_ = -1;
    } else if (!error_) {
        error_ = syncAndClose(fd_);
        // Cleared whatever the result, so that discard does not close the same descriptor number
        // again.
        fd_ = -1;
        if (!error_)
            error_ = renameIntoPlace(temporary_, file_);
    }
#endif
    if (error_) {
        discard();
        // file_ is empty if open did not get as far as finding the target; the message then names
        // the given path alone.
        return saveError(target_, file_.empty() ? target_ : file_, error_);
    }
    committed_ = true;
    return success();
}

// Takes both names as they are: unlike moveOnto it renames a link rather than its file, and
// another file system is an error instead of a copy.
Result<void> renameFile(const fs::path& from, const fs::path& to, bool replace)
{
    std::error_code ec;
    // fs::rename replaces an existing file without asking, so the refusal has to come first.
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
    // A path that is not there sets no error, so removing it counts as success. A link is removed
    // itself, not the file it leads to.
    fs::remove(path, ec);
    if (ec)
        return fileError(u"无法删除文件", path, ec);
    return success();
}

Result<void> checkWritableDirectory(const fs::path& dir)
{
    std::error_code ec;
    // A path that exists but is not a directory also gets this "not found" answer.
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
    // Creating an entry needs write permission on the directory and search permission to reach
    // names inside it.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return fileError(u"目录不可写", dir, lastError());
    return success();
#endif
}

} // namespace numpick
