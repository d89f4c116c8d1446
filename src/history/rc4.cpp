/*
 * Shuffles a 256-byte table by the key, then XORs data with bytes picked from it while shuffling
 * on. XOR undoes itself, so a fresh stream with the same key restores the input.
 */
#include "history/rc4.h"

#include <utility>

namespace numpick::history {

Rc4Stream::Rc4Stream(std::string_view key) : plain_(key.empty())
{
    if (plain_)
        return;
    for (int i = 0; i < 256; ++i)
        s_[size_t(i)] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (size_t i = 0; i < 256; ++i) {
        // Narrowing wraps the sum modulo 256, keeping j a valid index.
        j = std::uint8_t(j + s_[i] + std::uint8_t(key[i % key.size()]));
        std::swap(s_[i], s_[j]);
    }
}

void Rc4Stream::apply(char* data, size_t size)
{
    if (plain_)
        return;
    std::uint8_t a = a_, b = b_;
    for (size_t i = 0; i < size; ++i) {
        a = std::uint8_t(a + 1);
        b = std::uint8_t(b + s_[a]);
        std::swap(s_[a], s_[b]);
        data[i] = char(std::uint8_t(data[i]) ^ s_[std::uint8_t(s_[a] + s_[b])]);
    }
    // The next piece continues from here.
    a_ = a;
    b_ = b;
}

std::string rc4(std::string_view key, std::string_view data)
{
    std::string out(data);
    Rc4Stream(key).apply(out.data(), out.size());
    return out;
}

} // namespace numpick::history
