#pragma once
// The one owner of the loaded draw history: the file, its backup, the key
// (from the password setting, read at each file operation as before) and
// the decoded draws. Every change to the draws goes through it, and every
// view of them hears of it with what changed, so no view reads or decrypts
// the file itself. Loading is lazy: the first reader loads.
#include "history/drawrecord.h"
#include "history/historychange.h"
#include "history/historyedit.h"
#include "history/refresh.h"
#include "platform/result.h"
#include "platform/subscription.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace numpick::history {

// Keeps a listener registered for as long as it lives; either side may go
// first.
using HistorySubscription = Subscription;

class HistoryStore {
public:
    using Listener = std::function<void(const HistoryChange&)>;
    // The history password as the settings hold it at the moment asked.
    using PasswordSource = std::function<std::u16string()>;

    // The password is the setting 开奖记录参数/密码 of configFile.
    HistoryStore(std::filesystem::path file, std::filesystem::path backup, std::filesystem::path configFile);
    HistoryStore(std::filesystem::path file, std::filesystem::path backup, PasswordSource password);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& backup() const { return backup_; }
    // The RC4 key of the password setting as the settings file holds it now.
    std::string key() const;
    // The files have moved (their folder was renamed); the draws stay.
    void relocate(std::filesystem::path file, std::filesystem::path backup);

    // The draws loaded so far; null before the first load and after a
    // change left no readable file.
    const SharedHistory& draws() const { return draws_; }
    bool isLoaded() const { return draws_ != nullptr; }
    // The draws, read from the file on first use (announced as Loaded); a
    // file that cannot be read leaves the store as it was.
    Result<SharedHistory> load();
    // The same, except that a missing file is an empty history (held by
    // nobody) to add to; one that does not read is never written over.
    Result<SharedHistory> loadOrEmpty();

    // Checks a downloaded body and makes it the file (storeDownloadedHistory);
    // the new draws are announced when it was stored.
    RefreshOutcome storeDownload(std::string_view body);
    // Puts the backup back; renamed runs once the backup is the file, before
    // it is read. When the restored file cannot be read, the store holds no
    // draws and says why.
    Result<void> restoreBackup(const std::function<void()>& renamed = {});
    // Reads the file again, after a change made to it by a long job of its
    // own (a streamed CSV import or merge), announced as kind; a file that
    // cannot be read leaves the store as it was.
    Result<void> reload(HistoryChangeKind kind = HistoryChangeKind::Loaded);

    // One draw added, corrected or deleted (historyedit.h) and written the
    // way a refresh writes the file; the draws are loaded first if need be.
    // Nothing is written when nothing changes. The message names the issue.
    Result<EditedHistory> addDraw(const DrawEntry& entry, SameIssue sameIssue);
    Result<EditedHistory> correctDraw(std::string_view issue, const DrawEntry& entry);
    Result<EditedHistory> deleteDraw(std::string_view issue);
    // Writes lines as the new file (the old one kept as the backup when
    // there is none yet) and holds them as the draws.
    Result<void> replaceLines(const std::vector<std::string>& lines, HistoryChangeKind kind);

    // Listeners hear of every change after it happened, in the order they
    // subscribed.
    [[nodiscard]] HistorySubscription subscribe(Listener listener);
    // Another lottery comes into force: this store's listeners listen to
    // next from now on (and next's, if it had any, to this one), and hear
    // next's draws as a change from this store's (Switched).
    void handOver(HistoryStore& next);

private:
    void adopt(SharedHistory draws, HistoryChangeKind kind);
    Result<EditedHistory> keep(Result<EditedHistory> edited);

    std::filesystem::path file_, backup_;
    PasswordSource password_;
    SharedHistory draws_;
    Listeners<HistoryChange> listeners_;
};

} // namespace numpick::history
