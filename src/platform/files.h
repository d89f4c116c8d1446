#pragma once
// File access for every save and load of the program. File names are UTF-16
// inside and UTF-8 on Linux; contents are bytes.
#include "platform/result.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace numpick {

std::filesystem::path pathFromU16(std::u16string_view text);
std::u16string pathToU16(const std::filesystem::path& path);
// A file name for messages: the path as the user would type it.
std::u16string displayPath(const std::filesystem::path& path);

bool fileExists(const std::filesystem::path& path);

// Whole file as bytes; a message naming the file on failure.
Result<std::string> readFileBytes(const std::filesystem::path& path);

// Writes to a temporary file beside the target, flushes it to disk and
// renames it into place, so the target holds either its old or its new
// content, never a mix, and a failed write leaves the old file untouched.
Result<void> writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// A file written in pieces, for contents too large to hold in memory. The
// pieces go to a temporary file beside the target and only commit() renames
// it into place; without a commit (a failure or a cancel) the temporary file
// is removed and the target keeps its old content.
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
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::ofstream out_;
    bool committed_ = false;
};

// rename(2) semantics; fails when the target exists unless replace is set.
Result<void> renameFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);
Result<void> removeFile(const std::filesystem::path& path);

// A directory the program can create files in.
Result<void> checkWritableDirectory(const std::filesystem::path& dir);

} // namespace numpick
