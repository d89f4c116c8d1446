#pragma once
// Combinations (复式 / 连码) of the remaining Numbers: every choice of K of
// them, ascending inside a combination and in lexicographic order between
// combinations, optionally narrowed by filters on the sum, the count of odd
// and of big Numbers and the longest run of consecutive Numbers.
//
// The count is exact for any size and never lists: a dynamic programme over
// the Numbers 01..49 carries only what the active filters need. Listing is a
// streaming enumerator, so files of any length are written in fixed memory.
#include "catalogue/catalogue.h"
#include "platform/result.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace numpick {

inline constexpr int kMinCombinationSize = 2;
inline constexpr int kMaxCombinationSize = 6;
// 44 + 45 + .. + 49: no six Numbers sum to more.
inline constexpr int kLargestCombinationSum = 279;
// More than this many combinations go to a file, not the memo.
inline constexpr std::uint64_t kMemoCombinationLimit = 10000;

// lo..hi, both included.
struct ValueRange {
    int lo = 0;
    int hi = 0;
    constexpr bool contains(int v) const { return v >= lo && v <= hi; }
    constexpr bool operator==(const ValueRange&) const = default;
};

struct CombinationFilter {
    std::optional<ValueRange> sum = {};
    std::optional<ValueRange> odd = {}; // count of odd Numbers
    std::optional<ValueRange> big = {}; // count of big Numbers (25..49, isBig)
    std::optional<int> maxRun = {}; // longest run of consecutive Numbers (05 06 07 is 3)

    // `ascending` holds distinct Numbers in ascending order.
    bool accepts(std::span<const int> ascending) const;
    // Whether any condition is set; without one every combination passes.
    bool any() const { return sum || odd || big || maxRun; }
};

struct CombinationRequest {
    NumberSet numbers; // what the combinations are drawn from
    int size = kMinCombinationSize; // K
    CombinationFilter filter;
};

// Whether the request can be listed: K within 2..6, every range with lo <= hi
// and the longest run at least 1. The message is for the user.
Result<void> checkCombinationRequest(const CombinationRequest& request);

// C(n, k); 0 outside 0 <= k <= n.
std::uint64_t binomial(int n, int k);

// The exact number of combinations the request lists; 0 for a request that
// fails checkCombinationRequest.
std::uint64_t countCombinations(const CombinationRequest& request);

// Walks the accepted combinations in order:
//   for (CombinationEnumerator e(request); e.next();) use(e.current());
class CombinationEnumerator {
public:
    explicit CombinationEnumerator(const CombinationRequest& request);
    bool next();
    std::span<const int> current() const { return {current_.data(), size_t(size_)}; }

private:
    bool advance();

    std::array<int, kNumberCount> pool_{};
    int poolSize_ = 0;
    int size_ = 0;
    CombinationFilter filter_;
    bool filtered_ = false;
    std::array<int, kMaxCombinationSize> index_{};
    std::array<int, kMaxCombinationSize> current_{};
    bool started_ = false;
    bool done_ = false;
};

// "01 05 09".
void appendCombinationText(std::string& out, std::span<const int> combination);
// "共N注".
std::u16string combinationTotalLine(std::uint64_t count);

// Writes the accepted combinations as lines, each followed by lineEnd, in
// chunks of about 64 KiB. The sink gets each chunk and the number of
// combinations written so far; returning false stops the walk. Returns the
// number of combinations written.
using CombinationSink = std::function<bool(std::string_view chunk, std::uint64_t written)>;
std::uint64_t streamCombinations(const CombinationRequest& request, std::string_view lineEnd,
                                 const CombinationSink& sink);

// The first `limit` combinations, each line ended by CR LF, then 共N注 with N
// the full count and CR LF: what the memo receives, and with no limit the
// content of the file below.
std::u16string combinationsText(const CombinationRequest& request, std::uint64_t limit = kMemoCombinationLimit);

// Called while a file is written with the combinations written so far;
// returning false cancels.
using CombinationProgress = std::function<bool(std::uint64_t written)>;
// The combinations as a GBK text file with CR LF line ends, then the line
// 共N注. The file is written beside its target and renamed into place, so a
// failed or cancelled write leaves the target as it was. Returns the count.
Result<std::uint64_t> writeCombinationsFile(const std::filesystem::path& path, const CombinationRequest& request,
                                            const CombinationProgress& progress = {});

} // namespace numpick
