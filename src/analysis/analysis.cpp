/*
 * Reads the text history into compact draws and works out, for a window of the newest ones, how
 * often and how long ago the Numbers and Categories came. DrawSeries::fromHistory parses the
 * records once; analyse then walks the window oldest first, feeds one Track per item, and turns
 * the tracks into figures at the end. Slots, built once from analysisCategories(), says which
 * tracks a number, stored animal or stored element touches, so no Category is asked draw by draw.
 * comesIn states the same rules for a single Category, so the two have to change together.
 */
#include "analysis/analysis.h"

#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace numpick::analysis {
namespace {

// A stored GBK character as an index into names, -1 when it is none of them.
template <size_t N> int storedIndex(std::string_view bytes, const std::array<std::string, N>& names)
{
    // Compares the stored bytes directly, so names must be GBK too, as gbkNames makes them.
    for (size_t i = 0; i < N; ++i)
        if (bytes == names[i])
            return int(i);
    return -1;
}

template <size_t N> std::array<std::string, N> gbkNames(const std::array<std::u16string_view, N>& names)
{
    std::array<std::string, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = toGbk(names[i]);
    return out;
}

int digits(std::string_view two)
{
    // The caller guarantees two ASCII digits: "07" gives 0 * 10 + 7 = 7.
    return (two[0] - '0') * 10 + (two[1] - '0');
}

std::vector<AnalysisCategory> buildCategories()
{
    std::vector<AnalysisCategory> out;
    for (const Category* c : CategoryCatalogue::standard().panelCategories()) {
        AnalysisCategory a;
        a.key = c->key;
        a.label = c->tipLabel;
        a.group = c->group;
        switch (c->kind) {
        case CategoryKind::ElementByNumber:
            a.source = Source::StoredElement;
            // The Element is found through the key, the element's name followed by 号; a change to
            // those catalogue keys has to be followed here.
            for (int e = 0; e < 5; ++e)
                if (c->key == std::u16string(kElementNames[size_t(e)]) + u"号")
                    a.element = Element(e);
            break;
        case CategoryKind::ElementByAnimal:
        case CategoryKind::ZodiacGroup:
            a.source = Source::StoredAnimal;
            // A bit mask makes the test for a stored animal one shift; bit z stands for Zodiac z,
            // so a Category of Zodiacs 0 and 3 gets 1 + 8 = 9.
            for (Zodiac z : c->animals)
                a.animals |= std::uint16_t(1u << unsigned(z));
            break;
        default:
            a.source = Source::Members;
            a.members = c->members;
            break;
        }
        out.push_back(std::move(a));
    }
    // Only these entries set `animal`. The zodiac groups keep -1, which is how analyse and comesIn
    // tell them apart in the all-seven mode.
    for (int z = 0; z < kZodiacCount; ++z) {
        AnalysisCategory a;
        a.key = a.label = std::u16string(kZodiacNames[size_t(z)]);
        a.group = u"生肖";
        a.source = Source::StoredAnimal;
        a.animals = std::uint16_t(1u << unsigned(z));
        a.animal = std::int8_t(z);
        out.push_back(std::move(a));
    }
    return out;
}

// Which items a draw brings, as slots of one tracker array: Numbers at 0..48,
// Categories at 49 + their index in analysisCategories().
struct Slots {
    static constexpr int kFirstCategory = kNumberCount;
    std::array<std::vector<std::uint16_t>, kNumberCount + 1> byNumber; // member Categories of n
    std::array<std::vector<std::uint16_t>, kZodiacCount> byAnimal; // stored-animal Categories
    std::array<std::vector<std::uint16_t>, 5> byElement; // stored-element Categories
    std::array<std::uint16_t, kZodiacCount> animal{}; // the twelve animals
    std::array<std::uint16_t, 10> tail{}; // 尾0..尾9
    size_t total = 0;

    Slots()
    {
        // Calling the accessor builds the list first if need be, so the slots match the index
        // order of the very list analyse reports from.
        const auto& cats = analysisCategories();
        total = kFirstCategory + cats.size();
        for (size_t i = 0; i < cats.size(); ++i) {
            const AnalysisCategory& c = cats[i];
            const auto slot = std::uint16_t(kFirstCategory + i);
            if (c.animal >= 0)
                animal[size_t(c.animal)] = slot;
            // The tails are recognised by their key alone: 尾3 puts its slot at tail[3], from which
            // analyse fills the tails table.
            if (c.key.size() == 2 && c.key[0] == u'尾' && c.key[1] >= u'0' && c.key[1] <= u'9')
                tail[size_t(c.key[1] - u'0')] = slot;
            switch (c.source) {
            case Source::Members:
                for (int n : c.members)
                    byNumber[size_t(n)].push_back(slot);
                break;
            case Source::StoredAnimal:
                for (int z = 0; z < kZodiacCount; ++z)
                    if (c.animals >> z & 1u)
                        byAnimal[size_t(z)].push_back(slot);
                break;
            case Source::StoredElement:
                byElement[size_t(c.element)].push_back(slot);
                break;
            }
        }
    }
};

const Slots& slots()
{
    static const Slots s;
    return s;
}

// [animal of the year][Number]: the bit of the Number's animal in that year's
// catalogue, where Number n has the animal of the year n - 1 years before.
struct AnimalBits {
    std::array<std::array<std::uint16_t, kNumberCount + 1>, kZodiacCount> of{};
    AnimalBits()
    {
        // 2008 is a year of Zodiac 0, so 2008 + a is a year of animal a. With a = 0, Number 1
        // takes 2008 itself and Number 2 takes 2007, Zodiac 11, which is bit 11.
        for (int a = 0; a < kZodiacCount; ++a)
            for (int n = 1; n <= kNumberCount; ++n)
                of[size_t(a)][size_t(n)] = std::uint16_t(1u << unsigned(zodiacOfYear(2008 + a - n + 1)));
    }
};

const AnimalBits& animalBits()
{
    static const AnimalBits bits;
    return bits;
}

// The running gaps of one item. came() must be called with positions that never go down, and
// figures() once the window is done. With L = 10 and comings at 2, 5 and 6 the gaps are 2, 2, 0
// and 3: count 3, current 3, longest 3, average 7 / 4 = 1.75.
struct Track {
    int count = 0;
    int last = -1; // window position of the last coming
    int longest = 0;

    // Without a branch: a second coming in the same draw has a gap of -1
    // and changes nothing, so the all-seven mode needs no set of its own.
    void came(int at)
    {
        longest = std::max(longest, at - last - 1);
        count += int(last != at);
        last = at;
    }
    Figures figures(int length) const
    {
        Figures f;
        f.count = count;
        // With last still -1 this gives the whole length, the omission of an item that never came.
        f.current = length - 1 - last;
        f.longest = std::max(longest, f.current);
        // The divisor is at least 1, so an item without a coming, or an empty window, needs no
        // special case.
        f.average = double(length - count) / double(count + 1);
        return f;
    }
};

std::vector<int> topTen(const std::array<Figures, kNumberCount>& numbers, int Figures::*field)
{
    std::array<int, kNumberCount> order;
    // Starting in ascending order matters: the stable sort keeps it among equal figures, so ties
    // go to the smaller Number.
    for (int n = 1; n <= kNumberCount; ++n)
        order[size_t(n - 1)] = n;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return numbers[size_t(a - 1)].*field > numbers[size_t(b - 1)].*field; });
    return std::vector<int>(order.begin(), order.begin() + kHotColdSize);
}

} // namespace

DrawSeries DrawSeries::fromHistory(const history::DrawHistory& history, NewYear newYear)
{
    static const auto zodiacs = gbkNames(kZodiacNames);
    static const auto elements = gbkNames(kElementNames);
    DrawSeries series;
    series.draws_.reserve(history.size());
    for (size_t i = 0; i < history.size(); ++i) {
        const history::DrawRecord& r = history[i];
        // This check comes before any field is read, because digits() and the date arithmetic
        // below rely on the record's form.
        if (!r.isWellFormed())
            continue;
        Draw d;
        // The index into the history, not into the series: the two drift apart as soon as a record
        // has been skipped.
        d.record = std::uint32_t(i);
        d.special = std::uint8_t(digits(r.special()));
        // Number n is bit n, not bit n - 1, as NumberSet masks have it: "07" sets bit 7.
        for (int k = 1; k <= 6; ++k)
            d.six |= std::uint64_t(1) << digits(r.regular(k));
        d.seven = d.six | std::uint64_t(1) << d.special;
        const std::string_view date = r.date();
        // For 20260103 the pairs give 20000000 + 260000 + 100 + 3.
        const int yyyymmdd = digits(date.substr(0, 2)) * 1000000 + digits(date.substr(2, 2)) * 10000 +
                             digits(date.substr(4, 2)) * 100 + digits(date.substr(6, 2));
        d.yearAnimal = std::int8_t(zodiacOfYear(lotteryYear(std::uint32_t(yyyymmdd), newYear)));
        d.zodiac = std::int8_t(storedIndex(r.zodiac(), zodiacs));
        d.element = std::int8_t(storedIndex(r.element(), elements));
        series.draws_.push_back(d);
    }
    return series;
}

size_t DrawSeries::windowStart(int window) const
{
    // Handles zero, negative and oversized windows as the whole series; the subtraction below
    // therefore cannot wrap. 200 draws and a window of 30 start at 170.
    if (window <= kAllDraws || size_t(window) >= draws_.size())
        return 0;
    return draws_.size() - size_t(window);
}

std::uint16_t sevenAnimals(const Draw& draw)
{
    const auto& of = animalBits().of[size_t(draw.yearAnimal)];
    std::uint16_t out = 0;
    // Numbers of the same animal set the same bit, so an animal counts once however many of the
    // seven are of it.
    for (int n : NumberSet::fromMask(draw.seven))
        out |= of[size_t(n)];
    return out;
}

bool AnalysisCategory::comesIn(const Draw& draw, Mode mode) const
{
    switch (source) {
    case Source::Members:
        return mode == Mode::Special ? members.contains(draw.special) : (members.mask() & draw.seven) != 0;
    case Source::StoredElement:
        // An element of -1 equals no Element, so an unknown stored character needs no check of its
        // own here.
        return mode == Mode::Special && draw.element == std::int8_t(element);
    case Source::StoredAnimal:
        if (mode == Mode::AllSeven)
            return animal >= 0 && (sevenAnimals(draw) >> animal & 1u);
        // The sign is tested first because shifting by -1 is undefined.
        return draw.zodiac >= 0 && (animals >> draw.zodiac & 1u);
    }
    return false;
}

NumberSet numbersOf(const AnalysisCategory& category, const CategoryCatalogue& catalogue)
{
    switch (category.source) {
    case Source::Members:
        return category.members;
    case Source::StoredElement:
        return catalogue.elementNumbers(category.element);
    case Source::StoredAnimal: {
        NumberSet out;
        // A Category with several animals gets the union of their Numbers in the given catalogue's
        // year.
        for (int z = 0; z < kZodiacCount; ++z)
            if (category.animals >> z & 1u)
                out = out | catalogue.animalNumbers(Zodiac(z));
        return out;
    }
    }
    return {};
}

const std::vector<AnalysisCategory>& analysisCategories()
{
    static const std::vector<AnalysisCategory> list = buildCategories();
    return list;
}

Analysis analyse(const DrawSeries& series, int window, Mode mode)
{
    const Slots& s = slots();
    const AnimalBits& bits = animalBits();
    Analysis a;
    a.mode = mode;
    a.firstDraw = series.windowStart(window);
    // The window actually used, which is smaller than the one asked for when the series is short;
    // all gap figures are based on it.
    a.window = int(series.size() - a.firstDraw);

    std::vector<Track> tracks(s.total);
    const Draw* draws = series.draws().data() + a.firstDraw;
    // Positions count from the window's start, so comings before the window have no influence on
    // the leading gap.
    for (int at = 0; at < a.window; ++at) {
        const Draw& d = draws[at];
        if (mode == Mode::Special) {
            tracks[size_t(d.special - 1)].came(at);
            for (std::uint16_t slot : s.byNumber[d.special])
                tracks[slot].came(at);
            if (d.zodiac >= 0)
                for (std::uint16_t slot : s.byAnimal[size_t(d.zodiac)])
                    tracks[slot].came(at);
            if (d.element >= 0)
                for (std::uint16_t slot : s.byElement[size_t(d.element)])
                    tracks[slot].came(at);
        } else {
            const auto& animalOf = bits.of[size_t(d.yearAnimal)];
            unsigned animals = 0;
            // Several of the seven may belong to one Category, so came() can be called repeatedly
            // for a slot at the same position; Track counts that as one coming.
            for (int n : NumberSet::fromMask(d.seven)) {
                tracks[size_t(n - 1)].came(at);
                for (std::uint16_t slot : s.byNumber[size_t(n)])
                    tracks[slot].came(at);
                animals |= animalOf[size_t(n)];
            }
            // Each round takes the lowest set bit and then clears it: a mask of 9 feeds the tracks
            // of Zodiac 0 and Zodiac 3.
            for (; animals != 0; animals &= animals - 1)
                tracks[s.animal[size_t(std::countr_zero(animals))]].came(at);
        }
    }

    for (int n = 1; n <= kNumberCount; ++n)
        a.numbers[size_t(n - 1)] = tracks[size_t(n - 1)].figures(a.window);
    const auto& cats = analysisCategories();
    a.categories.reserve(cats.size());
    for (size_t i = 0; i < cats.size(); ++i) {
        // The tracks of these Categories are not fed in this mode and would show a full-length
        // omission, so they are left out.
        if (mode == Mode::AllSeven && cats[i].source != Source::Members && cats[i].animal < 0)
            continue;
        // The pointer goes into the static list and stays valid after the Analysis is copied. The
        // track is found by i, the index in the full list, not by the position in a.categories.
        a.categories.push_back({&cats[i], tracks[Slots::kFirstCategory + i].figures(a.window)});
    }
    for (int z = 0; z < kZodiacCount; ++z)
        a.animals[size_t(z)] = tracks[s.animal[size_t(z)]].figures(a.window);
    for (int d = 0; d < 10; ++d)
        a.tails[size_t(d)] = tracks[s.tail[size_t(d)]].figures(a.window);
    // Without a draw all figures are 0 and the ranking would merely list Numbers 1 to 10, so both
    // lists stay empty.
    if (a.window > 0) {
        a.hot = topTen(a.numbers, &Figures::count);
        a.cold = topTen(a.numbers, &Figures::current);
    }
    return a;
}

std::u16string averageText(double average)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", average);
    return toU16(buffer);
}

} // namespace numpick::analysis
