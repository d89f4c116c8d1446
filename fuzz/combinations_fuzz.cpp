// Combinations of small sets under any filters: the exact count equals the
// number listed, and both equal a brute-force walk over every choice that
// checks the filters itself. The listing is ascending inside a combination
// and lexicographic between them, the streamed text holds the same lines.
#include "input.h"
#include "picking/combinations.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace numpick;
using numpick::fuzz::Bytes;
using numpick::fuzz::check;

namespace {

// Mostly small values around the ranges a filter means, sometimes far
// outside them.
int value(Bytes& in)
{
    const std::uint8_t b = in.byte();
    if (b < 0xF0)
        return int(b % 64) - 4;
    return int(std::int16_t(in.byte() | in.byte() << 8)) * (b & 1 ? 1 : 40000);
}

std::optional<ValueRange> range(Bytes& in)
{
    if (!(in.byte() & 1))
        return std::nullopt;
    const int lo = value(in);
    return ValueRange{lo, value(in)};
}

bool accepted(const CombinationFilter& f, const std::vector<int>& c)
{
    int sum = 0, odd = 0, big = 0, longest = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        sum += c[i];
        odd += c[i] % 2;
        big += c[i] >= 25 ? 1 : 0;
        size_t j = i;
        while (j + 1 < c.size() && c[j + 1] == c[j] + 1)
            ++j;
        longest = std::max(longest, int(j - i + 1));
    }
    auto in = [](const std::optional<ValueRange>& r, int v) { return !r || (v >= r->lo && v <= r->hi); };
    return in(f.sum, sum) && in(f.odd, odd) && in(f.big, big) && (!f.maxRun || longest <= *f.maxRun);
}

// Every choice of k of pool, in lexicographic order.
void choices(const std::vector<int>& pool, size_t k, size_t from, std::vector<int>& chosen,
             std::vector<std::vector<int>>& out)
{
    if (chosen.size() == k) {
        out.push_back(chosen);
        return;
    }
    for (size_t i = from; i + (k - chosen.size()) <= pool.size(); ++i) {
        chosen.push_back(pool[i]);
        choices(pool, k, i + 1, chosen, out);
        chosen.pop_back();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Bytes in(data, size);
    CombinationRequest request;
    // Up to 14 Numbers: C(14, 7) choices at most for the walk below.
    const int wanted = in.byte() % 15;
    for (int i = 0; i < wanted; ++i)
        request.numbers.insert(1 + in.byte() % kNumberCount);
    const std::uint8_t k = in.byte();
    request.size = k < 0xF0 ? 2 + k % 5 : int(std::int8_t(k));
    request.filter.sum = range(in);
    request.filter.odd = range(in);
    request.filter.big = range(in);
    if (in.byte() & 1)
        request.filter.maxRun = value(in);

    const std::uint64_t count = countCombinations(request);
    std::vector<std::vector<int>> listed;
    for (CombinationEnumerator e(request); e.next();)
        listed.emplace_back(e.current().begin(), e.current().end());
    check(listed.size() == count);

    std::vector<std::vector<int>> expected;
    if (checkCombinationRequest(request) && request.size <= request.numbers.size()) {
        std::vector<int> pool;
        for (int n : request.numbers)
            pool.push_back(n);
        std::vector<std::vector<int>> all;
        std::vector<int> chosen;
        choices(pool, size_t(request.size), 0, chosen, all);
        for (const std::vector<int>& c : all)
            if (accepted(request.filter, c))
                expected.push_back(c);
    }
    // The brute force walks in lexicographic order: equal lists are equal
    // sets in the same order, ascending inside each.
    check(listed == expected);

    std::string streamed;
    const std::uint64_t written = streamCombinations(request, "\n", [&](std::string_view chunk, std::uint64_t) {
        streamed += chunk;
        return true;
    });
    check(written == count);
    std::string lines;
    for (const std::vector<int>& c : listed) {
        appendCombinationText(lines, c);
        lines += '\n';
    }
    check(streamed == lines);
    return 0;
}
