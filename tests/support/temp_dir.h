#pragma once
// A fresh directory for one test, removed with everything in it afterwards.
#include <filesystem>
#include <set>
#include <string>

namespace numpick::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / std::filesystem::path(name); }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating it.
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
std::string readBytes(const std::filesystem::path& file);
// The permission bits of a file (0 when it is missing).
unsigned fileMode(const std::filesystem::path& file);
// The names of everything in a directory: what a save left behind.
std::set<std::string> namesIn(const std::filesystem::path& dir);

// While it lives, files may grow to bytes only: a write beyond fails as on
// a full disk (EFBIG), for root too. In a child that never returns, set it
// and let it be.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long savedCurrent_ = 0;
};

} // namespace numpick::test
