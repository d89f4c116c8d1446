#pragma once
// The one owner of the locked kills: 杀码记录.txt (killrecord.h). Every read
// and write of the file goes through it, and every change is announced, so
// the views and the command line see the same records. Loading is lazy:
// the first reader loads. A lock or a rename reads the file again first, since another
// copy of the program or the command line may have locked since. The store
// knows no draws: whoever settles the records hears of new draws from the
// history store.
#include "analysis/killrecord.h"
#include "history/drawrecord.h"
#include "platform/result.h"
#include "platform/subscription.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace numpick::analysis {

using SharedKillRecords = std::shared_ptr<const std::vector<KillRecord>>;

enum class KillRecordChangeKind {
    Loaded, // the file read (again)
    Unreadable, // the file does not read: no records until it does
    Locked, // a record added
    Renamed, // a method's records given another name
};

struct KillRecordChange {
    KillRecordChangeKind kind = KillRecordChangeKind::Loaded;
    std::optional<std::uint32_t> locked; // the issue of the record added
};

class KillRecordStore {
public:
    using Listener = std::function<void(const KillRecordChange&)>;

    explicit KillRecordStore(std::filesystem::path file);
    KillRecordStore(const KillRecordStore&) = delete;
    KillRecordStore& operator=(const KillRecordStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // The records as last read, by issue; null before the first read and
    // while the file does not read (problem says why). A missing file holds
    // no record.
    const SharedKillRecords& records() const { return records_; }
    const std::u16string& problem() const { return problem_; }
    bool isLoaded() const { return loaded_; }
    // The records, read on first use.
    Result<SharedKillRecords> load();
    // Read again: the command line may have locked meanwhile.
    Result<SharedKillRecords> reload();
    // lockKill on the file as it is now, written atomically when the record
    // is new; a file that does not read is never written over.
    Result<Locked> lock(const history::DrawHistory& history, const Recipe& recipe, const LockRequest& request);
    // renameMethod on the file as it is now, written the same way; how many
    // records were renamed.
    Result<int> rename(std::u16string_view from, std::u16string_view to);

    [[nodiscard]] Subscription subscribe(Listener listener);
    // Another lottery comes into force: this store's listeners listen to
    // next from now on (and next's, if it had any, to this one), and hear
    // next's records as a read of them (Unreadable while they do not read).
    void handOver(KillRecordStore& next);
    // The file has moved (its folder was renamed); the records stay.
    void relocate(std::filesystem::path file) { file_ = std::move(file); }

private:
    Result<std::vector<KillRecord>> read() const;
    // The records changed in memory written, or the file as it was.
    Result<void> write(std::vector<KillRecord> records, KillRecordChange change);
    // The records read, or the reason they were not; announced.
    Result<SharedKillRecords> adopt(Result<std::vector<KillRecord>> read, KillRecordChange change);

    std::filesystem::path file_;
    bool loaded_ = false;
    SharedKillRecords records_;
    std::u16string problem_;
    Listeners<KillRecordChange> listeners_;
};

} // namespace numpick::analysis
