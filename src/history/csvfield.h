#pragma once
// A field of the history's CSV as the reader and the writer both see it.
#include <optional>
#include <string>
#include <string_view>

namespace numpick::history {

// The spaces the reader trims around a field outside quotes, so the writer
// quotes a field with one at an edge.
bool isCsvSpace(char16_t c);

// A stored zodiac or element: whatever two GBK bytes hold, so long as the
// text gives the same two bytes back. The reader takes a given zodiac or
// element only so; the writer exports only draws whose fields pass, so the
// import gives every exported line back.
std::optional<std::string> twoGbkBytes(std::u16string_view field);

} // namespace numpick::history
