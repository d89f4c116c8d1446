/*
 * Keeps bets and odds in memory in step with their two files, and tells listeners after a change.
 * Each write starts from a fresh read of its file, so lines added outside since the last read are
 * kept. New bets go into unsaved_ and edited odds into unsavedOdds_ before the write is tried, and
 * they leave those lists only once it has succeeded. The shared writeBook carries waiting bets
 * along with whatever change caused the write, while readOdds lays waiting edits over the file's
 * text, so they count before they are saved.
 */
#include "bets/store.h"

#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <iterator>

namespace numpick::bets {
namespace {

// The file's bytes; a missing file is none at all.
Result<std::string> bytesOrNone(const std::filesystem::path& file)
{
    // An empty path counts as a missing file. A file that exists but fails to read stays an error,
    // otherwise the next write would replace its contents as if it had been empty.
    if (file.empty() || !fileExists(file))
        return std::string();
    return readFileBytes(file);
}

} // namespace

BetStore::BetStore(BetFiles files) : files_(std::move(files))
{
    if (files_.betsName.empty())
        files_.betsName = displayPath(files_.bets.filename());
}

BetStore::BetStore(std::filesystem::path betsFile, std::filesystem::path oddsFile)
    : BetStore(BetFiles{std::move(betsFile), std::move(oddsFile), {}, false})
{
}

void BetStore::load()
{
    if (!loaded_)
        reload();
}

void BetStore::reload()
{
    // Set before the reads and whatever their result, so load() does not try a failed file again;
    // the failure stays in bookError_ or oddsProblem_. The single announcement follows both reads,
    // so listeners never see new bets beside old odds.
    loaded_ = true;
    readBook();
    readOdds();
    announce(BetChangeKind::Loaded, true, true);
}

// True means only that the bytes were read. Lines that do not parse are held inside the book, so
// callers about to write must also ask hasBadLines(). On failure book_ is emptied, and
// savedCount() becomes 0.
bool BetStore::readBook()
{
    Result<std::string> bytes = files_.betsRequired ? readFileBytes(files_.bets) : bytesOrNone(files_.bets);
    if (!bytes) {
        book_.reset();
        bookError_ = bytes.error().message;
        return false;
    }
    book_ = BetBook::read(*bytes, files_.betsName);
    bookError_.clear();
    return true;
}

void BetStore::readOdds()
{
    // Cleared first, so each early return below leaves no odds in force rather than stale ones.
    odds_ = Odds();
    oddsProblem_.reset();
    auto bytes = bytesOrNone(files_.odds);
    if (!bytes) {
        oddsProblem_ = OddsProblem{bytes.error().message, true};
        return;
    }
    // The edits are merged into the text before parsing, so odds_ comes from one parse of file and
    // edits together. The file itself is not touched here.
    if (!unsavedOdds_.empty()) {
        auto edited = withOdds(*bytes, unsavedOdds_);
        if (!edited) {
            oddsProblem_ = OddsProblem{edited.error().message, false};
            return;
        }
        *bytes = std::move(*edited);
    }
    auto odds = parseOdds(*bytes);
    if (!odds) {
        oddsProblem_ = OddsProblem{displayPath(files_.odds) + u"：" + odds.error().message, false};
        return;
    }
    odds_ = std::move(*odds);
}

std::u16string BetStore::readOnlyReason() const
{
    if (!book_)
        return bookError_;
    if (book_->hasBadLines())
        return book_->badLines().front().message;
    return {};
}

std::vector<Bet> BetStore::bets() const
{
    std::vector<Bet> all = book_ ? book_->bets() : std::vector<Bet>();
    all.insert(all.end(), unsaved_.begin(), unsaved_.end());
    return all;
}

Result<void> BetStore::writeBook(BetBook book)
{
    // A line that does not read stays as it is, and so does the file:
    // only the removal of that line is written then.
    const bool withUnsaved = !book.hasBadLines();
    // Decided once, because book is moved away before the second test. book_ and unsaved_ change
    // only after the write succeeds: a failure leaves both as they were, and a success never
    // leaves a bet in both, which bets() would list twice.
    if (withUnsaved)
        book.append(unsaved_);
    if (auto saved = writeFileAtomic(files_.bets, book.bytes()); !saved)
        return saved;
    book_ = std::move(book);
    if (withUnsaved)
        unsaved_.clear();
    return success();
}

BetChangeOutcome BetStore::addBets(std::vector<Bet> added)
{
    loaded_ = true;
    // The file as it is now, with whatever was written into it meanwhile.
    const bool read = readBook();
    // Queued before the write is tried, so any failure below already finds them waiting. With 2
    // waiting and 1 added, the write holds all 3.
    unsaved_.insert(unsaved_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    BetChangeOutcome outcome;
    if (!read || book_->hasBadLines())
        outcome = {BetChangeStatus::Unwritten, readOnlyReason()};
    else if (auto saved = writeBook(*book_); !saved)
        outcome = {BetChangeStatus::Unwritten, saved.error().message};
    announce(BetChangeKind::BetsAdded, true, false);
    return outcome;
}

BetChangeOutcome BetStore::deleteBet(size_t index)
{
    // Indexes run through the saved bets, then the waiting ones. With 3 saved and 2 waiting, index
    // 4 is unsaved_[1] and index 5 is refused. Without a book saved is 0, so the code below this
    // branch can rely on book_.
    const size_t saved = savedCount();
    if (index >= saved) {
        if (index - saved >= unsaved_.size())
            return {BetChangeStatus::Refused, u"没有这条投注。"};
        unsaved_.erase(unsaved_.begin() + std::ptrdiff_t(index - saved));
        announce(BetChangeKind::BetDeleted, true, false);
        return {};
    }
    // The index points at a line of the file as it was read; a file
    // changed since then may hold another bet there.
    BetChangeOutcome outcome = rereadUnchanged();
    if (outcome.done() && book_->hasBadLines()) {
        outcome = {BetChangeStatus::Unwritten, readOnlyReason()};
        announce(BetChangeKind::Loaded, true, false);
    }
    if (!outcome.done())
        return outcome;
    // The removal is made on a copy, so a failed write leaves the bet in book_.
    BetBook book = *book_;
    book.remove(index);
    if (auto stored = writeBook(std::move(book)); !stored)
        outcome = {BetChangeStatus::Unwritten, stored.error().message};
    announce(BetChangeKind::BetDeleted, true, false);
    return outcome;
}

// Needs book_ to be set; both callers make sure of it. The old bytes are copied first because
// readBook() replaces book_. Any difference in the bytes counts as a change, even one that leaves
// the bets alike, since an index or line number might then point elsewhere.
BetChangeOutcome BetStore::rereadUnchanged()
{
    const std::string shown = book_->bytes();
    BetChangeOutcome outcome;
    if (!readBook())
        outcome = {BetChangeStatus::Unwritten, bookError_};
    else if (book_->bytes() != shown)
        outcome = {BetChangeStatus::ChangedElsewhere, files_.betsName + u" 已在别处修改，已重新读入"};
    if (!outcome.done())
        announce(BetChangeKind::Loaded, true, false);
    return outcome;
}

BetChangeOutcome BetStore::deleteBadLine(size_t line)
{
    if (!book_ || !book_->hasBadLines())
        return {BetChangeStatus::Refused, u"没有读不懂的行。"};
    // The line is named by its number in the file as it was read.
    BetChangeOutcome outcome = rereadUnchanged();
    if (!outcome.done())
        return outcome;
    BetBook book = *book_;
    if (!book.removeBadLine(line))
        return {BetChangeStatus::Refused, u"第 " + decimal((long long)line) + u" 行不是读不懂的行。"};
    // With two bad lines, removing the first writes the file without the waiting bets; removing
    // the second lets writeBook append them.
    if (auto stored = writeBook(std::move(book)); !stored)
        outcome = {BetChangeStatus::Unwritten, stored.error().message};
    announce(BetChangeKind::BadLineDeleted, true, false);
    return outcome;
}

BetChangeOutcome BetStore::saveUnsavedBets()
{
    if (unsaved_.empty())
        return {};
    BetChangeOutcome outcome;
    if (!readBook() || book_->hasBadLines())
        outcome = {BetChangeStatus::Unwritten, readOnlyReason()};
    else if (auto stored = writeBook(*book_); !stored)
        outcome = {BetChangeStatus::Unwritten, stored.error().message};
    // A failed try is announced as Loaded because readBook() has still replaced or emptied book_.
    announce(outcome.done() ? BetChangeKind::BetsSaved : BetChangeKind::Loaded, true, false);
    return outcome;
}

Result<void> BetStore::writeOdds()
{
    // Edits go into the file's present text, and a missing file starts from empty text.
    auto bytes = bytesOrNone(files_.odds);
    if (!bytes)
        return bytes.error();
    auto written = withOdds(*bytes, unsavedOdds_);
    if (!written)
        return written.error();
    return writeFileAtomic(files_.odds, *written);
}

BetChangeOutcome BetStore::editOdds(std::u16string_view key, std::u16string_view value)
{
    // A value that is not odds is refused and leaves nothing behind.
    if (auto checked = checkOddsEntry(key, value); !checked)
        return {BetChangeStatus::Refused, checked.error().message};
    load();
    // The edit joins those not written yet, and all of them are written
    // together: a failed write keeps them all.
    std::erase_if(unsavedOdds_, [key](const auto& edit) { return edit.first == key; });
    unsavedOdds_.emplace_back(std::u16string(key), std::u16string(value));
    BetChangeOutcome outcome;
    if (files_.odds.empty())
        outcome = {BetChangeStatus::Unwritten, u"没有赔率文件。"};
    else if (auto written = writeOdds(); !written)
        outcome = {BetChangeStatus::Unwritten, written.error().message};
    else
        unsavedOdds_.clear();
    // Run after success and failure alike: the new value comes from the file if it was written,
    // else from the edits still waiting.
    readOdds();
    announce(BetChangeKind::OddsEdited, false, true);
    return outcome;
}

BetChangeOutcome BetStore::saveUnsavedOdds()
{
    if (unsavedOdds_.empty())
        return {};
    if (files_.odds.empty())
        return {BetChangeStatus::Unwritten, u"没有赔率文件。"};
    if (auto written = writeOdds(); !written)
        return {BetChangeStatus::Unwritten, written.error().message};
    unsavedOdds_.clear();
    readOdds();
    announce(BetChangeKind::OddsSaved, false, true);
    return {};
}

Subscription BetStore::subscribe(Listener listener)
{
    return listeners_.add(std::move(listener));
}

void BetStore::handOver(BetStore& next)
{
    if (&next == this)
        return;
    // Swapped before announcing, so the listeners that moved are the ones that hear it. Nothing
    // here reads next's files.
    listeners_.swap(next.listeners_);
    next.announce(BetChangeKind::Loaded, true, true);
}

void BetStore::relocate(std::filesystem::path betsFile, std::filesystem::path oddsFile)
{
    // Compared before the path changes. A name equal to the old file name follows the move; a
    // different one given by the caller is kept.
    const bool named = files_.betsName == displayPath(files_.bets.filename());
    files_.bets = std::move(betsFile);
    files_.odds = std::move(oddsFile);
    if (named)
        files_.betsName = displayPath(files_.bets.filename());
}

void BetStore::announce(BetChangeKind kind, bool bets, bool odds)
{
    listeners_.announce(BetChange{kind, bets, odds});
}

std::vector<std::u16string> unsavedParts(const BetStore& store, std::u16string_view lottery)
{
    std::vector<std::u16string> parts;
    const std::u16string named = lottery.empty() ? std::u16string() : std::u16string(lottery) + u"，";
    if (const size_t n = store.unsavedBets().size(); n > 0)
        parts.push_back(u"我的投注（" + named + decimal((long long)n) + u" 条）");
    if (!store.unsavedOdds().empty())
        parts.push_back(lottery.empty() ? std::u16string(u"赔率") : u"赔率（" + std::u16string(lottery) + u"）");
    return parts;
}

// Bets may wait and the note still be empty: after a failed write to a file that reads well,
// another try may succeed.
std::u16string unsavedNote(const BetStore& store)
{
    const size_t waiting = store.unsavedBets().size();
    if (waiting == 0)
        return {};
    if (store.book() && store.book()->hasBadLines())
        return store.readOnlyReason() + u"\n这一行改正或删除之前，新加的 " + decimal((long long)waiting) +
               u" 条投注不能保存。";
    if (!store.book())
        return store.readOnlyReason() + u"\n投注记录文件改正之前，新加的 " + decimal((long long)waiting) +
               u" 条投注不能保存。";
    return {};
}

} // namespace numpick::bets
