#include "catalogue/catalogue.h"

#include <map>
#include <memory>
#include <mutex>

namespace numpick {
namespace {

constexpr std::u16string_view kDigits = u"0123456789";
constexpr std::u16string_view kFullDigits = u"０１２３４５６７８９";

std::u16string digit(int d)
{
    return std::u16string(1, kDigits[size_t(d)]);
}
std::u16string num(int v)
{
    return v >= 10 ? digit(v / 10) + digit(v % 10) : digit(v);
}

// Animals of the zodiac groups, fixed for ever.
struct GroupDef {
    std::u16string_view key;
    std::u16string_view group;
    std::array<Zodiac, 6> animals;
};
using Z = Zodiac;
constexpr std::u16string_view kGroupYinYang = u"杀阴阳肖、吉凶肖、单双笔画肖";
constexpr std::u16string_view kGroupSegment = u"杀段数、天地肖、前后肖";
constexpr std::u16string_view kGroupParity = u"杀单双、家野、半单双";
constexpr GroupDef kZodiacGroups[] = {
    {u"天肖", kGroupSegment, {Z::Ox, Z::Rabbit, Z::Dragon, Z::Horse, Z::Monkey, Z::Pig}},
    {u"地肖", kGroupSegment, {Z::Rat, Z::Tiger, Z::Snake, Z::Goat, Z::Rooster, Z::Dog}},
    {u"前肖", kGroupSegment, {Z::Rat, Z::Ox, Z::Tiger, Z::Rabbit, Z::Dragon, Z::Snake}},
    {u"后肖", kGroupSegment, {Z::Horse, Z::Goat, Z::Monkey, Z::Rooster, Z::Dog, Z::Pig}},
    {u"家畜", kGroupParity, {Z::Ox, Z::Horse, Z::Goat, Z::Rooster, Z::Dog, Z::Pig}},
    {u"野兽", kGroupParity, {Z::Rat, Z::Tiger, Z::Rabbit, Z::Dragon, Z::Snake, Z::Monkey}},
    {u"阴肖", kGroupYinYang, {Z::Rat, Z::Dragon, Z::Snake, Z::Horse, Z::Dog, Z::Pig}},
    {u"阳肖", kGroupYinYang, {Z::Ox, Z::Tiger, Z::Rabbit, Z::Goat, Z::Monkey, Z::Rooster}},
    {u"吉肖", kGroupYinYang, {Z::Rabbit, Z::Dragon, Z::Snake, Z::Horse, Z::Goat, Z::Rooster}},
    {u"凶肖", kGroupYinYang, {Z::Rat, Z::Ox, Z::Tiger, Z::Monkey, Z::Dog, Z::Pig}},
    {u"单笔画生肖", kGroupYinYang, {Z::Rat, Z::Dragon, Z::Snake, Z::Horse, Z::Rooster, Z::Pig}},
    {u"双笔画生肖", kGroupYinYang, {Z::Ox, Z::Tiger, Z::Rabbit, Z::Goat, Z::Monkey, Z::Dog}},
};

// Reference-only 码类, listed because they follow no attribute rule.
struct ReferenceDef {
    std::u16string_view label;
    std::array<int, 25> numbers; // zero-terminated
};
constexpr ReferenceDef kReferenceSets[] = {
    {u"东　码", {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}},
    {u"南　码", {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
    {u"西　码", {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {u"北　码", {1, 2, 3, 4, 5, 6, 43, 44, 45, 46, 47, 48, 49}},
    {u"前落码", {1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 21, 22, 23, 24, 33, 34, 35, 36, 37, 38, 39, 40}},
    {u"后落码", {9, 10, 11, 12, 13, 14, 15, 16, 25, 26, 27, 28, 29, 30, 31, 32, 41, 42, 43, 44, 45, 46, 47, 48, 49}},
    {u"内围码", {9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27, 30, 31, 32, 33, 34, 37, 38, 39, 40, 41}},
    {u"外围码", {1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 21, 22, 28, 29, 35, 36, 42, 43, 44, 45, 46, 47, 48, 49}},
    {u"楼上码", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25, 26, 27, 28}},
    {u"楼下码", {22, 23, 24, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}},
    {u"左边码", {1, 2, 3, 4, 8, 9, 10, 11, 15, 16, 17, 18, 22, 23, 24, 29, 30, 31, 36, 37, 38, 43, 44, 45}},
    {u"右边码", {5, 6, 7, 12, 13, 14, 19, 20, 21, 25, 26, 27, 28, 32, 33, 34, 35, 39, 40, 41, 42, 46, 47, 48, 49}},
};

constexpr std::u16string_view kHeadDoors[5] = {u"一门", u"二门", u"三门", u"四门", u"五门"};

} // namespace

std::u16string numberText(int n)
{
    return digit(n / 10 % 10) + digit(n % 10);
}

std::u16string fullWidthText(int n)
{
    return std::u16string{kFullDigits[size_t(n / 10 % 10)], kFullDigits[size_t(n % 10)]};
}

std::vector<int> NumberSet::numbers() const
{
    std::vector<int> out;
    out.reserve(size_t(size()));
    for (int n : *this)
        out.push_back(n);
    return out;
}

std::u16string NumberSet::text() const
{
    std::u16string out;
    for (int n : *this) {
        if (!out.empty())
            out += u' ';
        out += numberText(n);
    }
    return out;
}

std::vector<int> Category::columns() const
{
    std::vector<int> out;
    for (int k = 1; k <= 12; ++k)
        if (zodiacColumns >> (k - 1) & 1u)
            out.push_back(k);
    return out;
}

CategoryCatalogue::CategoryCatalogue(int year) : year_(year)
{
    for (int k = 1; k <= 12; ++k)
        columnAnimal_[size_t(k - 1)] = zodiacOfYear(year - k + 1);
    for (int n = 1; n <= kNumberCount; ++n)
        numberElement_[size_t(n - 1)] = nayinElementOfYear(year - n + 1);
    build();
}

const CategoryCatalogue& CategoryCatalogue::forYear(int year)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CategoryCatalogue>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[year];
    if (!slot)
        slot = std::make_unique<CategoryCatalogue>(year);
    return *slot;
}

NumberSet CategoryCatalogue::zodiacColumn(int k) const
{
    return NumberSet::where([k](int n) { return zodiacIndexOf(n) == k; });
}

int CategoryCatalogue::columnOf(Zodiac animal) const
{
    for (int k = 1; k <= 12; ++k)
        if (columnAnimal_[size_t(k - 1)] == animal)
            return k;
    return 1;
}

NumberSet CategoryCatalogue::elementNumbers(Element e) const
{
    return NumberSet::where([&](int n) { return elementOf(n) == e; });
}

NumberAttributes CategoryCatalogue::attributes(int n) const
{
    NumberAttributes a;
    if (!isNumber(n))
        return a;
    a.number = n;
    a.tail = tailOf(n);
    a.head = headOf(n);
    a.sum = sumOf(n);
    a.sumTail = sumTailOf(n);
    a.big = isBig(n);
    a.odd = isOdd(n);
    a.sumOdd = isSumOdd(n);
    a.sumBig = isSumBig(n);
    a.tailBig = isTailBig(n);
    a.segment = segmentOf(n);
    a.mod3 = n % 3;
    a.mod4 = n % 4;
    a.mod6 = n % 6;
    a.mod7 = n % 7;
    a.wave = waveOf(n);
    a.zodiacIndex = zodiacIndexOf(n);
    a.zodiac = animalOf(a.zodiacIndex);
    a.element = elementOf(n);
    return a;
}

const Category* CategoryCatalogue::find(std::u16string_view key) const
{
    for (const Category& c : all_)
        if (c.key == key)
            return &c;
    return nullptr;
}

NumberSet CategoryCatalogue::members(std::u16string_view key) const
{
    const Category* c = find(key);
    return c ? c->members : NumberSet();
}

std::vector<int> CategoryCatalogue::zodiacColumnsOf(std::u16string_view key) const
{
    const Category* c = find(key);
    return c ? c->columns() : std::vector<int>();
}

void CategoryCatalogue::build()
{
    all_.clear();
    all_.reserve(160);
    auto add = [&](std::u16string key, std::u16string caption, std::u16string tipLabel, std::u16string_view group,
                   CategoryKind kind, NumberSet members, bool onPanel) -> Category& {
        Category c;
        c.key = std::move(key);
        c.caption = std::move(caption);
        c.tipLabel = std::move(tipLabel);
        c.group = std::u16string(group);
        c.kind = kind;
        c.members = members;
        c.onPanel = onPanel;
        // Only these families are built from whole zodiac columns; others
        // (单 holds every odd column, for one) never press a zodiac button.
        const bool byColumns = kind == CategoryKind::Mod3 || kind == CategoryKind::Mod4 || kind == CategoryKind::Mod6 ||
                               kind == CategoryKind::ElementByAnimal || kind == CategoryKind::ZodiacGroup ||
                               kind == CategoryKind::ZodiacColumn;
        for (int k = 1; byColumns && k <= 12; ++k) {
            const NumberSet column = zodiacColumn(k);
            if ((members & column) == column)
                c.zodiacColumns |= std::uint16_t(1u << (k - 1));
        }
        all_.push_back(std::move(c));
        return all_.back();
    };
    auto same = [&](std::u16string_view key, std::u16string_view group, CategoryKind kind,
                    NumberSet members) -> Category& {
        return add(std::u16string(key), std::u16string(key), std::u16string(key), group, kind, members, true);
    };
    auto animalsNumbers = [&](const auto& animals) {
        NumberSet s;
        for (Zodiac z : animals)
            s = s | animalNumbers(z);
        return s;
    };

    // 杀大小尾、尾数
    constexpr std::u16string_view gTail = u"杀大小尾、尾数";
    same(u"大尾", gTail, CategoryKind::TailSize, NumberSet::where(isTailBig));
    same(u"小尾", gTail, CategoryKind::TailSize, NumberSet::where([](int n) { return !isTailBig(n); }));
    for (int d = 0; d <= 9; ++d)
        add(u"尾" + digit(d), digit(d), digit(d) + u"尾", gTail, CategoryKind::Tail,
            NumberSet::where([d](int n) { return tailOf(n) == d; }), true);

    // 杀合数
    constexpr std::u16string_view gSum = u"杀合数";
    same(u"合单", gSum, CategoryKind::SumParitySize, NumberSet::where(isSumOdd));
    same(u"合双", gSum, CategoryKind::SumParitySize, NumberSet::where([](int n) { return !isSumOdd(n); }));
    same(u"合大", gSum, CategoryKind::SumParitySize, NumberSet::where(isSumBig));
    same(u"合小", gSum, CategoryKind::SumParitySize, NumberSet::where([](int n) { return !isSumBig(n); }));
    for (int k = 1; k <= 13; ++k)
        add(u"合" + num(k), num(k), numberText(k) + u"合", gSum, CategoryKind::Sum,
            NumberSet::where([k](int n) { return sumOf(n) == k; }), true);

    // 杀大小、半波
    constexpr std::u16string_view gSize = u"杀大小、半波";
    same(u"大", gSize, CategoryKind::Size, NumberSet::where(isBig));
    same(u"小", gSize, CategoryKind::Size, NumberSet::where([](int n) { return !isBig(n); }));
    const NumberSet waves[3] = {kRedWave, kBlueWave, kGreenWave};
    const NumberSet odd = NumberSet::where(isOdd);
    for (int w = 0; w < 3; ++w) {
        const std::u16string name(kWaveNames[size_t(w)]);
        same(name + u"单", gSize, CategoryKind::HalfWave, waves[w] & odd);
        same(name + u"双", gSize, CategoryKind::HalfWave, waves[w] - odd);
    }

    // 杀半头
    for (int h = 0; h <= 4; ++h) {
        const NumberSet head = NumberSet::where([h](int n) { return headOf(n) == h; });
        same(digit(h) + u"头单", u"杀半头", CategoryKind::HalfHead, head & odd);
        same(digit(h) + u"头双", u"杀半头", CategoryKind::HalfHead, head - odd);
    }

    // 杀合尾
    for (int d = 0; d <= 9; ++d)
        add(digit(d) + u"合尾", digit(d), digit(d) + u"合尾", u"杀合尾", CategoryKind::SumTail,
            NumberSet::where([d](int n) { return sumTailOf(n) == d; }), true);

    // 杀五行
    constexpr std::u16string_view gElement = u"杀五行";
    for (int e = 0; e < 5; ++e) {
        const std::u16string name(kElementNames[size_t(e)]);
        add(name + u"号", name, name + u"号", gElement, CategoryKind::ElementByNumber, elementNumbers(Element(e)),
            true);
    }
    for (int e = 0; e < 5; ++e) {
        const std::u16string name(kElementNames[size_t(e)]);
        std::vector<Zodiac> animals;
        for (int z = 0; z < 12; ++z)
            if (elementOfAnimal(Zodiac(z)) == Element(e))
                animals.push_back(Zodiac(z));
        Category& c = add(name + u"肖", name, name + u"肖", gElement, CategoryKind::ElementByAnimal,
                          animalsNumbers(animals), true);
        c.animals = animals;
    }

    // 杀单双、家野、半单双
    same(u"单", kGroupParity, CategoryKind::Parity, odd);
    same(u"双", kGroupParity, CategoryKind::Parity, odd.complement());
    for (const GroupDef& g : kZodiacGroups)
        if (g.group == kGroupParity)
            same(g.key, g.group, CategoryKind::ZodiacGroup, animalsNumbers(g.animals))
                .animals.assign(g.animals.begin(), g.animals.end());
    const NumberSet big = NumberSet::where(isBig);
    same(u"小单", kGroupParity, CategoryKind::HalfParity, odd - big);
    same(u"小双", kGroupParity, CategoryKind::HalfParity, odd.complement() - big);
    same(u"大单", kGroupParity, CategoryKind::HalfParity, odd & big);
    same(u"大双", kGroupParity, CategoryKind::HalfParity, big - odd);

    // 杀波色、头数（门数）
    constexpr std::u16string_view gWave = u"杀波色、头数（门数）";
    same(u"红波", gWave, CategoryKind::Wave, kRedWave);
    same(u"蓝波", gWave, CategoryKind::Wave, kBlueWave);
    same(u"绿波", gWave, CategoryKind::Wave, kGreenWave);
    for (int h = 0; h <= 4; ++h)
        add(digit(h) + u"头", digit(h) + u"头", digit(h) + u"头（" + std::u16string(kHeadDoors[h]) + u"）", gWave,
            CategoryKind::Head, NumberSet::where([h](int n) { return headOf(n) == h; }), true);

    // 杀阴阳肖、吉凶肖、单双笔画肖
    for (const GroupDef& g : kZodiacGroups)
        if (g.group == kGroupYinYang)
            same(g.key, g.group, CategoryKind::ZodiacGroup, animalsNumbers(g.animals))
                .animals.assign(g.animals.begin(), g.animals.end());

    // 杀段数、天地肖、前后肖
    for (int k = 1; k <= 7; ++k)
        add(digit(k) + u"段", digit(k), digit(k) + u"段", kGroupSegment, CategoryKind::Segment,
            NumberSet::where([k](int n) { return segmentOf(n) == k; }), true);
    for (const GroupDef& g : kZodiacGroups)
        if (g.group == kGroupSegment)
            same(g.key, g.group, CategoryKind::ZodiacGroup, animalsNumbers(g.animals))
                .animals.assign(g.animals.begin(), g.animals.end());

    // 杀模三、模四, 杀模六, 杀模七
    struct ModDef {
        int modulus;
        CategoryKind kind;
        std::u16string_view group;
    };
    constexpr ModDef kMods[] = {{3, CategoryKind::Mod3, u"杀模三、模四"},
                                {4, CategoryKind::Mod4, u"杀模三、模四"},
                                {6, CategoryKind::Mod6, u"杀模六"},
                                {7, CategoryKind::Mod7, u"杀模七"}};
    for (const ModDef& m : kMods)
        for (int r = 0; r < m.modulus; ++r)
            same(digit(m.modulus) + u"余" + digit(r), m.group, m.kind,
                 NumberSet::where([&](int n) { return n % m.modulus == r; }));

    // Zodiac columns (the buttons above the panel).
    for (int k = 1; k <= 12; ++k)
        add(u"肖" + numberText(k), std::u16string(zodiacName(animalOf(k))), numberText(k) + u"肖", u"",
            CategoryKind::ZodiacColumn, zodiacColumn(k), false)
            .animals = {animalOf(k)};

    // 码类, for the reference text only.
    for (const ReferenceDef& r : kReferenceSets) {
        NumberSet s;
        for (int n : r.numbers)
            s.insert(n);
        add(std::u16string(r.label), std::u16string(r.label), std::u16string(r.label), u"", CategoryKind::Reference, s,
            false);
    }

    panel_.clear();
    zodiac_.clear();
    reference_.clear();
    for (const Category& c : all_) {
        if (c.onPanel)
            panel_.push_back(&c);
        else if (c.kind == CategoryKind::ZodiacColumn)
            zodiac_.push_back(&c);
        else
            reference_.push_back(&c);
    }
}

} // namespace numpick
