/*
 * Runs a program as a child process with its three standard streams tied to files in a temporary
 * directory, then reads the output files back once it has ended. Files rather than pipes mean that
 * large output cannot block the child while the parent waits.
 */
#include "support/run_cli.h"

#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace numpick::test {
namespace {
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

std::vector<std::string> outputLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    // A final newline adds no empty line, but empty lines between others stay: "a\n\nb\n" gives a,
    // an empty line and b.
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

RunResult runProgram(const std::string& path, const std::vector<std::string>& args, const std::string& input,
                     const std::vector<std::string>& extraEnv)
{
    TempDir dir;
    const std::string in = (dir.path() / "stdin").string();
    const std::string out = (dir.path() / "stdout").string();
    const std::string err = (dir.path() / "stderr").string();
    {
        // The inner scope closes the file, so the input is on disk before the child opens it.
        std::ofstream f(in, std::ios::binary);
        f << input;
    }
    RunResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        const int fin = open(in.c_str(), O_RDONLY);
        const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int ferr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fin, 0);
        dup2(fout, 1);
        dup2(ferr, 2);
        // putenv keeps the pointer, not a copy; extraEnv outlives the execve, so that is enough.
        for (const std::string& e : extraEnv)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execve(path.c_str(), argv.data(), environ);
        // Reached only when execve fails; 127 is also the shell's code for a command not found.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports 128 plus its number, as shells do: SIGKILL, 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

} // namespace numpick::test
