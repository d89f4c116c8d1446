#pragma once
// The fixed vocabulary of the program: the 49 Numbers, their attributes and
// every named Category. Attributes that depend on the lottery year (zodiac
// animal, five element) are built from the rules for a CatalogueYear; 2019
// is the year everywhere unless the user picks another one.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numpick {

inline constexpr int kNumberCount = 49;
inline constexpr int kDefaultCatalogueYear = 2019;

// A Number is an int 1..49; these are its fixed attributes.
constexpr int tailOf(int n)
{
    return n % 10;
}
constexpr int headOf(int n)
{
    return n / 10;
}
constexpr int sumOf(int n)
{
    return n / 10 + n % 10;
}
constexpr int sumTailOf(int n)
{
    return sumOf(n) % 10;
}
constexpr bool isBig(int n)
{
    return n >= 25;
}
constexpr bool isOdd(int n)
{
    return n % 2 == 1;
}
constexpr bool isSumOdd(int n)
{
    return sumOf(n) % 2 == 1;
}
constexpr bool isSumBig(int n)
{
    return sumOf(n) >= 7;
}
constexpr bool isTailBig(int n)
{
    return tailOf(n) >= 5;
}
constexpr int segmentOf(int n)
{
    return (n - 1) / 7 + 1;
}
constexpr int zodiacIndexOf(int n)
{
    return (n - 1) % 12 + 1;
}
constexpr bool isNumber(int n)
{
    return n >= 1 && n <= kNumberCount;
}

// "01".."49" and "０１".."４９".
std::u16string numberText(int n);
std::u16string fullWidthText(int n);

class NumberSet {
public:
    constexpr NumberSet() = default;
    static constexpr NumberSet fromMask(std::uint64_t mask) { return NumberSet(mask & kAllMask); }
    static constexpr NumberSet all() { return NumberSet(kAllMask); }
    template <class Pred> static constexpr NumberSet where(Pred pred)
    {
        NumberSet s;
        for (int n = 1; n <= kNumberCount; ++n)
            if (pred(n))
                s.insert(n);
        return s;
    }

    constexpr bool contains(int n) const { return isNumber(n) && (bits_ >> n & 1u); }
    constexpr void insert(int n)
    {
        if (isNumber(n))
            bits_ |= std::uint64_t(1) << n;
    }
    constexpr void erase(int n)
    {
        if (isNumber(n))
            bits_ &= ~(std::uint64_t(1) << n);
    }
    constexpr int size() const { return std::popcount(bits_); }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint64_t mask() const { return bits_; }

    constexpr NumberSet operator|(NumberSet o) const { return NumberSet(bits_ | o.bits_); }
    constexpr NumberSet operator&(NumberSet o) const { return NumberSet(bits_ & o.bits_); }
    constexpr NumberSet operator-(NumberSet o) const { return NumberSet(bits_ & ~o.bits_); }
    constexpr NumberSet complement() const { return NumberSet(~bits_ & kAllMask); }
    constexpr bool operator==(const NumberSet&) const = default;

    class iterator {
    public:
        constexpr explicit iterator(std::uint64_t rest) : rest_(rest) { }
        constexpr int operator*() const { return std::countr_zero(rest_); }
        constexpr iterator& operator++()
        {
            rest_ &= rest_ - 1;
            return *this;
        }
        constexpr bool operator==(const iterator&) const = default;

    private:
        std::uint64_t rest_;
    };
    constexpr iterator begin() const { return iterator(bits_); }
    constexpr iterator end() const { return iterator(0); }

    std::vector<int> numbers() const;
    // "01 02 03": two digits, single spaces, ascending.
    std::u16string text() const;

private:
    static constexpr std::uint64_t kAllMask = ((std::uint64_t(1) << 50) - 1) & ~std::uint64_t(1);
    constexpr explicit NumberSet(std::uint64_t bits) : bits_(bits) { }
    std::uint64_t bits_ = 0;
};

enum class Zodiac : std::uint8_t { Rat, Ox, Tiger, Rabbit, Dragon, Snake, Horse, Goat, Monkey, Rooster, Dog, Pig };
inline constexpr int kZodiacCount = 12;
inline constexpr std::array<std::u16string_view, 12> kZodiacNames = {u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                                                     u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
inline constexpr std::u16string_view zodiacName(Zodiac z)
{
    return kZodiacNames[size_t(z)];
}

enum class Element : std::uint8_t { Metal, Wood, Water, Fire, Earth };
inline constexpr std::array<std::u16string_view, 5> kElementNames = {u"金", u"木", u"水", u"火", u"土"};
inline constexpr std::u16string_view elementName(Element e)
{
    return kElementNames[size_t(e)];
}

enum class WaveColour : std::uint8_t { Red, Blue, Green };
inline constexpr std::array<std::u16string_view, 3> kWaveNames = {u"红", u"蓝", u"绿"};
inline constexpr std::u16string_view waveName(WaveColour w)
{
    return kWaveNames[size_t(w)];
}

// Wave colours never change with the year.
inline constexpr NumberSet kRedWave = NumberSet::where([](int n) {
    constexpr int red[] = {1, 2, 7, 8, 12, 13, 18, 19, 23, 24, 29, 30, 34, 35, 40, 45, 46};
    for (int r : red)
        if (r == n)
            return true;
    return false;
});
inline constexpr NumberSet kBlueWave = NumberSet::where([](int n) {
    constexpr int blue[] = {3, 4, 9, 10, 14, 15, 20, 25, 26, 31, 36, 37, 41, 42, 47, 48};
    for (int b : blue)
        if (b == n)
            return true;
    return false;
});
inline constexpr NumberSet kGreenWave = NumberSet::all() - kRedWave - kBlueWave;

constexpr WaveColour waveOf(int n)
{
    return kRedWave.contains(n) ? WaveColour::Red : kBlueWave.contains(n) ? WaveColour::Blue : WaveColour::Green;
}

// The animal of a calendar year: 2008 is 鼠.
constexpr Zodiac zodiacOfYear(int year)
{
    return Zodiac(((year - 2008) % 12 + 12) % 12);
}
// The NaYin element of a calendar year: 1984 is 甲子, two years per entry.
constexpr Element nayinElementOfYear(int year)
{
    constexpr Element kSequence[30] = {Element::Metal, Element::Fire,  Element::Wood,  Element::Earth, Element::Metal,
                                       Element::Fire,  Element::Water, Element::Earth, Element::Metal, Element::Wood,
                                       Element::Water, Element::Earth, Element::Fire,  Element::Wood,  Element::Water,
                                       Element::Metal, Element::Fire,  Element::Wood,  Element::Earth, Element::Metal,
                                       Element::Fire,  Element::Water, Element::Earth, Element::Metal, Element::Wood,
                                       Element::Water, Element::Earth, Element::Fire,  Element::Wood,  Element::Water};
    return kSequence[(((year - 1984) % 60 + 60) % 60) / 2];
}
// The element of an animal, fixed for ever.
constexpr Element elementOfAnimal(Zodiac z)
{
    switch (z) {
    case Zodiac::Monkey:
    case Zodiac::Rooster:
        return Element::Metal;
    case Zodiac::Tiger:
    case Zodiac::Rabbit:
        return Element::Wood;
    case Zodiac::Rat:
    case Zodiac::Pig:
        return Element::Water;
    case Zodiac::Snake:
    case Zodiac::Horse:
        return Element::Fire;
    default:
        return Element::Earth;
    }
}

struct NumberAttributes {
    int number = 0;
    int tail = 0;
    int head = 0;
    int sum = 0;
    int sumTail = 0;
    bool big = false;
    bool odd = false;
    bool sumOdd = false;
    bool sumBig = false;
    bool tailBig = false;
    int segment = 0;
    int mod3 = 0, mod4 = 0, mod6 = 0, mod7 = 0;
    WaveColour wave = WaveColour::Red;
    int zodiacIndex = 0;
    Zodiac zodiac = Zodiac::Rat;
    Element element = Element::Metal;
};

enum class CategoryKind : std::uint8_t {
    Tail,
    TailSize,
    Sum,
    SumParitySize,
    Size,
    HalfWave,
    HalfHead,
    SumTail,
    ElementByNumber,
    ElementByAnimal,
    Parity,
    HalfParity,
    Wave,
    Head,
    Segment,
    Mod3,
    Mod4,
    Mod6,
    Mod7,
    ZodiacGroup,
    ZodiacColumn,
    Reference,
};

struct Category {
    std::u16string key;
    std::u16string caption;
    std::u16string tipLabel;
    std::u16string group; // the picking page's group box caption; empty off the panel
    CategoryKind kind = CategoryKind::Tail;
    NumberSet members;
    std::uint16_t zodiacColumns = 0; // bit k-1 for every column k covered whole
    std::vector<Zodiac> animals; // zodiac groups and elements by animal
    bool onPanel = false; // one of the 120 check boxes

    std::vector<int> columns() const;
};

class CategoryCatalogue {
public:
    explicit CategoryCatalogue(int year = kDefaultCatalogueYear);
    // One shared instance per year, built on first use.
    static const CategoryCatalogue& forYear(int year);
    static const CategoryCatalogue& standard() { return forYear(kDefaultCatalogueYear); }

    int catalogueYear() const { return year_; }

    const Category* find(std::u16string_view key) const;
    NumberSet members(std::u16string_view key) const;
    std::vector<int> zodiacColumnsOf(std::u16string_view key) const;

    NumberAttributes attributes(int n) const;
    NumberSet zodiacColumn(int k) const;
    Zodiac animalOf(int k) const { return columnAnimal_[size_t(k - 1)]; }
    int columnOf(Zodiac animal) const;
    NumberSet animalNumbers(Zodiac animal) const { return zodiacColumn(columnOf(animal)); }
    Element elementOf(int n) const { return numberElement_[size_t(n - 1)]; }
    NumberSet elementNumbers(Element e) const;

    // The 120 check-box Categories, group by group as the panel shows them.
    const std::vector<const Category*>& panelCategories() const { return panel_; }
    // 肖01..肖12.
    const std::vector<const Category*>& zodiacCategories() const { return zodiac_; }
    // The 12 reference-only 码类 Categories.
    const std::vector<const Category*>& referenceCategories() const { return reference_; }
    const std::vector<Category>& all() const { return all_; }

private:
    void build();
    int year_;
    std::array<Zodiac, 12> columnAnimal_{};
    std::array<Element, kNumberCount> numberElement_{};
    std::vector<Category> all_;
    std::vector<const Category*> panel_, zodiac_, reference_;
};

} // namespace numpick
