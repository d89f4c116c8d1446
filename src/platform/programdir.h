#pragma once
// The program directory: where every file of the program lives. It is the
// executable's own directory unless `--data-dir DIR` or NUMPICK_DATA_DIR
// names another one.
#include "platform/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace numpick {

std::filesystem::path executableDirectory();
std::filesystem::path executablePath();

// Where an installed copy keeps its files when its own directory is not
// writable: $XDG_DATA_HOME/numpick or ~/.local/share/numpick
// (%LOCALAPPDATA%\numpick on Windows).
std::filesystem::path userDataDirectory();

// The first of: the command-line directory, the environment variable (its
// value as the system gives it, e.g. std::getenv), the executable's
// directory. A directory named on the command line or in the
// environment that is missing or not writable is an error with a message
// naming it, and nothing is created. When the executable's directory is not
// writable or lies under /usr (an installed copy), the user data directory is
// used and created.
Result<std::filesystem::path> resolveProgramDirectory(const std::optional<std::filesystem::path>& commandLine,
                                                      const char* environment, const std::filesystem::path& fallback,
                                                      const std::filesystem::path& userData = userDataDirectory());

// A copy its package manager looks after: the executable's directory lies
// under /usr or cannot be written, so it never replaces itself.
bool isInstalledCopy(const std::filesystem::path& executableDirectory);

// How this process was started: its arguments after the program name and
// its working directory. A restarted build is given the same, so it finds
// the same program directory (--data-dir, NUMPICK_DATA_DIR relative to it).
struct LaunchCommand {
    std::vector<std::string> arguments;
    std::filesystem::path workingDirectory;
};
void recordLaunch(int argc, const char* const* argv,
                  std::filesystem::path workingDirectory = std::filesystem::current_path());
// Until recordLaunch: no arguments and the current directory.
LaunchCommand launchCommand();

class ProgramDir {
public:
    ProgramDir() = default;
    explicit ProgramDir(std::filesystem::path dir) : dir_(std::move(dir)) { }
    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path file(std::u16string_view name) const;
    std::filesystem::path configFile() const;
    std::filesystem::path historyFile() const;
    std::filesystem::path historyBackup() const;
    std::filesystem::path memoFile() const;
    std::filesystem::path betsFile() const;
    std::filesystem::path oddsFile() const;
    // 杀码记录.txt, the kills locked before their draws.
    std::filesystem::path killRecordFile() const;
    // Clears away what saves killed in an earlier run left beside the
    // program's own files.
    void removeSaveLeftovers() const;

private:
    std::filesystem::path dir_;
};

} // namespace numpick
