#pragma once
// The one owner of the player's bets and odds: 投注记录.txt and 赔率.ini, the
// bets added that are not in the file yet and the odds edited that are not
// in theirs. Every read and write of those files goes through it, and every
// change is announced with what changed, so a view, the command line and
// any later reader see the same bets, unsaved ones included. Loading is
// lazy: the first reader loads. The store knows no draws: whoever settles
// the bets hears of new draws from the history store.
//
// Bets and odds that could not be written (a full disk, a read-only
// directory, a bets file with a line that does not read) stay in the store,
// in force, and each later change tries to write them again. A bets file
// with a line that does not read is never written over until that line is
// mended (outside) or removed (deleteBadLine).
#include "bets/book.h"
#include "bets/odds.h"
#include "platform/result.h"
#include "platform/subscription.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

struct BetFiles {
    std::filesystem::path bets;
    std::filesystem::path odds; // empty: no odds file, no odds
    // How messages name the bets file; its file name when empty.
    std::u16string betsName;
    // A missing bets file is one that cannot be read (a file the user
    // named), not an empty one.
    bool betsRequired = false;
};

enum class BetChangeKind {
    Loaded, // the files read (again)
    BetsAdded,
    BetDeleted,
    BadLineDeleted,
    BetsSaved, // the bets that waited are in the file now
    OddsEdited,
    OddsSaved, // the odds that waited are in the file now
};

struct BetChange {
    BetChangeKind kind = BetChangeKind::Loaded;
    bool bets = false; // the bets, saved or waiting, changed
    bool odds = false; // the odds in force changed
};

// How a change went; every status but Done comes with the reason.
enum class BetChangeStatus {
    Done,
    Refused, // a value the file cannot hold; nothing changed
    ChangedElsewhere, // the file changed since it was read: read again, nothing changed
    // Not written: the bets file does not read, has a line that does not
    // read, or the write failed. Added bets and edited odds wait in the
    // store; a deletion is not made.
    Unwritten,
};

struct BetChangeOutcome {
    BetChangeStatus status = BetChangeStatus::Done;
    std::u16string reason;
    bool done() const { return status == BetChangeStatus::Done; }
};

// What is wrong with the odds file when its odds are not in force.
struct OddsProblem {
    std::u16string message;
    bool unreadable = false; // else it holds a value that is not odds
};

class BetStore {
public:
    using Listener = std::function<void(const BetChange&)>;

    explicit BetStore(BetFiles files);
    BetStore(std::filesystem::path betsFile, std::filesystem::path oddsFile);
    BetStore(const BetStore&) = delete;
    BetStore& operator=(const BetStore&) = delete;

    const BetFiles& files() const { return files_; }
    bool isLoaded() const { return loaded_; }
    // Reads both files unless they were read before.
    void load();
    // Reads both files again (they may have been changed outside the
    // program); what waits stays.
    void reload();

    // The bets file as last read; none when it could not be read.
    const std::optional<BetBook>& book() const { return book_; }
    // Why book() is none, or why the file is not written while it has a
    // line that does not read; empty when the bets can be written.
    std::u16string readOnlyReason() const;
    // The file's bets, then the ones that wait.
    std::vector<Bet> bets() const;
    size_t savedCount() const { return book_ ? book_->bets().size() : 0; }
    const std::vector<Bet>& unsavedBets() const { return unsaved_; }

    // The odds in force: the file's with the edits that wait; none while
    // the file does not read (oddsProblem says why).
    const Odds& odds() const { return odds_; }
    const std::optional<OddsProblem>& oddsProblem() const { return oddsProblem_; }
    const OddsEdits& unsavedOdds() const { return unsavedOdds_; }

    bool hasUnsavedChanges() const { return !unsaved_.empty() || !unsavedOdds_.empty(); }

    // Bets added after the file's lines, the file read again first; they
    // wait when it cannot be written.
    BetChangeOutcome addBets(std::vector<Bet> added);
    // The bet at this index of bets(): a waiting one is dropped; a saved
    // one's line is removed unless the file changed since it was read.
    BetChangeOutcome deleteBet(size_t index);
    // A line of the file that does not read, by its number as last read;
    // the bets that waited for it go in with the removal.
    BetChangeOutcome deleteBadLine(size_t line);
    // Another try to write what waits.
    BetChangeOutcome saveUnsavedBets();
    // Odds of one key, an empty value clearing them, written at once with
    // every edit that waits; Refused for a value that is not odds.
    BetChangeOutcome editOdds(std::u16string_view key, std::u16string_view value);
    BetChangeOutcome saveUnsavedOdds();

    // Listeners hear of every change after it happened, in the order they
    // subscribed.
    [[nodiscard]] Subscription subscribe(Listener listener);
    // Another lottery comes into force: this store's listeners listen to
    // next from now on (and next's, if it had any, to this one), and hear
    // next's bets and odds as a read of them (Loaded). What waits in this
    // store stays here.
    void handOver(BetStore& next);
    // The files have moved (their folder was renamed); what was read and
    // what waits stay.
    void relocate(std::filesystem::path betsFile, std::filesystem::path oddsFile);

private:
    bool readBook();
    // Reads the bets file again before a change by line: Done when it
    // still holds the bytes the line was named in, else why not (the new
    // reading announced).
    BetChangeOutcome rereadUnchanged();
    void readOdds();
    Result<void> writeBook(BetBook book);
    Result<void> writeOdds();
    void announce(BetChangeKind kind, bool bets, bool odds);

    BetFiles files_;
    bool loaded_ = false;
    std::optional<BetBook> book_;
    std::u16string bookError_;
    std::vector<Bet> unsaved_;
    Odds odds_;
    std::optional<OddsProblem> oddsProblem_;
    OddsEdits unsavedOdds_;
    Listeners<BetChange> listeners_;
};

// What waits in a store, as the close question names it: "我的投注（3 条）"
// and "赔率", or with the lottery's name where there are several to tell
// apart ("我的投注（新澳门，3 条）", "赔率（新澳门）").
std::vector<std::u16string> unsavedParts(const BetStore& store, std::u16string_view lottery = {});
// Why the bets that wait cannot be saved now (a bets file that does not
// read, or has a line that does not); empty when they can.
std::u16string unsavedNote(const BetStore& store);

} // namespace numpick::bets
