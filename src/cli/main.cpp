// numpick-cli: the program's reports and conversions on the command line.
#include "cli/cli.h"

#include "platform/programdir.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace numpick::cli;

namespace {

void printHelp()
{
    std::puts("usage: numpick-cli [--encoding utf8|gbk] [--data-dir DIR] COMMAND [ARGS...]\n"
              "\n"
              "Reports are printed exactly as the program builds them (CR LF line ends,\n"
              "trailing spaces kept), in UTF-8 unless --encoding gbk. Input files are read\n"
              "as UTF-8 when they are valid UTF-8, else as GBK.\n"
              "\n"
              "commands:");
    auto list = commands();
    std::sort(list.begin(), list.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const Command& c : list) {
        // Long usages get their summary on the next line.
        if (std::strlen(c.usage) > 58)
            std::printf("  %s\n  %-58s %s\n", c.usage, "", c.summary);
        else
            std::printf("  %-58s %s\n", c.usage, c.summary);
    }
    std::puts("\nexit codes: 0 success, 1 a file could not be read or written, 2 usage error");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> rest;
    Encoding encoding = Encoding::Utf8;
    std::optional<std::filesystem::path> dataDir;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printHelp();
            return 0;
        }
        std::string value;
        bool hasValue = false;
        auto takeValue = [&](const std::string& name) {
            if (a == name) {
                if (i + 1 >= argc)
                    return false;
                value = argv[++i];
                hasValue = true;
                return true;
            }
            if (a.rfind(name + "=", 0) == 0) {
                value = a.substr(name.size() + 1);
                hasValue = true;
            }
            return true;
        };
        if (a == "--encoding" || a.rfind("--encoding=", 0) == 0) {
            if (!takeValue("--encoding") || !hasValue) {
                std::fprintf(stderr, "numpick-cli: --encoding needs utf8 or gbk\n");
                return 2;
            }
            if (value == "gbk" || value == "GBK")
                encoding = Encoding::Gbk;
            else if (value == "utf8" || value == "utf-8" || value == "UTF-8")
                encoding = Encoding::Utf8;
            else {
                std::fprintf(stderr, "numpick-cli: unknown encoding %s (utf8 or gbk)\n", value.c_str());
                return 2;
            }
            continue;
        }
        if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
            if (!takeValue("--data-dir") || !hasValue) {
                std::fprintf(stderr, "numpick-cli: --data-dir needs a directory\n");
                return 2;
            }
            dataDir = std::filesystem::path(value);
            continue;
        }
        break;
    }
    if (i >= argc) {
        std::fprintf(stderr, "numpick-cli: no command given (see numpick-cli --help)\n");
        return 2;
    }
    if (dataDir) {
        // A named data directory must exist and be writable before any
        // command runs; nothing is created in its place.
        auto checked = numpick::resolveProgramDirectory(dataDir, nullptr, {});
        if (!checked) {
            std::fprintf(stderr, "numpick-cli: %s\n", numpick::toUtf8(checked.error().message).c_str());
            return 1;
        }
    }
    const std::string name = argv[i++];
    for (; i < argc; ++i)
        rest.emplace_back(argv[i]);
    for (const Command& c : commands()) {
        if (name == c.name) {
            Context ctx{Args(std::move(rest)), encoding, dataDir};
            return c.run(ctx);
        }
    }
    std::fprintf(stderr, "numpick-cli: unknown command %s (see numpick-cli --help)\n", name.c_str());
    return 2;
}
