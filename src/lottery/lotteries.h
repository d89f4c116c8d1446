#pragma once
// The lotteries of a program directory, each one set of the stores of the
// player's data: its draws (history::HistoryStore), its bets and odds
// (bets::BetStore) and its locked kills (analysis::KillRecordStore); and the
// lottery in force, whose stores every view follows. A switch hands the
// views to the other lottery's stores, which announce their data as a
// reload does; bets and odds that wait to be written stay with their own
// lottery's store.
//
// Opening writes nothing: the list comes from NumPick.ini (list.h) and each
// store reads its files on first use. A change of the list is planned here
// (its name checked), its folder made or moved, then its values written
// into NumPick.ini through the settings' door, and committed here once they
// are. The stores of a lottery removed are kept until this object goes, so
// a job still running on them (an import, a download) ends on what it
// started with.
#include "analysis/killrecordstore.h"
#include "bets/store.h"
#include "history/drawrecord.h"
#include "history/store.h"
#include "lottery/list.h"
#include "platform/programdir.h"
#include "platform/result.h"
#include "platform/settingkeys.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::lottery {

struct Lottery {
    std::u16string name;
    bool first = false; // the program directory's own files
    std::filesystem::path folder;
    std::unique_ptr<history::HistoryStore> history;
    std::unique_ptr<bets::BetStore> bets;
    std::unique_ptr<analysis::KillRecordStore> killRecords;

    bool hasUnsavedChanges() const { return bets->hasUnsavedChanges(); }
};

enum class LotteryChangeKind { Add, Rename, Remove };

// A change of the list, planned and not yet made.
struct LotteryChange {
    LotteryChangeKind kind = LotteryChangeKind::Add;
    size_t index = 0; // the lottery renamed or removed, or the place of the one added
    std::u16string name; // the name added or the new name
    LotteryList after; // the list once the change is made
    // What NumPick.ini is given: [彩种] and, for a rename, the lottery's own
    // section under its new name (the old one's keys emptied).
    std::vector<SettingValue> values;
    // The folder made (Add) or moved from and to (Rename); none when there
    // is nothing to do on disk.
    std::filesystem::path from, to;
    // Said to the player once the change is made.
    std::u16string message;
};

// What the 开奖记录 page shows of a lottery beside the others.
struct LotterySummary {
    std::u16string name;
    // The draw with the greatest issue; none without a well-formed draw.
    std::optional<history::DrawRecord> newest;
    // Why there is no newest draw when the history does not read; empty
    // when there is none to read.
    std::u16string problem;
    // 未开奖金额: the stakes of the units whose issue is not drawn yet.
    long long openStakeCents = 0;
    bool openStakeTooLarge = false;
};

class Lotteries {
public:
    explicit Lotteries(ProgramDir dir);
    ~Lotteries();
    Lotteries(const Lotteries&) = delete;
    Lotteries& operator=(const Lotteries&) = delete;

    const ProgramDir& programDir() const { return dir_; }
    const LotteryList& list() const { return list_; }
    size_t size() const { return lotteries_.size(); }
    size_t currentIndex() const { return list_.current; }
    Lottery& current() { return *lotteries_[list_.current]; }
    const Lottery& current() const { return *lotteries_[list_.current]; }
    Lottery& at(size_t index) { return *lotteries_.at(index); }
    const Lottery& at(size_t index) const { return *lotteries_.at(index); }

    // The lottery at index comes into force. What the stores of the one
    // left had read, the new one's read too (so the views show it at once);
    // its folder is made when it is missing. The messages of what did not
    // read or could not be made.
    std::vector<std::u16string> switchTo(size_t index);

    // The changes of 软件设置. A name is checked against the others; the
    // first lottery cannot be removed, nor one whose bets or odds wait to be
    // written (they would be lost with its name).
    Result<LotteryChange> planAdd(std::u16string_view name) const;
    Result<LotteryChange> planRename(size_t index, std::u16string_view name) const;
    Result<LotteryChange> planRemove(size_t index) const;
    // Makes the added lottery's folder (an existing one is used as it is)
    // or renames the renamed one's; writes nothing into NumPick.ini.
    Result<void> prepare(const LotteryChange& change) const;
    // Puts a renamed folder back when NumPick.ini did not take the change.
    void undo(const LotteryChange& change) const;
    // The change in force: the list, and the stores made, moved or kept
    // aside. A lottery removed while in force hands over to the first.
    void commit(const LotteryChange& change);

    // The lottery's newest draw and open stake, its files read on first use.
    LotterySummary summary(size_t index);
    // The lottery, other than the one in force, after whose newest draw a
    // draw of issue dated in drawYear comes next (history::nextIssueAfter);
    // none when it comes next in the lottery in force, or in none.
    std::optional<size_t> followedBy(std::uint32_t issue, int drawYear);
    // The newest issue of a lottery's draws (read on first use); none
    // without one.
    std::optional<std::uint32_t> newestIssue(size_t index);

    // What killed saves left beside the further lotteries' files (the
    // program directory's own are ProgramDir's).
    void removeSaveLeftovers() const;

private:
    std::unique_ptr<Lottery> makeLottery(std::u16string name, size_t index) const;
    std::filesystem::path folderOf(const LotteryList& list, size_t index) const;

    ProgramDir dir_;
    LotteryList list_;
    std::vector<std::unique_ptr<Lottery>> lotteries_;
    std::vector<std::unique_ptr<Lottery>> retired_;
};

} // namespace numpick::lottery
