#pragma once
// What the fuzz targets share: a failed check ends the run (libFuzzer keeps
// the input), and the input read a byte or a piece at a time, zeros once it
// is used up.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace numpick::fuzz {

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, size_t size) : data_(data), size_(size) { }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Up to n bytes, fewer at the end.
    std::string_view take(size_t n)
    {
        n = std::min(n, size_ - at_);
        const std::string_view out(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace numpick::fuzz
