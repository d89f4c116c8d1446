#include "history/historyfile.h"

#include "history/rc4.h"
#include "platform/files.h"
#include "platform/settingkeys.h"
#include "platform/text.h"

#include <optional>

namespace numpick::history {

std::u16string historyPassword(const IniDocument& config)
{
    std::u16string value = readText(config, setting<SettingId::HistoryPassword>);
    return value.empty() ? std::u16string(kDefaultHistoryPassword) : value;
}

std::u16string readHistoryPassword(const std::filesystem::path& configFile)
{
    if (!fileExists(configFile))
        return std::u16string(kDefaultHistoryPassword);
    auto bytes = readFileBytes(configFile);
    if (!bytes)
        return std::u16string(kDefaultHistoryPassword);
    return historyPassword(IniDocument::parse(*bytes));
}

std::string historyKey(std::u16string_view password)
{
    return toGbk(password.empty() ? kDefaultHistoryPassword : password);
}

std::string decryptHistory(std::string_view fileBytes, std::string_view key)
{
    std::string plain = rc4(key, fileBytes);
    if (const size_t nul = plain.find('\0'); nul != std::string::npos)
        plain.resize(nul);
    return plain;
}

std::string encryptHistory(const std::vector<std::string>& lines, std::string_view key)
{
    std::string plain;
    size_t total = 0;
    for (const std::string& l : lines)
        total += l.size() + 2;
    plain.reserve(total);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            plain += "\r\n";
        plain += lines[i];
    }
    return rc4(key, plain);
}

namespace {
constexpr size_t kWriterPiece = 1 << 20;
} // namespace

EncryptedLineWriter::EncryptedLineWriter(std::string_view key, std::function<void(std::string_view)> sink)
    : cipher_(key),
      sink_(std::move(sink))
{
    buffer_.reserve(kWriterPiece + 256);
}

void EncryptedLineWriter::line(std::string_view text)
{
    if (!first_)
        buffer_ += "\r\n";
    first_ = false;
    buffer_ += text;
    if (buffer_.size() >= kWriterPiece)
        flush();
}

void EncryptedLineWriter::finish()
{
    flush();
}

void EncryptedLineWriter::flush()
{
    if (buffer_.empty())
        return;
    cipher_.apply(buffer_.data(), buffer_.size());
    sink_(buffer_);
    buffer_.clear();
}

Result<DrawHistory> readHistoryFile(const std::filesystem::path& file, std::string_view key)
{
    auto bytes = readFileBytes(file);
    if (!bytes)
        return bytes.error();
    return decodeHistoryFile(*bytes, key);
}

Result<DrawHistory> readHistoryFileOrNone(const std::filesystem::path& file, std::string_view key)
{
    if (!fileExists(file))
        return DrawHistory();
    return readHistoryFile(file, key);
}

Result<DrawHistory> decodeHistoryFile(std::string_view fileBytes, std::string_view key)
{
    DrawHistory history = DrawHistory::fromPlaintext(decryptHistory(fileBytes, key));
    if (!history.hasWellFormedRecord())
        return Error{std::u16string(kUnrecognisedHistory)};
    return history;
}

namespace {

// Runs the replacement with the backup in place. The backup is made only
// when there is none yet, so it keeps the oldest replaced file until it is
// restored.
Result<void> replaceKeepingBackup(const std::filesystem::path& file, const std::filesystem::path& backup,
                                  const std::function<Result<void>()>& replace)
{
    std::optional<std::filesystem::path> madeBackup;
    if (fileExists(file) && !fileExists(backup)) {
        // A backup that is a link leading nowhere (the one a restore used
        // up) gets the copy where it leads, and only that goes again below.
        auto where = followLinks(backup);
        if (!where)
            return where.error();
        // Linked or copied rather than renamed, so there is a history file
        // at every moment and a failed write below leaves it in place.
        if (auto kept = linkOrCopyFile(file, backup); !kept)
            return kept.error();
        madeBackup = *where;
    }
    auto written = replace();
    if (!written && madeBackup) {
        // Nothing was replaced, so the backup made for it goes again: a
        // failed replacement leaves both files as they were.
        (void)removeFile(*madeBackup);
    }
    return written;
}

} // namespace

Result<void> replaceHistoryFile(const std::filesystem::path& file, const std::filesystem::path& backup,
                                std::string_view bytes)
{
    return replaceKeepingBackup(file, backup, [&] { return writeFileAtomic(file, bytes); });
}

Result<void> replaceHistoryFileStreamed(const std::filesystem::path& file, const std::filesystem::path& backup,
                                        const std::function<Result<void>(StreamedFile&)>& write)
{
    StreamedFile out(file);
    if (auto opened = out.open(); !opened)
        return opened;
    if (auto written = write(out); !written)
        return written;
    return replaceKeepingBackup(file, backup, [&] { return out.commit(); });
}

} // namespace numpick::history
