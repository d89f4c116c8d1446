#pragma once
// Runs the program's executables in tests and collects what they print.
#include <string>
#include <vector>

namespace numpick::test {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

RunResult runProgram(const std::string& path, const std::vector<std::string>& args, const std::string& input = {},
                     const std::vector<std::string>& extraEnv = {});
// The lines of a program's output, LF-separated (a CR stays in its line).
std::vector<std::string> outputLines(const std::string& out);

inline RunResult runCli(const std::vector<std::string>& args, const std::string& input = {},
                        const std::vector<std::string>& extraEnv = {})
{
    return runProgram(NUMPICK_CLI_PATH, args, input, extraEnv);
}

} // namespace numpick::test
