#pragma once
// A text of bets, one a line (see bet.h), and the bets file 投注记录.txt in
// the program directory (GBK, CR LF). Blank lines and lines whose first
// character is # are kept as they are, and so is the wording of every bet
// line the program did not write itself: a save changes only the lines that
// were added or deleted.
#include "bets/bet.h"
#include "platform/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

class BetBook {
public:
    // The text as read (UTF-8 or GBK already decoded). A malformed line is an
    // error: "<source> 第 3 行：..." (just "第 3 行：..." without a source).
    static Result<BetBook> parse(std::u16string_view text, std::u16string_view source = {});

    const std::vector<Bet>& bets() const { return bets_; }
    // The 1-based line of a bet in the text.
    size_t lineOf(size_t bet) const { return betLines_[bet] + 1; }

    // Each bet as a new line at the end, in the program's own wording.
    void append(const std::vector<Bet>& bets);
    // Removes a bet's line; false when there is no such bet.
    bool remove(size_t bet);

    // Every line followed by CR LF.
    std::u16string text() const;

private:
    std::vector<std::u16string> lines_;
    std::vector<Bet> bets_;
    std::vector<size_t> betLines_; // index into lines_ of each bet
};

// A missing file is an empty book; an unreadable or malformed one is an
// error naming the file (and the line), and the book must not then be saved
// over it.
Result<BetBook> loadBetBook(const std::filesystem::path& file);
// GBK, CR LF, written atomically: a save that fails or is killed leaves the
// old file or the new one, never a mix.
Result<void> saveBetBook(const std::filesystem::path& file, const BetBook& book);

} // namespace numpick::bets
