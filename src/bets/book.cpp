#include "bets/book.h"

#include "platform/files.h"
#include "platform/text.h"

namespace numpick::bets {
namespace {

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

} // namespace

Result<BetBook> BetBook::parse(std::u16string_view text, std::u16string_view source)
{
    // Editors on Windows start UTF-8 files with a byte order mark.
    if (!text.empty() && text.front() == u'\uFEFF')
        text.remove_prefix(1);
    BetBook book;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        const size_t next = end == std::u16string_view::npos ? text.size() : end + 1;
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end > start && text[end - 1] == u'\r')
            --end;
        std::u16string line(text.substr(start, end - start));
        if (isBetLine(line)) {
            auto bet = parseBet(line);
            if (!bet) {
                const std::u16string where = u"第 " + decimal((long long)book.lines_.size() + 1) + u" 行：";
                return Error{(source.empty() ? std::u16string() : std::u16string(source) + u" ") + where +
                             bet.error().message};
            }
            book.bets_.push_back(std::move(*bet));
            book.betLines_.push_back(book.lines_.size());
        }
        book.lines_.push_back(std::move(line));
        start = next;
    }
    return book;
}

void BetBook::append(const std::vector<Bet>& bets)
{
    for (const Bet& bet : bets) {
        betLines_.push_back(lines_.size());
        lines_.push_back(betText(bet));
        bets_.push_back(bet);
    }
}

bool BetBook::remove(size_t bet)
{
    if (bet >= bets_.size())
        return false;
    const size_t line = betLines_[bet];
    lines_.erase(lines_.begin() + std::ptrdiff_t(line));
    bets_.erase(bets_.begin() + std::ptrdiff_t(bet));
    betLines_.erase(betLines_.begin() + std::ptrdiff_t(bet));
    for (size_t& l : betLines_)
        if (l > line)
            --l;
    return true;
}

std::u16string BetBook::text() const
{
    std::u16string out;
    for (const std::u16string& line : lines_) {
        out += line;
        out += kCrLf;
    }
    return out;
}

Result<BetBook> loadBetBook(const std::filesystem::path& file)
{
    if (!fileExists(file))
        return BetBook();
    auto bytes = readFileBytes(file);
    if (!bytes)
        return bytes.error();
    return BetBook::parse(decodeUtf8OrGbk(*bytes), displayPath(file.filename()));
}

Result<void> saveBetBook(const std::filesystem::path& file, const BetBook& book)
{
    return writeFileAtomic(file, toGbk(book.text()));
}

} // namespace numpick::bets
