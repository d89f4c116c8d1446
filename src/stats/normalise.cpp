/*
 * Turns raw text into the form that is counted and supplies the search primitives, where counting
 * and replacing share one left-to-right scan. Simplifying is a lookup in a table over all 65536
 * UTF-16 units, read by both the single-character and the whole-text function. Preparation chains
 * bracket filtering, simplifying and half-width conversion, so the last sees characters already
 * simplified.
 */
#include "stats/normalise.h"

#include "platform/text.h"
#include "stats/simplified_table.h"

#include <memory>

namespace numpick {

std::int64_t countOccurrences(std::u16string_view text, std::u16string_view key)
{
    // An empty key would match at the same place again and again, and the loop would not end.
    if (key.empty())
        return 0;
    std::int64_t count = 0;
    for (size_t pos = text.find(key); pos != std::u16string_view::npos; pos = text.find(key, pos + key.size()))
        ++count;
    return count;
}

std::u16string replaceAll(std::u16string_view text, std::u16string_view key, std::u16string_view replacement)
{
    if (key.empty())
        return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t pos = text.find(key); pos != std::u16string_view::npos; pos = text.find(key, from)) {
        out.append(text.substr(from, pos - from));
        out.append(replacement);
        // Moving behind the match in the source keeps inserted text out of the search: 11 replaced
        // by 1 in 1111 gives 11.
        from = pos + key.size();
    }
    out.append(text.substr(from));
    return out;
}

std::u16string removeAll(std::u16string_view text, std::u16string_view key)
{
    return replaceAll(text, key, {});
}

namespace {

std::unique_ptr<char16_t[]> buildSimplifiedTable()
{
    auto table = std::make_unique<char16_t[]>(0x10000);
    // Identity first, so the rows below overwrite only the characters that change.
    for (unsigned c = 0; c < 0x10000; ++c)
        table[c] = char16_t(c);
    for (size_t i = 0; i < kSimplifiedRowCount; ++i)
        table[kSimplifiedRows[i].from] = kSimplifiedRows[i].to;
    return table;
}

const char16_t* simplifiedTable()
{
    static const std::unique_ptr<char16_t[]> table = buildSimplifiedTable();
    return table.get();
}

} // namespace

char16_t simplifiedChar(char16_t c)
{
    return simplifiedTable()[c];
}

std::u16string toSimplified(std::u16string_view text)
{
    const char16_t* table = simplifiedTable();
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = table[text[i]];
    return out;
}

std::u16string prepareWorkText(std::u16string_view text, bool filterBrackets, bool halfWidth)
{
    // The parameter hides the function of the same name, hence the qualified call.
    std::u16string work = filterBrackets ? numpick::filterBrackets(text) : std::u16string(text);
    work = toSimplified(work);
    if (halfWidth)
        work = toHalfWidth(work);
    return work;
}

} // namespace numpick
