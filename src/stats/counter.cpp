// One pass over the text instead of one pass per item word.
//
// Coverage. The expansions hold only digits and spaces and begin and end
// with a space, so they never make an item word, never take part in one and
// never join digits around them. Replacing the words one by one in the
// expansion order therefore takes exactly those occurrences in the original
// text that no taken occurrence of an earlier word overlaps (no item word
// overlaps itself). Overlapping occurrences form short clusters that are
// settled by that rule; the characters no occurrence takes are counted for
// two-digit Numbers, and every taken word adds its members.
//
// Families. Each family is a chain of RemoveAll passes and counters. Each
// pass is a small streaming transducer (it holds back at most the part of
// its word seen so far), so the whole chain reads the text once. The chains
// of all 20 families together are a finite automaton; its states are
// discovered while the text is read and their transitions are kept, so most
// characters cost one table step.
#include "stats/counter.h"

#include "stats/normalise.h"
#include "stats/simplified_table.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

namespace numpick {
namespace {

// ---------------------------------------------------------------- classes

// 0 is every character outside the vocabulary; 1..10 are the digits 0..9.
constexpr int kClassCount = int(kVocabularyCharacters.size()) + 1;

int vocabularyClass(char16_t c)
{
    const size_t p = kVocabularyCharacters.find(c);
    return p == std::u16string_view::npos ? 0 : int(p) + 1;
}

bool isDigitClass(int c)
{
    return c >= 1 && c <= 10;
}

struct WordClasses {
    std::array<std::uint8_t, 3> c{};
    std::uint8_t length = 0;
};

WordClasses wordClasses(std::u16string_view w)
{
    WordClasses out;
    out.length = std::uint8_t(std::min<size_t>(w.size(), 3));
    for (size_t i = 0; i < out.length; ++i)
        out.c[i] = std::uint8_t(vocabularyClass(w[i]));
    return out;
}

struct Tables {
    // Raw character → class of its simplified, half-width form.
    std::unique_ptr<std::uint8_t[]> classB;
    // Raw character → symbol: the pair of its classes without and with
    // half-width, which is all any family can tell apart.
    std::unique_ptr<std::uint8_t[]> symbol;
    std::vector<std::array<std::uint8_t, 2>> symbolClasses;

    std::array<WordClasses, kItemKeywordCount> keywords{};
    std::array<std::int16_t, kClassCount> single{};
    std::vector<std::vector<std::int16_t>> multi; // [first * kClassCount + second]
    std::array<bool, kClassCount> startsWord{};
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables t;
        t.classB = std::make_unique<std::uint8_t[]>(0x10000);
        t.symbol = std::make_unique<std::uint8_t[]>(0x10000);
        std::unordered_map<int, std::uint8_t> ids;
        t.symbolClasses.push_back({0, 0});
        ids[0] = 0;
        for (unsigned raw = 0; raw < 0x10000; ++raw) {
            const char16_t a = simplifiedChar(char16_t(raw));
            const int ca = vocabularyClass(a);
            const int cb = vocabularyClass(halfWidthChar(a));
            t.classB[raw] = std::uint8_t(cb);
            auto [it, inserted] = ids.try_emplace(ca * kClassCount + cb, std::uint8_t(t.symbolClasses.size()));
            if (inserted)
                t.symbolClasses.push_back({std::uint8_t(ca), std::uint8_t(cb)});
            t.symbol[raw] = it->second;
        }
        t.single.fill(-1);
        t.multi.resize(size_t(kClassCount * kClassCount));
        for (size_t k = 0; k < kItemKeywords.size(); ++k) {
            const WordClasses w = wordClasses(kItemKeywords[k].word);
            t.keywords[k] = w;
            t.startsWord[w.c[0]] = true;
            if (w.length == 1)
                t.single[w.c[0]] = std::int16_t(k);
            else
                t.multi[size_t(w.c[0] * kClassCount + w.c[1])].push_back(std::int16_t(k));
        }
        return t;
    }();
    return t;
}

// --------------------------------------------------------------- coverage

class CoverageScanner {
public:
    explicit CoverageScanner(std::u16string_view text) : t_(tables()), text_(text) {}

    void run()
    {
        const size_t n = text_.size();
        for (size_t i = 0; i < n; ++i) {
            const std::uint8_t c = t_.classB[text_[i]];
            if (open_ && i >= clusterEnd_)
                resolve();
            bool found = false;
            if (t_.startsWord[c]) {
                if (t_.single[c] >= 0)
                    found |= add(i, 1, t_.single[c]);
                if (i + 1 < n) {
                    const std::uint8_t c2 = t_.classB[text_[i + 1]];
                    for (std::int16_t k : t_.multi[size_t(c * kClassCount + c2)]) {
                        const WordClasses& w = t_.keywords[size_t(k)];
                        if (w.length == 2 || (i + 2 < n && t_.classB[text_[i + 2]] == w.c[2]))
                            found |= add(i, w.length, k);
                    }
                }
            }
            if (!found && !open_)
                residual(c);
        }
        if (open_)
            resolve();
    }

    std::array<std::int64_t, kItemKeywordCount> words{};
    std::array<std::int64_t, kNumberCount + 1> digits{};

private:
    struct Candidate {
        size_t start;
        std::uint8_t length;
        std::int16_t keyword;
    };

    bool add(size_t start, std::uint8_t length, std::int16_t keyword)
    {
        if (!open_) {
            open_ = true;
            clusterStart_ = start;
            clusterEnd_ = start;
            candidates_.clear();
        }
        candidates_.push_back({start, length, keyword});
        clusterEnd_ = std::max(clusterEnd_, start + length);
        return true;
    }

    // A character no word took: digits pair up into Numbers, anything else
    // parts them. A run of one repeated digit holds its Number (11, 22, 33,
    // 44) once per two digits, as a search that resumes behind each match
    // finds it.
    void residual(std::uint8_t c)
    {
        if (!isDigitClass(c)) {
            previous_ = -1;
            return;
        }
        const int d = c - 1;
        if (previous_ >= 0 && d != previous_) {
            const int v = previous_ * 10 + d;
            if (v >= 1 && v <= kNumberCount)
                ++digits[size_t(v)];
            run_ = 1;
        } else if (previous_ >= 0) {
            if (++run_ % 2 == 0 && d * 11 >= 1 && d * 11 <= kNumberCount)
                ++digits[size_t(d * 11)];
        } else {
            run_ = 1;
        }
        previous_ = d;
    }

    void take(std::int16_t keyword)
    {
        ++words[size_t(keyword)];
        previous_ = -1; // the expansion's spaces part the digits around it
    }

    void resolve()
    {
        open_ = false;
        if (candidates_.size() == 1) {
            take(candidates_[0].keyword);
            return;
        }
        std::stable_sort(candidates_.begin(), candidates_.end(),
                         [](const Candidate& a, const Candidate& b) { return a.keyword < b.keyword; });
        const size_t length = clusterEnd_ - clusterStart_;
        taken_.assign(length, -1);
        covered_.assign(length, false);
        for (const Candidate& c : candidates_) {
            const size_t from = c.start - clusterStart_;
            bool freeSpan = true;
            for (size_t j = 0; j < c.length && freeSpan; ++j)
                freeSpan = !covered_[from + j];
            if (!freeSpan)
                continue;
            for (size_t j = 0; j < c.length; ++j)
                covered_[from + j] = true;
            taken_[from] = c.keyword;
        }
        for (size_t j = 0; j < length;) {
            if (taken_[j] >= 0) {
                const std::int16_t k = taken_[j];
                take(k);
                j += t_.keywords[size_t(k)].length;
            } else {
                residual(t_.classB[text_[clusterStart_ + j]]);
                ++j;
            }
        }
    }

    const Tables& t_;
    std::u16string_view text_;
    bool open_ = false;
    size_t clusterStart_ = 0, clusterEnd_ = 0;
    std::vector<Candidate> candidates_;
    std::vector<std::int16_t> taken_;
    std::vector<bool> covered_;
    int previous_ = -1;
    std::int64_t run_ = 0;
};

CoverageCount coverageOf(std::u16string_view work, const CategoryCatalogue& catalogue)
{
    CoverageScanner scanner(work);
    scanner.run();
    CoverageCount out;
    for (int n = 1; n <= kNumberCount; ++n)
        out.counts[size_t(n)] = scanner.digits[size_t(n)];
    for (size_t k = 0; k < kItemKeywords.size(); ++k) {
        if (scanner.words[k] == 0)
            continue;
        for (int n : itemMembers(catalogue, kItemKeywords[k]))
            out.counts[size_t(n)] += scanner.words[k];
    }
    for (int n = 1; n <= kNumberCount; ++n)
        out.total += out.counts[size_t(n)];
    return out;
}

// --------------------------------------------------------------- families

struct Stage {
    bool remove;
    WordClasses word;
    std::int16_t counter; // counting stages: the item's counter
};

struct Pipeline {
    std::vector<Stage> stages;
    bool halfWidth = false;
};

Pipeline pipelineOf(const ItemFamily& family, int counterBase)
{
    Pipeline p;
    p.halfWidth = family.halfWidth;
    auto counterOf = [&](std::u16string_view item) {
        for (size_t i = 0; i < family.items.size(); ++i)
            if (family.items[i] == item)
                return std::int16_t(counterBase + int(i));
        return std::int16_t(-1);
    };
    for (std::u16string_view w : family.removed)
        p.stages.push_back({true, wordClasses(w), -1});
    for (std::u16string_view w : family.staged)
        p.stages.push_back({false, wordClasses(w), counterOf(w)});
    for (std::u16string_view w : family.staged)
        p.stages.push_back({true, wordClasses(w), -1});
    for (std::u16string_view w : family.items)
        if (std::find(family.staged.begin(), family.staged.end(), w) == family.staged.end())
            p.stages.push_back({false, wordClasses(w), counterOf(w)});
    return p;
}

// The chains of several families with the part of a word each stage holds
// back.
class FamilyMachine {
public:
    explicit FamilyMachine(std::vector<Pipeline> pipelines) : pipelines_(std::move(pipelines))
    {
        for (const Pipeline& p : pipelines_) {
            offsets_.push_back(buffers_.size());
            buffers_.resize(buffers_.size() + p.stages.size());
        }
    }

    // Feeds one character given as its symbol (its classes without and with
    // half-width); counters that match are appended to hits.
    void feed(int symbol, std::vector<std::int16_t>& hits)
    {
        const auto classes = tables().symbolClasses[size_t(symbol)];
        hits_ = &hits;
        for (size_t i = 0; i < pipelines_.size(); ++i)
            deliver(i, 0, pipelines_[i].halfWidth ? classes[1] : classes[0]);
    }

    std::string save() const
    {
        std::string key;
        for (size_t i = 0; i < pipelines_.size(); ++i)
            for (size_t s = 0; s < pipelines_[i].stages.size(); ++s)
                if (pipelines_[i].stages[s].word.length > 1) {
                    const Buffer& b = buffers_[offsets_[i] + s];
                    key += char(b.length);
                    key.append(reinterpret_cast<const char*>(b.chars), b.length);
                }
        return key;
    }

    void load(const std::string& key)
    {
        size_t at = 0;
        for (size_t i = 0; i < pipelines_.size(); ++i)
            for (size_t s = 0; s < pipelines_[i].stages.size(); ++s)
                if (pipelines_[i].stages[s].word.length > 1) {
                    Buffer& b = buffers_[offsets_[i] + s];
                    b.length = std::min(std::uint8_t(key[at++]), std::uint8_t(2));
                    for (size_t j = 0; j < b.length; ++j)
                        b.chars[j] = std::uint8_t(key[at++]);
                }
    }

private:
    struct Buffer {
        std::uint8_t length = 0;
        std::uint8_t chars[2] = {0, 0};
    };

    void deliver(size_t pipeline, size_t stage, std::uint8_t c)
    {
        const std::vector<Stage>& stages = pipelines_[pipeline].stages;
        for (; stage < stages.size(); ++stage) {
            const Stage& st = stages[stage];
            Buffer& b = buffers_[offsets_[pipeline] + stage];
            std::uint8_t seen[3];
            size_t length = b.length;
            std::copy(b.chars, b.chars + length, seen);
            seen[length++] = c;
            if (length == st.word.length && std::equal(seen, seen + length, st.word.c.begin())) {
                b.length = 0;
                if (st.remove)
                    return;
                hits_->push_back(st.counter);
                continue;
            }
            // Keep the longest end that can still grow into the word.
            size_t drop = 0;
            while (drop < length &&
                   (length - drop >= st.word.length || !std::equal(seen + drop, seen + length, st.word.c.begin())))
                ++drop;
            b.length = std::uint8_t(length - drop);
            std::copy(seen + drop, seen + length, b.chars);
            if (st.remove) {
                for (size_t j = 0; j < drop; ++j)
                    deliver(pipeline, stage + 1, seen[j]);
                return;
            }
        }
    }

    std::vector<Pipeline> pipelines_;
    std::vector<size_t> offsets_;
    std::vector<Buffer> buffers_;
    std::vector<std::int16_t>* hits_ = nullptr;
};

std::vector<int> familyCounterBases()
{
    std::vector<int> bases;
    int base = 0;
    for (const ItemFamily& f : kItemFamilies) {
        bases.push_back(base);
        base += int(f.items.size());
    }
    return bases;
}

// The 20 chains as one automaton whose states and transitions are found as
// the text needs them.
class FamilyAutomaton {
public:
    FamilyAutomaton() : machine_(allPipelines()), symbols_(int(tables().symbolClasses.size())) { reset(); }

    std::int32_t step(std::int32_t state, int symbol, std::int64_t* counts)
    {
        const Transition& t = transitions_[size_t(state) * size_t(symbols_) + size_t(symbol)];
        if (t.next < 0)
            return slowStep(state, symbol, counts);
        if (t.hits != 0) {
            const std::int16_t* h = &pool_[size_t(t.hits)];
            for (int j = 1; j <= h[0]; ++j)
                ++counts[h[j]];
        }
        return t.next;
    }

    std::int32_t initial() const { return initial_; }

private:
    struct Transition {
        std::int32_t next = -1;
        std::int32_t hits = 0; // into pool_: a count, then the counters
    };

    static std::vector<Pipeline> allPipelines()
    {
        std::vector<Pipeline> out;
        const std::vector<int> bases = familyCounterBases();
        for (size_t f = 0; f < kItemFamilies.size(); ++f)
            out.push_back(pipelineOf(kItemFamilies[f], bases[f]));
        return out;
    }

    void reset()
    {
        keys_.clear();
        ids_.clear();
        transitions_.clear();
        pool_.assign(1, 0);
        initial_ = intern(std::string(FamilyMachine(allPipelines()).save()));
    }

    std::int32_t intern(const std::string& key)
    {
        auto [it, inserted] = ids_.try_emplace(key, std::int32_t(keys_.size()));
        if (inserted) {
            keys_.push_back(key);
            transitions_.resize(transitions_.size() + size_t(symbols_));
        }
        return it->second;
    }

    std::int32_t slowStep(std::int32_t state, int symbol, std::int64_t* counts)
    {
        machine_.load(keys_[size_t(state)]);
        hits_.clear();
        machine_.feed(symbol, hits_);
        for (std::int16_t h : hits_)
            ++counts[h];
        const std::string key = machine_.save();
        // Bound the memory a hostile text could make the automaton take.
        if (keys_.size() >= kMaxStates) {
            reset();
            return intern(key);
        }
        const std::int32_t next = intern(key);
        Transition& t = transitions_[size_t(state) * size_t(symbols_) + size_t(symbol)];
        t.next = next;
        if (!hits_.empty()) {
            t.hits = std::int32_t(pool_.size());
            pool_.push_back(std::int16_t(hits_.size()));
            pool_.insert(pool_.end(), hits_.begin(), hits_.end());
        }
        return next;
    }

    static constexpr size_t kMaxStates = 1 << 14;
    FamilyMachine machine_;
    int symbols_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::int32_t> ids_;
    std::vector<Transition> transitions_;
    std::vector<std::int16_t> pool_;
    std::vector<std::int16_t> hits_;
    std::int32_t initial_ = 0;
};

FamilyCount familyCountOf(const ItemFamily& family, const std::int64_t* counts)
{
    FamilyCount out;
    out.counts.assign(counts, counts + family.items.size());
    for (std::int64_t c : out.counts)
        out.total += c;
    return out;
}

} // namespace

CoverageCount CountCoverage(std::u16string_view input, bool filterBrackets, const CategoryCatalogue& catalogue)
{
    if (filterBrackets)
        return coverageOf(FilterBrackets(input), catalogue);
    return coverageOf(input, catalogue);
}

FamilyCount CountFamily(std::u16string_view input, bool filterBrackets, const ItemFamily& family)
{
    const std::u16string filtered = filterBrackets ? FilterBrackets(input) : std::u16string();
    const std::u16string_view text = filterBrackets ? std::u16string_view(filtered) : input;
    std::vector<Pipeline> one;
    one.push_back(pipelineOf(family, 0));
    FamilyMachine machine(std::move(one));
    std::vector<std::int64_t> counts(family.items.size(), 0);
    std::vector<std::int16_t> hits;
    const Tables& t = tables();
    auto feed = [&](int symbol) {
        hits.clear();
        machine.feed(symbol, hits);
        for (std::int16_t h : hits)
            ++counts[size_t(h)];
    };
    for (char16_t c : text)
        feed(t.symbol[c]);
    feed(0); // the end lets every held-back character through
    return familyCountOf(family, counts.data());
}

StatisticsCounts CountStatistics(std::u16string_view input, bool filterBrackets, const CategoryCatalogue& catalogue)
{
    const std::u16string filtered = filterBrackets ? FilterBrackets(input) : std::u16string();
    const std::u16string_view text = filterBrackets ? std::u16string_view(filtered) : input;

    StatisticsCounts out;
    out.coverage = coverageOf(text, catalogue);

    thread_local FamilyAutomaton automaton;
    std::array<std::int64_t, kItemKeywordCount> counts{};
    const Tables& t = tables();
    std::int32_t state = automaton.initial();
    for (char16_t c : text)
        state = automaton.step(state, t.symbol[c], counts.data());
    automaton.step(state, 0, counts.data());

    const std::vector<int> bases = familyCounterBases();
    for (size_t f = 0; f < kItemFamilies.size(); ++f)
        out.families[f] = familyCountOf(kItemFamilies[f], counts.data() + bases[f]);
    return out;
}

} // namespace numpick
