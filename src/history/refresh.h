#pragma once
// Storing a history file fetched from the history data server, and putting
// the backup back. The download itself belongs to the callers (page and
// command line); everything that touches the files is here.
#include "history/drawrecord.h"
#include "history/historychange.h"
#include "platform/result.h"
#include "platform/settingkeys.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace numpick::history {

// Where the history data server keeps the whole encrypted file.
inline constexpr std::u16string_view kRefreshPath = u"/soft/kaijiangjilu.txt";
// The whole download, however slowly the server sends it.
inline constexpr int kRefreshDeadlineMs = 60000;

inline constexpr std::u16string_view kNotConnectedText = u"未与互联网连接！@_@ 请检查网络连接！";
inline constexpr std::u16string_view kCheckingText = u"正在检查开奖记录，请耐心等待。。。";
inline constexpr std::u16string_view kUnreadableText = u"读取开奖记录失败！@_@ 请重新更新或检查网络连接！";
// A download cut inside a draw.
inline constexpr std::u16string_view kIncompleteText = u"下载的开奖记录不完整，原有的开奖记录保持不变。";
// Something after the last whole draw that is no draw.
inline constexpr std::u16string_view kTrailingText = u"下载的开奖记录末尾有多余内容，原有的开奖记录保持不变。";
// Fewer draws than the current file, the newest no older.
inline constexpr std::u16string_view kFewerText = u"下载的开奖记录比现有的少，原有的开奖记录保持不变。";
inline constexpr std::u16string_view kOlderText = u"服务器上的开奖记录比本机的旧，原有的开奖记录保持不变。";
inline constexpr std::u16string_view kUpToDateText = u"开奖记录是最新的！";
inline constexpr std::u16string_view kRefreshedText = u"更新开奖记录成功！^_^";
inline constexpr std::u16string_view kNotStoredText =
    u"更新开奖记录失败！@_@ 无法写入程序目录，原有的开奖记录保持不变。";
inline constexpr std::u16string_view kNoBackupText = u"找不到备份文件！@_@ 恢复失败！";
inline constexpr std::u16string_view kRestoringText = u"正在恢复上一次备份的开奖记录，请耐心等待几分钟。。。";
inline constexpr std::u16string_view kRestoredText = u"恢复到上一次备份成功！^_^";
inline constexpr std::u16string_view kSameFileBackupText =
    u"备份文件与开奖记录是同一个文件，没有单独的备份！@_@ 恢复失败！";
inline constexpr std::u16string_view kRestoreFailedText = u"恢复失败！@_@ 原有的开奖记录保持不变。";

// The server's own check on a body: the bytes up to the first NUL must be
// there and must not be the 1308 bytes of the server's error page.
bool passesServerCheck(std::string_view body);

enum class RefreshStatus {
    Stored, // the body is the history file now
    UpToDate, // the body holds the draws of the current file: nothing was written
    Unreadable, // not a history file: nothing was touched
    Refused, // cut short, with junk at its end, older or with fewer draws than the current file, or with a
             // new draw whose date breaks the rule of checkDrawDate: nothing was touched
    NotStored, // the files could not be written: both are as they were
};

struct RefreshOutcome {
    RefreshStatus status = RefreshStatus::Unreadable;
    // For the user: empty when stored; for NotStored the file error follows
    // on a second line.
    std::u16string message;
    // The body's lines (empty unless stored or up to date).
    DrawHistory history;
    // When stored: the draws added, corrected and removed against the file
    // replaced (all added when it did not read with the key).
    HistoryChange change;
};

// What a refresh that stored or was up to date says: "开奖记录是最新的！",
// or "更新开奖记录成功！^_^" followed by the issues corrected and removed,
// when there are any (a body that only corrects an older draw has the
// newest draw of the file replaced, but it is no longer the same file).
std::u16string refreshedText(const RefreshOutcome& outcome);

// Checks a downloaded body and makes it the history file. The body is
// stored only when it passes the server's check, decrypts with the key to
// at least one well-formed record, ends in a well-formed record (empty lines
// after it aside) and, against a current file that reads with the key, has
// a newest draw no older and no fewer well-formed draws, and its draws new
// or corrected against that file (all of them against none) keep
// checkDrawDate against the body's draws next to them. A body whose
// well-formed draws are those of the current file is up to date and not
// written. The file being replaced becomes the backup, unless a backup
// already exists (that one is kept). The new file is written beside the old
// one and renamed into place; when anything fails or is refused, the
// history file and the backup are left byte for byte as they were.
RefreshOutcome storeDownloadedHistory(std::string_view body, const std::filesystem::path& file,
                                      const std::filesystem::path& backup, std::string_view key);

// The issue code of the newest well-formed record (an empty trailing line
// or a damaged last line is passed over); empty when there is none.
std::string_view lastWellFormedIssue(const DrawHistory& history);

// Puts the backup in place of the history file; afterwards there is no
// backup. The backup is renamed over the file in one step, so a failure
// leaves both files as they were. A backup that is the file itself under a
// second name (a save killed between its two steps leaves one) is no
// backup: nothing changes, and the next save gives the file a name of its
// own.
Result<void> restoreHistoryBackup(const std::filesystem::path& file, const std::filesystem::path& backup);

} // namespace numpick::history
