#pragma once
// File access for every save and load of the program. File names are UTF-16
// inside and UTF-8 on Linux; contents are bytes.
#include "platform/result.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace numpick {

std::filesystem::path pathFromU16(std::u16string_view text);
std::u16string pathToU16(const std::filesystem::path& path);
// A path from text in the system's narrow encoding, as command-line
// arguments and environment variables come: bytes on Linux, the ANSI code
// page on Windows (where a plain std::filesystem::path would take each byte
// for a character).
std::filesystem::path pathFromSystemText(std::string_view text);
// A file name for messages: the path as the user would type it.
std::u16string displayPath(const std::filesystem::path& path);

bool fileExists(const std::filesystem::path& path);

// Whole file as bytes; a message naming the file on failure.
Result<std::string> readFileBytes(const std::filesystem::path& path);

// The file in pieces of at most pieceSize bytes, in order, for files too
// large to hold; the sink returning false stops the read (which is no
// failure). Failures as readFileBytes.
using PieceSink = std::function<bool(std::string_view piece)>;
Result<void> readFilePieces(const std::filesystem::path& path, size_t pieceSize, const PieceSink& sink);

// Writes to a temporary file beside the target, flushes it to disk and
// renames it into place, so the target holds either its old or its new
// content, never a mix, and a failed write leaves the old file untouched.
// The new file keeps the permissions (and, where the system allows, the
// owner) of the one it replaces. Temporary files that killed saves of the
// same target left behind go first.
//
// What the path names decides where the bytes go: a symbolic link is
// followed and the file it leads to is replaced the same way, in that
// file's own directory, so the link stays a link (one that leads nowhere
// yet makes that file); a pipe, a character device (/dev/null) or a socket
// is written into directly, as it cannot be half-replaced; a directory, a
// loop of links or any other kind of file is refused with a message naming
// the path and writes nothing.
Result<void> writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The file a path names once its symbolic links are followed: the path
// itself when it is no link, where a link to nothing leads. A loop of links
// is an error naming the path.
Result<std::filesystem::path> followLinks(const std::filesystem::path& path);

// A file written in pieces, for contents too large to hold in memory, with
// the guarantees of writeFileAtomic: the pieces go to a temporary file beside
// the target and only commit() renames it into place; without a commit (a
// failure or a cancel) the temporary file is removed and the target keeps its
// old content. Links, pipes and devices are taken as writeFileAtomic takes
// them (a pipe or device gets the pieces as they come).
class StreamedFile {
public:
    explicit StreamedFile(std::filesystem::path target);
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    Result<void> open();
    // A failure is kept and reported by commit().
    void write(std::string_view bytes);
    Result<void> commit();

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path file_; // where target_'s links lead
    std::filesystem::path temporary_;
    bool stream_ = false;
#ifdef _WIN32
    void* handle_ = nullptr; // the temporary file's HANDLE
#else
    int fd_ = -1;
#endif
    std::error_code error_;
    bool committed_ = false;
};

// A file read in pieces, for contents too large to hold in memory.
class FileReader {
public:
    explicit FileReader(std::filesystem::path path);
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Fails, naming the file, for a missing file or a directory.
    Result<void> open();
    // The size when it was opened.
    std::uint64_t size() const { return size_; }
    // Up to `capacity` bytes into data; 0 at the end of the file.
    Result<size_t> read(char* data, size_t capacity);
    Result<void> rewind();

private:
    std::filesystem::path path_;
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// Removes what killed saves of this file left beside it; a save running in
// another process at the same moment keeps its temporary file, and a link,
// pipe or directory of such a name is not touched.
void removeSaveLeftovers(const std::filesystem::path& path);
// The same for several files of one directory, in one pass over it; for a
// name that is a link, beside the file it leads to as well.
void removeSaveLeftovers(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& names);

// Removes a file an earlier run left behind at this exact path: only a
// regular file (not a link, which is not followed, a pipe or a directory)
// that no running process holds (FileInUse).
void removeLeftoverFile(const std::filesystem::path& path);
// While it lives, removeLeftoverFile in another process leaves this file
// alone: for a file kept across a run, such as the downloaded update that
// waits beside the executable for the swap. held() is false when the file
// is not a regular file or another process holds it already. On Windows the
// open file can be neither removed nor renamed: let go before moving it.
class FileInUse {
public:
    explicit FileInUse(const std::filesystem::path& path);
    ~FileInUse();
    FileInUse(const FileInUse&) = delete;
    FileInUse& operator=(const FileInUse&) = delete;
    bool held() const;

private:
#ifdef _WIN32
    void* handle_ = nullptr; // a HANDLE
#else
    int fd_ = -1;
#endif
};

// Makes `to` a second name of the file `from` names (through its links: a
// hard link of the file, never of a link), or a copy with the same
// permissions where links are not possible. Fails when `to` exists. Either
// way `from` stays in place all along.
Result<void> linkOrCopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// rename(2) semantics; fails when the target exists unless replace is set.
Result<void> renameFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);
// Puts the file `from` names in the place of the one `to` names, following
// the links of both (they stay links): one rename where both are on one
// file system, else a save of its content (as writeFileAtomic) and the
// removal of `from`. Refused where a save to `to` is.
Result<void> moveOnto(const std::filesystem::path& from, const std::filesystem::path& to);
Result<void> removeFile(const std::filesystem::path& path);

// A directory the program can create files in.
Result<void> checkWritableDirectory(const std::filesystem::path& dir);

} // namespace numpick
