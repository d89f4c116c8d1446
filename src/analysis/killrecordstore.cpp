/*
 * Keeps the kill records in memory in step with their file and announces how each read or change
 * ended. Reads end in adopt, the one place that replaces the records, the problem text and the
 * loaded flag. A lock or rename reads the file, edits that fresh copy and passes it to write,
 * which publishes it only after the disk has taken it.
 */
#include "analysis/killrecordstore.h"

#include "platform/files.h"

namespace numpick::analysis {

KillRecordStore::KillRecordStore(std::filesystem::path file) : file_(std::move(file))
{
}

Result<std::vector<KillRecord>> KillRecordStore::read() const
{
    if (!fileExists(file_))
        return std::vector<KillRecord>();
    auto bytes = readFileBytes(file_);
    if (!bytes)
        return bytes.error();
    auto records = parseKillRecords(*bytes);
    if (!records)
        return Error{displayPath(file_) + u"：" + records.error().message};
    return records;
}

Result<SharedKillRecords> KillRecordStore::adopt(Result<std::vector<KillRecord>> read, KillRecordChange change)
{
    // The state is set before the listeners are told, so one that calls load from its callback
    // gets the stored result and starts no second read.
    loaded_ = true;
    if (!read) {
        records_.reset();
        problem_ = read.error().message;
        listeners_.announce(KillRecordChange{KillRecordChangeKind::Unreadable, std::nullopt});
        return read.error();
    }
    // A new vector each time: whoever still holds the earlier shared pointer keeps an unchanged
    // list.
    records_ = std::make_shared<const std::vector<KillRecord>>(std::move(*read));
    problem_.clear();
    listeners_.announce(change);
    return records_;
}

Result<SharedKillRecords> KillRecordStore::load()
{
    if (loaded_ && records_)
        return records_;
    // A failed read is remembered: load repeats its message without touching the disk until
    // reload, lock or rename reads again.
    if (loaded_)
        return Error{problem_};
    return reload();
}

Result<SharedKillRecords> KillRecordStore::reload()
{
    return adopt(read(), KillRecordChange{});
}

Result<Locked> KillRecordStore::lock(const history::DrawHistory& history, const Recipe& recipe,
                                     const LockRequest& request)
{
    auto read = this->read();
    if (!read) {
        (void)adopt(std::move(read), {});
        // read was moved into adopt, which left its message in problem_.
        return Error{problem_};
    }
    std::vector<KillRecord> records = std::move(*read);
    auto locked = lockKill(records, history, recipe, request);
    // Nothing to write, but the fresh copy may hold locks made elsewhere, so it is still adopted
    // and announced as Loaded.
    if (!locked || locked->alreadyLocked) {
        (void)adopt(std::move(records), {});
        return locked;
    }
    if (auto written = write(std::move(records), {KillRecordChangeKind::Locked, locked->record.issueCode}); !written)
        return written.error();
    return locked;
}

Result<int> KillRecordStore::rename(std::u16string_view from, std::u16string_view to)
{
    auto read = this->read();
    if (!read) {
        (void)adopt(std::move(read), {});
        return Error{problem_};
    }
    std::vector<KillRecord> records = std::move(*read);
    auto renamed = renameMethod(records, from, to);
    if (!renamed || *renamed == 0) {
        (void)adopt(std::move(records), {});
        return renamed;
    }
    if (auto written = write(std::move(records), {KillRecordChangeKind::Renamed, std::nullopt}); !written)
        return written.error();
    return renamed;
}

Result<void> KillRecordStore::write(std::vector<KillRecord> records, KillRecordChange change)
{
    if (auto written = writeFileAtomic(file_, killRecordBytes(records)); !written) {
        // The file as it was: what was read, without the change.
        (void)adopt(this->read(), {});
        return written.error();
    }
    (void)adopt(std::move(records), change);
    return success();
}

void KillRecordStore::handOver(KillRecordStore& next)
{
    if (&next == this)
        return;
    listeners_.swap(next.listeners_);
    // A store not read yet is announced as Loaded with records() still null; only a failed read
    // counts as Unreadable.
    const bool unreadable = next.loaded_ && !next.records_;
    next.listeners_.announce(
        KillRecordChange{unreadable ? KillRecordChangeKind::Unreadable : KillRecordChangeKind::Loaded, std::nullopt});
}

Subscription KillRecordStore::subscribe(Listener listener)
{
    return listeners_.add(std::move(listener));
}

} // namespace numpick::analysis
