// One pass over the text instead of one pass per item word.
//
// Coverage. The expansions hold only digits and spaces and begin and end
// with a space, so they never make an item word, never take part in one and
// never join digits around them. Replacing the words one by one in the
// expansion order therefore takes exactly those occurrences in the original
// text that no taken occurrence of an earlier word overlaps (no item word
// overlaps itself). Overlapping occurrences form short clusters settled by
// that rule; the characters no occurrence takes are read for two-digit
// Numbers, and every taken word adds its members.
//
// Families. Each family is a chain of removeAll passes and counters. Each
// pass is a small streaming transducer (it holds back at most the part of
// its word seen so far), so the chain reads the text once. The chains of the
// families together are a finite automaton; its states are found while the
// text is read and their transitions kept, so a character costs one table
// step. The animals and the elements are never removed and never part of
// another word: every one of them is taken by the coverage scan, which
// therefore counts those two families too.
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

bool isAnimalOrElement(std::u16string_view w)
{
    return w.size() == 1 &&
           (std::u16string_view(u"鼠牛虎兔龙蛇马羊猴鸡狗猪金木水火土").find(w[0]) != std::u16string_view::npos);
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

// A character as the family chains see it: its class without and with
// half-width, numbered.
struct Symbols {
    std::unique_ptr<std::uint8_t[]> of; // raw character → symbol
    std::vector<std::array<std::uint8_t, 2>> classes;

    explicit Symbols(bool animalsAndElements)
    {
        of = std::make_unique<std::uint8_t[]>(0x10000);
        std::unordered_map<int, std::uint8_t> ids;
        classes.push_back({0, 0});
        ids[0] = 0;
        for (unsigned raw = 0; raw < 0x10000; ++raw) {
            const char16_t a = simplifiedChar(char16_t(raw));
            const char16_t b = halfWidthChar(a);
            int ca = vocabularyClass(a);
            int cb = vocabularyClass(b);
            if (!animalsAndElements && isAnimalOrElement(std::u16string_view(&a, 1)))
                ca = cb = 0;
            auto [it, inserted] = ids.try_emplace(ca * kClassCount + cb, std::uint8_t(classes.size()));
            if (inserted)
                classes.push_back({std::uint8_t(ca), std::uint8_t(cb)});
            of[raw] = it->second;
        }
    }
};

struct Tables {
    // Raw character → class of its simplified, half-width form.
    std::unique_ptr<std::uint8_t[]> classB;
    Symbols allSymbols{true};
    Symbols chainSymbols{false}; // the animals and elements count as other characters

    std::array<WordClasses, kItemKeywordCount> keywords{};
    std::array<std::int16_t, kClassCount> single{};
    std::vector<std::vector<std::int16_t>> multi; // [first * kClassCount + second]
    std::vector<std::uint8_t> startsHere; // [first * kClassCount + second]: some word may start
    std::array<bool, kClassCount> startsWord{};
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables t;
        t.classB = std::make_unique<std::uint8_t[]>(0x10000);
        for (unsigned raw = 0; raw < 0x10000; ++raw)
            t.classB[raw] = std::uint8_t(vocabularyClass(halfWidthChar(simplifiedChar(char16_t(raw)))));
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
        t.startsHere.resize(t.multi.size());
        for (size_t i = 0; i < t.multi.size(); ++i)
            t.startsHere[i] = !t.multi[i].empty() || t.single[i / kClassCount] >= 0;
        return t;
    }();
    return t;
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

    // One character given by its classes without and with half-width;
    // counters that match are appended to hits.
    void feed(std::array<std::uint8_t, 2> classes, std::vector<std::int16_t>& hits)
    {
        hits_ = &hits;
        for (size_t i = 0; i < pipelines_.size(); ++i)
            deliver(i, 0, pipelines_[i].halfWidth ? classes[1] : classes[0]);
    }

    // The end of the text lets every held-back character through.
    void finish(std::vector<std::int16_t>& hits) { feed({0, 0}, hits); }

    std::string save() const
    {
        std::string key;
        for (size_t i = 0; i < pipelines_.size(); ++i)
            savePipeline(i, key);
        return key;
    }

    // The saved form of some of the chains, as a machine of just those
    // chains would save it.
    std::string savePipelines(const std::vector<size_t>& which) const
    {
        std::string key;
        for (size_t i : which)
            savePipeline(i, key);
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

    void savePipeline(size_t i, std::string& key) const
    {
        for (size_t s = 0; s < pipelines_[i].stages.size(); ++s)
            if (pipelines_[i].stages[s].word.length > 1) {
                const Buffer& b = buffers_[offsets_[i] + s];
                key += char(b.length);
                key.append(reinterpret_cast<const char*>(b.chars), b.length);
            }
    }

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

// The chains of a group of families, run as an automaton whose states are
// the machine's saved forms and whose transitions (next state, counters
// added) are found as the text needs them.
class FamilyAutomaton {
public:
    // An automaton that is full either starts afresh (maxStates 0: the
    // largest chain on its own, 合数, settles at about 11,000 states even on
    // random runs of its characters) or returns kOverflow and keeps the
    // state it could not hold in overflowKey().
    FamilyAutomaton(const std::vector<size_t>& families, size_t maxStates)
        : machine_(chains(families)),
          initialKey_(machine_.save()),
          symbols_(tables().chainSymbols.classes.size()),
          maxStates_(maxStates ? maxStates : kMaxStates),
          overflows_(maxStates != 0)
    {
        reset();
    }

    static constexpr std::uint16_t kOverflow = 0xFFFE;

    std::uint16_t initial()
    {
        if (overflowed_) // give the shared automaton another chance on the next text
            reset();
        return initial_;
    }
    const std::string& overflowKey() const { return overflowKey_; }
    const FamilyMachine& machine() const { return machine_; }
    std::uint16_t stateOf(const std::string& key)
    {
        if (keys_.size() >= maxStates_)
            reset();
        return intern(key);
    }

    std::uint16_t step(std::uint16_t state, std::uint8_t symbol, std::int64_t* counts)
    {
        const Transition t = transitions_[size_t(state) * symbols_ + symbol];
        if (t.next == kUnknown)
            return slowStep(state, symbol, counts);
        if (t.hits != 0) {
            const std::int16_t* h = &pool_[hitOffsets_[t.hits]];
            for (int j = 1; j <= h[0]; ++j)
                ++counts[h[j]];
        }
        return t.next;
    }

    void finish(std::uint16_t state, std::int64_t* counts)
    {
        machine_.load(keys_[state]);
        hits_.clear();
        machine_.finish(hits_);
        for (std::int16_t h : hits_)
            ++counts[h];
    }

private:
    struct Transition {
        std::uint16_t next = kUnknown;
        std::uint16_t hits = 0; // a distinct list of counters; 0 is none
    };
    static constexpr std::uint16_t kUnknown = 0xFFFF;
    static constexpr size_t kMaxStates = 1 << 15;
    static constexpr size_t kMaxHitLists = 0xFFF0;

    static std::vector<Pipeline> chains(const std::vector<size_t>& families)
    {
        std::vector<Pipeline> out;
        const std::vector<int> bases = familyCounterBases();
        for (size_t f : families)
            out.push_back(pipelineOf(kItemFamilies[f], bases[f]));
        return out;
    }

    void reset()
    {
        overflowed_ = false;
        keys_.clear();
        ids_.clear();
        transitions_.clear();
        pool_.assign(1, 0);
        hitOffsets_.assign(1, 0);
        hitIds_.clear();
        initial_ = intern(initialKey_);
    }

    std::uint16_t intern(const std::string& key)
    {
        auto [it, inserted] = ids_.try_emplace(key, std::uint16_t(keys_.size()));
        if (inserted) {
            keys_.push_back(key);
            transitions_.resize(transitions_.size() + symbols_);
        }
        return it->second;
    }

    std::uint16_t slowStep(std::uint16_t state, std::uint8_t symbol, std::int64_t* counts)
    {
        machine_.load(keys_[state]);
        hits_.clear();
        machine_.feed(tables().chainSymbols.classes[symbol], hits_);
        for (std::int16_t h : hits_)
            ++counts[h];
        std::string key = machine_.save();
        if (keys_.size() >= maxStates_ || hitIds_.size() >= kMaxHitLists) {
            if (overflows_) {
                overflowed_ = true;
                overflowKey_ = std::move(key);
                return kOverflow;
            }
            reset();
            return intern(key);
        }
        const std::uint16_t next = intern(key);
        Transition& t = transitions_[size_t(state) * symbols_ + symbol];
        t.next = next;
        if (!hits_.empty()) {
            const std::string list(reinterpret_cast<const char*>(hits_.data()), hits_.size() * sizeof(std::int16_t));
            auto [it, inserted] = hitIds_.try_emplace(list, std::uint16_t(hitOffsets_.size()));
            if (inserted) {
                hitOffsets_.push_back(pool_.size());
                pool_.push_back(std::int16_t(hits_.size()));
                pool_.insert(pool_.end(), hits_.begin(), hits_.end());
            }
            t.hits = it->second;
        }
        return next;
    }

    FamilyMachine machine_;
    std::string initialKey_;
    size_t symbols_;
    size_t maxStates_;
    bool overflows_;
    bool overflowed_ = false;
    std::string overflowKey_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::uint16_t> ids_;
    std::vector<Transition> transitions_;
    std::vector<std::int16_t> pool_;
    std::vector<size_t> hitOffsets_;
    std::unordered_map<std::string, std::uint16_t> hitIds_;
    std::vector<std::int16_t> hits_;
    std::uint16_t initial_ = 0;
};

bool countedByCoverage(const ItemFamily& family)
{
    return std::all_of(family.items.begin(), family.items.end(), isAnimalOrElement);
}

// Chains with many states of their own (单双, 合数, 头数 hold back
// characters in many stages) each get an automaton; together their states
// would multiply. The other chains share one.
constexpr size_t kFamilyGroups = 4;

std::array<std::vector<size_t>, kFamilyGroups> familyGroups()
{
    std::array<std::vector<size_t>, kFamilyGroups> groups;
    for (size_t f = 0; f < kItemFamilies.size(); ++f) {
        const std::u16string_view title = kItemFamilies[f].title;
        if (countedByCoverage(kItemFamilies[f]))
            continue;
        if (title == u"单双统计")
            groups[0].push_back(f);
        else if (title == u"合数统计")
            groups[1].push_back(f);
        else if (title == u"头数统计")
            groups[2].push_back(f);
        else
            groups[3].push_back(f);
    }
    return groups;
}

// All chains in one automaton: one step a character. Most texts need a few
// hundred of its states; a text that needs more (long runs of digits and
// 合 尾 头 单 双) goes on with the group automata from where it stood.
struct FamilyAutomata {
    static constexpr size_t kCombinedStates = 1 << 13;
    std::unique_ptr<FamilyAutomaton> combined;
    std::array<std::unique_ptr<FamilyAutomaton>, kFamilyGroups> group;
    // The chains of each group by their place in the combined automaton.
    std::array<std::vector<size_t>, kFamilyGroups> places;

    FamilyAutomata()
    {
        const auto groups = familyGroups();
        std::vector<size_t> all;
        for (size_t f = 0; f < kItemFamilies.size(); ++f)
            if (!countedByCoverage(kItemFamilies[f]))
                all.push_back(f);
        combined = std::make_unique<FamilyAutomaton>(all, kCombinedStates);
        for (size_t g = 0; g < kFamilyGroups; ++g) {
            group[g] = std::make_unique<FamilyAutomaton>(groups[g], 0);
            for (size_t f : groups[g])
                places[g].push_back(size_t(std::find(all.begin(), all.end(), f) - all.begin()));
        }
    }

    // The group states equal to the combined state the combined automaton
    // could not hold.
    std::array<std::uint16_t, kFamilyGroups> split()
    {
        FamilyMachine m = combined->machine();
        m.load(combined->overflowKey());
        std::array<std::uint16_t, kFamilyGroups> states{};
        for (size_t g = 0; g < kFamilyGroups; ++g)
            states[g] = group[g]->stateOf(m.savePipelines(places[g]));
        return states;
    }
};

FamilyAutomata& familyAutomata()
{
    thread_local FamilyAutomata a;
    return a;
}

// --------------------------------------------------------------- coverage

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
    Scanner(std::u16string_view text, FamilyAutomata* families) : t_(tables()), text_(text), families_(families)
    {
        if (families_)
            combinedState_ = families_->combined->initial();
    }

    void run()
    {
        static const DigitPairs pairs;
        pairs_ = &pairs;
        const size_t n = text_.size();
        const std::uint8_t* classOf = t_.classB.get();
        const std::uint8_t* startsHere = t_.startsHere.data();
        const std::uint8_t* pairNext = pairs.next.data();
        const std::uint8_t* pairNumber = pairs.number.data();
        const std::uint8_t* chainSymbol = t_.chainSymbols.of.get();
        // Two "no Number" slots taken in turn keep neighbouring characters
        // from waiting on each other's increment.
        std::array<std::int64_t, kNumberCount + 2> local{};
        std::uint8_t state = 0;
        FamilyAutomaton* const combined = families_ ? families_->combined.get() : nullptr;
        std::int64_t* const familyCounts = this->familyCounts.data();
        std::uint16_t combinedState = combinedState_;
        std::uint8_t c = n > 0 ? classOf[text_[0]] : 0;
        size_t i = 0;
        while (i < n) {
            const std::uint8_t next = i + 1 < n ? classOf[text_[i + 1]] : 0;
            if (!startsHere[c * kClassCount + next]) {
                const size_t at = size_t(state * kClassCount + c);
                const std::uint8_t number = pairNumber[at];
                ++local[number != 0 ? size_t(number) : (i & 1) * size_t(kNumberCount + 1)];
                state = pairNext[at];
                if (families_) {
                    const std::uint8_t symbol = chainSymbol[text_[i]];
                    if (!split_) {
                        combinedState = combined->step(combinedState, symbol, familyCounts);
                        if (combinedState == FamilyAutomaton::kOverflow)
                            splitFamilies();
                    } else {
                        stepGroups(symbol);
                    }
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
            c = i < n ? classOf[text_[i]] : 0;
        }
        combinedState_ = combinedState;
        for (int v = 1; v <= kNumberCount; ++v)
            digits[size_t(v)] += local[size_t(v)];
        if (families_ && !split_)
            combined->finish(combinedState_, familyCounts);
        else if (families_)
            for (size_t g = 0; g < kFamilyGroups; ++g)
                families_->group[g]->finish(groupState_[g], familyCounts);
    }

    std::array<std::int64_t, kItemKeywordCount> words{};
    std::array<std::int64_t, kNumberCount + 1> digits{}; // [0] unused
    std::array<std::int64_t, kItemKeywordCount> familyCounts{};

private:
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
        const std::uint8_t* chainSymbol = t_.chainSymbols.of.get();
        for (size_t j = from; j < to; ++j) {
            if (!split_) {
                combinedState_ = families_->combined->step(combinedState_, chainSymbol[text_[j]], familyCounts.data());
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
            groupState_[g] = families_->group[g]->step(groupState_[g], symbol, familyCounts.data());
    }

    void residual(std::uint8_t c)
    {
        const size_t at = size_t(state_ * kClassCount + c);
        ++digits[pairs_->number[at]];
        digits[0] = 0;
        state_ = pairs_->next[at];
    }

    void take(std::int16_t keyword)
    {
        ++words[size_t(keyword)];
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

    const Tables& t_;
    std::u16string_view text_;
    FamilyAutomata* families_;
    const DigitPairs* pairs_ = nullptr;
    std::uint8_t state_ = 0;
    std::uint16_t combinedState_ = 0;
    bool split_ = false;
    std::array<std::uint16_t, kFamilyGroups> groupState_{};
    std::vector<Candidate> candidates_;
    std::vector<std::int16_t> taken_;
    std::vector<std::uint8_t> covered_;
};

CoverageCount coverageOf(const Scanner& scanner, const CategoryCatalogue& catalogue)
{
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

FamilyCount familyCountOf(const ItemFamily& family, const std::int64_t* counts)
{
    FamilyCount out;
    out.counts.assign(counts, counts + family.items.size());
    for (std::int64_t c : out.counts)
        out.total += c;
    return out;
}

} // namespace

CoverageCount countCoverage(std::u16string_view input, bool filterBrackets, const CategoryCatalogue& catalogue)
{
    const std::u16string filtered = filterBrackets ? numpick::filterBrackets(input) : std::u16string();
    Scanner scanner(filterBrackets ? std::u16string_view(filtered) : input, nullptr);
    scanner.run();
    return coverageOf(scanner, catalogue);
}

FamilyCount countFamily(std::u16string_view input, bool filterBrackets, const ItemFamily& family)
{
    const std::u16string filtered = filterBrackets ? numpick::filterBrackets(input) : std::u16string();
    const std::u16string_view text = filterBrackets ? std::u16string_view(filtered) : input;
    std::vector<Pipeline> one;
    one.push_back(pipelineOf(family, 0));
    FamilyMachine machine(std::move(one));
    std::vector<std::int64_t> counts(family.items.size(), 0);
    std::vector<std::int16_t> hits;
    const Symbols& symbols = tables().allSymbols;
    auto tally = [&] {
        for (std::int16_t h : hits)
            ++counts[size_t(h)];
        hits.clear();
    };
    for (char16_t c : text) {
        machine.feed(symbols.classes[symbols.of[c]], hits);
        tally();
    }
    machine.finish(hits);
    tally();
    return familyCountOf(family, counts.data());
}

StatisticsCounts countStatistics(std::u16string_view input, bool filterBrackets, const CategoryCatalogue& catalogue)
{
    const std::u16string filtered = filterBrackets ? numpick::filterBrackets(input) : std::u16string();
    Scanner scanner(filterBrackets ? std::u16string_view(filtered) : input, &familyAutomata());
    scanner.run();

    StatisticsCounts out;
    out.coverage = coverageOf(scanner, catalogue);
    const std::vector<int> bases = familyCounterBases();
    for (size_t f = 0; f < kItemFamilies.size(); ++f) {
        const ItemFamily& family = kItemFamilies[f];
        std::vector<std::int64_t> counts(family.items.size(), 0);
        for (size_t i = 0; i < family.items.size(); ++i) {
            if (isAnimalOrElement(family.items[i]))
                counts[i] = scanner.words[size_t(itemKeywordIndex(family.items[i]))];
            else
                counts[i] = scanner.familyCounts[size_t(bases[f]) + i];
        }
        out.families[f] = familyCountOf(family, counts.data());
    }
    return out;
}

} // namespace numpick
