/*
 * Counts how often the items of a family occur by passing the text, one character at a time,
 * through a chain of stages that count or remove words, each reading what the stage before let
 * through. Characters are first reduced to small symbols, so the text a chain holds back fits a
 * short key. An automaton remembers the steps it has computed from key and symbol, together with
 * the counters they hit. The combined automaton runs until its table is full; its key is then
 * divided among group automata, which clear their own tables and carry on when those fill up.
 */
#include "stats/familyautomaton.h"

#include "platform/text.h"
#include "stats/normalise.h"

#include <algorithm>

namespace numpick::counting {

// Filled from the vocabulary, so building it costs a few dozen writes into
// zero pages rather than a search per character.
const std::uint8_t* classTable()
{
    static const std::unique_ptr<std::uint8_t[]> table = [] {
        auto t = std::make_unique<std::uint8_t[]>(0x10000);
        // Counting down lets the lowest position win if a character is listed twice. Classes start
        // at 1, since 0 is left for characters outside the vocabulary.
        for (size_t p = kVocabularyCharacters.size(); p-- > 0;)
            t[kVocabularyCharacters[p]] = std::uint8_t(p + 1);
        return t;
    }();
    return table.get();
}

constexpr std::u16string_view kAnimalsAndElements = u"鼠牛虎兔龙蛇马羊猴鸡狗猪金木水火土";

bool isAnimalOrElement(std::u16string_view w)
{
    return w.size() == 1 && (kAnimalsAndElements.find(w[0]) != std::u16string_view::npos);
}

WordClasses wordClasses(std::u16string_view w)
{
    WordClasses out;
    // Three classes are the most a word can hold, and the stage buffers rely on it: two characters
    // held back plus the incoming one.
    out.length = std::uint8_t(std::min<size_t>(w.size(), 3));
    for (size_t i = 0; i < out.length; ++i)
        out.c[i] = std::uint8_t(vocabularyClass(w[i]));
    return out;
}

const std::vector<NormalForm>& normalForms()
{
    static const std::vector<NormalForm> forms = [] {
        // A character outside these is its own simplified and half-width
        // form, so it is in the vocabulary exactly when it is listed here.
        std::vector<char16_t> raw(kVocabularyCharacters.begin(), kVocabularyCharacters.end());
        for (unsigned c = 0xFF01; c <= 0xFF5E; ++c)
            raw.push_back(char16_t(c));
        raw.insert(raw.end(), {u'\u3000', u'\uFFE5', u'\uFFE3', u'\u2605', u'\u2606'});
        for (size_t i = 0; i < kSimplifiedRowCount; ++i)
            raw.push_back(kSimplifiedRows[i].from);
        // Sorting and dropping duplicates leaves one entry per raw character, even if it is in the
        // vocabulary and also has a row of its own.
        std::sort(raw.begin(), raw.end());
        raw.erase(std::unique(raw.begin(), raw.end()), raw.end());
        // simplifiedChar would fill its whole table first, which costs more
        // than all of this; the rows are sorted, and a later row wins.
        const SimplifiedRow* const rows = kSimplifiedRows;
        const SimplifiedRow* const rowsEnd = kSimplifiedRows + kSimplifiedRowCount;
        std::vector<NormalForm> out;
        for (char16_t c : raw) {
            // upper_bound stops behind the last row for c, so the row before it is the one that
            // wins. If that row is for another character, or there is none, c stays as it is.
            const SimplifiedRow* after =
                std::upper_bound(rows, rowsEnd, c, [](char16_t v, const SimplifiedRow& r) { return v < r.from; });
            const char16_t simplified = after != rows && (after - 1)->from == c ? (after - 1)->to : c;
            out.push_back({c, simplified, halfWidthChar(simplified)});
        }
        return out;
    }();
    return forms;
}

// A symbol stands for a pair of classes, simplified and half-width, so characters that no chain
// can tell apart share one. Symbol 0 is the pair of two unknown classes, and the zero-filled table
// gives it to characters that normalForms() does not list. Ids must stay below 0xFF, which marks a
// pair without a symbol.
Symbols::Symbols(bool animalsAndElements)
{
    const std::uint8_t* classOf = classTable();
    std::array<bool, kClassCount> animalOrElement{};
    for (char16_t c : kAnimalsAndElements)
        animalOrElement[classOf[c]] = true;
    of = std::make_unique<std::uint8_t[]>(0x10000);
    // Symbol of each pair of classes; 0xFF: none yet.
    std::array<std::uint8_t, kClassCount * kClassCount> ids;
    ids.fill(0xFF);
    classes.push_back({0, 0});
    ids[0] = 0;
    for (const NormalForm& f : normalForms()) {
        int ca = classOf[f.simplified];
        int cb = classOf[f.halfWidth];
        // Without animals and elements these characters become symbol 0, which means fewer symbols
        // per state, but also that a chain fed such symbols cannot see them.
        if (!animalsAndElements && animalOrElement[size_t(ca)])
            ca = cb = 0;
        std::uint8_t& id = ids[size_t(ca * kClassCount + cb)];
        if (id == 0xFF) {
            id = std::uint8_t(classes.size());
            classes.push_back({std::uint8_t(ca), std::uint8_t(cb)});
        }
        of[f.raw] = id;
    }
}

const Symbols& allSymbols()
{
    static const Symbols symbols(true);
    return symbols;
}

const Symbols& chainSymbols()
{
    static const Symbols symbols(false);
    return symbols;
}

// The order of the stages is the order of the replacements. Staged words are all counted before
// the first of them is removed, so overlapping ones each count: with AB and BC staged, the text
// ABC counts both, then loses AB and passes only C to the remaining items. Staged words must also
// be items, because the counter is used as an index.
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

// Running sums over all families, including those without a chain, so that a family's index also
// finds its base. Families of 3, 5 and 2 items start at 0, 3 and 8.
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

// ------------------------------------------------------------ the machine

FamilyMachine::FamilyMachine(std::vector<Pipeline> pipelines) : pipelines_(std::move(pipelines))
{
    // The buffers of all pipelines lie in one array; stage s of pipeline i is at offsets_[i] + s.
    for (const Pipeline& p : pipelines_) {
        offsets_.push_back(buffers_.size());
        buffers_.resize(buffers_.size() + p.stages.size());
    }
}

// The key lists, for each stage with a word of two or more characters, the held length and then
// the held classes. One-character stages never hold anything back and are left out. Equal keys
// therefore mean equal behaviour from here on.
std::string FamilyMachine::save() const
{
    std::string key;
    for (size_t i = 0; i < pipelines_.size(); ++i)
        savePipeline(i, key);
    return key;
}

// Writes only the given pipelines, in the given order, which is the key of a machine built from
// just those pipelines in that order.
std::string FamilyMachine::savePipelines(const std::vector<size_t>& which) const
{
    std::string key;
    for (size_t i : which)
        savePipeline(i, key);
    return key;
}

// Reads in the order savePipeline writes, so the key must come from a machine with the same
// pipelines.
void FamilyMachine::load(const std::string& key)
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

void FamilyMachine::savePipeline(size_t i, std::string& key) const
{
    for (size_t s = 0; s < pipelines_[i].stages.size(); ++s)
        if (pipelines_[i].stages[s].word.length > 1) {
            const Buffer& b = buffers_[offsets_[i] + s];
            key += char(b.length);
            key.append(reinterpret_cast<const char*>(b.chars), b.length);
        }
}

// Passes one class down the chain from the given stage. A counting stage notes a match and still
// hands the character on; a removing stage swallows a whole match and otherwise hands on only what
// can no longer begin its word. Text on both sides of a removed word thus becomes adjacent for
// later stages.
void FamilyMachine::deliver(size_t pipeline, size_t stage, std::uint8_t c)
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
            // Emptying the buffer keeps matches of one word from overlapping: AA is found once in
            // AAA.
            b.length = 0;
            if (st.remove)
                return;
            hits_->push_back(st.counter);
            continue;
        }
        // Keep the longest end that can still grow into the word.
        size_t drop = 0;
        // For the word AAB, AAA drops one A and keeps AA; for ABC, ABA drops A and B and keeps the
        // last A.
        while (drop < length &&
               (length - drop >= st.word.length || !std::equal(seen + drop, seen + length, st.word.c.begin())))
            ++drop;
        b.length = std::uint8_t(length - drop);
        std::copy(seen + drop, seen + length, b.chars);
        if (st.remove) {
            // The dropped characters come before the ones still held, so they go on first and
            // later stages see the text in order.
            for (size_t j = 0; j < drop; ++j)
                deliver(pipeline, stage + 1, seen[j]);
            return;
        }
    }
}

// ---------------------------------------------------------- the automaton

FamilyAutomaton::FamilyAutomaton(const std::vector<size_t>& families, size_t maxStates)
    : machine_(chains(families)),
      initialKey_(machine_.save()),
      symbols_(chainSymbols().classes.size()),
      maxStates_(maxStates ? maxStates : kMaxStates),
      overflows_(maxStates != 0)
{
    reset();
}

// A position is the state's number times the symbol count, so dividing gives the index of its key.
void FamilyAutomaton::finish(Position at, std::int64_t* counts)
{
    machine_.load(keys_[at / symbols_]);
    hitList_.clear();
    machine_.finish(hitList_);
    for (std::int16_t h : hitList_)
        ++counts[h];
}

std::vector<Pipeline> FamilyAutomaton::chains(const std::vector<size_t>& families)
{
    std::vector<Pipeline> out;
    const std::vector<int> bases = familyCounterBases();
    for (size_t f : families)
        out.push_back(pipelineOf(kItemFamilies[f], bases[f]));
    return out;
}

// Makes earlier positions invalid. Hit list 0 is the empty one, a single length of 0 in the pool,
// so a fresh cell adds no counts.
void FamilyAutomaton::reset()
{
    overflowed_ = false;
    keys_.clear();
    ids_.clear();
    next_.clear();
    hits_.clear();
    pool_.assign(1, 0);
    hitOffsets_.assign(1, 0);
    hitIds_.clear();
    initial_ = intern(initialKey_);
}

// Position plus symbol is directly the cell of a transition: with 40 symbols the third state
// starts at 80.
FamilyAutomaton::Position FamilyAutomaton::intern(const std::string& key)
{
    auto [it, inserted] = ids_.try_emplace(key, Position(keys_.size() * symbols_));
    if (inserted) {
        keys_.push_back(key);
        next_.resize(next_.size() + symbols_, kUnknown);
        hits_.resize(hits_.size() + symbols_, 0);
    }
    return it->second;
}

FamilyAutomaton::Position FamilyAutomaton::slowStep(Position at, std::uint8_t symbol, std::int64_t* counts)
{
    machine_.load(keys_[at / symbols_]);
    hitList_.clear();
    machine_.feed(chainSymbols().classes[symbol], hitList_);
    // Counting comes before the check for a full table, so the character is used up even if this
    // step overflows, and the caller goes on with the next one.
    for (std::int16_t h : hitList_)
        ++counts[h];
    std::string key = machine_.save();
    if (keys_.size() >= maxStates_ || hitIds_.size() >= kMaxHitLists) {
        if (overflows_) {
            overflowed_ = true;
            overflowKey_ = std::move(key);
            return kOverflow;
        }
        // The old position is gone after the reset, so this transition is not recorded; the state
        // itself is kept through its key.
        reset();
        return intern(key);
    }
    const Position next = intern(key);
    const size_t cell = size_t(at) + symbol;
    next_[cell] = next;
    if (!hitList_.empty()) {
        const std::string list(reinterpret_cast<const char*>(hitList_.data()), hitList_.size() * sizeof(std::int16_t));
        auto [it, inserted] = hitIds_.try_emplace(list, std::uint16_t(hitOffsets_.size()));
        if (inserted) {
            hitOffsets_.push_back(pool_.size());
            // The pool holds each distinct list as its length and then its counters. The first
            // list, {5, 9}, gets id 1 and offset 1 and makes the pool 0, 2, 5, 9; the next one
            // starts at 4.
            pool_.push_back(std::int16_t(hitList_.size()));
            pool_.insert(pool_.end(), hitList_.begin(), hitList_.end());
        }
        hits_[cell] = it->second;
    }
    return next;
}

// ----------------------------------------------------- automata of groups

bool countedByCoverage(const ItemFamily& family)
{
    return std::all_of(family.items.begin(), family.items.end(), isAnimalOrElement);
}

namespace {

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

} // namespace

FamilyAutomata::FamilyAutomata()
{
    const auto groups = familyGroups();
    std::vector<size_t> all;
    for (size_t f = 0; f < kItemFamilies.size(); ++f)
        if (!countedByCoverage(kItemFamilies[f]))
            all.push_back(f);
    combined = std::make_unique<FamilyAutomaton>(all, kCombinedStates);
    for (size_t g = 0; g < kFamilyGroups; ++g) {
        group[g] = std::make_unique<FamilyAutomaton>(groups[g], 0);
        // Where the group's families stand among the combined pipelines: with 0, 2, 5 combined, a
        // group of 2 and 5 gets places 1 and 2. Both lists ascend, as split() needs for matching
        // keys.
        for (size_t f : groups[g])
            places[g].push_back(size_t(std::find(all.begin(), all.end(), f) - all.begin()));
    }
}

// Call after the combined automaton has returned kOverflow. Its overflow key already includes the
// character that overflowed, so the groups continue behind it without rereading text.
std::array<FamilyAutomaton::Position, kFamilyGroups> FamilyAutomata::split()
{
    FamilyMachine m = combined->machine();
    m.load(combined->overflowKey());
    std::array<FamilyAutomaton::Position, kFamilyGroups> states{};
    for (size_t g = 0; g < kFamilyGroups; ++g)
        states[g] = group[g]->stateOf(m.savePipelines(places[g]));
    return states;
}

FamilyAutomata& familyAutomata()
{
    // Stepping changes the tables, so each thread has its own, and what it has learned serves
    // later texts.
    thread_local FamilyAutomata a;
    return a;
}

std::vector<std::int64_t> countOneFamily(std::u16string_view text, const ItemFamily& family)
{
    std::vector<Pipeline> one;
    one.push_back(pipelineOf(family, 0));
    FamilyMachine machine(std::move(one));
    std::vector<std::int64_t> counts(family.items.size(), 0);
    std::vector<std::int16_t> hits;
    // The full symbols keep animals and elements visible, so families the automata leave out can
    // be counted here too.
    const Symbols& symbols = allSymbols();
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
    return counts;
}

} // namespace numpick::counting
