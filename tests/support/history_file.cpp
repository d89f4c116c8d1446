/*
 * The overloads that take draws turn them into lines and hand over to those that take lines, so
 * the bytes are built in one place: joined, encrypted, then written. HistoryDir remembers the
 * bytes of its last write, which unchanged() compares with the file. Its command-line runs go
 * through runCli with its own directory as the data directory.
 */
#include "support/history_file.h"

#include <utility>

namespace numpick::test {

std::string historyBytes(const std::vector<std::string>& lines, bool trailingCrLf, const std::string& key)
{
    return encrypted(plaintext(lines, trailingCrLf), key);
}

std::string historyBytes(const std::vector<Draw>& draws, bool trailingCrLf, const std::string& key)
{
    return historyBytes(test::lines(draws), trailingCrLf, key);
}

std::string writeHistoryFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                             bool trailingCrLf, const std::string& key)
{
    std::string bytes = historyBytes(lines, trailingCrLf, key);
    writeBytes(file, bytes);
    return bytes;
}

std::string writeHistoryFile(const std::filesystem::path& file, const std::vector<Draw>& draws, bool trailingCrLf,
                             const std::string& key)
{
    return writeHistoryFile(file, test::lines(draws), trailingCrLf, key);
}

HistoryDir::HistoryDir(const std::vector<std::string>& lines, bool trailingCrLf, const std::string& key)
    : file_(dir_ / "开奖记录.Hst")
{
    write(lines, trailingCrLf, key);
}

HistoryDir::HistoryDir(const std::vector<Draw>& draws, bool trailingCrLf, const std::string& key)
    : HistoryDir(test::lines(draws), trailingCrLf, key)
{
}

void HistoryDir::write(const std::vector<std::string>& lines, bool trailingCrLf, const std::string& key)
{
    // Kept from the write itself, not read back, so a later change to the file shows up in
    // unchanged().
    bytes_ = writeHistoryFile(file_, lines, trailingCrLf, key);
}

void HistoryDir::write(const std::vector<Draw>& draws, bool trailingCrLf, const std::string& key)
{
    write(test::lines(draws), trailingCrLf, key);
}

std::filesystem::path HistoryDir::backup() const
{
    std::filesystem::path b = file_;
    // Appended to the whole name; replace_extension would drop the .Hst.
    b += ".bak";
    return b;
}

RunResult HistoryDir::cli(std::vector<std::string> args, const std::string& input) const
{
    args.insert(args.begin(), {"--data-dir", dir_.path().string()});
    return runCli(args, input);
}

RunResult HistoryDir::history(std::vector<std::string> args, const std::string& input) const
{
    // cli() then puts its own two arguments before this one, so {"x"} becomes --data-dir DIR
    // history x.
    args.insert(args.begin(), "history");
    return cli(std::move(args), input);
}

} // namespace numpick::test
