#pragma once
// The system's side of files.h, shared by its parts: files.cpp (what saves
// and loads do), filesposix.cpp and fileswindows.cpp (each system's calls)
// and leftovers.cpp (what killed saves left behind).
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace numpick::fileio {

// A name for a save's temporary file beside the file, one no other save
// takes (leftovers.cpp, which knows these names).
std::filesystem::path temporaryBeside(const std::filesystem::path& path);

// Where a path's links lead: the path itself when it is no link or is not
// there (files.cpp).
std::error_code followed(const std::filesystem::path& path, std::filesystem::path& file);

#ifdef _WIN32
// fileswindows.cpp
std::error_code lastWindowsError();
HANDLE createTemporary(const std::filesystem::path& tmp);
std::error_code writeAllHandle(HANDLE h, std::string_view bytes);
std::error_code flushAndClose(HANDLE h);
bool isReadOnly(const std::filesystem::path& path);
std::error_code moveIntoPlace(const std::filesystem::path& tmp, const std::filesystem::path& path, bool readOnly);
std::error_code writeAllWindows(const std::filesystem::path& tmp, std::string_view bytes);
std::error_code followWindows(const std::filesystem::path& path, std::filesystem::path& file, DWORD& attributes);
bool isWindowsStream(const std::filesystem::path& file);
HANDLE openWindowsStream(const std::filesystem::path& file);
std::error_code writeStreamWindows(const std::filesystem::path& file, std::string_view bytes);
#else
// filesposix.cpp
std::error_code lastError();

// The mode and owner a replaced file had, for the file that replaces it (a
// settings file made private stays private, a file root saves stays the
// user's).
struct KeptStatus {
    mode_t mode;
    uid_t owner;
    gid_t group;
};

std::optional<KeptStatus> statusOf(const std::filesystem::path& path);
int openTemporary(const std::filesystem::path& tmp, const std::optional<KeptStatus>& kept);

// Follows a path's links one at a time, as open(2) does, to the file they
// lead to; a path that is no link is its own file. exists is false when
// nothing is there (a dangling link leads to a file a save creates).
struct Followed {
    std::filesystem::path file;
    bool exists = false;
    struct stat status { };
};

std::error_code followPosix(const std::filesystem::path& path, Followed& out);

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

int openStream(const std::filesystem::path& file);
std::error_code writeAllFd(int fd, std::string_view bytes);
std::error_code syncAndClose(int fd);
std::error_code renameIntoPlace(const std::filesystem::path& tmp, const std::filesystem::path& path);
std::error_code writeAllPosix(const std::filesystem::path& tmp, std::string_view bytes,
                              const std::optional<KeptStatus>& kept);
std::error_code writeStreamPosix(const std::filesystem::path& file, std::string_view bytes);
#endif

} // namespace numpick::fileio
