#pragma once
// Turning pasted betting text into the WorkText that is counted, and the
// three whole-character text primitives all counting rests on. Texts are
// UTF-16; every GBK character is one UTF-16 unit, so matching unit by unit
// never starts or ends inside a character.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace numpick {

struct BracketPair {
    char16_t open;
    char16_t close;
};

// Processed in this order; ASCII and full-width marks of one shape are
// different pairs.
inline constexpr std::array<BracketPair, 14> kBracketPairs = {{
    {u'【', u'】'},
    {u'（', u'）'},
    {u'〔', u'〕'},
    {u'(', u')'},
    {u'[', u']'},
    {u'{', u'}'},
    {u'<', u'>'},
    {u'《', u'》'},
    {u'〖', u'〗'},
    {u'〈', u'〉'},
    {u'［', u'］'},
    {u'｛', u'｝'},
    {u'「', u'」'},
    {u'『', u'』'},
}};

// Occurrences of a non-empty key, found left to right without overlap (the
// search resumes behind each match): 1111 holds 11 twice. An empty key
// occurs nowhere.
std::int64_t countOccurrences(std::u16string_view text, std::u16string_view key);
// Every such occurrence replaced; the inserted text is not searched again.
std::u16string replaceAll(std::u16string_view text, std::u16string_view key, std::u16string_view replacement);
std::u16string removeAll(std::u16string_view text, std::u16string_view key);

// For each pair in table order: cut the span from the first opening mark
// through the first closing mark after it, and every other occurrence of
// that exact span, until no such span is left. Pairs do not nest:
// (x(y)z) leaves z).
std::u16string filterBrackets(std::u16string_view text);

// The same for a text that comes in pieces: what goes to the sink, joined,
// is filterBrackets of all that was fed. What a later piece may still cut
// is held back: for each pair the unit being read (the text since its last
// closing mark) and the remnant of cut units, besides the remarks cut so
// far.
using TextSink = std::function<void(std::u16string_view text)>;
class BracketFilter {
public:
    BracketFilter();
    ~BracketFilter();
    BracketFilter(const BracketFilter&) = delete;
    BracketFilter& operator=(const BracketFilter&) = delete;

    void feed(std::u16string_view text, const TextSink& sink);
    void finish(const TextSink& sink);

private:
    struct Stages;
    std::unique_ptr<Stages> stages_;
};

// Character by character; the length never changes.
char16_t simplifiedChar(char16_t c);
std::u16string toSimplified(std::u16string_view text);

// filterBrackets (when asked), toSimplified, then toHalfWidth (platform/text.h,
// when asked).
std::u16string prepareWorkText(std::u16string_view text, bool filterBrackets, bool halfWidth);

} // namespace numpick
