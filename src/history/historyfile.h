#pragma once
// The encrypted history file: its password setting, reading it into a
// DrawHistory and writing one.
#include "history/drawrecord.h"
#include "history/rc4.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::history {

// Files from the history data server are encrypted with this password, so it
// stays the default of the setting.
inline constexpr std::u16string_view kDefaultHistoryPassword = u"松◎竹◎梅◇兰○菊※桂＃荷○7305△";

inline constexpr std::u16string_view kUnrecognisedHistory = u"开奖记录文件无法识别，请检查文件或密码。";

// A missing or empty key means the default.
std::u16string historyPassword(const IniDocument& config);
// The same from the settings file; a missing file means the default.
std::u16string readHistoryPassword(const std::filesystem::path& configFile);
// The RC4 key: the GBK bytes of the password (the default's when empty).
std::string historyKey(std::u16string_view password);

// Decrypts a whole file and keeps the text up to the first NUL byte.
std::string decryptHistory(std::string_view fileBytes, std::string_view key);
// Lines joined by CR LF (no CR LF after the last one), encrypted.
std::string encryptHistory(const std::vector<std::string>& lines, std::string_view key);

// Lines joined by CR LF and encrypted a piece at a time, for files too large
// to build whole: the pieces, one after another, are encryptHistory's bytes.
class EncryptedLineWriter {
public:
    EncryptedLineWriter(std::string_view key, std::function<void(std::string_view)> sink);
    void line(std::string_view text);
    // Hands over what is still buffered; call once after the last line.
    void finish();

private:
    void flush();
    Rc4Stream cipher_;
    std::function<void(std::string_view)> sink_;
    std::string buffer_;
    bool first_ = true;
};

// Reads, decrypts and splits a history file. A file that holds no
// well-formed record at all (wrong password, another kind of file) is an
// error; one with some good lines loads whole, bad lines included.
Result<DrawHistory> readHistoryFile(const std::filesystem::path& file, std::string_view key);
// The same, where a missing file is a history without draws yet (adding the
// first draw, merging into nothing); a file that does not read is an error,
// so it is never written over.
Result<DrawHistory> readHistoryFileOrNone(const std::filesystem::path& file, std::string_view key);
// The same for a file's bytes read elsewhere (standard input).
Result<DrawHistory> decodeHistoryFile(std::string_view fileBytes, std::string_view key);

// Writes a new history file atomically. An existing file is kept as the
// backup first, but only when there is no backup yet, so the backup keeps
// the oldest replaced file until it is restored. On failure both files are
// as they were.
Result<void> replaceHistoryFile(const std::filesystem::path& file, const std::filesystem::path& backup,
                                std::string_view bytes);
// The same for a file too large to build in memory: `write` puts the new
// bytes into the temporary file piece by piece. When it fails (or gives up,
// cancelled) nothing is replaced and no backup is made.
Result<void> replaceHistoryFileStreamed(const std::filesystem::path& file, const std::filesystem::path& backup,
                                        const std::function<Result<void>(StreamedFile&)>& write);

} // namespace numpick::history
