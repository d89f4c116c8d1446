#pragma once
// Text conversions at the edges: GBK for files, the clipboard report and the
// network; UTF-8 for file names and the terminal. Inside, text is UTF-16.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct UConverter;

namespace numpick {

// Invalid or truncated sequences become U+FFFD.
std::u16string fromGbk(std::string_view bytes);
// Characters GBK cannot hold become '?'.
std::string toGbk(std::u16string_view text);

bool isValidUtf8(std::string_view bytes);
std::u16string fromUtf8(std::string_view bytes);
std::string toUtf8(std::u16string_view text);

// Files of unknown origin: UTF-8 when they are valid UTF-8, else GBK.
std::u16string decodeUtf8OrGbk(std::string_view bytes);
// The same in pieces, for texts too large to hold decoded: each piece is
// the text of about pieceBytes of the input (a character is never split),
// and the pieces joined are decodeUtf8OrGbk(bytes).
using TextPieceSink = std::function<void(std::u16string_view piece)>;
void decodeUtf8OrGbkInPieces(std::string_view bytes, size_t pieceBytes, const TextPieceSink& sink);

// For bytes that come in pieces and are never held whole (a large file read
// twice): isValidUtf8 of all the pieces fed.
class Utf8Check {
public:
    // False once the bytes so far cannot be valid UTF-8.
    bool feed(std::string_view piece);
    bool valid() const;

private:
    std::string carry_; // a sequence that may go on in the next piece
    bool valid_ = true;
};

// Then their text: utf8 as Utf8Check found. The texts handed to the sink,
// joined, are decodeUtf8OrGbk of all the pieces; a character cut by a
// piece's end waits for the next piece. GBK past the first tableAfter bytes
// is decoded through a table read off ICU once (the same characters, faster
// than ICU's converter).
class PieceDecoder {
public:
    explicit PieceDecoder(bool utf8, size_t tableAfter = size_t(1) << 18);
    ~PieceDecoder();
    PieceDecoder(const PieceDecoder&) = delete;
    PieceDecoder& operator=(const PieceDecoder&) = delete;

    void decode(std::string_view piece, const TextPieceSink& sink);
    void finish(const TextPieceSink& sink);

private:
    void decodeUtf8(std::string_view bytes, const TextPieceSink& sink);
    void decodeGbk(std::string_view bytes, bool last, const TextPieceSink& sink);
    void decodeWithIcu(std::string_view bytes, bool last, const TextPieceSink& sink);

    bool utf8_;
    size_t tableAfter_;
    UConverter* converter_ = nullptr;
    std::string carry_; // UTF-8: a sequence cut by the piece's end; GBK: a lead byte
    std::u16string out_;
    size_t decoded_ = 0;
    bool viaIcu_ = true;
};

// Character by character, so the length never changes: full-width forms to
// ASCII, ￥ to $, ￣ to ~, the ideographic space to a space, ☆ and ★ to *.
char16_t halfWidthChar(char16_t c);
std::u16string toHalfWidth(std::u16string_view text);
// The reverse for ASCII: a space to U+3000, $ to ￥, ! .. ~ to U+FF01..U+FF5E.
std::u16string toFullWidth(std::u16string_view text);

// CR LF line ends, as every text the program writes uses them.
inline constexpr std::u16string_view kCrLf = u"\r\n";

std::u16string toU16(std::string_view ascii);
std::u16string decimal(long long value);
// “text”, as messages name what the user typed or chose: at most the first
// kQuotedCharacters characters, then … when there is more.
inline constexpr size_t kQuotedCharacters = 80;
std::u16string inQuotes(std::u16string_view text);

// A number as the settings file holds it, read the lenient way files
// written by hand or by older versions need: leading spaces, an optional
// sign, then decimal digits up to the first other character. Empty when no
// digit follows. Digits past the eleventh no longer change the value, so an
// absurdly long number stays absurdly large instead of wrapping.
std::optional<long long> leadingDecimal(std::u16string_view text);
// The strict form, for formats where anything else is an error (a step's
// button, a count in a recipe): one to maxDigits ASCII digits ("5", "05")
// and nothing else; empty otherwise. maxDigits is at most 9.
std::optional<int> plainDecimal(std::u16string_view text, size_t maxDigits);
// Exactly `digits` ASCII digits (a seven-digit issue, an eight-digit date).
std::optional<int> fixedDecimal(std::u16string_view text, size_t digits);
// value in decimal with zeros in front to at least width digits, the way
// the files write issues (2026001), dates (20260103) and numbers (07).
void appendZeroPadded(std::string& out, unsigned long long value, size_t width);
std::string zeroPadded(unsigned long long value, size_t width);

} // namespace numpick
