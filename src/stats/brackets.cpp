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
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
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

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// Zeroed by calloc, which leaves a large block to the system's zero pages:
// a slot costs memory only once something is written near it.
template <class T> std::unique_ptr<T[], FreeDeleter> zeroedArray(size_t count)
{
    void* p = std::calloc(count, sizeof(T));
    if (p == nullptr)
        throw std::bad_alloc();
    return std::unique_ptr<T[], FreeDeleter>(static_cast<T*>(p));
}

// A set of hash keys that may answer yes for a key never put in (a few in
// a hundred) but never no for one that was: a pruning test, sized for the
// most keys it can get, at one byte a key. A key's bits share one word, so
// a test costs one cache miss however large the text.
class KeyFilter {
public:
    explicit KeyFilter(size_t most)
        : words_(std::bit_ceil(std::max<size_t>(most, 8)) / 8),
          bits_(zeroedArray<std::uint64_t>(words_))
    {
    }
    void insert(std::uint64_t key)
    {
        const std::uint64_t m = mixed(key);
        bits_[word(m)] |= mask(m);
    }
    bool mayContain(std::uint64_t key) const
    {
        const std::uint64_t m = mixed(key);
        return (bits_[word(m)] & mask(m)) == mask(m);
    }

private:
    static std::uint64_t mixed(std::uint64_t key)
    {
        key ^= key >> 31;
        key *= 0xD6E8FEB86659FD93u;
        key ^= key >> 32;
        return key;
    }
    size_t word(std::uint64_t m) const { return size_t(m >> 18) & (words_ - 1); }
    static std::uint64_t mask(std::uint64_t m)
    {
        return std::uint64_t(1) << (m & 63) | std::uint64_t(1) << (m >> 6 & 63) | std::uint64_t(1) << (m >> 12 & 63);
    }
    size_t words_;
    std::unique_ptr<std::uint64_t[], FreeDeleter> bits_;
};

// One pair's filter as a stage of a stream: what it hands on is final.
class PairStream {
public:
    virtual ~PairStream() = default;
    virtual void feed(std::u16string_view text, const TextSink& sink) = 0;
    virtual void finish(const TextSink& sink) = 0;
};

// Index is wide enough for every position of the text, twice over: a span
// is named by where its text starts, in the input or (after n) in the
// copies of spans that were never one piece of the input. In a stream the
// input goes, so every span is a copy.
template <class Index> class PairFilter : public PairStream {
public:
    PairFilter(std::u16string_view in, BracketPair pair, size_t opens)
        : in_(in),
          open_(pair.open),
          close_(pair.close),
          opens_(opens),
          openSuffixes_(opens)
    {
    }

    // A stage of a stream; its tables grow with the spans it meets.
    explicit PairFilter(BracketPair pair)
        : open_(pair.open),
          close_(pair.close),
          opens_(kFirstStreamKeys),
          openSuffixes_(kFirstStreamKeys),
          streaming_(true)
    {
        out_ = &streamed_;
        sizeSpanTable(kFirstStreamSpans);
        ref_.push_back(0);
        link_.push_back(0);
    }

    // False when nothing was cut (out is left alone then).
    bool run(std::u16string& out);

    void feed(std::u16string_view text, const TextSink& sink) override;
    void finish(const TextSink& sink) override;

private:
    static constexpr Index kNever = std::numeric_limits<Index>::max();
    // Time lists longer than this are searched in a sorted copy.
    static constexpr int kShortList = 8;
    static constexpr size_t kFirstStreamSpans = 1024;
    static constexpr size_t kFirstStreamKeys = 4096;

    struct Event {
        Index time;
        Index boundary; // first index in out_ of the grown front
    };

    // Units of in_ from pos on, as far as they end; with last, the tail
    // too. Returns where the unread tail starts.
    size_t sweep(size_t pos, bool last);
    void processUnit(size_t start, size_t end);
    // The text of a span: it runs to the first closing mark.
    const char16_t* spanText(Index ref) const
    {
        return ref < copyBase() ? in_.data() + ref : spanCopies_.data() + (ref - copyBase());
    }
    size_t copyBase() const { return streaming_ ? 0 : in_.size(); }
    // The first time of the span equal to `query` (length h.length, read by
    // `at`), or 0. Spans and queries both end at their only closing mark, so
    // comparing stops inside both.
    template <class At> Index findSpan(const BackHash& h, At at) const;
    // The earliest time after `after` at which the span first cut at `first`
    // was cut, or 0.
    Index timeAfter(Index first, Index after);
    void learn(Index ref, size_t length);
    size_t countOpens(const char16_t* s, size_t length) const { return size_t(std::count(s, s + length, open_)); }
    static std::uint64_t mix(std::uint64_t key)
    {
        key ^= key >> 29;
        key *= 0xBF58476D1CE4E5B9u;
        key ^= key >> 32;
        return key;
    }
    static std::uint8_t tagOf(std::uint64_t mixed) { return std::uint8_t(mixed >> 56) | 1; }

    void sizeSpanTable(size_t slots);
    void placeSpan(std::uint64_t key, Index first);
    // A stream's tables, grown when they hold more than they were made for.
    void growSpanTable();
    void growOpenSuffixes();
    size_t spanLength(Index first) const
    {
        const char16_t* s = spanText(ref_[first]);
        size_t length = 1;
        while (s[length - 1] != close_)
            ++length;
        return length;
    }
    // Hands on out_ up to the remnant (or all of it) and drops what went.
    void emit(bool all, const TextSink& sink);

    std::u16string_view in_;
    char16_t open_, close_;
    size_t opens_;
    std::u16string* out_ = nullptr;

    // Per time (from 1): where the span's text is, and a link: at a span's
    // first time its latest time, at its later times the one before.
    std::vector<Index> ref_, link_;
    std::u16string spanCopies_;
    // Open addressing over distinct spans: a tag byte (0 = empty) and the
    // span's first time. For a whole text the number of spans is bounded
    // before the sweep, so the table never grows (growing would hold two
    // tables at once); a stream's table grows when it must.
    size_t slots_ = 0;
    std::unique_ptr<std::uint8_t[], FreeDeleter> tags_;
    std::unique_ptr<Index[], FreeDeleter> firsts_;
    std::unordered_map<Index, std::vector<Index>> longLists_;
    KeyFilter openSuffixes_; // suffixes of spans that start at an O
    size_t longestSpan_ = 0;
    Index now_ = 0;

    // The Os of the unit being read: how many, and the first.
    size_t unitOpens_ = 0;
    size_t unitFirstOpen_ = 0;
    // The carried remnant is the tail of out_ from here; it is not searched
    // again once emitted, so emitting it only moves this mark.
    size_t remnantStart_ = 0;
    size_t remnantOpens_ = 0;
    // Growths of the remnant: the newest (back) has the earliest time and
    // the shortest reach.
    std::vector<Event> events_;

    // As a stage of a stream: the output not yet handed on starts at
    // emitted_; the input from the last unit's end waits in pending_, read
    // for marks up to scanned_; spans and O suffixes counted for growing.
    bool streaming_ = false;
    bool started_ = false; // an O has come
    std::u16string streamed_;
    size_t emitted_ = 0;
    std::u16string pending_;
    size_t scanned_ = 0;
    size_t spans_ = 0;
    size_t suffixKeys_ = 0;
};

template <class Index> bool PairFilter<Index>::run(std::u16string& out)
{
    const size_t first = in_.find(open_);
    if (first == std::u16string_view::npos || in_.find(close_, first) == std::u16string_view::npos)
        return false;
    const size_t n = in_.size();
    // Each span starts in a different unit that holds an O: the span takes
    // the rest of its unit's current text with it.
    size_t most = 0;
    bool unitHasOpen = false;
    for (size_t i = findEither(in_.data(), first, n, open_, close_); i < n;
         i = findEither(in_.data(), i + 1, n, open_, close_)) {
        if (in_[i] == open_)
            unitHasOpen = true;
        else if (unitHasOpen) {
            ++most;
            unitHasOpen = false;
        }
    }
    sizeSpanTable(most + most / 4 + 2);
    // Pages of a reserve count only once written, so these cost what they
    // hold, and growing them never copies.
    ref_.reserve(most + 1);
    link_.reserve(most + 1);
    ref_.push_back(0);
    link_.push_back(0);
    spanCopies_.reserve(n - first);
    std::u16string result;
    result.reserve(n);
    // Units before the first O stay as they are.
    const size_t lastCloseBefore = in_.rfind(close_, first);
    const size_t pos = lastCloseBefore == std::u16string_view::npos ? 0 : lastCloseBefore + 1;
    result.append(in_.substr(0, pos));
    remnantStart_ = pos;
    out_ = &result;
    scanned_ = pos;
    sweep(pos, true);
    if (now_ == 0)
        return false;
    out = std::move(result);
    return true;
}

template <class Index> size_t PairFilter<Index>::sweep(size_t pos, bool last)
{
    const size_t n = in_.size();
    while (pos < n) {
        size_t end = scanned_;
        for (;;) {
            end = findEither(in_.data(), end, n, open_, close_);
            if (end == n || in_[end] == close_)
                break;
            if (unitOpens_++ == 0)
                unitFirstOpen_ = end;
            ++end;
        }
        if (end == n) {
            scanned_ = n;
            if (!last)
                return pos;
            out_->append(in_.substr(pos));
            return n;
        }
        processUnit(pos, end + 1);
        pos = end + 1;
        scanned_ = pos;
        unitOpens_ = 0;
    }
    return pos;
}

template <class Index> void PairFilter<Index>::feed(std::u16string_view text, const TextSink& sink)
{
    if (!started_) {
        // Before the first O everything stays as it is.
        const size_t o = findEither(text.data(), 0, text.size(), open_, open_);
        if (o == text.size()) {
            sink(text);
            return;
        }
        sink(text.substr(0, o));
        text = text.substr(o);
        started_ = true;
    }
    size_t kept;
    if (pending_.empty()) {
        in_ = text;
        kept = sweep(0, false);
        pending_.assign(text.substr(kept));
    } else {
        pending_.append(text);
        in_ = pending_;
        kept = sweep(0, false);
        pending_.erase(0, kept);
    }
    in_ = {};
    scanned_ -= kept;
    if (unitOpens_ > 0)
        unitFirstOpen_ -= kept;
    emit(false, sink);
}

template <class Index> void PairFilter<Index>::finish(const TextSink& sink)
{
    in_ = pending_;
    sweep(0, true);
    in_ = {};
    pending_.clear();
    emit(true, sink);
}

template <class Index> void PairFilter<Index>::emit(bool all, const TextSink& sink)
{
    // A later unit cuts the remnant only from one of its Os, so the output
    // is final up to the remnant's first O (all of it when there is none).
    const size_t end =
        all || remnantOpens_ == 0 ? streamed_.size() : streamed_.find(open_, std::max(remnantStart_, emitted_));
    if (end > emitted_)
        sink(std::u16string_view(streamed_).substr(emitted_, end - emitted_));
    emitted_ = end;
    // What went is dropped once it is most of the buffer, so that the
    // buffer holds the remnant's open part, not the text. The remnant's mark
    // and its growths' boundaries are only ever compared with later O
    // positions, so those below the drop may become the drop's position as
    // long as one character is kept before the first O to come.
    if (all || emitted_ < (size_t(1) << 12) || emitted_ < streamed_.size() / 2)
        return;
    const size_t drop = std::min(emitted_, end - 1);
    streamed_.erase(0, drop);
    remnantStart_ = std::max(remnantStart_, drop) - drop;
    for (Event& e : events_)
        e.boundary = Index(std::max(size_t(e.boundary), drop) - drop);
    emitted_ -= drop;
}

template <class Index> void PairFilter<Index>::sizeSpanTable(size_t slots)
{
    slots_ = slots;
    tags_ = zeroedArray<std::uint8_t>(slots_);
    firsts_ = zeroedArray<Index>(slots_);
}

template <class Index> void PairFilter<Index>::placeSpan(std::uint64_t key, Index first)
{
    const std::uint64_t mixed = mix(key);
    size_t i = size_t(mixed % slots_);
    while (tags_[i] != 0)
        i = i + 1 == slots_ ? 0 : i + 1;
    tags_[i] = tagOf(mixed);
    firsts_[i] = first;
}

template <class Index> void PairFilter<Index>::growSpanTable()
{
    const size_t oldSlots = slots_;
    const auto oldTags = std::move(tags_);
    const auto oldFirsts = std::move(firsts_);
    sizeSpanTable(slots_ * 2);
    for (size_t i = 0; i < oldSlots; ++i) {
        if (oldTags[i] == 0)
            continue;
        const Index first = oldFirsts[i];
        const char16_t* span = spanText(ref_[first]);
        BackHash h;
        for (size_t j = spanLength(first); j-- > 0;)
            h.push(span[j]);
        placeSpan(h.key(), first);
    }
}

template <class Index> void PairFilter<Index>::growOpenSuffixes()
{
    opens_ *= 2;
    openSuffixes_ = KeyFilter(opens_);
    for (size_t i = 0; i < slots_; ++i) {
        if (tags_[i] == 0)
            continue;
        const char16_t* span = spanText(ref_[firsts_[i]]);
        BackHash h;
        for (size_t j = spanLength(firsts_[i]); j-- > 0;) {
            h.push(span[j]);
            if (span[j] == open_)
                openSuffixes_.insert(h.key());
        }
    }
}

template <class Index> template <class At> Index PairFilter<Index>::findSpan(const BackHash& h, At at) const
{
    const std::uint64_t mixed = mix(h.key());
    const std::uint8_t tag = tagOf(mixed);
    for (size_t i = size_t(mixed % slots_);; i = i + 1 == slots_ ? 0 : i + 1) {
        if (tags_[i] == 0)
            return 0;
        if (tags_[i] != tag)
            continue;
        const char16_t* s = spanText(ref_[firsts_[i]]);
        size_t j = 0;
        while (j < h.length && s[j] == at(j))
            ++j;
        if (j == h.length)
            return firsts_[i];
    }
}

template <class Index> Index PairFilter<Index>::timeAfter(Index first, Index after)
{
    const Index last = link_[first];
    if (last <= after)
        return 0;
    if (first > after)
        return first;
    Index t = last;
    for (int k = 0; k < kShortList; ++k) {
        const Index before = link_[t];
        if (before <= after)
            return t;
        t = before;
    }
    // Catch the sorted copy up with the times added since it was made.
    std::vector<Index>& times = longLists_[first];
    const Index known = times.empty() ? 0 : times.back();
    const size_t from = times.size();
    for (Index u = last; u != known; u = u == first ? known : link_[u])
        times.push_back(u);
    std::reverse(times.begin() + std::ptrdiff_t(from), times.end());
    return *std::upper_bound(times.begin(), times.end(), after);
}

template <class Index> void PairFilter<Index>::learn(Index ref, size_t length)
{
    ++now_;
    const char16_t* span = spanText(ref);
    BackHash h;
    for (size_t i = length; i-- > 0;) {
        h.push(span[i]);
        if (span[i] == open_)
            openSuffixes_.insert(h.key());
    }
    longestSpan_ = std::max(longestSpan_, length);
    const std::uint64_t mixed = mix(h.key());
    const std::uint8_t tag = tagOf(mixed);
    size_t i = size_t(mixed % slots_);
    for (; tags_[i] != 0; i = i + 1 == slots_ ? 0 : i + 1) {
        if (tags_[i] != tag)
            continue;
        const Index first = firsts_[i];
        if (std::u16string_view(spanText(ref_[first]), length) != std::u16string_view(span, length))
            continue;
        // Known already: one more time for it.
        if (ref >= copyBase())
            spanCopies_.resize(ref - copyBase());
        ref_.push_back(ref_[first]);
        link_.push_back(link_[first]);
        link_[first] = now_;
        return;
    }
    tags_[i] = tag;
    firsts_[i] = now_;
    ref_.push_back(ref);
    link_.push_back(now_);
    if (!streaming_)
        return;
    ++spans_;
    suffixKeys_ += countOpens(span, length);
    if (spans_ * 5 > slots_ * 4)
        growSpanTable();
    if (suffixKeys_ > opens_)
        growOpenSuffixes();
}

template <class Index> void PairFilter<Index>::processUnit(size_t start, size_t end)
{
    std::u16string& out = *out_;
    const size_t unitLength = end - start;
    const size_t unitAt = out.size(); // where the unit would begin in out
    if (unitOpens_ == 0 && remnantStart_ == unitAt) {
        // No O in the unit's current text: no span can end here.
        out.append(in_.substr(start, unitLength));
        remnantStart_ = out.size();
        return;
    }

    // Spans inside the unit itself: cut at their first pass, whatever the
    // carried remnant did meanwhile.
    Index death = kNever;
    size_t deathLength = 0;
    size_t deathStart = 0;
    BackHash h;
    if (unitOpens_ > 0 && now_ > 0) {
        for (size_t p = end; p-- > unitFirstOpen_ && h.length < longestSpan_;) {
            h.push(in_[p]);
            if (in_[p] != open_)
                continue;
            const Index t = findSpan(h, [&](size_t j) { return in_[p + j]; });
            if (t != 0 && t < death) {
                death = t;
                deathLength = h.length;
            }
        }
    }

    // Spans reaching into the remnant: only possible when it holds an O, and
    // only at passes after the remnant grew that far.
    if (remnantOpens_ > 0 && !events_.empty() && now_ > 0 && (death == kNever || death > events_.back().time)) {
        BackHash w;
        bool stop = false;
        for (size_t p = end; p-- > start && !stop;) {
            if (w.length >= longestSpan_)
                stop = true;
            else
                w.push(in_[p]);
        }
        size_t ev = events_.size() - 1;
        for (size_t p = unitAt; p-- > remnantStart_ && !stop;) {
            if (w.length >= longestSpan_)
                break;
            w.push(out[p]);
            if (out[p] != open_)
                continue;
            if (!openSuffixes_.mayContain(w.key()))
                break;
            while (ev > 0 && events_[ev].boundary > p)
                --ev;
            const Index after = events_[ev].time;
            if (death != kNever && after >= death)
                break;
            const size_t inRemnant = unitAt - p;
            const Index first =
                findSpan(w, [&](size_t j) { return j < inRemnant ? out[p + j] : in_[start + j - inRemnant]; });
            if (first == 0)
                continue;
            const Index t = timeAfter(first, after);
            if (t != 0 && t < death) {
                death = t;
                deathLength = w.length;
                deathStart = p;
            }
        }
    }

    if (death != kNever) {
        // The state the unit was in at its pass: the latest growth before it.
        size_t keep = events_.size();
        while (keep > 0 && events_[keep - 1].time < death)
            --keep;
        const bool hasState = keep < events_.size();
        const size_t boundary = hasState ? size_t(events_[keep].boundary) : unitAt;
        bool remnantLeft;
        if (deathLength <= unitLength) {
            remnantLeft = hasState || deathLength < unitLength;
            const size_t kept = unitLength - deathLength;
            remnantOpens_ += unitOpens_ - countOpens(in_.data() + start + kept, deathLength);
            out.append(in_.substr(start, kept));
        } else {
            remnantLeft = hasState && boundary < deathStart;
            const size_t cut = deathLength - unitLength;
            remnantOpens_ -= countOpens(out.data() + unitAt - cut, cut);
            out.resize(unitAt - cut);
        }
        events_.resize(keep);
        // A growth at the same pass as an older one that reaches further
        // tells nothing more.
        if (remnantLeft && (keep == 0 || events_[keep - 1].time != death))
            events_.push_back(Event{death, Index(boundary)});
        if (out.size() == remnantStart_)
            events_.clear();
        return;
    }

    // Still standing at this pass.
    if (remnantOpens_ == 0 && unitOpens_ == 0) {
        out.append(in_.substr(start, unitLength));
        remnantStart_ = out.size();
        events_.clear();
        return;
    }
    // The unit holds the first O of the text: it sets the next span.
    Index ref;
    size_t length;
    if (remnantOpens_ > 0) {
        const size_t q = out.find(open_, remnantStart_);
        ref = Index(copyBase() + spanCopies_.size());
        spanCopies_.append(std::u16string_view(out).substr(q));
        spanCopies_.append(in_.substr(start, unitLength));
        length = unitAt - q + unitLength;
        out.resize(q);
    } else {
        out.append(in_.substr(start, unitFirstOpen_ - start));
        length = end - unitFirstOpen_;
        if (streaming_) {
            ref = Index(spanCopies_.size());
            spanCopies_.append(in_.substr(unitFirstOpen_, length));
        } else {
            ref = Index(unitFirstOpen_);
        }
    }
    remnantStart_ = out.size();
    remnantOpens_ = 0;
    events_.clear();
    learn(ref, length);
}

// Marks that are not in the text cannot appear later: cutting never makes
// characters.
const std::uint8_t* openingIndex()
{
    static const std::unique_ptr<std::uint8_t[]> table = [] {
        auto t = std::make_unique<std::uint8_t[]>(0x10000);
        for (size_t i = 0; i < kBracketPairs.size(); ++i)
            t[kBracketPairs[i].open] = std::uint8_t(i + 1);
        return t;
    }();
    return table.get();
}

} // namespace

std::u16string filterBrackets(std::u16string_view text)
{
    const std::uint8_t* opening = openingIndex();
    bool present[kBracketPairs.size() + 1] = {};
    for (char16_t c : text)
        present[opening[c]] = true;
    std::u16string_view current = text;
    std::u16string kept;
    for (size_t i = 0; i < kBracketPairs.size(); ++i) {
        if (!present[i + 1])
            continue;
        std::u16string next;
        const size_t opens = size_t(std::count(current.begin(), current.end(), kBracketPairs[i].open));
        const bool cut = current.size() < (size_t(1) << 31)
                             ? PairFilter<std::uint32_t>(current, kBracketPairs[i], opens).run(next)
                             : PairFilter<std::uint64_t>(current, kBracketPairs[i], opens).run(next);
        if (cut) {
            kept = std::move(next);
            current = kept;
        }
    }
    if (current.data() == kept.data())
        return kept;
    return std::u16string(current);
}

// The pairs as stages in table order; a pair gets its stage when its
// opening mark first comes, and until then everything passes it untouched.
struct BracketFilter::Stages {
    std::array<std::unique_ptr<PairStream>, kBracketPairs.size()> pair;

    void feedFrom(size_t i, std::u16string_view text, const TextSink& sink)
    {
        while (i < pair.size() && !pair[i])
            ++i;
        if (text.empty())
            return;
        if (i == pair.size()) {
            sink(text);
            return;
        }
        pair[i]->feed(text, [&](std::u16string_view out) { feedFrom(i + 1, out, sink); });
    }
};

BracketFilter::BracketFilter() : stages_(std::make_unique<Stages>())
{
}

BracketFilter::~BracketFilter() = default;

void BracketFilter::feed(std::u16string_view text, const TextSink& sink)
{
    const std::uint8_t* opening = openingIndex();
    bool present[kBracketPairs.size() + 1] = {};
    for (char16_t c : text)
        present[opening[c]] = true;
    for (size_t i = 0; i < kBracketPairs.size(); ++i) {
        if (!present[i + 1] || stages_->pair[i])
            continue;
        // A stream's length is not known before its end.
        stages_->pair[i] = std::make_unique<PairFilter<std::uint64_t>>(kBracketPairs[i]);
    }
    stages_->feedFrom(0, text, sink);
}

void BracketFilter::finish(const TextSink& sink)
{
    for (size_t i = 0; i < kBracketPairs.size(); ++i)
        if (stages_->pair[i])
            stages_->pair[i]->finish([&](std::u16string_view out) { stages_->feedFrom(i + 1, out, sink); });
}

} // namespace numpick
