// Floor of `numpick-cli history query` and `history show`: one RC4 pass
// over the file with the given key, read 1 MB at a time into one reused
// buffer. Prints a checksum of the plain text, so the work cannot be
// skipped.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const unsigned char* key = reinterpret_cast<const unsigned char*>(argv[1]);
    const size_t keyLength = std::strlen(argv[1]);
    std::FILE* in = std::fopen(argv[2], "rb");
    if (keyLength == 0 || in == nullptr)
        return 1;
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    unsigned char j = 0;
    for (size_t i = 0; i < 256; ++i) {
        j = static_cast<unsigned char>(j + s[i] + key[i % keyLength]);
        std::swap(s[i], s[j]);
    }
    std::vector<unsigned char> block(1 << 20);
    unsigned char a = 0, b = 0;
    std::uint64_t sum = 0;
    size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), in)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            a = static_cast<unsigned char>(a + 1);
            b = static_cast<unsigned char>(b + s[a]);
            std::swap(s[a], s[b]);
            block[i] ^= s[static_cast<unsigned char>(s[a] + s[b])];
        }
        for (size_t i = 0; i < n; ++i)
            sum += block[i];
    }
    std::printf("%llu\n", static_cast<unsigned long long>(sum));
    std::fclose(in);
    return 0;
}
