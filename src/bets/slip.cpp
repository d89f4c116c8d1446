/*
 * Reads betting slips as people write them into Bets, and prints bets with their amounts and
 * totals. A line is normalised, its stake is cut from the end, its issue and play from the start,
 * and what remains becomes one or more selections. Each selection is then written out again in one
 * regular form and handed to parseBet, so that both ways of writing end in the same parser.
 * readSlip does this line by line and carries the issue of a line that holds nothing else on to
 * the lines below it. Most helpers return views, so the normalised string has to outlive them.
 */
#include "bets/slip.h"

#include "bets/settle.h"
#include "bets/words.h"
#include "money/money.h"
#include "platform/text.h"
#include "stats/normalise.h"

#include <algorithm>

namespace numpick::bets {
namespace {

constexpr std::u16string_view kUnitsOfMoney = u"元块米文";
// The full stop is a separator, so 08.20 is two numbers. The stake is cut off before items are
// split, which is why 2.5 can still be an amount.
constexpr std::u16string_view kItemSeparators = u" \t,.、/\\:;。";
// Used where the context ignores issues and the line has no seven-digit one.
constexpr std::u16string_view kNoIssue = u"0000000";
// The position gives the value: 一 at index 0 is 1, 十 at index 9 is 10. The order must not change.
constexpr std::u16string_view kChineseNumerals = u"一二三四五六七八九十";

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(std::u16string_view s)
{
    // all_of is true for an empty range, so emptiness has to be ruled out apart.
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

std::u16string_view trimmed(std::u16string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// As the statistics counter reads text (after the ideographic space became
// a space, a line's fields are split on spaces and tabs alone).
std::u16string normalised(std::u16string_view line)
{
    // The result owns the characters that the later views point into, so callers keep it in a
    // local variable for as long as they use them.
    return toHalfWidth(toSimplified(filterBrackets(line)));
}

// A run of separators counts as one and no empty part is returned: "08,,20," gives 08 and 20. The
// parts are views into text.
std::vector<std::u16string_view> splitOn(std::u16string_view text, bool (*separator)(char16_t))
{
    std::vector<std::u16string_view> parts;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && separator(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !separator(text[i]))
            ++i;
        if (i > start)
            parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

bool isItemSeparator(char16_t c)
{
    return kItemSeparators.find(c) != std::u16string_view::npos;
}

bool isZodiacChar(char16_t c)
{
    // Compares first characters only, so it relies on each zodiac name being a single character.
    return std::any_of(kZodiacNames.begin(), kZodiacNames.end(),
                       [c](std::u16string_view name) { return name.front() == c; });
}

// "鼠虎马猴" and "0尾5尾" are their zodiacs and tails; any other item is
// itself.
void addItems(std::u16string_view item, std::vector<std::u16string>& items)
{
    // A word the table knows is kept whole, even if it should consist of zodiac characters; only
    // an unknown run is taken apart.
    if (betWordIndex(item) < 0 && item.size() > 1 && std::all_of(item.begin(), item.end(), isZodiacChar)) {
        for (char16_t c : item)
            items.emplace_back(1, c);
        return;
    }
    // Tails come in pairs of a digit and 尾. The size must be even before item[i + 1] is read, and
    // above 2 because a single 3尾 needs no splitting.
    const bool tails = item.size() > 2 && item.size() % 2 == 0 && [&] {
        for (size_t i = 0; i < item.size(); i += 2)
            if (!isDigit(item[i]) || item[i + 1] != u'尾')
                return false;
        return true;
    }();
    if (tails) {
        for (size_t i = 0; i < item.size(); i += 2)
            items.emplace_back(item.substr(i, 2));
        return;
    }
    items.emplace_back(item);
}

std::vector<std::u16string> itemsOf(std::u16string_view text)
{
    std::vector<std::u16string> items;
    for (std::u16string_view part : splitOn(text, isItemSeparator))
        addItems(part, items);
    return items;
}

std::u16string joined(const std::vector<std::u16string>& items, std::u16string_view separator)
{
    std::u16string out;
    for (const std::u16string& item : items) {
        if (!out.empty())
            out += separator;
        out += item;
    }
    return out;
}

// A run of Chinese numerals as a number: 二 2, 十 10, 十一 11, 十二 12; 0 for
// another run.
int numeralValue(std::u16string_view run)
{
    // The caller passes only characters found in kChineseNumerals, so find always succeeds here.
    const auto digit = [](char16_t c) { return int(kChineseNumerals.find(c)) + 1; };
    if (run.size() == 1)
        return digit(run[0]);
    // 十一 is 10 + 1. 二十 and 十十 fail the test and give 0.
    if (run.size() == 2 && run[0] == u'十' && run[1] != u'十')
        return 10 + digit(run[1]);
    return 0;
}

// A play's name with its numerals in Arabic digits: 六不中 is 6不中, 三中二
// 3中2.
std::u16string withDigits(std::u16string_view name)
{
    std::u16string out;
    size_t i = 0;
    while (i < name.size()) {
        size_t j = i;
        while (j < name.size() && kChineseNumerals.find(name[j]) != std::u16string_view::npos)
            ++j;
        if (j == i) {
            out += name[i++];
            continue;
        }
        // A run without a value, such as 二三, is copied as it stands, so no part of a name is lost.
        const int value = numeralValue(name.substr(i, j - i));
        if (value > 0)
            out += decimal(value);
        else
            out += name.substr(i, j - i);
        i = j;
    }
    return out;
}

struct Spelling {
    std::u16string text;
    std::u16string_view name; // as parseBet reads it
};

// Built on the first call and never changed afterwards, so the pointers that playAtStart returns
// stay valid.
const std::vector<Spelling>& spellings()
{
    static const std::vector<Spelling> all = [] {
        std::vector<Spelling> out;
        for (std::u16string_view name : playNames()) {
            out.push_back({std::u16string(name), name});
            // Names without numerals would give the same spelling twice, so the second is added
            // only when it differs.
            if (std::u16string digits = withDigits(name); digits != name)
                out.push_back({std::move(digits), name});
        }
        return out;
    }();
    return all;
}

// The longest spelling of a play the field starts with.
const Spelling* playAtStart(std::u16string_view field)
{
    // The longest match must win: a shorter name that begins a longer one would leave the rest of
    // the name to be read as a selection.
    const Spelling* best = nullptr;
    for (const Spelling& s : spellings())
        if (field.starts_with(s.text) && (!best || s.text.size() > best->text.size()))
            best = &s;
    return best;
}

struct IssueAtStart {
    std::u16string_view digits;
    std::u16string_view rest; // of the field
};

// "2019016", "016", "016期", "第016期" at the start of a field: without 期 the
// digits are the whole field.
std::optional<IssueAtStart> issueAtStart(std::u16string_view field)
{
    size_t i = field.starts_with(u"第") ? 1 : 0;
    size_t j = i;
    while (j < field.size() && isDigit(field[j]))
        ++j;
    // Exactly three or seven digits make an issue, so 08 or 20190 at the start of a line stays a
    // selection.
    if (j - i != 3 && j - i != 7)
        return std::nullopt;
    const std::u16string_view digits = field.substr(i, j - i);
    if (j < field.size() && field[j] == u'期') {
        ++j;
        // Skips the colons after 期 and hands back what is joined to it: 016期:特码 gives the digits
        // 016 and the rest 特码.
        while (j < field.size() && field[j] == u':')
            ++j;
        return IssueAtStart{digits, field.substr(j)};
    }
    // Without 期 nothing may surround the digits: neither 016鼠 nor 第016 is an issue.
    if (j < field.size() || i > 0)
        return std::nullopt;
    return IssueAtStart{digits, {}};
}

std::u16string badStake(std::u16string_view stake)
{
    return u"金额" + inQuotes(stake) + u"应为正数，最多两位小数，不超过 9999999.99，如 10、2.5 或 10元";
}

struct StakePart {
    std::u16string_view head;
    long long cents = 0;
    bool eachNumber = false; // 各数
};

// Cuts the stake from the end of a trimmed line and leaves the part before it in head, a view into
// line. A 各 or 每 anywhere takes precedence over the last blank.
Result<StakePart> splitStake(std::u16string_view line)
{
    StakePart part;
    std::u16string_view stake;
    // The last mark counts. 鸡猪各数5 gives the head 鸡猪, eachNumber set and the stake 5.
    if (const size_t mark = line.find_last_of(u"各每"); mark != std::u16string_view::npos) {
        std::u16string_view after = line.substr(mark + 1);
        // 数 is taken off before 注, so 各5, 各注5 and 各数5 all come down to 5.
        if (after.starts_with(u"数")) {
            part.eachNumber = true;
            after.remove_prefix(1);
        }
        if (after.starts_with(u"注"))
            after.remove_prefix(1);
        stake = trimmed(after);
        if (stake.empty())
            return Error{u"“" + std::u16string(1, line[mark]) + u"”后面要写每注的金额，如 各10"};
        part.head = line.substr(0, mark);
    } else {
        // The line has no blank at its end, so something always follows the last one: in 特码 08,20
        // 10 that is 10.
        const size_t blank = line.find_last_of(u" \t");
        if (blank == std::u16string_view::npos)
            return Error{u"少了金额：金额写在最后，用空格隔开（如 特码 08,20 10），或写在“各”后面（如 08.20各10）"};
        stake = line.substr(blank + 1);
        part.head = line.substr(0, blank);
    }
    // One unit of money is taken off the value, 10元 becoming 10, while stake keeps it so that the
    // error quotes what was written.
    std::u16string_view value = stake;
    if (!value.empty() && kUnitsOfMoney.find(value.back()) != std::u16string_view::npos)
        value.remove_suffix(1);
    const std::optional<long long> cents = parseStake(value);
    if (!cents)
        return Error{badStake(stake)};
    part.cents = *cents;
    return part;
}

// The play kinds whose every word is a unit of its own, and so a bet.
bool oneBetPerWord(PlayKind kind)
{
    return kind == PlayKind::Special || kind == PlayKind::AnyOfSeven || kind == PlayKind::PositionWord ||
           kind == PlayKind::SumOfSeven;
}

bool isNumberItem(const std::u16string& item)
{
    return allDigits(item);
}

bool isWordItem(const std::u16string& item)
{
    return betWordIndex(item) >= 0;
}

std::u16string mixedError(const std::u16string& number, const std::u16string& word)
{
    return u"一行里不能既有号码又有生肖或属性词（" + inQuotes(number) + u"和" + inQuotes(word) + u"），请分成两行";
}

Result<std::u16string> issueOf(std::optional<std::u16string_view> written, const SlipContext& context)
{
    // A three-digit issue is replaced rather than completed here, since completing it needs the
    // newest draw, which this mode does without.
    if (context.issuesIgnored)
        return std::u16string(written && written->size() == 7 ? *written : kNoIssue);
    // An issue on the line itself goes before the one carried from a line above.
    if (written)
        return readIssue(*written, context.newestDrawn);
    if (context.issue)
        return *context.issue;
    return Error{u"这一行没有期数：期数写在最前面，7 位（如 2019016）或 3 位（如 016）"};
}

// The selections of the bets a line stands for, and the name of their play.
struct Selections {
    std::u16string play;
    std::vector<std::u16string> each;
};

// Each string it returns becomes a bet of its own, so this is where a line is split into several
// bets or kept as one. play is null when the line names none.
Result<Selections> selectionsOf(const Spelling* play, std::u16string_view text, bool eachNumber,
                                const CategoryCatalogue& catalogue)
{
    Selections out;
    // A line without a play is read as 特码.
    out.play = play ? std::u16string(play->name) : std::u16string(u"特码");
    const std::optional<Play> known = playOfName(out.play);
    const PlayKind kind = known ? playKind(*known) : PlayKind::Special;

    // Handled before the general split because the two sides must stay apart: 08拖18.28 becomes
    // 08拖18,28.
    if (const size_t drag = text.find(u'拖'); drag != std::u16string_view::npos) {
        if (!play)
            return Error{u"拖头要先写玩法（二全中 三全中 四全中 三中二 二中特 特串），如 二全中 08拖18.28 5"};
        out.each.push_back(joined(itemsOf(text.substr(0, drag)), u",") + u"拖" +
                           joined(itemsOf(text.substr(drag + 1)), u","));
        return out;
    }

    const std::vector<std::u16string> items = itemsOf(text);
    if (items.empty())
        return Error{u"没有选择：要写号码、生肖或属性词，如 特码 08,20 10 或 鼠羊各20"};

    // Replaces the zodiacs by all their numbers in the catalogue's year and returns them as a
    // single selection.
    if (eachNumber) {
        if (kind != PlayKind::Special && kind != PlayKind::Regular && kind != PlayKind::PositionNumber)
            return Error{out.play + u"不能用“各数”：各数是生肖的每个号码，用于特码、平码和正1特…正6特"};
        NumberSet numbers;
        std::uint16_t seen = 0;
        for (const std::u16string& item : items) {
            const int word = betWordIndex(item);
            // Has to come before the shift and the cast below, which need a word index that is
            // also a Zodiac value.
            if (!isZodiacWord(word))
                return Error{u"“各数”前面只能写生肖（如 鸡猪各数5），不能写" + inQuotes(item)};
            // One bit per zodiac already seen. The union of numbers would hide a repeat, so 鸡鸡各数5
            // is caught here.
            if (seen >> word & 1u)
                return Error{u"生肖 " + item + u" 重复了"};
            seen = std::uint16_t(seen | 1u << word);
            numbers = numbers | catalogue.animalNumbers(Zodiac(word));
        }
        std::vector<std::u16string> texts;
        for (int n : numbers)
            texts.push_back(numberText(n));
        out.each.push_back(joined(texts, u","));
        return out;
    }

    const auto number = std::find_if(items.begin(), items.end(), isNumberItem);
    const auto word = std::find_if(items.begin(), items.end(), isWordItem);
    if (!play) {
        // Without a play, an unknown first item is reported as an unknown play, with the list of
        // plays; an unknown item further on is reported as an unknown selection.
        if (!isNumberItem(items.front()) && !isWordItem(items.front()))
            return Error{u"不认识的玩法" + inQuotes(items.front()) + u"，" + std::u16string(playListText())};
        const auto other = std::find_if(items.begin(), items.end(), [](const std::u16string& item) {
            return !isNumberItem(item) && !isWordItem(item);
        });
        if (other != items.end())
            return Error{inQuotes(*other) + u"不是号码，也不是生肖或属性词（如 红、单、大、鼠、3尾、金、红大、家畜）"};
    }
    if (kind == PlayKind::Special && number != items.end() && word != items.end())
        return Error{mixedError(*number, *word)};
    // 鼠羊各20 gives two selections and so two bets, while 特码 on 08,20 has no word among its items
    // and stays one bet on both numbers.
    if (oneBetPerWord(kind) && !(kind == PlayKind::Special && word == items.end())) {
        out.each = items;
        return out;
    }
    out.each.push_back(joined(items, u","));
    return out;
}

// A line that is an issue alone: "016期", "第2019016期", "2019016期:".
std::optional<std::u16string_view> issueLine(std::u16string_view line)
{
    const std::optional<IssueAtStart> issue = issueAtStart(line);
    // 期 is required because issueAtStart also accepts bare digits: 016 alone on a line is not an
    // issue line, 016期 is.
    if (!issue || !issue->rest.empty() || line.find(u'期') == std::u16string_view::npos)
        return std::nullopt;
    return issue->digits;
}

// Calls fn for each line without its LF or CRLF, blank lines included, so that counting the calls
// gives the line number. A last line without LF is still passed on, and a final LF adds no empty
// line after it.
template <class Fn> void forEachLine(std::u16string_view text, Fn fn)
{
    // A byte order mark would otherwise stick to the first line and hide its issue or play.
    if (!text.empty() && text.front() == u'\uFEFF')
        text.remove_prefix(1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        const size_t next = end == std::u16string_view::npos ? text.size() : end + 1;
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end > start && text[end - 1] == u'\r')
            --end;
        fn(text.substr(start, end - start));
        start = next;
    }
}

} // namespace

Result<std::u16string> readIssue(std::u16string_view text, std::optional<std::uint32_t> newestDrawn)
{
    const std::u16string half = toHalfWidth(text);
    const std::u16string_view issue = trimmed(half);
    // A full issue is taken as written, whether or not it has been drawn.
    if (issue.size() == 7 && allDigits(issue))
        return std::u16string(issue);
    if (issue.size() != 3 || !allDigits(issue))
        return Error{u"期数" + inQuotes(text) + u"应为 7 位数字（如 2019016）或 3 位（如 016）"};
    const std::uint32_t number = std::uint32_t(plainDecimal(issue, 3).value_or(0));
    if (number == 0)
        return Error{u"期数“000”不是一期，3 位期数从 001 起"};
    if (!newestDrawn)
        return Error{u"开奖记录中还没有开奖，无法知道" + inQuotes(issue) + u"是哪一年的，请写 7 位期数，如 2019016"};
    // An issue read as a number is the year times 1000 plus the count within it. The three digits
    // mean the first such issue after the newest draw: with 2019016 drawn, 017 is 2019017, but 016
    // is not later and becomes 2020016.
    const std::uint32_t year = *newestDrawn / 1000;
    std::uint32_t next = year * 1000 + number;
    if (next <= *newestDrawn)
        next = (year + 1) * 1000 + number;
    // After year 9999 the number would have eight digits, as 10000016 has.
    if (next > 9999999)
        return Error{inQuotes(issue) + u"之后没有 7 位的期数了，请写 7 位期数"};
    return toU16(zeroPadded(next, 7));
}

// A blank line or one starting with # gives no bets and no error. If one selection of a line
// fails, the whole line does and none of its bets are returned. context.catalogue must not be
// null.
Result<std::vector<Bet>> readBetLine(std::u16string_view written, const SlipContext& context)
{
    const std::u16string text = normalised(written);
    const std::u16string_view line = trimmed(text);
    if (line.empty() || line.front() == u'#')
        return std::vector<Bet>{};

    // The stake goes first, so the fields split below hold only issue, play and selection.
    auto stake = splitStake(line);
    if (!stake)
        return stake.error();
    std::vector<std::u16string_view> fields = splitOn(stake->head, isBlank);

    size_t at = 0;
    std::optional<std::u16string_view> writtenIssue;
    if (!fields.empty())
        if (const std::optional<IssueAtStart> issue = issueAtStart(fields[0])) {
            writtenIssue = issue->digits;
            // A play may be joined to the issue. In 016期特码 08 10 the first field becomes 特码 and is
            // looked at again; only an emptied field is passed over.
            fields[0] = issue->rest;
            if (fields[0].empty())
                ++at;
        }
    const Spelling* play = nullptr;
    if (at < fields.size())
        if ((play = playAtStart(fields[at])) != nullptr) {
            // The length is that of the spelling found and not of the name: 10不中 has four
            // characters where 十不中 has three.
            fields[at].remove_prefix(play->text.size());
            while (!fields[at].empty() && fields[at].front() == u':')
                fields[at].remove_prefix(1);
            if (fields[at].empty())
                ++at;
        }
    // The remaining fields are joined by a space, which is itself an item separator, so blanks
    // between items do no harm.
    std::u16string selection;
    for (size_t i = at; i < fields.size(); ++i) {
        if (!selection.empty())
            selection += u' ';
        selection += fields[i];
    }

    auto issue = issueOf(writtenIssue, context);
    if (!issue)
        return issue.error();
    auto selections = selectionsOf(play, selection, stake->eachNumber, *context.catalogue);
    if (!selections)
        return selections.error();
    std::vector<Bet> bets;
    const std::u16string stakeWritten = stakeText(stake->cents);
    for (const std::u16string& each : selections->each) {
        // The selection was joined with commas and holds no blanks, so the spaces here separate
        // exactly four parts.
        auto bet = parseBet(*issue + u" " + selections->play + u" " + each + u" " + stakeWritten);
        if (!bet)
            return bet.error();
        bets.push_back(std::move(*bet));
    }
    return bets;
}

// The sink gets a line either with its bets or with an error; blank lines, comments and issue
// lines that were read produce nothing. Numbers count from 1 over all lines, and the text passed
// on is the raw line.
void readSlip(std::u16string_view text, const SlipContext& context, const SlipSink& sink)
{
    // A copy, so the issue picked up from one line reaches the next ones without changing the
    // caller's context.
    SlipContext here = context;
    size_t number = 0;
    forEachLine(text, [&](std::u16string_view raw) {
        ++number;
        const std::u16string norm = normalised(raw);
        if (const std::optional<std::u16string_view> issue = issueLine(trimmed(norm))) {
            // The line is skipped before its issue is read, so a three-digit one needs no draw in
            // this mode.
            if (context.issuesIgnored)
                return;
            auto read = readIssue(*issue, context.newestDrawn);
            if (!read) {
                sink(SlipLine{number, std::u16string(raw), {}, read.error().message});
                return;
            }
            here.issue = *read;
            return;
        }
        auto bets = readBetLine(raw, here);
        if (!bets)
            sink(SlipLine{number, std::u16string(raw), {}, bets.error().message});
        else if (!bets->empty())
            sink(SlipLine{number, std::u16string(raw), std::move(*bets), {}});
    });
}

Slip readSlip(std::u16string_view text, const SlipContext& context)
{
    Slip slip;
    // An error text marks a failed line. bets and lines grow together: lines[i] is the line that
    // bets[i] came from, repeated when one line gave several bets.
    readSlip(text, context, [&](const SlipLine& line) {
        if (!line.error.empty()) {
            slip.errors.push_back(line);
            return;
        }
        for (const Bet& bet : line.bets) {
            slip.bets.push_back(bet);
            slip.lines.push_back(line.line);
        }
    });
    return slip;
}

long long betAmountCents(const Bet& bet)
{
    // At most kMaxUnitsPerBet units of at most kMaxStakeCents: within 64 bits.
    return unitCount(bet) * bet.stakeCents;
}

SlipTotals slipTotals(const std::vector<Bet>& bets)
{
    SlipTotals totals;
    // The || stops adding after the first overflow, so once tooLarge is set the two totals must
    // not be used.
    for (const Bet& bet : bets)
        totals.tooLarge = totals.tooLarge || __builtin_add_overflow(totals.units, unitCount(bet), &totals.units) ||
                          __builtin_add_overflow(totals.cents, betAmountCents(bet), &totals.cents);
    return totals;
}

// One line per bet with its text, units and amount, then an empty line and the totals. A bet of 2
// units at 1000 cents counts 2000 cents.
Result<std::u16string> slipText(const std::vector<Bet>& bets)
{
    const SlipTotals totals = slipTotals(bets);
    if (totals.tooLarge)
        return Error{std::u16string(kTotalsTooLarge)};
    std::u16string out;
    for (const Bet& bet : bets)
        out += betText(bet) + u"\t" + decimal(unitCount(bet)) + u"\t" + moneyText(betAmountCents(bet)) + u"\n";
    return out + u"\n合计\t" + decimal(totals.units) + u"\t" + moneyText(totals.cents) + u"\n";
}

std::u16string slipErrorText(const SlipLine& line)
{
    std::u16string text = line.text;
    // Tabs separate the three columns, so one in the written line would shift the message out of
    // its place.
    std::replace(text.begin(), text.end(), u'\t', u' ');
    return u"第 " + decimal((long long)line.line) + u" 行\t" + text + u"\t" + line.error + u"\n";
}

} // namespace numpick::bets
