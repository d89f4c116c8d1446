#pragma once
// The stored line of a draw, the one type that writes and reads it, and the
// list of all lines of the last loaded file. The CSV import and export, the
// grid, the draw entry, corrections, merges and refreshes all go through it.
//
// Line layout (1-based byte positions), GBK:
//   1-7 issue code (year + issue number 5-7), 9-16 date YYYYMMDD (year 9-12,
//   month and day 13-16), 18-34 the six regular numbers in drop order (two
//   digits at 18, 21, 24, 27, 30, 33), 36-37 special number, 39-40 its
//   zodiac character, the last two bytes its element character. The writer
//   puts one space between fields; the reader never looks at the bytes
//   between them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::history {

// A draw's fields as the writer takes them.
struct DrawFields {
    std::uint32_t issue = 0; // 2019015: the year, then the issue number
    std::uint32_t date = 0; // 20190205
    std::array<std::uint8_t, 7> numbers{}; // the regular ones in drop order, then the special
    std::array<char, 2> zodiac{}; // the GBK bytes of the special number's zodiac
    std::array<char, 2> element{}; // and of its element

    int special() const { return numbers[6]; }
    std::string issueCode() const; // seven digits
    std::string dateText() const; // YYYYMMDD
};

// The two GBK bytes a line stores for the name of a zodiac or element.
std::array<char, 2> signBytes(std::u16string_view name);

class DrawRecord {
public:
    // What the writer makes: 43 bytes.
    static constexpr size_t kLineBytes = 43;

    DrawRecord() = default;
    explicit DrawRecord(std::string line) : line_(std::move(line)) { }
    explicit DrawRecord(const DrawFields& fields) : line_(write(fields)) { }

    // The writer: "2019015 20190205 05 12 03 40 49 01 08 龙 水". The second
    // form appends to out, for writers that reuse one buffer.
    static std::string write(const DrawFields& fields);
    static void write(const DrawFields& fields, std::string& out);
    // The positions (1-based) where a well-formed line has a digit: the
    // issue, the date and the seven numbers.
    static bool isDigitPosition(size_t position);

    // Another line in the same record, reusing its storage.
    void assign(std::string_view line) { line_.assign(line); }

    const std::string& line() const { return line_; }
    bool empty() const { return line_.empty(); }

    // Bytes first..last (1-based, inclusive), cut to what the line holds:
    // a short line gives a short or empty view, never a read past its end.
    std::string_view bytes(size_t first, size_t last) const;

    std::string_view issueCode() const { return bytes(1, 7); }
    std::string_view issueNumber() const { return bytes(5, 7); }
    std::string_view date() const { return bytes(9, 16); }
    std::string_view drawYear() const { return bytes(9, 12); }
    std::string_view monthDay() const { return bytes(13, 16); }
    std::string_view regularBlock() const { return bytes(18, 34); }
    // k = 1..6 in drop order; anything else gives an empty view.
    std::string_view regular(int k) const;
    // The six regular numbers ascending, each read by fieldValue: a draw's
    // numbers compare as a set, whatever order they dropped in.
    std::array<int, 6> sortedRegular() const;
    std::string_view special() const { return bytes(36, 37); }
    std::string_view zodiac() const { return bytes(39, 40); }
    std::string_view element() const;

    // Digits wherever digits belong and every number one of "01".."49".
    // A wrong password or a file of another kind gives lines that fail it.
    bool isWellFormed() const;

private:
    std::string line_;
};

// A field's bytes as text: GBK, plain ASCII without a conversion.
std::u16string fieldText(std::string_view bytes);
// "01".."49".
bool isNumberText(std::string_view text);
// A field read as a number the way the grid reads it: leading spaces, then
// the leading digits; no digits read as 0.
int fieldValue(std::string_view text);

// The lines of the last loaded file in file order; record i + 1 is the draw
// after record i. Loads replace the whole list.
class DrawHistory {
public:
    DrawHistory() = default;
    explicit DrawHistory(std::vector<DrawRecord> records) : records_(std::move(records)) { }
    // Splits at every CR LF; a trailing CR LF leaves a last, empty line.
    static DrawHistory fromPlaintext(std::string_view plaintext);

    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    // 0-based: index i is line i + 1 of the file.
    const DrawRecord& operator[](size_t i) const { return records_[i]; }
    const std::vector<DrawRecord>& records() const { return records_; }

    bool hasWellFormedRecord() const;

private:
    std::vector<DrawRecord> records_;
};

using SharedHistory = std::shared_ptr<const DrawHistory>;

// The draws, or an empty history where there are none.
const DrawHistory& drawsOrEmpty(const SharedHistory& draws);

// Every CR LF splits; lone CR or LF bytes stay inside their line.
std::vector<std::string_view> splitCrLf(std::string_view text);

} // namespace numpick::history
