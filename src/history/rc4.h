#pragma once
// The stream cipher of the history file. The whole file is one stream, so
// the same call encrypts and decrypts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace numpick::history {

// An empty key leaves the data as it is (the cipher is undefined for it).
std::string rc4(std::string_view key, std::string_view data);

// The same stream in pieces, for files written without holding them whole:
// pieces applied one after another give the bytes rc4() gives for all of
// them at once.
class Rc4Stream {
public:
    explicit Rc4Stream(std::string_view key);
    void apply(char* data, size_t size);

private:
    std::array<std::uint8_t, 256> s_{};
    std::uint8_t a_ = 0, b_ = 0;
    bool identity_ = false;
};

} // namespace numpick::history
