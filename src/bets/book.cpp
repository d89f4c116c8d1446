#include "bets/book.h"

#include "platform/text.h"

#include <algorithm>

namespace numpick::bets {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// Blank, or a comment: nothing to settle.
bool isBetLine(std::u16string_view line)
{
    size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    return i < line.size() && line[i] != u'#';
}

// Each line without its end (LF or CR LF) in turn; a last line without an
// end counts, an empty rest after the last end does not.
template <class Char, class Fn> void forEachLine(std::basic_string_view<Char> text, Fn fn)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(Char('\n'), start);
        const size_t next = end == std::basic_string_view<Char>::npos ? text.size() : end + 1;
        if (end == std::basic_string_view<Char>::npos)
            end = text.size();
        if (end > start && text[end - 1] == Char('\r'))
            --end;
        fn(text.substr(start, end - start));
        start = next;
    }
}

std::u16string where(std::u16string_view source, size_t line)
{
    return (source.empty() ? std::u16string() : std::u16string(source) + u" ") + u"第 " + decimal((long long)line) +
           u" 行：";
}

} // namespace

void BetBook::addLine(std::string raw, std::u16string text)
{
    if (isBetLine(text)) {
        auto bet = parseBet(text);
        if (bet) {
            bets_.push_back(std::move(*bet));
            betLines_.push_back(lines_.size());
        } else {
            badLines_.push_back(Bad{lines_.size(), bet.error().message});
        }
    }
    lines_.push_back(Line{std::move(raw), std::move(text)});
}

Result<BetBook> BetBook::parse(std::u16string_view text, std::u16string_view source)
{
    // Editors on Windows start UTF-8 files with a byte order mark.
    if (!text.empty() && text.front() == u'\uFEFF')
        text.remove_prefix(1);
    BetBook book;
    book.source_ = source;
    bool failed = false;
    forEachLine(text, [&](std::u16string_view line) {
        if (!failed) {
            book.addLine(toGbk(line), std::u16string(line));
            failed = !book.badLines_.empty();
        }
    });
    if (failed)
        return Error{book.badLines().front().message};
    return book;
}

BetBook BetBook::read(std::string_view bytes, std::u16string_view source)
{
    BetBook book;
    book.source_ = source;
    if (bytes.starts_with(kUtf8Bom)) {
        book.bom_ = kUtf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    // Each line is UTF-8 when it is valid UTF-8, else GBK: one line saved
    // in another encoding (or with a stray byte) then stays one bad line
    // instead of garbling the whole file, and the line named is the line
    // to mend. A bet line in GBK is never valid UTF-8 (no play name is).
    // Neither encoding has a byte of CR or LF inside a character, so the
    // lines are cut before they are decoded.
    long long utf8Lines = 0, gbkLines = 0;
    forEachLine(bytes, [&](std::string_view line) {
        const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return (unsigned char)c < 0x80; });
        const bool utf8 = isValidUtf8(line);
        utf8Lines += !ascii && utf8;
        gbkLines += !utf8;
        book.addLine(std::string(line), utf8 ? fromUtf8(line) : fromGbk(line));
    });
    // New lines follow the file: UTF-8 when most of its lines are, else the
    // program's own GBK.
    book.utf8_ = !book.bom_.empty() || utf8Lines > gbkLines;
    return book;
}

std::vector<BadLine> BetBook::badLines() const
{
    std::vector<BadLine> out;
    for (const Bad& bad : badLines_)
        out.push_back(BadLine{bad.line + 1, lines_[bad.line].text, where(source_, bad.line + 1) + bad.reason});
    return out;
}

void BetBook::append(const std::vector<Bet>& bets)
{
    for (const Bet& bet : bets) {
        betLines_.push_back(lines_.size());
        std::u16string text = betText(bet);
        lines_.push_back(Line{utf8_ ? toUtf8(text) : toGbk(text), std::move(text)});
        bets_.push_back(bet);
    }
}

void BetBook::eraseLine(size_t line)
{
    lines_.erase(lines_.begin() + std::ptrdiff_t(line));
    // The line may have been what made the file GBK rather than UTF-8 (or
    // the only one that did not read): the rest is read again as a file
    // of its own would be.
    *this = read(bytes(), source_);
}

bool BetBook::remove(size_t bet)
{
    if (bet >= bets_.size())
        return false;
    eraseLine(betLines_[bet]);
    return true;
}

bool BetBook::removeBadLine(size_t line)
{
    const auto bad =
        std::find_if(badLines_.begin(), badLines_.end(), [line](const Bad& b) { return b.line + 1 == line; });
    if (bad == badLines_.end())
        return false;
    eraseLine(bad->line);
    return true;
}

std::u16string BetBook::text() const
{
    std::u16string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += kCrLf;
    }
    return out;
}

std::string BetBook::bytes() const
{
    std::string out = bom_;
    for (const Line& line : lines_) {
        out += line.raw;
        out += "\r\n";
    }
    return out;
}

} // namespace numpick::bets
