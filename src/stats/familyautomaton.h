#pragma once
// The item families' counts as one automaton over character classes.
//
// Each family is a chain of removeAll passes and counters. Each pass is a
// small streaming transducer (it holds back at most the part of its word
// seen so far), so the chain reads the text once. The chains of the
// families together are a finite automaton; its states are found while the
// text is read and their transitions kept, so a character costs one table
// step. The animals and the elements are never removed and never part of
// another word: every one of them is taken by the coverage scan, which
// therefore counts those two families too.
#include "stats/simplified_table.h"
#include "stats/vocabulary.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace numpick::counting {

// 0 is every character outside the vocabulary; 1..10 are the digits 0..9.
constexpr int kClassCount = int(kVocabularyCharacters.size()) + 1;

// Raw character → class.
const std::uint8_t* classTable();

inline int vocabularyClass(char16_t c)
{
    return classTable()[c];
}

inline bool isDigitClass(int c)
{
    return c >= 1 && c <= 10;
}

bool isAnimalOrElement(std::u16string_view w);

struct WordClasses {
    std::array<std::uint8_t, 3> c{};
    std::uint8_t length = 0;
};

WordClasses wordClasses(std::u16string_view w);

// A character with its simplified form and that form's half-width form.
struct NormalForm {
    char16_t raw, simplified, halfWidth;
};
// The characters whose normal forms may be in the vocabulary, ascending;
// every other character is of class 0 in both.
const std::vector<NormalForm>& normalForms();

// A character as the family chains see it: its class without and with
// half-width, numbered.
struct Symbols {
    std::unique_ptr<std::uint8_t[]> of; // raw character → symbol
    std::vector<std::array<std::uint8_t, 2>> classes;

    explicit Symbols(bool animalsAndElements);
};

const Symbols& allSymbols();
// The animals and elements count as other characters.
const Symbols& chainSymbols();

struct Stage {
    bool remove;
    WordClasses word;
    std::int16_t counter; // counting stages: the item's counter
};

struct Pipeline {
    std::vector<Stage> stages;
    bool halfWidth = false;
};

Pipeline pipelineOf(const ItemFamily& family, int counterBase);
// Where each family's counters start when all families count into one row.
std::vector<int> familyCounterBases();

// The chains of several families with the part of a word each stage holds
// back.
class FamilyMachine {
public:
    explicit FamilyMachine(std::vector<Pipeline> pipelines);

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

    std::string save() const;
    // The saved form of some of the chains, as a machine of just those
    // chains would save it.
    std::string savePipelines(const std::vector<size_t>& which) const;
    void load(const std::string& key);

private:
    struct Buffer {
        std::uint8_t length = 0;
        std::uint8_t chars[2] = {0, 0};
    };

    void savePipeline(size_t i, std::string& key) const;
    void deliver(size_t pipeline, size_t stage, std::uint8_t c);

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
    FamilyAutomaton(const std::vector<size_t>& families, size_t maxStates);

    // A state as the start of its row of transitions, so that a step is a
    // single load from the one before.
    using Position = std::uint32_t;
    static constexpr Position kOverflow = 0xFFFFFFFE;

    Position initial()
    {
        if (overflowed_) // give the shared automaton another chance on the next text
            reset();
        return initial_;
    }
    const std::string& overflowKey() const { return overflowKey_; }
    const FamilyMachine& machine() const { return machine_; }
    Position stateOf(const std::string& key)
    {
        if (keys_.size() >= maxStates_)
            reset();
        return intern(key);
    }

    Position step(Position at, std::uint8_t symbol, std::int64_t* counts)
    {
        const size_t cell = size_t(at) + symbol;
        const Position next = next_[cell];
        if (next == kUnknown)
            return slowStep(at, symbol, counts);
        if (const std::uint16_t hits = hits_[cell]) {
            const std::int16_t* h = &pool_[hitOffsets_[hits]];
            for (int j = 1; j <= h[0]; ++j)
                ++counts[h[j]];
        }
        return next;
    }

    void finish(Position at, std::int64_t* counts);

private:
    static constexpr Position kUnknown = 0xFFFFFFFF;
    static constexpr size_t kMaxStates = 1 << 15;
    static constexpr size_t kMaxHitLists = 0xFFF0;

    static std::vector<Pipeline> chains(const std::vector<size_t>& families);
    void reset();
    Position intern(const std::string& key);
    Position slowStep(Position at, std::uint8_t symbol, std::int64_t* counts);

    FamilyMachine machine_;
    std::string initialKey_;
    size_t symbols_;
    size_t maxStates_;
    bool overflows_;
    bool overflowed_ = false;
    std::string overflowKey_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, Position> ids_;
    // Per state and symbol: the next state, and the distinct list of
    // counters the step adds (0 is none).
    std::vector<Position> next_;
    std::vector<std::uint16_t> hits_;
    std::vector<std::int16_t> pool_;
    std::vector<size_t> hitOffsets_;
    std::unordered_map<std::string, std::uint16_t> hitIds_;
    std::vector<std::int16_t> hitList_;
    Position initial_ = 0;
};

bool countedByCoverage(const ItemFamily& family);

// Chains with many states of their own (单双, 合数, 头数 hold back
// characters in many stages) each get an automaton; together their states
// would multiply. The other chains share one.
constexpr size_t kFamilyGroups = 4;

// All chains in one automaton: one step a character. Most texts need a few
// hundred of its states; a text that needs more (long runs of digits and
// 合 尾 头 单 双) goes on with the group automata from where it stood.
struct FamilyAutomata {
    static constexpr size_t kCombinedStates = 1 << 13;
    std::unique_ptr<FamilyAutomaton> combined;
    std::array<std::unique_ptr<FamilyAutomaton>, kFamilyGroups> group;
    // The chains of each group by their place in the combined automaton.
    std::array<std::vector<size_t>, kFamilyGroups> places;

    FamilyAutomata();

    // The group states equal to the combined state the combined automaton
    // could not hold.
    std::array<FamilyAutomaton::Position, kFamilyGroups> split();
};

// This thread's automata, kept from one text to the next.
FamilyAutomata& familyAutomata();

// One family's items counted by its own chain, character by character, in
// the family's report order.
std::vector<std::int64_t> countOneFamily(std::u16string_view text, const ItemFamily& family);

} // namespace numpick::counting
