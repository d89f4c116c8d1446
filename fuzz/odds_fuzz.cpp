// The odds file from any bytes, with a key and a value from the first
// bytes: setting that key must read back as set, leave every other key as
// it was and every line but the key's own byte for byte, and setting it
// again must change nothing.
#include "bets/odds.h"
#include "input.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace numpick;
using namespace numpick::bets;
using numpick::fuzz::check;

namespace {

std::vector<std::string_view> linesOf(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        const size_t stop = end > start && bytes[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(bytes.substr(start, stop - start));
        start = next;
    }
    return lines;
}

// Odds text of a few digits and decimals, empty or not odds at all.
std::u16string valueFrom(fuzz::Bytes& input)
{
    const std::uint8_t shape = input.byte();
    const unsigned whole = input.byte() | unsigned(input.byte()) << 8;
    switch (shape % 4) {
    case 0:
        return u"";
    case 1:
        return u"x" + std::u16string(1, char16_t(u'0' + shape % 10));
    default:
        std::string text = std::to_string(whole);
        if (shape & 4)
            text += "." + std::to_string(shape % 100);
        return std::u16string(text.begin(), text.end());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes input(data, size);
    static const std::vector<std::u16string> keys = oddsKeys();
    const std::u16string& key = keys[input.byte() % keys.size()];
    const std::u16string value =
        key == kTieKey ? std::u16string(1, char16_t(u'0' + input.byte() % 3)) : valueFrom(input);
    const std::string_view file = input.take(size);

    const auto odds = parseOdds(file);
    const auto written = withOdds(file, {{key, value}});
    check(written.ok() == checkOddsEntry(key, value).ok());
    if (!written || !odds)
        return 0;
    const auto edited = parseOdds(*written);
    check(edited.ok());
    for (const std::u16string& k : keys) {
        if (k == kTieKey)
            check(edited->tieOn49() == (k == key ? value != u"0" : odds->tieOn49()));
        else if (k == key)
            check(edited->find(k) == (value.empty() ? std::nullopt : parseOddsValue(value)));
        else
            check(edited->find(k) == odds->find(k));
    }
    // The key's line changed, or up to two lines (the section and the key)
    // came in at one place; the others are as they were.
    const auto before = linesOf(file), after = linesOf(*written);
    check(after.size() >= before.size() && after.size() <= before.size() + 2);
    size_t prefix = 0;
    while (prefix < before.size() && before[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < before.size() - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    check(before.size() - prefix - suffix <= 1 && after.size() - prefix - suffix <= 2);
    const auto twice = withOdds(*written, {{key, value}});
    check(twice && *twice == *written);
    return 0;
}
