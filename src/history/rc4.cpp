#include "history/rc4.h"

#include <array>
#include <cstdint>
#include <utility>

namespace numpick::history {

std::string rc4(std::string_view key, std::string_view data)
{
    std::string out(data);
    if (key.empty())
        return out;
    std::array<std::uint8_t, 256> s;
    for (int i = 0; i < 256; ++i)
        s[size_t(i)] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (size_t i = 0; i < 256; ++i) {
        j = std::uint8_t(j + s[i] + std::uint8_t(key[i % key.size()]));
        std::swap(s[i], s[j]);
    }
    std::uint8_t a = 0, b = 0;
    for (char& c : out) {
        a = std::uint8_t(a + 1);
        b = std::uint8_t(b + s[a]);
        std::swap(s[a], s[b]);
        c = char(std::uint8_t(c) ^ s[std::uint8_t(s[a] + s[b])]);
    }
    return out;
}

} // namespace numpick::history
