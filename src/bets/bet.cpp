/*
 * Reads a bet from a line of four fields, writes it back as text, and splits it into the units it
 * stands for. parseBet finds the play by its name, has parseSelection fill the fields of Bet that
 * suit the play, and refuses a bet with too many units. The first problem found ends the reading
 * and comes back as an Error with a message for the player. For the split, unitSource reduces a
 * bet to a list of items and how many of them a unit takes. Counting, stepping and direct access
 * all start from it, so they agree on number and order.
 */
#include "bets/bet.h"

#include "bets/words.h"
#include "picking/combinations.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <span>

namespace numpick::bets {
namespace {

// Compares each entry's enum value with its position, so a play added or moved in only one of the
// two places stops the build.
constexpr bool playsInOrder()
{
    for (size_t i = 0; i < std::size(kPlays); ++i)
        if (size_t(kPlays[i].play) != i)
            return false;
    return true;
}
static_assert(playsInOrder(), "kPlays is indexed by Play");

// What a name the player writes allows beyond the play it stands for.
enum class Only : std::uint8_t {
    // What the names in kPlays get, and the aliases that are plain synonyms.
    Anything,
    Zodiacs, // 特肖, 一肖, 平特一肖
    Tails, // 平特尾, 尾数
    ZodiacCount, // 二肖 … 十一肖: that many zodiacs
};

// findPlay returns this for official names and aliases alike. The name goes into error messages,
// so the player sees the word that was written and not the play's official one.
struct PlayName {
    std::u16string_view name;
    Play play;
    Only only = Only::Anything;
    int count = 0; // of Only::ZodiacCount
};

// Searched after kPlays, so an alias spelled like an official name would not be reached. Several
// aliases may share a play and differ only in what they allow.
constexpr PlayName kAliases[] = {
    {u"特肖", Play::Special, Only::Zodiacs},
    {u"一肖", Play::AnyOfSeven, Only::Zodiacs},
    {u"平特一肖", Play::AnyOfSeven, Only::Zodiacs},
    {u"平特尾", Play::AnyOfSeven, Only::Tails},
    {u"尾数", Play::AnyOfSeven, Only::Tails},
    {u"二中二", Play::TwoAll},
    {u"三中三", Play::ThreeAll},
    {u"二肖", Play::ZodiacGroup, Only::ZodiacCount, 2},
    {u"三肖", Play::ZodiacGroup, Only::ZodiacCount, 3},
    {u"四肖", Play::ZodiacGroup, Only::ZodiacCount, 4},
    {u"五肖", Play::ZodiacGroup, Only::ZodiacCount, 5},
    {u"六肖", Play::ZodiacGroup, Only::ZodiacCount, 6},
    {u"七肖", Play::ZodiacGroup, Only::ZodiacCount, 7},
    {u"八肖", Play::ZodiacGroup, Only::ZodiacCount, 8},
    {u"九肖", Play::ZodiacGroup, Only::ZodiacCount, 9},
    {u"十肖", Play::ZodiacGroup, Only::ZodiacCount, 10},
    {u"十一肖", Play::ZodiacGroup, Only::ZodiacCount, 11},
};

// Shown when a play's name is not known. It is written by hand, so a new play or alias has to be
// added here as well.
constexpr std::u16string_view kPlayList =
    u"可用的玩法：特码（特肖） 平码 平特（一肖 尾数） 二全中 三全中 四全中 三中二 二中特 特串 官方六码 "
    u"二连肖…五连肖 二连肖不中…五连肖不中 二连尾…五连尾 二连尾不中…五连尾不中 合肖（二肖…十一肖） "
    u"五不中…十二不中 正1特…正6特 正码1…正码6 总和";
// The same plays as takesBankers accepts, as text for the player. The two must change together.
constexpr std::u16string_view kBankerPlays = u"二全中 三全中 四全中 三中二 二中特 特串";
// The error message in parseSelection spells out 2 and 11 itself, so a change here must be made
// there too.
constexpr int kMinGroup = 2; // 合肖
constexpr int kMaxGroup = 11;

bool isFieldSeparator(char16_t c)
{
    // U+3000 is the full-width space that Chinese input methods type.
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// An empty text is not a number, so it gives false.
bool allAsciiDigits(std::u16string_view s)
{
    if (s.empty())
        return false;
    for (char16_t c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// A run of separators counts as one, and those at either end give no field. The views point into
// line, which must outlive them.
std::vector<std::u16string_view> splitFields(std::u16string_view line)
{
    std::vector<std::u16string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isFieldSeparator(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isFieldSeparator(line[i]))
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Unlike splitFields, this keeps empty pieces: "08,,13" gives three items, so the parsers can
// report the gap. An empty selection gives one empty item, so the result has at least one entry.
std::vector<std::u16string_view> splitItems(std::u16string_view selection)
{
    std::vector<std::u16string_view> items;
    size_t start = 0;
    // i runs one past the last character so that the piece after the last comma is added too.
    for (size_t i = 0; i <= selection.size(); ++i)
        if (i == selection.size() || selection[i] == u',' || selection[i] == u'，') {
            items.push_back(selection.substr(start, i - start));
            start = i + 1;
        }
    return items;
}

std::u16string issueError(std::u16string_view issue)
{
    return u"期数" + inQuotes(issue) + u"应为 7 位数字，如 2019015";
}

std::u16string stakeError(std::u16string_view stake)
{
    return u"金额" + inQuotes(stake) + u"应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5";
}

// One field of a line: something, and no separator that would split it.
bool isOneField(std::u16string_view text)
{
    return !text.empty() && std::none_of(text.begin(), text.end(), isFieldSeparator);
}

std::optional<PlayName> findPlay(std::u16string_view name)
{
    for (const PlayDef& def : kPlays)
        if (def.name == name)
            return PlayName{def.name, def.play};
    for (const PlayName& alias : kAliases)
        if (alias.name == name)
            return alias;
    return std::nullopt;
}

// Stops at the first bad item. The hint is added only when an item is not all digits: 50 is just
// out of range, while 红 among numbers gets the hint.
Result<NumberSet> parseNumbers(const std::vector<std::u16string_view>& items, std::u16string_view hint)
{
    NumberSet numbers;
    for (std::u16string_view item : items) {
        if (item.empty())
            return Error{u"选择中有空项（逗号之间没有号码）"};
        const std::optional<int> n = plainDecimal(item, 2);
        if (!n || !isNumber(*n))
            return Error{inQuotes(item) + u"不是 01 到 49 的号码" +
                         std::u16string(allAsciiDigits(item) ? std::u16string_view() : hint)};
        if (numbers.contains(*n))
            return Error{u"号码 " + numberText(*n) + u" 重复了"};
        numbers.insert(*n);
    }
    return numbers;
}

std::u16string zodiacsOnlyError(std::u16string_view name, std::u16string_view what)
{
    return std::u16string(name) + u"只能选生肖（如 鼠、马），不能选" + inQuotes(what);
}

std::u16string tailsOnlyError(std::u16string_view name, std::u16string_view what)
{
    return std::u16string(name) + u"只能选尾数（如 0尾、3尾），不能选" + inQuotes(what);
}

// Zodiac or tail words, none twice, as a mask of Zodiac values or tail
// digits.
Result<std::uint16_t> parseSigns(std::u16string_view name, const std::vector<std::u16string_view>& items, bool tails)
{
    std::uint16_t mask = 0;
    for (std::u16string_view item : items) {
        if (item.empty())
            return Error{tails ? u"选择中有空项（逗号之间没有尾数）" : u"选择中有空项（逗号之间没有生肖）"};
        const int word = betWordIndex(item);
        if (tails ? !isTailWord(word) : !isZodiacWord(word))
            return Error{tails ? tailsOnlyError(name, item) : zodiacsOnlyError(name, item)};
        // Zodiac words are used as bit numbers as they stand. Tail words are shifted down to start
        // at 0, so 3尾 sets bit 3.
        const int bit = tails ? word - kFirstTailWord : word;
        // The shift binds tighter than the &, so this tests the item's own bit.
        if (mask >> bit & 1u)
            return Error{(tails ? u"尾数 " : u"生肖 ") + std::u16string(item) + u" 重复了"};
        mask = std::uint16_t(mask | 1u << bit);
    }
    return mask;
}

std::u16string wordList(std::span<const std::u16string_view> words)
{
    std::u16string out;
    for (std::u16string_view w : words)
        out += std::u16string(out.empty() ? u"" : u" ") + std::u16string(w);
    return out;
}

// "08拖13,18,28": the bankers in every unit, each combination of the
// dragged numbers filling it.
Result<void> parseBankers(Bet& bet, std::u16string_view name, std::u16string_view selection)
{
    // Comes first, so that a play without bankers is refused before any of its numbers are looked
    // at.
    if (!takesBankers(bet.play))
        return Error{std::u16string(name) + u"不能用拖头（可以拖头的玩法：" + std::u16string(kBankerPlays) + u"）"};
    // parseSelection calls this only when the selection contains 拖, so at is a real position.
    const size_t at = selection.find(u'拖');
    const std::u16string_view before = selection.substr(0, at), after = selection.substr(at + 1);
    if (after.find(u'拖') != std::u16string_view::npos)
        return Error{u"拖头只能有一个“拖”字，如 08拖13,18,28"};
    if (before.empty())
        return Error{u"拖头的胆码（“拖”字前的号码）不能为空，如 08拖13,18,28"};
    if (after.empty())
        return Error{u"拖头的拖码（“拖”字后的号码）不能为空，如 08拖13,18,28"};
    auto bankers = parseNumbers(splitItems(before), {});
    if (!bankers)
        return bankers.error();
    auto dragged = parseNumbers(splitItems(after), {});
    if (!dragged)
        return dragged.error();
    const int k = unitSize(bet.play);
    // At least one place in a unit must be left for a dragged number. With three numbers to a
    // unit, two bankers are the limit. Without this check unitSource could give a size of zero or
    // less.
    if (bankers->size() >= k)
        return Error{std::u16string(name) + u"每注 " + decimal(k) + u" 个号码，胆码最多 " + decimal(k - 1) +
                     u" 个，这里有 " + decimal(bankers->size()) + u" 个"};
    // A number on both sides would go into a unit twice, and the set would then hold fewer numbers
    // than the play needs.
    if (const NumberSet both = *bankers & *dragged; !both.empty())
        return Error{u"号码 " + numberText(*both.begin()) + u" 既是胆码又是拖码"};
    // The dragged numbers must fill at least one unit: with three to a unit and one banker, at
    // least two are needed.
    if (dragged->size() < k - bankers->size())
        return Error{std::u16string(name) + u"的拖码至少要有 " + decimal(k - bankers->size()) + u" 个，这里只有 " +
                     decimal(dragged->size()) + u" 个"};
    // Both sets are stored only after every check has passed, so a refused selection leaves the
    // bet as it was.
    bet.bankers = *bankers;
    bet.numbers = *dragged;
    return {};
}

// Plays on zodiacs, tails or fixed words are settled inside the switch and return there. Plays on
// numbers, and 特码, leave it through the default case and are handled below. On success one way of
// choosing is filled in: words, zodiacs, tails, or numbers with or without bankers.
Result<void> parseSelection(Bet& bet, const PlayName& name, std::u16string_view selection)
{
    const std::u16string_view written = name.name;
    const PlayKind kind = playKind(bet.play);
    const std::vector<std::u16string_view> items = splitItems(selection);
    const bool single = items.size() == 1;
    const bool numeric = single && allAsciiDigits(items[0]);
    switch (kind) {
    case PlayKind::ZodiacsDrawn:
    case PlayKind::ZodiacsMissed:
    case PlayKind::ZodiacGroup: {
        auto mask = parseSigns(written, items, false);
        if (!mask)
            return mask.error();
        // parseSigns refuses repeats, so the bit count equals the number of items written.
        const int n = std::popcount(*mask);
        // An alias such as 三肖 fixes the count at exactly 3, while 合肖 itself takes any count in its
        // range.
        if (name.only == Only::ZodiacCount && n != name.count)
            return Error{std::u16string(written) + u"要选 " + decimal(name.count) + u" 个生肖，这里有 " + decimal(n) +
                         u" 个"};
        if (kind == PlayKind::ZodiacGroup && (n < kMinGroup || n > kMaxGroup))
            return Error{u"合肖要选 2 到 11 个生肖，这里有 " + decimal(n) + u" 个"};
        // More than the unit size is allowed and is split later: four zodiacs at two to a unit
        // make six units. A 合肖 bet is left out here because all its zodiacs form one unit.
        if (kind != PlayKind::ZodiacGroup && n < unitSize(bet.play))
            return Error{std::u16string(written) + u"至少要选 " + decimal(unitSize(bet.play)) + u" 个生肖，这里只有 " +
                         decimal(n) + u" 个"};
        bet.zodiacs = *mask;
        return {};
    }
    case PlayKind::TailsDrawn:
    case PlayKind::TailsMissed: {
        auto mask = parseSigns(written, items, true);
        if (!mask)
            return mask.error();
        const int n = std::popcount(*mask);
        if (n < unitSize(bet.play))
            return Error{std::u16string(written) + u"至少要选 " + decimal(unitSize(bet.play)) + u" 个尾数，这里只有 " +
                         decimal(n) + u" 个"};
        bet.tails = *mask;
        return {};
    }
    case PlayKind::AnyOfSeven: {
        // A list of several items gets -1, which the tests below refuse just like an unknown word.
        const int word = single ? betWordIndex(items[0]) : -1;
        // The limits of the aliases are tested before the general rule, so that the message can
        // name the alias and what it allows.
        if (name.only == Only::Zodiacs && !isZodiacWord(word))
            return Error{std::u16string(written) + u"只能选一个生肖（如 马），不能选" + inQuotes(selection)};
        if (name.only == Only::Tails && !isTailWord(word))
            return Error{std::u16string(written) + u"只能选一个尾数（如 3尾），不能选" + inQuotes(selection)};
        if (!isZodiacOrTail(word))
            return Error{u"平特只能选一个生肖或尾数（如 马、3尾），不能选" + inQuotes(selection)};
        bet.words = {word};
        return {};
    }
    case PlayKind::PositionWord:
    case PlayKind::SumOfSeven: {
        const bool sum = kind == PlayKind::SumOfSeven;
        const std::span<const std::u16string_view> allowed = sum ? std::span<const std::u16string_view>(kSumWords)
                                                                 : std::span<const std::u16string_view>(kPositionWords);
        const int word = single ? betWordIndex(items[0]) : -1;
        // The sign is tested first, so that wordText is not asked for a negative index.
        if (word < 0 || std::find(allowed.begin(), allowed.end(), wordText(word)) == allowed.end())
            return Error{std::u16string(written) + u"只能选 " + wordList(allowed) + u" 之一，不能选" +
                         inQuotes(selection)};
        bet.words = {word};
        return {};
    }
    default:
        break;
    }
    // The plays on numbers, and 特码 on a word or on zodiacs.
    if (selection.find(u'拖') != std::u16string_view::npos)
        return parseBankers(bet, written, selection);
    if (kind == PlayKind::Special) {
        // items has at least one entry, so all_of cannot be true merely because the list is empty.
        const bool zodiacs = std::all_of(items.begin(), items.end(),
                                         [](std::u16string_view item) { return isZodiacWord(betWordIndex(item)); });
        if (name.only == Only::Zodiacs && !zodiacs) {
            // At least one item is not a zodiac here, so the search finds one and the iterator can
            // be read.
            const auto other = std::find_if(items.begin(), items.end(),
                                            [](std::u16string_view item) { return !isZodiacWord(betWordIndex(item)); });
            return Error{zodiacsOnlyError(written, *other)};
        }
        // Several zodiacs become one word each, and each word is a unit of its own: 鼠,马 makes two
        // units. The words are stored in the order of the Zodiac values, whatever order was
        // written. A single zodiac is taken by the next branch.
        if (zodiacs && !single) {
            auto mask = parseSigns(written, items, false);
            if (!mask)
                return mask.error();
            for (int z = 0; z < kZodiacCount; ++z)
                if (*mask >> z & 1u)
                    bet.words.push_back(zodiacWord(Zodiac(z)));
            return {};
        }
        if (single && !numeric) {
            const int word = betWordIndex(items[0]);
            if (word < 0)
                return Error{u"特码的选择" + inQuotes(items[0]) +
                             u"既不是号码，也不是属性词（如 红、单、大、鼠、3尾、金、红大、家畜）"};
            bet.words = {word};
            return {};
        }
    } else if (single && !numeric) {
        // Caught before parseNumbers, so that a lone word gets a message naming the play and not
        // one about a bad number.
        return Error{std::u16string(written) + u"只能选号码，不能选" + inQuotes(items[0])};
    }
    // A list mixing words and numbers, such as 红,08, gets this far under 特码, and the hint tells
    // the player that a word must stand alone.
    auto numbers = parseNumbers(items, kind == PlayKind::Special ? u"（属性词一注只能选一个）" : std::u16string_view());
    if (!numbers)
        return numbers.error();
    bet.numbers = *numbers;
    if (bet.numbers.size() < unitSize(bet.play))
        return Error{std::u16string(written) + u"至少要选 " + decimal(unitSize(bet.play)) + u" 个号码，这里只有 " +
                     decimal(bet.numbers.size()) + u" 个"};
    return {};
}

std::u16string numbersText(NumberSet numbers, char16_t separator)
{
    std::u16string out;
    for (int n : numbers) {
        if (!out.empty())
            out += separator;
        out += numberText(n);
    }
    return out;
}

// Goes through the bits from the lowest, zodiacs before tails, so the text does not depend on the
// order in which the player wrote the signs.
std::u16string signsText(std::uint16_t zodiacs, std::uint16_t tails, char16_t separator)
{
    std::u16string out;
    const auto add = [&](std::u16string_view name) {
        if (!out.empty())
            out += separator;
        out += name;
    };
    for (int z = 0; z < kZodiacCount; ++z)
        if (zodiacs >> z & 1u)
            add(zodiacName(Zodiac(z)));
    for (int t = 0; t < 10; ++t)
        if (tails >> t & 1u)
            add(wordText(tailWord(t)));
    return out;
}

// Tests words, then signs, then numbers, the same order as unitSource. The two must agree, or the
// text shown would differ from the units played.
std::u16string selectionOf(const Bet& bet, char16_t separator, std::u16string_view banker)
{
    if (!bet.words.empty()) {
        std::u16string out;
        for (int w : bet.words) {
            if (!out.empty())
                out += separator;
            out += wordText(w);
        }
        return out;
    }
    if (bet.zodiacs != 0 || bet.tails != 0)
        return signsText(bet.zodiacs, bet.tails, separator);
    if (!bet.bankers.empty())
        return numbersText(bet.bankers, separator) + std::u16string(banker) + numbersText(bet.numbers, separator);
    return numbersText(bet.numbers, separator);
}

// at holds positions in source.items, not the items themselves, and must have at least one entry
// for a word. What each item means depends on pick: a number, a word index or a bit number.
void fillUnit(const UnitSource& source, const std::vector<int>& at, Unit& unit)
{
    // The enumerator passes the same unit again each time, so what the last one held must be
    // cleared first.
    unit = Unit{};
    switch (source.pick) {
    case UnitSource::Pick::Numbers:
        // The bankers are put into every unit, and the chosen positions add the rest.
        unit.numbers = source.bankers;
        for (int i : at)
            unit.numbers.insert(source.items[size_t(i)]);
        return;
    case UnitSource::Pick::Word:
        unit.word = source.items[size_t(at.front())];
        return;
    case UnitSource::Pick::Zodiacs:
        for (int i : at)
            unit.zodiacs = std::uint16_t(unit.zodiacs | 1u << source.items[size_t(i)]);
        return;
    case UnitSource::Pick::Tails:
        for (int i : at)
            unit.tails = std::uint16_t(unit.tails | 1u << source.items[size_t(i)]);
        return;
    }
}

// The bits come out in rising order, which fixes the order of the units made from them.
std::vector<int> bitsOf(std::uint16_t mask)
{
    std::vector<int> bits;
    for (int b = 0; b < 16; ++b)
        if (mask >> b & 1u)
            bits.push_back(b);
    return bits;
}

} // namespace

std::u16string_view playName(Play play)
{
    return playDef(play).name;
}

int unitSize(Play play)
{
    const PlayKind kind = playKind(play);
    // The two position kinds take one item to a unit, whatever size their entry in kPlays gives.
    return kind == PlayKind::PositionNumber || kind == PlayKind::PositionWord ? 1 : playDef(play).size;
}

bool takesBankers(Play play)
{
    switch (playKind(play)) {
    case PlayKind::AllRegular:
    case PlayKind::ThreeTwo:
    case PlayKind::TwoSpecial:
    case PlayKind::SpecialPair:
        return true;
    default:
        return false;
    }
}

bool isZodiacOrTail(int word)
{
    return isZodiacWord(word) || isTailWord(word);
}

Result<Bet> parseBet(std::u16string_view line)
{
    const std::vector<std::u16string_view> fields = splitFields(line);
    // Blanks split fields even inside a selection, so "08, 13" counts as two fields and the line
    // is refused.
    if (fields.size() != 4)
        return Error{u"应有期数、玩法、选择、金额四项，这一行有 " + decimal((long long)fields.size()) + u" 项"};
    Bet bet;
    if (fields[0].size() != 7 || !allAsciiDigits(fields[0]))
        return Error{issueError(fields[0])};
    bet.issue = toUtf8(fields[0]);

    const std::optional<PlayName> name = findPlay(fields[1]);
    if (!name)
        return Error{u"不认识的玩法" + inQuotes(fields[1]) + u"，" + std::u16string(kPlayList)};
    // Has to be set before parseSelection, which reads the play from the bet.
    bet.play = name->play;
    if (auto selection = parseSelection(bet, *name, fields[2]); !selection)
        return selection.error();

    const std::optional<long long> stake = parseStake(fields[3]);
    if (!stake)
        return Error{stakeError(fields[3])};
    bet.stakeCents = *stake;

    // The count depends on the whole selection, so it is tested last. It grows fast: 49 numbers at
    // three to a unit make 18424 units. It is worked out by formula, without building any unit.
    if (const long long units = unitCount(bet); units > kMaxUnitsPerBet)
        return Error{u"这一注拆开是 " + decimal(units) + u" 注，超过了 " + decimal(kMaxUnitsPerBet) + u" 注的上限"};
    return bet;
}

// These are all the names findPlay accepts, official ones first.
std::vector<std::u16string_view> playNames()
{
    std::vector<std::u16string_view> names;
    for (const PlayDef& def : kPlays)
        names.push_back(def.name);
    for (const PlayName& alias : kAliases)
        names.push_back(alias.name);
    return names;
}

// Only the play is returned, and the limit an alias carries is lost: 特肖 gives Play::Special with
// nothing about zodiacs.
std::optional<Play> playOfName(std::u16string_view name)
{
    if (const std::optional<PlayName> found = findPlay(name))
        return found->play;
    return std::nullopt;
}

std::u16string_view playListText()
{
    return kPlayList;
}

// Puts the parts together as a line and has parseBet read it, so a bet made from picked numbers
// meets the same rules as a typed one.
Result<Bet> numberBet(std::u16string_view issue, Play play, NumberSet numbers, std::u16string_view stake)
{
    const std::u16string selection = numbersText(numbers, u',');
    // An empty selection would leave a line of three fields, and the message would then be about
    // the field count.
    if (selection.empty())
        return Error{u"没有号码可以投注"};
    // The issue and the stake come from boxes of their own: a blank in one
    // would shift the fields of the line and blame the wrong one.
    if (!isOneField(issue))
        return Error{issueError(issue)};
    if (!isOneField(stake))
        return Error{stakeError(stake)};
    return parseBet(std::u16string(issue) + u" " + std::u16string(playName(play)) + u" " + selection + u" " +
                    std::u16string(stake));
}

// Relies on the order of the Play enum: plays after SixNumbers are left out even when their size
// fits. AnyOfSeven lies within the range but is chosen by a zodiac or tail, not by numbers.
std::vector<Play> playsOfSize(int k)
{
    std::vector<Play> plays;
    for (const PlayDef& def : kPlays)
        if (def.size == k && def.play <= Play::SixNumbers && def.play != Play::AnyOfSeven)
            plays.push_back(def.play);
    return plays;
}

// Uses the separators parseBet reads, and the play's name from kPlays even if the player wrote an
// alias.
std::u16string betText(const Bet& bet)
{
    return toU16(bet.issue) + u" " + std::u16string(playName(bet.play)) + u" " + selectionOf(bet, u',', u"拖") + u" " +
           stakeText(bet.stakeCents);
}

std::u16string selectionText(const Bet& bet)
{
    return selectionOf(bet, u' ', u" 拖 ");
}

// Only the first kind of choice found counts, so a bet should have just one filled in, as
// parseSelection leaves it.
UnitSource unitSource(const Bet& bet)
{
    UnitSource source;
    if (!bet.words.empty()) {
        source.pick = UnitSource::Pick::Word;
        source.items = bet.words;
        source.size = 1;
    } else if (bet.zodiacs != 0) {
        source.pick = UnitSource::Pick::Zodiacs;
        source.items = bitsOf(bet.zodiacs);
        // A zodiac group takes all its items at once, which makes exactly one unit.
        source.size = playKind(bet.play) == PlayKind::ZodiacGroup ? int(source.items.size()) : unitSize(bet.play);
    } else if (bet.tails != 0) {
        source.pick = UnitSource::Pick::Tails;
        source.items = bitsOf(bet.tails);
        source.size = unitSize(bet.play);
    } else {
        // pick is not set here, so this branch depends on UnitSource starting out as
        // Pick::Numbers.
        source.items = bet.numbers.numbers();
        source.bankers = bet.bankers;
        // The bankers already fill part of each unit. For 08拖13,18,28 at three to a unit, two of
        // the three dragged numbers are chosen, which gives three units.
        source.size = unitSize(bet.play) - bet.bankers.size();
    }
    return source;
}

long long unitCount(const Bet& bet)
{
    const UnitSource source = unitSource(bet);
    return (long long)binomial(int(source.items.size()), source.size);
}

// Holds every unit in memory at once. UnitEnumerator gives the same units one at a time.
std::vector<Unit> expandUnits(const Bet& bet)
{
    std::vector<Unit> units;
    units.reserve(size_t(unitCount(bet)));
    for (UnitEnumerator e(bet); e.next();)
        units.push_back(e.current());
    return units;
}

UnitEnumerator::UnitEnumerator(const Bet& bet) : source_(unitSource(bet))
{
    // The length of at_ is the number of items in a unit, and next() reads it back from there. The
    // size must not be negative, as the cast would turn it into a huge length.
    at_.resize(size_t(source_.size));
}

// Must be called once before the first unit can be read. After it has returned false, done_ makes
// every later call return false too.
bool UnitEnumerator::next()
{
    if (done_)
        return false;
    const int n = int(source_.items.size());
    const int k = int(at_.size());
    if (!started_) {
        started_ = true;
        // With too few items, or none to choose, there is no unit at all, not one empty unit.
        if (k > n || k == 0) {
            done_ = true;
            return false;
        }
        for (int i = 0; i < k; ++i)
            at_[size_t(i)] = i;
    } else {
        // Index combinations in lexicographic order: the last index that
        // can still move moves, and the ones after it follow on.
        int i = k - 1;
        // Position i can go no higher than n - k + i. With four items taken two at a time, 0,3 has
        // its last index at the limit, so the first moves to 1 and the last follows to 2, giving
        // 1,2.
        while (i >= 0 && at_[size_t(i)] == n - k + i)
            --i;
        // Every index is at its limit, so the combination before was the last one.
        if (i < 0) {
            done_ = true;
            return false;
        }
        ++at_[size_t(i)];
        for (int j = i + 1; j < k; ++j)
            at_[size_t(j)] = at_[size_t(j - 1)] + 1;
    }
    fillUnit(source_, at_, unit_);
    return true;
}

// index counts from 0 and gives the unit that next() reaches on call index + 1, without stepping
// through those before it.
Unit unitAt(const Bet& bet, long long index)
{
    const UnitSource source = unitSource(bet);
    const int n = int(source.items.size());
    const int k = source.size;
    std::vector<int> at;
    // The combinations that start with item c come before those that start
    // with a later one: skip whole blocks of them. With bankers the units
    // come in the order of the dragged numbers' combinations, as the
    // bankers are in all of them.
    int c = 0;
    for (int i = 0; i < k; ++i) {
        for (; c < n; ++c) {
            // The number of combinations with item c at this position. With four items taken two
            // at a time and index 4, the block of item 0 holds 3 and leaves 1, which falls in item
            // 1's block of 2. Then item 2's block of 1 is skipped and item 3 is taken, giving 1,3.
            const long long block = (long long)binomial(n - 1 - c, k - 1 - i);
            if (index < block)
                break;
            index -= block;
        }
        // An index at or past the unit count uses up all blocks at the first position, so at stays
        // empty and an empty unit is returned.
        if (c >= n)
            break;
        at.push_back(c);
        ++c;
    }
    Unit unit;
    if (!at.empty())
        fillUnit(source, at, unit);
    return unit;
}

std::u16string unitText(const Unit& unit)
{
    // Word index 0 is a real word, so a unit without a word must hold a negative value here.
    if (unit.word >= 0)
        return std::u16string(wordText(unit.word));
    if (unit.zodiacs != 0 || unit.tails != 0)
        return signsText(unit.zodiacs, unit.tails, u' ');
    return unit.numbers.text();
}

} // namespace numpick::bets
