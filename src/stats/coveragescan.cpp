#include "stats/coveragescan.h"

#include "stats/normalise.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace numpick::counting {
namespace {

// The words of two or more characters by the classes of their first two,
// in one array, so that looking them up stays within a few cache lines.
struct WordLists {
    std::vector<std::uint16_t> starts; // [pair], [pair + 1]: the pair's range of words
    std::vector<std::int16_t> words;

    std::span<const std::int16_t> operator[](size_t pair) const
    {
        return {words.data() + starts[pair], size_t(starts[pair + 1] - starts[pair])};
    }
};

struct CoverageTables {
    // Raw character → class of its simplified, half-width form.
    std::unique_ptr<std::uint8_t[]> classB;

    std::array<WordClasses, kItemKeywordCount> keywords{};
    std::array<std::int16_t, kClassCount> single{};
    WordLists multi; // [first * kClassCount + second]
    std::vector<std::uint8_t> startsHere; // [first * kClassCount + second]: some word may start
    std::array<bool, kClassCount> startsWord{};
};

const CoverageTables& coverageTables()
{
    static const CoverageTables t = [] {
        CoverageTables t;
        t.classB = std::make_unique<std::uint8_t[]>(0x10000);
        const std::uint8_t* classOf = classTable();
        for (const NormalForm& f : normalForms())
            t.classB[f.raw] = classOf[f.halfWidth];
        t.single.fill(-1);
        constexpr size_t kPairs = size_t(kClassCount * kClassCount);
        std::vector<std::vector<std::int16_t>> multi(kPairs);
        for (size_t k = 0; k < kItemKeywords.size(); ++k) {
            const WordClasses w = wordClasses(kItemKeywords[k].word);
            t.keywords[k] = w;
            t.startsWord[w.c[0]] = true;
            if (w.length == 1)
                t.single[w.c[0]] = std::int16_t(k);
            else
                multi[size_t(w.c[0] * kClassCount + w.c[1])].push_back(std::int16_t(k));
        }
        for (const std::vector<std::int16_t>& words : multi) {
            t.multi.starts.push_back(std::uint16_t(t.multi.words.size()));
            t.multi.words.insert(t.multi.words.end(), words.begin(), words.end());
        }
        t.multi.starts.push_back(std::uint16_t(t.multi.words.size()));
        t.startsHere.resize(kPairs);
        for (size_t i = 0; i < kPairs; ++i)
            t.startsHere[i] = !t.multi[i].empty() || t.single[i / kClassCount] >= 0;
        return t;
    }();
    return t;
}

// The digit pairs of characters no word took, as a table: state 0 follows a
// non-digit, state 1 + 2d + p follows a run of the digit d whose length has
// parity p. A run of one repeated digit holds its Number (11, 22, 33, 44)
// once per two digits, as a search that resumes behind each match finds it.
struct DigitPairs {
    static constexpr int kStates = 21;
    std::array<std::uint8_t, kStates * kClassCount> next{};
    std::array<std::uint8_t, kStates * kClassCount> number{}; // 0: none

    DigitPairs()
    {
        for (int s = 0; s < kStates; ++s) {
            for (int c = 0; c < kClassCount; ++c) {
                const size_t at = size_t(s * kClassCount + c);
                if (!isDigitClass(c))
                    continue; // back to state 0, nothing counted
                const int e = c - 1;
                if (s == 0) {
                    next[at] = std::uint8_t(1 + 2 * e + 1);
                    continue;
                }
                const int d = (s - 1) / 2, parity = (s - 1) % 2;
                if (d != e) {
                    next[at] = std::uint8_t(1 + 2 * e + 1);
                    if (d * 10 + e >= 1 && d * 10 + e <= kNumberCount)
                        number[at] = std::uint8_t(d * 10 + e);
                } else {
                    next[at] = std::uint8_t(1 + 2 * e + (parity ^ 1));
                    if (parity == 1 && e * 11 >= 1 && e * 11 <= kNumberCount)
                        number[at] = std::uint8_t(e * 11);
                }
            }
        }
    }
};

// The coverage scan; with a family automaton it also steps that over every
// character, so the two chains of lookups overlap.
class Scanner {
public:
    explicit Scanner(FamilyAutomata* families)
        : t_(coverageTables()),
          families_(families),
          chainSymbol_(chainSymbols().of.get())
    {
        static const DigitPairs pairs;
        pairs_ = &pairs;
        if (families_)
            combinedState_ = families_->combined->initial();
    }

    // The next part of the text, which must end where no word runs across
    // (safeCut) unless it is the last.
    void run(std::u16string_view text)
    {
        text_ = text;
        // Two "no Number" slots taken in turn keep neighbouring characters
        // from waiting on each other's increment.
        std::array<std::int64_t, kNumberCount + 2> local{};
        for (size_t i = 0; i < text_.size();) {
            if (!families_)
                i = scan<Mode::Coverage>(i, local);
            else if (!split_)
                i = scan<Mode::Combined>(i, local);
            else
                i = scan<Mode::Groups>(i, local);
        }
        for (int v = 1; v <= kNumberCount; ++v)
            counts.digits[size_t(v)] += local[size_t(v)];
    }

    // The end of the text lets the family chains count what they held back.
    void finish()
    {
        std::int64_t* const familyCounts = counts.familyCounts.data();
        if (families_ && !split_)
            families_->combined->finish(combinedState_, familyCounts);
        else if (families_)
            for (size_t g = 0; g < kFamilyGroups; ++g)
                families_->group[g]->finish(groupState_[g], familyCounts);
    }

    ScanCounts counts;

private:
    // What steps along with the coverage scan: nothing, the combined
    // automaton, or (after it overflowed) the group automata. The loop is
    // made once per kind, so the one character path carries no test of it.
    enum class Mode { Coverage, Combined, Groups };

    // From i to the end of the text, or (Combined) to where the combined
    // automaton overflowed.
    template <Mode kMode> size_t scan(size_t i, std::array<std::int64_t, kNumberCount + 2>& local)
    {
        const size_t n = text_.size();
        const char16_t* text = text_.data();
        const std::uint8_t* classOf = t_.classB.get();
        const std::uint8_t* startsHere = t_.startsHere.data();
        const std::uint8_t* pairNext = pairs_->next.data();
        const std::uint8_t* pairNumber = pairs_->number.data();
        const std::uint8_t* chainSymbol = chainSymbol_;
        FamilyAutomaton* const combined = families_ ? families_->combined.get() : nullptr;
        std::int64_t* const familyCounts = counts.familyCounts.data();
        std::uint8_t state = state_;
        FamilyAutomaton::Position combinedState = combinedState_;
        std::uint8_t c = classOf[text[i]];
        while (i < n) {
            const std::uint8_t next = i + 1 < n ? classOf[text[i + 1]] : 0;
            if (!startsHere[c * kClassCount + next]) {
                const size_t at = size_t(state * kClassCount + c);
                const std::uint8_t number = pairNumber[at];
                ++local[number != 0 ? size_t(number) : (i & 1) * size_t(kNumberCount + 1)];
                state = pairNext[at];
                if constexpr (kMode == Mode::Combined) {
                    combinedState = combined->step(combinedState, chainSymbol[text[i]], familyCounts);
                    if (combinedState == FamilyAutomaton::kOverflow) {
                        splitFamilies();
                        state_ = state;
                        return i + 1;
                    }
                } else if constexpr (kMode == Mode::Groups) {
                    stepGroups(chainSymbol[text[i]]);
                }
                c = next;
                ++i;
                continue;
            }
            state_ = state;
            combinedState_ = combinedState;
            // Every word outranks the words inside it, so the longest word
            // starting here is taken unless a word starting inside it runs
            // past its end.
            std::int16_t word = -1;
            const size_t length = longestAt(i, c, next, word);
            size_t end;
            if (length == 0) {
                residual(c);
                end = i + 1;
            } else if (!overrun(i, length)) {
                take(word);
                end = i + length;
            } else {
                end = cluster(i);
            }
            stepFamilies(i, end);
            i = end;
            state = state_;
            combinedState = combinedState_;
            if constexpr (kMode == Mode::Combined)
                if (split_)
                    return i;
            c = i < n ? classOf[text[i]] : 0;
        }
        state_ = state;
        combinedState_ = combinedState;
        return n;
    }

    struct Candidate {
        size_t start; // from the cluster's start
        std::uint8_t length;
        std::int16_t keyword;
    };

    std::uint8_t classAt(size_t i) const { return i < text_.size() ? t_.classB[text_[i]] : 0; }

    bool matches(size_t p, const WordClasses& w) const { return w.length == 2 || classAt(p + 2) == w.c[2]; }

    size_t longestAt(size_t i, std::uint8_t c, std::uint8_t next, std::int16_t& word) const
    {
        size_t best = 0;
        for (std::int16_t k : t_.multi[size_t(c * kClassCount + next)]) {
            const WordClasses& w = t_.keywords[size_t(k)];
            if (w.length > best && matches(i, w)) {
                best = w.length;
                word = k;
            }
        }
        if (best == 0 && t_.single[c] >= 0) {
            best = 1;
            word = t_.single[c];
        }
        return best;
    }

    // Does a word starting inside [i, i + length) end behind it?
    bool overrun(size_t i, size_t length) const
    {
        for (size_t p = i + 1; p < i + length; ++p)
            for (std::int16_t k : t_.multi[size_t(classAt(p) * kClassCount + classAt(p + 1))]) {
                const WordClasses& w = t_.keywords[size_t(k)];
                if (p + w.length > i + length && matches(p, w))
                    return true;
            }
        return false;
    }

    void stepFamilies(size_t from, size_t to)
    {
        if (!families_)
            return;
        const std::uint8_t* chainSymbol = chainSymbol_;
        for (size_t j = from; j < to; ++j) {
            if (!split_) {
                combinedState_ =
                    families_->combined->step(combinedState_, chainSymbol[text_[j]], counts.familyCounts.data());
                if (combinedState_ == FamilyAutomaton::kOverflow)
                    splitFamilies();
            } else {
                stepGroups(chainSymbol[text_[j]]);
            }
        }
    }

    void splitFamilies()
    {
        groupState_ = families_->split();
        split_ = true;
    }

    void stepGroups(std::uint8_t symbol)
    {
        for (size_t g = 0; g < kFamilyGroups; ++g)
            groupState_[g] = families_->group[g]->step(groupState_[g], symbol, counts.familyCounts.data());
    }

    void residual(std::uint8_t c)
    {
        const size_t at = size_t(state_ * kClassCount + c);
        ++counts.digits[pairs_->number[at]];
        counts.digits[0] = 0;
        state_ = pairs_->next[at];
    }

    void take(std::int16_t keyword)
    {
        ++counts.words[size_t(keyword)];
        state_ = 0; // the expansion's spaces part the digits around it
    }

    // Occurrences that overlap one another, settled by the expansion order;
    // returns the first position after them.
    size_t cluster(size_t start)
    {
        candidates_.clear();
        size_t end = start + 1;
        for (size_t p = start; p < end; ++p) {
            const std::uint8_t c = classAt(p);
            if (!t_.startsWord[c])
                continue;
            if (t_.single[c] >= 0)
                candidates_.push_back({p - start, 1, t_.single[c]});
            for (std::int16_t k : t_.multi[size_t(c * kClassCount + classAt(p + 1))]) {
                const WordClasses& w = t_.keywords[size_t(k)];
                if (matches(p, w)) {
                    candidates_.push_back({p - start, w.length, k});
                    end = std::max(end, p + w.length);
                }
            }
        }
        // Earlier words first; one word never overlaps itself, so ties need
        // no order.
        for (size_t a = 1; a < candidates_.size(); ++a)
            for (size_t b = a; b > 0 && candidates_[b].keyword < candidates_[b - 1].keyword; --b)
                std::swap(candidates_[b], candidates_[b - 1]);
        const size_t length = end - start;
        taken_.assign(length, -1);
        covered_.assign(length, 0);
        for (const Candidate& cand : candidates_) {
            bool freeSpan = true;
            for (size_t j = 0; j < cand.length && freeSpan; ++j)
                freeSpan = !covered_[cand.start + j];
            if (!freeSpan)
                continue;
            for (size_t j = 0; j < cand.length; ++j)
                covered_[cand.start + j] = 1;
            taken_[cand.start] = cand.keyword;
        }
        for (size_t j = 0; j < length;) {
            if (taken_[j] >= 0) {
                take(taken_[j]);
                j += t_.keywords[size_t(taken_[j])].length;
            } else {
                residual(classAt(start + j));
                ++j;
            }
        }
        return end;
    }

    const CoverageTables& t_;
    std::u16string_view text_;
    FamilyAutomata* families_;
    const std::uint8_t* chainSymbol_;
    const DigitPairs* pairs_ = nullptr;
    std::uint8_t state_ = 0;
    FamilyAutomaton::Position combinedState_ = 0;
    bool split_ = false;
    std::array<FamilyAutomaton::Position, kFamilyGroups> groupState_{};
    std::vector<Candidate> candidates_;
    std::vector<std::int16_t> taken_;
    std::vector<std::uint8_t> covered_;
};

} // namespace

size_t safeCut(std::u16string_view text, size_t from)
{
    const CoverageTables& t = coverageTables();
    const std::uint8_t* classOf = t.classB.get();
    // Does an occurrence of a word hold both text[i - 1] and text[i]? It
    // starts at i - 2 (three characters) or at i - 1.
    auto joined = [&](size_t i) {
        for (size_t s = i >= 2 ? i - 2 : 0; s < i; ++s)
            for (std::int16_t k : t.multi[size_t(classOf[text[s]] * kClassCount + classOf[text[s + 1]])]) {
                const WordClasses& w = t.keywords[size_t(k)];
                if (s + w.length > i && (w.length == 2 || classOf[text[s + 2]] == w.c[2]))
                    return true;
            }
        return false;
    };
    const size_t lowest = std::max<size_t>(from, 1);
    for (size_t i = text.size() >= 2 ? text.size() - 2 : 0; i >= lowest; --i)
        if (!joined(i))
            return i;
    return 0;
}

struct CoverageScan::Parts {
    Scanner scanner;
};

CoverageScan::CoverageScan(FamilyAutomata* families) : parts_(std::make_unique<Parts>(Parts{Scanner(families)}))
{
}

CoverageScan::~CoverageScan() = default;

void CoverageScan::feed(std::u16string_view text)
{
    parts_->scanner.run(text);
}

ScanCounts CoverageScan::finish()
{
    Scanner& scanner = parts_->scanner;
    scanner.finish();
    return scanner.counts;
}

ScanCounts scanText(std::u16string_view text, FamilyAutomata* families)
{
    CoverageScan scan(families);
    scan.feed(text);
    return scan.finish();
}

} // namespace numpick::counting
