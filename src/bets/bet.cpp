#include "bets/bet.h"

#include "picking/combinations.h"
#include "platform/text.h"
#include "stats/vocabulary.h"

#include <algorithm>

namespace numpick::bets {
namespace {

bool isFieldSeparator(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool allAsciiDigits(std::u16string_view s)
{
    if (s.empty())
        return false;
    for (char16_t c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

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

std::vector<std::u16string_view> splitItems(std::u16string_view selection)
{
    std::vector<std::u16string_view> items;
    size_t start = 0;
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

const PlayDef* findPlay(std::u16string_view name)
{
    for (const PlayDef& def : kPlays)
        if (def.name == name)
            return &def;
    return nullptr;
}

// The item word of the statistics counter; the panel's wave names 红波 蓝波
// 绿波 mean the colour words.
int wordIndex(std::u16string_view word)
{
    if (word == u"红波" || word == u"蓝波" || word == u"绿波")
        word = word.substr(0, 1);
    return itemKeywordIndex(word);
}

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

} // namespace

std::u16string_view playName(Play play)
{
    return kPlays[size_t(play)].name;
}

int unitSize(Play play)
{
    return kPlays[size_t(play)].unitSize;
}

bool isZodiacOrTail(int keyword)
{
    const int step = kItemKeywords[size_t(keyword)].step;
    return step == 1 || step == 3;
}

Result<Bet> parseBet(std::u16string_view line)
{
    const std::vector<std::u16string_view> fields = splitFields(line);
    if (fields.size() != 4)
        return Error{u"应有期数、玩法、选择、金额四项，这一行有 " + decimal((long long)fields.size()) + u" 项"};
    Bet bet;
    if (fields[0].size() != 7 || !allAsciiDigits(fields[0]))
        return Error{issueError(fields[0])};
    bet.issue = toUtf8(fields[0]);

    const PlayDef* play = findPlay(fields[1]);
    if (!play)
        return Error{u"不认识的玩法" + inQuotes(fields[1]) +
                     u"，可用的玩法：特码 平码 平特 二全中 三全中 四全中 三中二 二中特 特串 官方六码"};
    bet.play = play->play;

    const std::vector<std::u16string_view> items = splitItems(fields[2]);
    const bool single = items.size() == 1;
    const bool numeric = single && allAsciiDigits(items[0]);
    if (single && !numeric) {
        const std::u16string_view word = items[0];
        const int keyword = wordIndex(word);
        if (bet.play == Play::Special) {
            if (keyword < 0)
                return Error{u"特码的选择" + inQuotes(word) +
                             u"既不是号码，也不是属性词（如 红、单、大、鼠、3尾、金）"};
            bet.keyword = keyword;
        } else if (bet.play == Play::AnyOfSeven) {
            if (keyword < 0 || !isZodiacOrTail(keyword))
                return Error{u"平特只能选一个生肖或尾数（如 马、3尾），不能选" + inQuotes(word)};
            bet.keyword = keyword;
        } else {
            return Error{std::u16string(play->name) + u"只能选号码，不能选" + inQuotes(word)};
        }
    } else {
        if (bet.play == Play::AnyOfSeven)
            return Error{u"平特只能选一个生肖或尾数（如 马、3尾），不能选" + inQuotes(fields[2])};
        auto numbers =
            parseNumbers(items, bet.play == Play::Special ? u"（属性词一注只能选一个）" : std::u16string_view());
        if (!numbers)
            return numbers.error();
        bet.numbers = *numbers;
        if (bet.numbers.size() < play->unitSize)
            return Error{std::u16string(play->name) + u"至少要选 " + decimal(play->unitSize) + u" 个号码，这里只有 " +
                         decimal(bet.numbers.size()) + u" 个"};
    }

    const std::optional<long long> stake = parseStake(fields[3]);
    if (!stake)
        return Error{stakeError(fields[3])};
    bet.stakeCents = *stake;

    if (const long long units = unitCount(bet); units > kMaxUnitsPerBet)
        return Error{u"这一注拆开是 " + decimal(units) + u" 注，超过了 " + decimal(kMaxUnitsPerBet) + u" 注的上限"};
    return bet;
}

Result<Bet> numberBet(std::u16string_view issue, Play play, NumberSet numbers, std::u16string_view stake)
{
    std::u16string selection;
    for (int n : numbers)
        selection += (selection.empty() ? u"" : u",") + numberText(n);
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

std::vector<Play> playsOfSize(int k)
{
    std::vector<Play> plays;
    for (const PlayDef& def : kPlays)
        if (def.unitSize == k && def.play != Play::AnyOfSeven)
            plays.push_back(def.play);
    return plays;
}

std::u16string betText(const Bet& bet)
{
    std::u16string selection;
    if (bet.keyword >= 0) {
        selection = kItemKeywords[size_t(bet.keyword)].word;
    } else {
        for (int n : bet.numbers) {
            if (!selection.empty())
                selection += u',';
            selection += numberText(n);
        }
    }
    return toU16(bet.issue) + u" " + std::u16string(playName(bet.play)) + u" " + selection + u" " +
           stakeText(bet.stakeCents);
}

long long unitCount(const Bet& bet)
{
    if (bet.keyword >= 0)
        return 1;
    return (long long)binomial(int(bet.numbers.size()), unitSize(bet.play));
}

std::vector<Unit> expandUnits(const Bet& bet)
{
    std::vector<Unit> units;
    units.reserve(size_t(unitCount(bet)));
    for (UnitEnumerator e(bet); e.next();)
        units.push_back(e.current());
    return units;
}

UnitEnumerator::UnitEnumerator(const Bet& bet) : numbers_(bet.numbers.numbers()), keyword_(bet.keyword)
{
    if (keyword_ < 0)
        at_.resize(size_t(unitSize(bet.play)));
}

bool UnitEnumerator::next()
{
    if (done_)
        return false;
    if (keyword_ >= 0) {
        done_ = started_;
        started_ = true;
        unit_ = Unit{NumberSet(), keyword_};
        return !done_;
    }
    const int n = int(numbers_.size());
    const int k = int(at_.size());
    if (!started_) {
        started_ = true;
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
        while (i >= 0 && at_[size_t(i)] == n - k + i)
            --i;
        if (i < 0) {
            done_ = true;
            return false;
        }
        ++at_[size_t(i)];
        for (int j = i + 1; j < k; ++j)
            at_[size_t(j)] = at_[size_t(j - 1)] + 1;
    }
    unit_ = Unit{};
    for (int i : at_)
        unit_.numbers.insert(numbers_[size_t(i)]);
    return true;
}

Unit unitAt(const Bet& bet, long long index)
{
    if (bet.keyword >= 0)
        return Unit{NumberSet(), bet.keyword};
    const std::vector<int> numbers = bet.numbers.numbers();
    const int n = int(numbers.size());
    const int k = unitSize(bet.play);
    Unit unit;
    // The combinations that start with numbers[c] come before those that
    // start with a later one: skip whole blocks of them.
    int c = 0;
    for (int i = 0; i < k; ++i) {
        for (; c < n; ++c) {
            const long long block = (long long)binomial(n - 1 - c, k - 1 - i);
            if (index < block)
                break;
            index -= block;
        }
        if (c >= n)
            break;
        unit.numbers.insert(numbers[size_t(c)]);
        ++c;
    }
    return unit;
}

std::u16string unitText(const Unit& unit)
{
    if (unit.keyword >= 0)
        return std::u16string(kItemKeywords[size_t(unit.keyword)].word);
    return unit.numbers.text();
}

} // namespace numpick::bets
