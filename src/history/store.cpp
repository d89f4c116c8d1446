/*
 * Holds the decoded draws in memory and keeps them in step with the encrypted file. A change
 * reaches the file first and only then goes to adopt, which swaps the draws in and tells the
 * listeners, so a failed write leaves the held draws alone. An edit runs through loadOrEmpty, a
 * free function that works out the new lines, then keep and replaceLines.
 */
#include "history/store.h"

#include "history/historyfile.h"
#include "platform/files.h"

#include <string_view>

namespace numpick::history {

HistoryStore::HistoryStore(std::filesystem::path file, std::filesystem::path backup, std::filesystem::path configFile)
    : HistoryStore(std::move(file), std::move(backup),
                   [configFile = std::move(configFile)] { return readHistoryPassword(configFile); })
{
}

HistoryStore::HistoryStore(std::filesystem::path file, std::filesystem::path backup, PasswordSource password)
    : file_(std::move(file)),
      backup_(std::move(backup)),
      password_(std::move(password))
{
}

HistoryStore::~HistoryStore() = default;

std::string HistoryStore::key() const
{
    return historyKey(password_ ? password_() : std::u16string());
}

void HistoryStore::relocate(std::filesystem::path file, std::filesystem::path backup)
{
    file_ = std::move(file);
    backup_ = std::move(backup);
}

Result<SharedHistory> HistoryStore::load()
{
    if (draws_)
        return draws_;
    auto loaded = readHistoryFile(file_, key());
    if (!loaded)
        return loaded.error();
    adopt(std::make_shared<const DrawHistory>(std::move(*loaded)), HistoryChangeKind::Loaded);
    return draws_;
}

RefreshOutcome HistoryStore::storeDownload(std::string_view body)
{
    RefreshOutcome outcome = storeDownloadedHistory(body, file_, backup_, key());
    // The change announced is compared with the draws held in memory, while outcome.change is
    // against the file replaced, so the two can differ when nothing was loaded yet. The history is
    // copied because the caller still gets it in the outcome.
    if (outcome.status == RefreshStatus::Stored)
        adopt(std::make_shared<const DrawHistory>(outcome.history), HistoryChangeKind::Refreshed);
    return outcome;
}

Result<void> HistoryStore::reload(HistoryChangeKind kind)
{
    auto loaded = readHistoryFile(file_, key());
    if (!loaded)
        return loaded.error();
    adopt(std::make_shared<const DrawHistory>(std::move(*loaded)), kind);
    return success();
}

Result<EditedHistory> HistoryStore::keep(Result<EditedHistory> edited)
{
    // An edit that failed or changed nothing goes back as it came, without a write or an
    // announcement.
    if (!edited || edited->change.empty())
        return edited;
    if (auto written = replaceLines(edited->lines, HistoryChangeKind::Edited); !written)
        return written.error();
    return edited;
}

Result<SharedHistory> HistoryStore::loadOrEmpty()
{
    // Draws already held win even if the file has since gone; a file that exists but does not read
    // gives its error, not an empty history.
    if (isLoaded() || fileExists(file_))
        return load();
    return SharedHistory(std::make_shared<const DrawHistory>());
}

Result<EditedHistory> HistoryStore::addDraw(const DrawEntry& entry, SameIssue sameIssue)
{
    auto draws = loadOrEmpty();
    if (!draws)
        return draws.error();
    // The qualifier picks the free function, which the member of the same name would otherwise
    // hide.
    return keep(history::addDraw(**draws, entry, sameIssue));
}

Result<EditedHistory> HistoryStore::correctDraw(std::string_view issue, const DrawEntry& entry)
{
    auto draws = loadOrEmpty();
    if (!draws)
        return draws.error();
    return keep(history::correctDraw(**draws, issue, entry));
}

Result<EditedHistory> HistoryStore::deleteDraw(std::string_view issue)
{
    auto draws = loadOrEmpty();
    if (!draws)
        return draws.error();
    return keep(history::deleteDraw(**draws, issue));
}

Result<void> HistoryStore::restoreBackup(const std::function<void()>& renamed)
{
    if (auto restored = restoreHistoryBackup(file_, backup_); !restored)
        return restored;
    if (renamed)
        renamed();
    auto loaded = readHistoryFile(file_, key());
    if (!loaded) {
        // The rename has already happened, so the draws held until now no longer match the file
        // and are dropped.
        adopt(nullptr, HistoryChangeKind::Unloaded);
        return loaded.error();
    }
    adopt(std::make_shared<const DrawHistory>(std::move(*loaded)), HistoryChangeKind::Restored);
    return success();
}

Result<void> HistoryStore::replaceLines(const std::vector<std::string>& lines, HistoryChangeKind kind)
{
    if (auto written = saveHistoryLines(file_, backup_, lines, key()); !written)
        return written;
    // The records are built from the lines just written, which saves reading and decrypting the
    // file again.
    std::vector<DrawRecord> records;
    records.reserve(lines.size());
    for (const std::string& line : lines)
        records.emplace_back(line);
    adopt(std::make_shared<const DrawHistory>(std::move(records)), kind);
    return success();
}

HistorySubscription HistoryStore::subscribe(Listener listener)
{
    return listeners_.add(std::move(listener));
}

void HistoryStore::handOver(HistoryStore& next)
{
    // Handing over to itself would announce a switch that never took place.
    if (&next == this)
        return;
    listeners_.swap(next.listeners_);
    HistoryChange change = compareHistories(draws_.get(), next.draws_.get());
    change.kind = HistoryChangeKind::Switched;
    next.listeners_.announce(change);
}

void HistoryStore::adopt(SharedHistory draws, HistoryChangeKind kind)
{
    // The comparison needs the old draws, so it comes before the assignment; the announcement
    // comes after it, so a listener that asks the store sees the new ones.
    HistoryChange change = compareHistories(draws_.get(), draws.get());
    change.kind = kind;
    draws_ = std::move(draws);
    listeners_.announce(change);
}

} // namespace numpick::history
