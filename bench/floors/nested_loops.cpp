// Floor of `numpick-cli pick --combinations 6`: the same lines ("01 02 03
// 04 05 06", LF, then 共13983816注) from six nested loops over 1..49,
// written through a 64 KB buffer.
#include <cstdio>
#include <cstring>

namespace {

char buffer[64 * 1024];
// Bytes of buffer filled but not yet written; put() keeps it at or below the buffer's size.
size_t used = 0;

void put(const char* bytes, size_t length)
{
    // Flushes before copying, so a piece is never split: 3640 lines of 18 bytes fill 65520, and
    // the next one forces a write. A piece must itself fit the buffer.
    if (used + length > sizeof buffer) {
        std::fwrite(buffer, 1, used, stdout);
        used = 0;
    }
    std::memcpy(buffer + used, bytes, length);
    used += length;
}

} // namespace

int main()
{
    // Digit pairs without a terminator, 7 giving '0' '7'; row 0 stays unset.
    char two[50][2];
    for (int n = 1; n <= 49; ++n) {
        two[n][0] = static_cast<char>('0' + n / 10);
        two[n][1] = static_cast<char>('0' + n % 10);
    }
    char line[18];
    // Separators at 2, 5, 8, 11 and 14 are set once, as the loops overwrite only the digits.
    for (int i = 2; i < 17; i += 3)
        line[i] = ' ';
    line[17] = '\n';
    unsigned long count = 0;
    // Each bound leaves room for the larger numbers still to come, so every ascending six appears
    // once.
    for (int a = 1; a <= 44; ++a)
        for (int b = a + 1; b <= 45; ++b)
            for (int c = b + 1; c <= 46; ++c)
                for (int d = c + 1; d <= 47; ++d)
                    for (int e = d + 1; e <= 48; ++e)
                        for (int f = e + 1; f <= 49; ++f) {
                            std::memcpy(line, two[a], 2);
                            std::memcpy(line + 3, two[b], 2);
                            std::memcpy(line + 6, two[c], 2);
                            std::memcpy(line + 9, two[d], 2);
                            std::memcpy(line + 12, two[e], 2);
                            std::memcpy(line + 15, two[f], 2);
                            put(line, sizeof line);
                            ++count;
                        }
    char total[64];
    const int length = std::snprintf(total, sizeof total, "\xE5\x85\xB1%lu\xE6\xB3\xA8\n", count);
    put(total, size_t(length));
    // Writes the remainder, which put() leaves behind.
    std::fwrite(buffer, 1, used, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
