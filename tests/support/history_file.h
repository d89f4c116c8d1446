#pragma once
// The history file the tests start from: 开奖记录.Hst in a program
// directory of its own, holding the lines given, encrypted as the data
// server encrypts them (history_fixtures.h writes the lines independently
// of the program's own writer).
#include "support/history_fixtures.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace numpick::test {

// The bytes of a history file: the lines joined by CR LF (one after the
// last too when asked), RC4 with the key.
std::string historyBytes(const std::vector<std::string>& lines, bool trailingCrLf = false,
                         const std::string& key = defaultKey());
std::string historyBytes(const std::vector<Draw>& draws, bool trailingCrLf = false,
                         const std::string& key = defaultKey());
// Writes them to file; what was written.
std::string writeHistoryFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                             bool trailingCrLf = false, const std::string& key = defaultKey());
std::string writeHistoryFile(const std::filesystem::path& file, const std::vector<Draw>& draws,
                             bool trailingCrLf = false, const std::string& key = defaultKey());

class HistoryDir {
public:
    explicit HistoryDir(const std::vector<std::string>& lines, bool trailingCrLf = false,
                        const std::string& key = defaultKey());
    explicit HistoryDir(const std::vector<Draw>& draws, bool trailingCrLf = false,
                        const std::string& key = defaultKey());

    // The file anew; bytes() is what it now holds.
    void write(const std::vector<std::string>& lines, bool trailingCrLf = false, const std::string& key = defaultKey());
    void write(const std::vector<Draw>& draws, bool trailingCrLf = false, const std::string& key = defaultKey());

    const std::filesystem::path& path() const { return dir_.path(); } // the program directory
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    const std::filesystem::path& file() const { return file_; } // 开奖记录.Hst
    std::filesystem::path backup() const; // 开奖记录.Hst.bak beside it
    // The file as a command-line argument.
    std::string fileArg() const { return file_.string(); }
    // The bytes last written: a test that wants the file untouched compares.
    const std::string& bytes() const { return bytes_; }
    bool unchanged() const { return readBytes(file_) == bytes_; }

    // numpick-cli --data-dir DIR ARGS..., and the same with history first.
    RunResult cli(std::vector<std::string> args, const std::string& input = {}) const;
    RunResult history(std::vector<std::string> args, const std::string& input = {}) const;

private:
    TempDir dir_;
    std::filesystem::path file_;
    std::string bytes_;
};

} // namespace numpick::test
