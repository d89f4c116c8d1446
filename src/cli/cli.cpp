#include "cli/cli.h"

#include "catalogue/catalogue.h"

#include "platform/files.h"
#include "platform/text.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>

namespace numpick::cli {

bool Args::flag(const std::string& name)
{
    bool found = false;
    for (auto it = args_.begin(); it != args_.end();) {
        if (*it == name) {
            found = true;
            it = args_.erase(it);
        } else {
            ++it;
        }
    }
    return found;
}

std::optional<std::string> Args::option(const std::string& name)
{
    std::optional<std::string> value;
    for (auto it = args_.begin(); it != args_.end();) {
        if (*it == name) {
            if (std::next(it) == args_.end()) {
                missing_ = name;
                args_.erase(it);
                break;
            }
            value = *std::next(it);
            it = args_.erase(it, std::next(it, 2));
        } else if (it->rfind(name + "=", 0) == 0) {
            value = it->substr(name.size() + 1);
            it = args_.erase(it);
        } else {
            ++it;
        }
    }
    return value;
}

std::optional<std::string> Args::takeWord()
{
    if (args_.empty() || args_.front().rfind("--", 0) == 0)
        return std::nullopt;
    std::string word = args_.front();
    args_.erase(args_.begin());
    return word;
}

std::vector<std::string> Args::positionals(std::string& unknownOption) const
{
    std::vector<std::string> out;
    bool onlyPositionals = false;
    for (const std::string& a : args_) {
        if (!onlyPositionals && a == "--") {
            onlyPositionals = true;
            continue;
        }
        if (!onlyPositionals && a.size() > 2 && a.rfind("--", 0) == 0 && unknownOption.empty())
            unknownOption = a;
        else
            out.push_back(a);
    }
    return out;
}

void Output::print(std::u16string_view text)
{
    const std::string bytes = encoding_ == Encoding::Gbk ? toGbk(text) : toUtf8(text);
    out_.write(bytes.data(), std::streamsize(bytes.size()));
}

int Output::usageError(std::u16string_view message)
{
    err_ << "numpick-cli: " << toUtf8(message) << '\n';
    return 2;
}

int Output::failure(std::u16string_view message)
{
    err_ << "numpick-cli: " << toUtf8(message) << '\n';
    return 1;
}

Output Context::output() const
{
    return Output(std::cout, std::cerr, encoding);
}

void Context::print(std::u16string_view text) const
{
    const std::string bytes = encoding == Encoding::Gbk ? toGbk(text) : toUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

int Context::usageError(const std::string& message) const
{
    std::fprintf(stderr, "numpick-cli: %s\n", message.c_str());
    return 2;
}

int Context::failure(std::u16string_view message) const
{
    std::fprintf(stderr, "numpick-cli: %s\n", toUtf8(message).c_str());
    return 1;
}

Result<ProgramDir> Context::programDir() const
{
    auto dir = resolveProgramDirectory(dataDir, std::getenv("NUMPICK_DATA_DIR"), executableDirectory());
    if (!dir)
        return dir.error();
    return ProgramDir(*dir);
}

Result<std::string> Context::readBytes(const std::string& fileOrDash) const
{
    if (fileOrDash == "-") {
        std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        return bytes;
    }
    return readFileBytes(std::filesystem::path(fileOrDash));
}

Result<std::u16string> Context::readText(const std::string& fileOrDash) const
{
    auto bytes = readBytes(fileOrDash);
    if (!bytes)
        return bytes.error();
    return decodeUtf8OrGbk(*bytes);
}

int Context::takeYear(int& year)
{
    year = kDefaultCatalogueYear;
    if (auto y = args.option("--year"); y && !parseInt(*y, 1900, 2200, year))
        return usageError("--year needs a year between 1900 and 2200");
    return 0;
}

int Context::takeNow(DateTime& now)
{
    auto text = args.option("--now");
    if (!text) {
        now = appClock().now();
        return 0;
    }
    if (!parseDateTime(*text, now))
        return usageError("--now needs \"YYYY-MM-DD HH:MM:SS\", not " + *text);
    return 0;
}

int Context::takePositionals(std::vector<std::string>& out) const
{
    if (args.missingValue())
        return usageError(args.missingValueName() + " needs a value");
    std::string unknown;
    out = args.positionals(unknown);
    if (!unknown.empty())
        return usageError("unknown option " + unknown);
    return 0;
}

namespace {
std::vector<Command>& registry()
{
    static std::vector<Command> list;
    return list;
}
} // namespace

Registrar::Registrar(Command command)
{
    registry().push_back(command);
}

const std::vector<Command>& commands()
{
    return registry();
}

bool parseInt(const std::string& text, int lo, int hi, int& out)
{
    if (text.empty() || text.size() > 9)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool parseRange(const std::string& text, int lo, int hi, int& from, int& to)
{
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return parseInt(text, lo, hi, from) && parseInt(text, lo, hi, to);
    return parseInt(text.substr(0, dash), lo, hi, from) && parseInt(text.substr(dash + 1), lo, hi, to) && from <= to;
}

} // namespace numpick::cli
