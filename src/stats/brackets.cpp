// filterBrackets without rescanning the whole text for every span.
//
// For one pair (opening mark O, closing mark C) the text is a row of units,
// each ending with a C, and a tail without one. A span always runs from an O
// to the first C after it, so an occurrence of a span is always the end of a
// unit, and removing it merges what is left of that unit into the next one.
// Everything before the first O of the text is final, so a sweep from the
// left sees each unit once:
//
//  * every span removed so far is kept in a dictionary with the pass
//    ("time") at which it was cut, so a unit reached by the sweep can tell at
//    which earlier pass it would have been cut;
//  * what is left of a cut unit (its remnant) is carried forward and grows
//    the next unit at the front; each such growth is an event at the pass
//    that cut it, because a pass matches the text as it was before the pass;
//  * the first unit still standing that holds an O sets the next span, which
//    gets the next time.
//
// The result equals running the literal passes; a test compares the two on
// random texts.
#include "stats/normalise.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define NUMPICK_HAVE_SSE2 1
#endif

namespace numpick {
namespace {

// The first position at or after `from` holding a or b, or n.
size_t findEither(const char16_t* s, size_t from, size_t n, char16_t a, char16_t b)
{
    size_t i = from;
#ifdef NUMPICK_HAVE_SSE2
    const __m128i va = _mm_set1_epi16(short(a)), vb = _mm_set1_epi16(short(b));
    for (; i + 8 <= n; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(x, va), _mm_cmpeq_epi16(x, vb))));
        if (mask != 0)
            return i + size_t(std::countr_zero(mask) / 2);
    }
#endif
    for (; i < n; ++i)
        if (s[i] == a || s[i] == b)
            return i;
    return n;
}

// Polynomial hashes modulo 2^61 − 1, built from the end of a string towards
// its front, so a unit's suffixes are hashed by one walk backwards. Every
// hash hit is confirmed by comparing the characters.
constexpr std::uint64_t kMod = (std::uint64_t(1) << 61) - 1;
constexpr std::uint64_t kBase = 1000003;

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    const Wide p = Wide(a) * b;
    const std::uint64_t r = std::uint64_t(p & kMod) + std::uint64_t(p >> 61);
    return r >= kMod ? r - kMod : r;
#else
    const std::uint64_t aHi = a >> 32, aLo = a & 0xFFFFFFFFu, bHi = b >> 32, bLo = b & 0xFFFFFFFFu;
    const std::uint64_t lo = aLo * bLo, mid = aHi * bLo + aLo * bHi, hi = aHi * bHi;
    std::uint64_t r = (lo & kMod) + (lo >> 61) + (hi << 3) + (mid >> 29) + (mid << 35 >> 3) + 1;
    r = (r & kMod) + (r >> 61);
    r = (r & kMod) + (r >> 61);
    return r - 1;
#endif
}

struct BackHash {
    std::uint64_t hash = 0;
    std::uint64_t power = 1;
    size_t length = 0;
    void push(char16_t c)
    {
        hash += mulMod(std::uint64_t(c) + 1, power);
        if (hash >= kMod)
            hash -= kMod;
        power = mulMod(power, kBase);
        ++length;
    }
    std::uint64_t key() const { return hash ^ (std::uint64_t(length) * 0x9E3779B97F4A7C15u); }
};

constexpr std::uint32_t kNever = std::numeric_limits<std::uint32_t>::max();

// Open addressing from a 64-bit hash key to an index; -1 when absent.
class KeyIndex {
public:
    KeyIndex() : slots_(64) { }

    std::int64_t find(std::uint64_t key) const
    {
        key = nonZero(key);
        for (size_t i = key & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].key == key)
                return slots_[i].value;
            if (slots_[i].key == 0)
                return -1;
        }
    }

    // The slot for key, made with value `absent` when new.
    std::int64_t& at(std::uint64_t key, std::int64_t absent)
    {
        if (2 * (used_ + 1) > slots_.size())
            grow();
        key = nonZero(key);
        size_t i = key & (slots_.size() - 1);
        while (slots_[i].key != key && slots_[i].key != 0)
            i = (i + 1) & (slots_.size() - 1);
        if (slots_[i].key == 0) {
            slots_[i] = {key, absent};
            ++used_;
        }
        return slots_[i].value;
    }

    bool contains(std::uint64_t key) const { return find(key) >= 0; }
    void insert(std::uint64_t key) { at(key, 0); }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::int64_t value = -1;
    };
    static std::uint64_t nonZero(std::uint64_t key)
    {
        key ^= key >> 29;
        key *= 0xBF58476D1CE4E5B9u;
        key ^= key >> 32;
        return key == 0 ? 1 : key;
    }
    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.key == 0)
                continue;
            size_t i = s.key & (slots_.size() - 1);
            while (slots_[i].key != 0)
                i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// A set of hash keys that may answer yes for a key never put in (about one
// in thirty) but never no for one that was: a pruning test, sized for the
// most keys it can get, at one byte a key.
class KeyFilter {
public:
    explicit KeyFilter(size_t most) : bits_(std::bit_ceil(std::max<size_t>(most, 8)) / 8) { }
    void insert(std::uint64_t key)
    {
        for (int k = 0; k < kProbes; ++k) {
            const std::uint64_t bit = probe(key, k);
            bits_[bit / 64] |= std::uint64_t(1) << (bit % 64);
        }
    }
    bool mayContain(std::uint64_t key) const
    {
        for (int k = 0; k < kProbes; ++k) {
            const std::uint64_t bit = probe(key, k);
            if (!(bits_[bit / 64] >> (bit % 64) & 1))
                return false;
        }
        return true;
    }

private:
    static constexpr int kProbes = 3;
    std::uint64_t probe(std::uint64_t key, int k) const
    {
        key += std::uint64_t(k + 1) * 0x9E3779B97F4A7C15u;
        key ^= key >> 31;
        key *= 0xD6E8FEB86659FD93u;
        key ^= key >> 32;
        return key & (bits_.size() * 64 - 1);
    }
    std::vector<std::uint64_t> bits_;
};

class PairFilter {
public:
    PairFilter(std::u16string_view in, BracketPair pair, size_t opens)
        : in_(in),
          open_(pair.open),
          close_(pair.close),
          openSuffixes_(opens)
    {
    }

    // False when nothing was cut (out is left alone then).
    bool run(std::u16string& out);

private:
    struct Span {
        size_t offset; // into spanText_
        size_t length;
        std::vector<std::uint32_t> times;
        std::int64_t next; // another span with the same key
    };
    struct Event {
        std::uint32_t time;
        size_t boundary; // first index of the grown front
        std::int64_t next;
    };
    struct Piece {
        size_t start;
        size_t length;
        size_t opens;
    };

    void processUnit(size_t start, size_t end);
    const Span* findSpan(const BackHash& h, size_t from) const;
    const Span* findSpanReversed(const BackHash& h, const std::vector<char16_t>& reversed) const;
    // The span is the text of spanText_ from `start` on.
    void learn(size_t start);
    void emitRemnant();
    void trimBack(size_t count);
    size_t countOpens(size_t start, size_t length) const;

    std::u16string_view in_;
    char16_t open_, close_;
    std::u16string* out_ = nullptr;

    std::u16string spanText_;
    std::vector<Span> spans_;
    KeyIndex dictionary_;
    KeyFilter openSuffixes_; // suffixes of spans that start at an O
    size_t longestSpan_ = 0;
    std::uint32_t now_ = 0;

    // The Os of the unit being read: how many, and the first.
    size_t unitOpens_ = 0;
    size_t unitFirstOpen_ = 0;
    std::deque<Piece> remnant_;
    size_t remnantOpens_ = 0;
    std::vector<Event> events_;
    std::int64_t head_ = -1; // events of the carried remnant, oldest first
    std::vector<char16_t> walked_;
};

bool PairFilter::run(std::u16string& out)
{
    const size_t first = in_.find(open_);
    if (first == std::u16string_view::npos || in_.find(close_, first) == std::u16string_view::npos)
        return false;
    // Units before the first O stay as they are.
    const size_t lastCloseBefore = in_.rfind(close_, first);
    size_t pos = lastCloseBefore == std::u16string_view::npos ? 0 : lastCloseBefore + 1;
    // Pages of a reserve count only once written, so these cost what they
    // hold, and growing them never copies.
    std::u16string result;
    result.reserve(in_.size());
    spanText_.reserve(in_.size() - first);
    result.append(in_.substr(0, pos));
    out_ = &result;
    const size_t n = in_.size();
    while (pos < n) {
        unitOpens_ = 0;
        size_t end = pos;
        for (;;) {
            end = findEither(in_.data(), end, n, open_, close_);
            if (end == n || in_[end] == close_)
                break;
            if (unitOpens_++ == 0)
                unitFirstOpen_ = end;
            ++end;
        }
        if (end == n) {
            emitRemnant();
            result.append(in_.substr(pos));
            pos = n;
            break;
        }
        processUnit(pos, end + 1);
        pos = end + 1;
    }
    emitRemnant();
    if (now_ == 0)
        return false;
    out = std::move(result);
    return true;
}

size_t PairFilter::countOpens(size_t start, size_t length) const
{
    size_t count = 0;
    for (size_t i = start; i < start + length; ++i)
        count += in_[i] == open_;
    return count;
}

void PairFilter::emitRemnant()
{
    for (const Piece& p : remnant_)
        out_->append(in_.substr(p.start, p.length));
    remnant_.clear();
    remnantOpens_ = 0;
    head_ = -1;
}

const PairFilter::Span* PairFilter::findSpan(const BackHash& h, size_t from) const
{
    for (std::int64_t i = dictionary_.find(h.key()); i >= 0; i = spans_[size_t(i)].next) {
        const Span& s = spans_[size_t(i)];
        if (s.length == h.length &&
            std::u16string_view(spanText_).substr(s.offset, s.length) == in_.substr(from, h.length))
            return &s;
    }
    return nullptr;
}

const PairFilter::Span* PairFilter::findSpanReversed(const BackHash& h, const std::vector<char16_t>& reversed) const
{
    for (std::int64_t i = dictionary_.find(h.key()); i >= 0; i = spans_[size_t(i)].next) {
        const Span& s = spans_[size_t(i)];
        if (s.length != h.length)
            continue;
        bool same = true;
        for (size_t j = 0; j < s.length && same; ++j)
            same = spanText_[s.offset + s.length - 1 - j] == reversed[j];
        if (same)
            return &s;
    }
    return nullptr;
}

void PairFilter::learn(size_t start)
{
    ++now_;
    const std::u16string_view span = std::u16string_view(spanText_).substr(start);
    BackHash h;
    for (size_t i = span.size(); i-- > 0;) {
        h.push(span[i]);
        if (span[i] == open_)
            openSuffixes_.insert(h.key());
    }
    longestSpan_ = std::max(longestSpan_, span.size());
    std::int64_t& first = dictionary_.at(h.key(), -1);
    for (std::int64_t i = first; i >= 0; i = spans_[size_t(i)].next) {
        Span& s = spans_[size_t(i)];
        if (s.length == span.size() && std::u16string_view(spanText_).substr(s.offset, s.length) == span) {
            s.times.push_back(now_);
            spanText_.resize(start); // known already
            return;
        }
    }
    spans_.push_back(Span{start, span.size(), {now_}, first});
    first = std::int64_t(spans_.size() - 1);
}

void PairFilter::trimBack(size_t count)
{
    while (count > 0) {
        Piece& last = remnant_.back();
        if (last.length <= count) {
            count -= last.length;
            remnantOpens_ -= last.opens;
            remnant_.pop_back();
        } else {
            const size_t removedOpens = countOpens(last.start + last.length - count, count);
            last.length -= count;
            last.opens -= removedOpens;
            remnantOpens_ -= removedOpens;
            count = 0;
        }
    }
}

void PairFilter::processUnit(size_t start, size_t end)
{
    const size_t unitLength = end - start;
    if (unitOpens_ == 0 && remnant_.empty()) {
        // No O in the unit's current text: no span can end here.
        out_->append(in_.substr(start, unitLength));
        return;
    }

    // Spans inside the unit itself: cut at their first pass, whatever the
    // carried remnant did meanwhile.
    std::uint32_t death = kNever;
    size_t deathLength = 0;
    size_t deathStart = start;
    BackHash h;
    if (unitOpens_ > 0) {
        for (size_t p = end; p-- > unitFirstOpen_;) {
            h.push(in_[p]);
            if (in_[p] == open_ && now_ > 0) {
                if (const Span* s = findSpan(h, p); s && s->times.front() < death) {
                    death = s->times.front();
                    deathLength = h.length;
                    deathStart = p;
                }
            }
        }
    }

    // Spans reaching into the remnant: only possible when it holds an O, and
    // only at passes after the remnant grew that far.
    if (remnantOpens_ > 0 && head_ >= 0 && now_ > 0 && (death == kNever || death > events_[size_t(head_)].time)) {
        BackHash w;
        walked_.clear();
        bool stop = false;
        for (size_t p = end; p-- > start && !stop;) {
            if (w.length >= longestSpan_)
                stop = true;
            else {
                w.push(in_[p]);
                walked_.push_back(in_[p]);
            }
        }
        std::int64_t ev = head_;
        for (size_t k = remnant_.size(); k-- > 0 && !stop;) {
            const Piece& piece = remnant_[k];
            for (size_t p = piece.start + piece.length; p-- > piece.start && !stop;) {
                if (w.length >= longestSpan_) {
                    stop = true;
                    break;
                }
                w.push(in_[p]);
                walked_.push_back(in_[p]);
                if (in_[p] != open_)
                    continue;
                if (!openSuffixes_.mayContain(w.key())) {
                    stop = true;
                    break;
                }
                while (events_[size_t(ev)].boundary > p)
                    ev = events_[size_t(ev)].next;
                const std::uint32_t after = events_[size_t(ev)].time;
                if (death != kNever && after >= death) {
                    stop = true;
                    break;
                }
                if (const Span* s = findSpanReversed(w, walked_)) {
                    auto t = std::upper_bound(s->times.begin(), s->times.end(), after);
                    if (t != s->times.end() && *t < death) {
                        death = *t;
                        deathLength = w.length;
                        deathStart = p;
                    }
                }
            }
        }
    }

    if (death != kNever) {
        // The state the unit was in at its pass: the latest growth before it.
        std::int64_t state = -1, later = head_;
        while (later >= 0 && events_[size_t(later)].time < death) {
            state = later;
            later = events_[size_t(later)].next;
        }
        bool remnantLeft;
        size_t boundary;
        if (deathLength <= unitLength) {
            remnantLeft = state >= 0 || deathLength < unitLength;
            boundary = state >= 0 ? events_[size_t(state)].boundary : start;
        } else {
            remnantLeft = state >= 0 && events_[size_t(state)].boundary < deathStart;
            boundary = state >= 0 ? events_[size_t(state)].boundary : start;
        }
        remnant_.push_back(Piece{start, unitLength, unitOpens_});
        remnantOpens_ += unitOpens_;
        trimBack(deathLength);
        if (remnantLeft) {
            events_.push_back(Event{death, boundary, later});
            head_ = std::int64_t(events_.size() - 1);
        } else {
            head_ = later;
        }
        if (remnant_.empty())
            head_ = -1;
        return;
    }

    // Still standing at this pass.
    if (remnantOpens_ == 0 && unitOpens_ == 0) {
        emitRemnant();
        out_->append(in_.substr(start, unitLength));
        return;
    }
    // The unit holds the first O of the text: it sets the next span.
    const size_t spanStart = spanText_.size();
    std::u16string& span = spanText_;
    if (remnantOpens_ > 0) {
        size_t k = 0;
        while (remnant_[k].opens == 0)
            ++k;
        const Piece& piece = remnant_[k];
        const size_t q = in_.substr(piece.start, piece.length).find(open_) + piece.start;
        for (size_t j = 0; j < k; ++j)
            out_->append(in_.substr(remnant_[j].start, remnant_[j].length));
        out_->append(in_.substr(piece.start, q - piece.start));
        span.append(in_.substr(q, piece.start + piece.length - q));
        for (size_t j = k + 1; j < remnant_.size(); ++j)
            span.append(in_.substr(remnant_[j].start, remnant_[j].length));
        span.append(in_.substr(start, unitLength));
    } else {
        const size_t q = unitFirstOpen_;
        emitRemnant();
        out_->append(in_.substr(start, q - start));
        span.append(in_.substr(q, end - q));
    }
    remnant_.clear();
    remnantOpens_ = 0;
    head_ = -1;
    learn(spanStart);
}

} // namespace

std::u16string filterBrackets(std::u16string_view text)
{
    // Marks that are not in the text cannot appear later: cutting never
    // makes characters.
    static const std::unique_ptr<std::uint8_t[]> openingIndex = [] {
        auto table = std::make_unique<std::uint8_t[]>(0x10000);
        for (size_t i = 0; i < kBracketPairs.size(); ++i)
            table[kBracketPairs[i].open] = std::uint8_t(i + 1);
        return table;
    }();
    bool present[kBracketPairs.size() + 1] = {};
    for (char16_t c : text)
        present[openingIndex[c]] = true;
    std::u16string_view current = text;
    std::u16string kept;
    for (size_t i = 0; i < kBracketPairs.size(); ++i) {
        if (!present[i + 1])
            continue;
        std::u16string next;
        const size_t opens = size_t(std::count(current.begin(), current.end(), kBracketPairs[i].open));
        if (PairFilter(current, kBracketPairs[i], opens).run(next)) {
            kept = std::move(next);
            current = kept;
        }
    }
    if (current.data() == kept.data())
        return kept;
    return std::u16string(current);
}

} // namespace numpick
