// Floor of `numpick-cli stats` on a GBK file: one ICU GBK to UTF-16 decode
// of the file, read and decoded 1 MB at a time into one reused buffer.
// Prints how many UTF-16 units it made, so the work cannot be skipped.
#include <unicode/ucnv.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("GBK", &status);
    std::FILE* in = std::fopen(argv[1], "rb");
    if (U_FAILURE(status) || in == nullptr)
        return 1;
    std::vector<char> bytes(1 << 20);
    std::vector<UChar> units(bytes.size() + 1);
    unsigned long long total = 0;
    size_t n;
    while ((n = std::fread(bytes.data(), 1, bytes.size(), in)) > 0) {
        const char* from = bytes.data();
        const bool last = n < bytes.size();
        UChar* to = units.data();
        status = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &to, units.data() + units.size(), &from, bytes.data() + n, nullptr, last, &status);
        if (U_FAILURE(status))
            return 1;
        total += static_cast<unsigned long long>(to - units.data());
    }
    std::printf("%llu\n", total);
    ucnv_close(converter);
    std::fclose(in);
    return 0;
}
