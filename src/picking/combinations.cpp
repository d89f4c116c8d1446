#include "picking/combinations.h"

#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace numpick {
namespace {

constexpr size_t kChunkBytes = 64 * 1024;

const std::array<char, 2 * (kNumberCount + 1)>& digitPairs()
{
    static const auto table = [] {
        std::array<char, 2 * (kNumberCount + 1)> t{};
        for (int n = 0; n <= kNumberCount; ++n) {
            t[size_t(2 * n)] = char('0' + n / 10);
            t[size_t(2 * n + 1)] = char('0' + n % 10);
        }
        return t;
    }();
    return table;
}

} // namespace

bool CombinationFilter::accepts(std::span<const int> ascending) const
{
    int total = 0, odds = 0, bigs = 0, run = 0, longest = 0;
    int previous = -1;
    for (int n : ascending) {
        total += n;
        odds += isOdd(n) ? 1 : 0;
        bigs += isBig(n) ? 1 : 0;
        run = n == previous + 1 ? run + 1 : 1;
        longest = std::max(longest, run);
        previous = n;
    }
    return (!sum || sum->contains(total)) && (!odd || odd->contains(odds)) && (!big || big->contains(bigs)) &&
           (!maxRun || longest <= *maxRun);
}

Result<void> checkCombinationRequest(const CombinationRequest& request)
{
    if (request.size < kMinCombinationSize || request.size > kMaxCombinationSize)
        return Error{u"每注的号码个数须为2到6个。"};
    const CombinationFilter& f = request.filter;
    if (f.sum && f.sum->lo > f.sum->hi)
        return Error{u"和值范围的下限不能大于上限。"};
    if (f.odd && f.odd->lo > f.odd->hi)
        return Error{u"单数个数范围的下限不能大于上限。"};
    if (f.big && f.big->lo > f.big->hi)
        return Error{u"大数个数范围的下限不能大于上限。"};
    if (f.maxRun && *f.maxRun < 1)
        return Error{u"最长连号至少为1个号码。"};
    return success();
}

std::uint64_t binomial(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    std::uint64_t c = 1;
    // Each partial product is itself a binomial coefficient, so the
    // division is exact.
    for (int i = 1; i <= k; ++i)
        c = c * std::uint64_t(n - k + i) / std::uint64_t(i);
    return c;
}

std::uint64_t countCombinations(const CombinationRequest& request)
{
    if (!checkCombinationRequest(request))
        return 0;
    const int size = request.size;
    const CombinationFilter& f = request.filter;
    if (size > request.numbers.size())
        return 0;
    if (!f.any())
        return binomial(request.numbers.size(), size);
    if (f.sum && f.sum->hi < 0)
        return 0;

    // State after deciding the Numbers below n: how many are chosen, their
    // sum, their odd and big counts, and the length of the run of chosen
    // Numbers ending just below n. A dimension a filter does not look at has
    // a single slot, and each partial value past its upper bound is dropped
    // at once, since it only grows.
    const int sums = f.sum ? std::min(f.sum->hi, kLargestCombinationSum) + 1 : 1;
    const int odds = f.odd ? std::min(f.odd->hi, size) + 1 : 1;
    const int bigs = f.big ? std::min(f.big->hi, size) + 1 : 1;
    const int runs = f.maxRun ? std::min(*f.maxRun, size) + 1 : 1;
    if (odds <= 0 || bigs <= 0)
        return 0;
    const size_t perChosen = size_t(sums) * size_t(odds) * size_t(bigs) * size_t(runs);
    std::vector<std::uint64_t> now(perChosen * size_t(size + 1)), next(now.size());
    now[0] = 1;
    auto at = [&](int k, int s, int o, int b, int r) {
        return ((((size_t(k) * size_t(sums) + size_t(s)) * size_t(odds) + size_t(o)) * size_t(bigs) + size_t(b)) *
                size_t(runs)) +
               size_t(r);
    };

    int decided = 0; // chosen counts above decided cannot occur yet
    for (int n = 1; n <= kNumberCount; ++n) {
        const bool member = request.numbers.contains(n);
        if (!member && !f.maxRun)
            continue; // nothing changes: the Number is simply passed over
        std::fill(next.begin(), next.end(), 0);
        const int oddStep = f.odd && isOdd(n) ? 1 : 0;
        const int bigStep = f.big && isBig(n) ? 1 : 0;
        const int sumStep = f.sum ? n : 0;
        for (int k = 0; k <= std::min(decided, size); ++k)
            for (int s = 0; s < sums; ++s)
                for (int o = 0; o < odds; ++o)
                    for (int b = 0; b < bigs; ++b)
                        for (int r = 0; r < runs; ++r) {
                            const std::uint64_t ways = now[at(k, s, o, b, r)];
                            if (ways == 0)
                                continue;
                            next[at(k, s, o, b, 0)] += ways; // n not chosen
                            if (!member || k == size)
                                continue;
                            const int s2 = s + sumStep, o2 = o + oddStep, b2 = b + bigStep;
                            const int r2 = f.maxRun ? r + 1 : 0;
                            if (s2 >= sums || o2 >= odds || b2 >= bigs || (f.maxRun && r2 > *f.maxRun))
                                continue;
                            next[at(k + 1, s2, o2, b2, r2)] += ways;
                        }
        now.swap(next);
        if (member)
            ++decided;
    }

    std::uint64_t total = 0;
    for (int s = 0; s < sums; ++s)
        for (int o = 0; o < odds; ++o)
            for (int b = 0; b < bigs; ++b)
                for (int r = 0; r < runs; ++r)
                    if ((!f.sum || f.sum->contains(s)) && (!f.odd || f.odd->contains(o)) &&
                        (!f.big || f.big->contains(b)))
                        total += now[at(size, s, o, b, r)];
    return total;
}

CombinationEnumerator::CombinationEnumerator(const CombinationRequest& request)
    : size_(request.size),
      filter_(request.filter),
      filtered_(filter_.any())
{
    for (int n : request.numbers)
        pool_[size_t(poolSize_++)] = n;
    done_ = !checkCombinationRequest(request) || size_ > poolSize_;
}

bool CombinationEnumerator::advance()
{
    if (!started_) {
        started_ = true;
        for (int i = 0; i < size_; ++i)
            index_[size_t(i)] = i;
        return true;
    }
    // The rightmost index that can still move, then everything after it
    // packed behind it.
    int i = size_ - 1;
    while (i >= 0 && index_[size_t(i)] == poolSize_ - size_ + i)
        --i;
    if (i < 0)
        return false;
    ++index_[size_t(i)];
    for (int j = i + 1; j < size_; ++j)
        index_[size_t(j)] = index_[size_t(j - 1)] + 1;
    return true;
}

bool CombinationEnumerator::next()
{
    while (!done_) {
        if (!advance()) {
            done_ = true;
            break;
        }
        for (int i = 0; i < size_; ++i)
            current_[size_t(i)] = pool_[size_t(index_[size_t(i)])];
        if (!filtered_ || filter_.accepts(current()))
            return true;
    }
    return false;
}

void appendCombinationText(std::string& out, std::span<const int> combination)
{
    const auto& pairs = digitPairs();
    for (size_t i = 0; i < combination.size(); ++i) {
        if (i)
            out += ' ';
        out.append(&pairs[size_t(2 * combination[i])], 2);
    }
}

std::u16string combinationTotalLine(std::uint64_t count)
{
    return u"共" + decimal(static_cast<long long>(count)) + u"注";
}

namespace {

// Lines of a fixed width gathered into chunks of about kChunkBytes, handed
// to the sink as each one fills.
class ChunkWriter {
public:
    // Lines up to this wide are copied as a block of this size, which the
    // compiler turns into two moves instead of a call; the bytes past the
    // line are overwritten by the next one.
    static constexpr size_t kBlock = 32;

    ChunkWriter(size_t width, const CombinationSink& sink)
        : chunk_(kChunkBytes + std::max(width, kBlock), '\0'),
          width_(width),
          sink_(sink)
    {
    }

    // Copies a line of the writer's width (in a buffer of at least kBlock
    // bytes) to the chunk and returns where it went, so the caller may still
    // change it before commit().
    char* place(const char* line)
    {
        char* at = chunk_.data() + used_;
        copyLine(at, line);
        return at;
    }

    // The placed line is done. False when the sink stopped the walk.
    bool commit()
    {
        used_ += width_;
        ++written_;
        if (used_ < kChunkBytes)
            return true;
        const bool more = sink_(std::string_view(chunk_.data(), used_), written_);
        used_ = 0;
        return more;
    }

    // count lines that are `line` but for the two characters at `at`, which
    // are texts[0], texts[1], ... in turn. The position stays in locals,
    // so the loop does not wait on its own stores to memory. False when the
    // sink stopped the walk.
    bool putRun(const char* line, size_t at, const std::array<char, 2>* texts, size_t count)
    {
        char* const begin = chunk_.data();
        char* const full = begin + kChunkBytes;
        char* to = begin + used_;
        std::uint64_t written = written_;
        for (size_t k = 0; k < count; ++k) {
            copyLine(to, line);
            std::memcpy(to + at, texts[k].data(), 2);
            to += width_;
            ++written;
            if (to >= full) {
                written_ = written;
                const bool more = sink_(std::string_view(begin, size_t(to - begin)), written);
                to = begin;
                if (!more) {
                    used_ = 0;
                    return false;
                }
            }
        }
        used_ = size_t(to - begin);
        written_ = written;
        return true;
    }

    std::uint64_t finish()
    {
        if (used_ > 0)
            sink_(std::string_view(chunk_.data(), used_), written_);
        return written_;
    }
    std::uint64_t written() const { return written_; }

    // A line of `width` characters, blanks and the line end, in a buffer the
    // writer may copy as a whole block.
    static std::string blankLine(size_t width, std::string_view lineEnd)
    {
        std::string line(std::max(width, kBlock), ' ');
        lineEnd.copy(line.data() + width - lineEnd.size(), lineEnd.size());
        return line;
    }

private:
    void copyLine(char* to, const char* line) const
    {
        if (width_ <= kBlock)
            std::memcpy(to, line, kBlock);
        else
            std::memcpy(to, line, width_);
    }

    std::string chunk_;
    size_t width_;
    size_t used_ = 0;
    std::uint64_t written_ = 0;
    const CombinationSink& sink_;
};

void putNumber(char* at, int n)
{
    std::memcpy(at, &digitPairs()[size_t(2 * n)], 2);
}

// Without a filter every combination is listed, and consecutive lines
// differ only from the index that moved on: the line is kept and only its
// moved tail rewritten. The last Number is written into the chunk after the
// copy rather than into the line before it, which would make each copy wait
// for that store.
std::uint64_t streamAll(std::span<const int> pool, int size, std::string_view lineEnd, const CombinationSink& sink)
{
    const int poolSize = int(pool.size());
    std::array<std::array<char, 2>, kNumberCount> text{};
    for (int j = 0; j < poolSize; ++j)
        putNumber(text[size_t(j)].data(), pool[size_t(j)]);
    const size_t width = 3 * size_t(size) - 1 + lineEnd.size();
    std::string line = ChunkWriter::blankLine(width, lineEnd);
    std::array<int, kMaxCombinationSize> index{};
    for (int i = 0; i < size; ++i) {
        index[size_t(i)] = i;
        std::memcpy(line.data() + 3 * i, text[size_t(i)].data(), 2);
    }
    ChunkWriter out(width, sink);
    const size_t last = 3 * size_t(size - 1);
    for (;;) {
        const int first = index[size_t(size - 1)];
        if (!out.putRun(line.data(), last, text.data() + first, size_t(poolSize - first)))
            return out.written();
        int i = size - 2;
        while (i >= 0 && index[size_t(i)] == poolSize - size + i)
            --i;
        if (i < 0)
            break;
        ++index[size_t(i)];
        for (int j = i + 1; j < size; ++j)
            index[size_t(j)] = index[size_t(j - 1)] + 1;
        for (int j = i; j < size - 1; ++j)
            std::memcpy(line.data() + 3 * j, text[size_t(index[size_t(j)])].data(), 2);
    }
    return out.finish();
}

} // namespace

std::uint64_t streamCombinations(const CombinationRequest& request, std::string_view lineEnd,
                                 const CombinationSink& sink)
{
    if (!checkCombinationRequest(request) || request.size > request.numbers.size())
        return 0;
    const CombinationFilter& f = request.filter;
    if (!f.any()) {
        std::array<int, kNumberCount> pool{};
        int poolSize = 0;
        for (int n : request.numbers)
            pool[size_t(poolSize++)] = n;
        return streamAll(std::span<const int>(pool.data(), size_t(poolSize)), request.size, lineEnd, sink);
    }
    const size_t width = 3 * size_t(request.size) - 1 + lineEnd.size();
    std::string line = ChunkWriter::blankLine(width, lineEnd);
    ChunkWriter out(width, sink);
    for (CombinationEnumerator e(request); e.next();) {
        const std::span<const int> c = e.current();
        char* at = out.place(line.data());
        for (size_t i = 0; i < c.size(); ++i)
            putNumber(at + 3 * i, c[i]);
        if (!out.commit())
            return out.written();
    }
    return out.finish();
}

std::u16string combinationsText(const CombinationRequest& request, std::uint64_t limit)
{
    std::string lines;
    std::uint64_t listed = 0;
    for (CombinationEnumerator e(request); listed < limit && e.next(); ++listed) {
        appendCombinationText(lines, e.current());
        lines += "\r\n";
    }
    return toU16(lines) + combinationTotalLine(countCombinations(request)) + std::u16string(kCrLf);
}

Result<std::uint64_t> writeCombinationsFile(const std::filesystem::path& path, const CombinationRequest& request,
                                            const CombinationProgress& progress)
{
    if (auto checked = checkCombinationRequest(request); !checked)
        return checked.error();
    StreamedFile file(path);
    if (auto opened = file.open(); !opened)
        return opened.error();
    bool cancelled = false;
    const std::uint64_t count = streamCombinations(request, "\r\n", [&](std::string_view chunk, std::uint64_t done) {
        file.write(chunk);
        if (progress && !progress(done))
            cancelled = true;
        return !cancelled;
    });
    if (cancelled)
        return Error{u"已取消，文件没有保存。"};
    file.write(toGbk(combinationTotalLine(count)));
    file.write("\r\n");
    if (auto committed = file.commit(); !committed)
        return committed.error();
    return count;
}

} // namespace numpick
