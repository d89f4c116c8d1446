/*
 * Gives tests a scratch directory, whole-file binary reads and writes, a look at modes and names,
 * and a cap on file size. Constructors set up the directory and the cap, and destructors undo
 * them. The cap holds for the whole process, so writeBytes is bound by it too.
 */
#include "support/temp_dir.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numpick::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "numpick-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    // mkdtemp has filled in the X's in place, so pattern now holds the real name.
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have taken its own rights away; without them remove_all could not empty the
    // directory.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

unsigned fileMode(const std::filesystem::path& file)
{
    struct stat st { };
    if (stat(file.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

std::set<std::string> namesIn(const std::filesystem::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    // The default action of SIGXFSZ ends the process; when it is ignored, the write returns an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    savedCurrent_ = limit.rlim_cur;
    // Only the soft limit moves, so the destructor can raise it again without privilege.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(savedCurrent_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

} // namespace numpick::test
