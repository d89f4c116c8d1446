#pragma once
// A text of bets, one a line (see bet.h), as the bets file 投注记录.txt in
// the program directory holds them (GBK, CR LF; read and written by
// BetStore, store.h). Blank lines, lines whose first
// character is # and every bet line the program did not write itself are
// kept byte for byte: a save changes only the lines that were added or
// deleted. A file written in UTF-8 stays UTF-8 (new lines are written in
// the encoding of most of its lines), so that characters GBK cannot hold
// survive.
#include "bets/bet.h"
#include "platform/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace numpick::bets {

// A line of the file that is not a bet: the book keeps it as it is, and the
// file is not written while it is there.
struct BadLine {
    size_t line = 0; // 1-based
    std::u16string text;
    std::u16string message; // "<source> 第 3 行：..."
    bool operator==(const BadLine&) const = default;
};

class BetBook {
public:
    // The text as read (UTF-8 or GBK already decoded), strictly: a malformed
    // line is an error, "<source> 第 3 行：..." (just "第 3 行：..." without a
    // source).
    static Result<BetBook> parse(std::u16string_view text, std::u16string_view source = {});
    // The bytes of a file, each line UTF-8 when it is valid UTF-8, else
    // GBK. A line that does not read is kept among the bad lines; the
    // others are read as usual.
    static BetBook read(std::string_view bytes, std::u16string_view source = {});

    const std::vector<Bet>& bets() const { return bets_; }
    // In the order of the file.
    std::vector<BadLine> badLines() const;
    bool hasBadLines() const { return !badLines_.empty(); }
    // The 1-based line of a bet in the text.
    size_t lineOf(size_t bet) const { return betLines_[bet] + 1; }

    // Each bet as a new line at the end, in the program's own wording.
    void append(const std::vector<Bet>& bets);
    // Removes a bet's line; false when there is no such bet.
    bool remove(size_t bet);
    // Removes a bad line by its number; false when that line is no bad line.
    bool removeBadLine(size_t line);

    // Every line followed by CR LF.
    std::u16string text() const;
    // What a save writes: the lines as they were read, byte for byte, and
    // the added ones in the file's encoding, each followed by CR LF.
    std::string bytes() const;

private:
    struct Line {
        std::string raw; // as read, without its line end
        std::u16string text;
    };
    struct Bad {
        size_t line; // index into lines_
        std::u16string reason;
    };
    void addLine(std::string raw, std::u16string text);
    void eraseLine(size_t line);

    std::u16string source_;
    std::string bom_; // a UTF-8 byte order mark the file started with
    bool utf8_ = false;
    std::vector<Line> lines_;
    std::vector<Bet> bets_;
    std::vector<size_t> betLines_; // index into lines_ of each bet
    std::vector<Bad> badLines_;
};

} // namespace numpick::bets
