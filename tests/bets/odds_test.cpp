/*
 * Checks how an odds file turns into integer prices, and which of its keys prices a given unit.
 * Odds are held in ten-thousandths, so 47.5 in the file is 475000 here. The first test goes
 * through the parser, with its error messages and tie switch; the second fills an Odds directly
 * and looks prices up by play, unit, result and year. The year matters because the zodiac that
 * owns five numbers instead of four changes with it and has its own 本命 keys.
 */
#include "bets/odds.h"
#include "bets/words.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::bets;

namespace {

// Only the word index is set; numbers, zodiacs and tails keep their defaults, as for a bet on a
// single word.
Unit word(std::u16string_view w)
{
    Unit unit;
    unit.word = betWordIndex(w);
    return unit;
}

// Sets bit int(z) for each animal. The bits are or-ed, so order and repeats in the list make no
// difference to the unit.
Unit zodiacs(std::initializer_list<Zodiac> animals)
{
    Unit unit;
    for (Zodiac z : animals)
        unit.zodiacs = std::uint16_t(unit.zodiacs | 1u << int(z));
    return unit;
}

// Bit t stands for tail t: {0, 1, 2} gives 0b111 and {1, 2, 3} gives 0b1110, which lacks the 0尾
// bit that the .0尾 keys depend on.
Unit tails(std::initializer_list<int> digits)
{
    Unit unit;
    for (int t : digits)
        unit.tails = std::uint16_t(unit.tails | 1u << t);
    return unit;
}

const CategoryCatalogue& year(int y)
{
    return CategoryCatalogue::forYear(y);
}

} // namespace

TEST(Odds, KeysOfTheFileAndTheirFallbacks)
{
    // The text mixes what the parser must cope with: a comment line, a foreign section holding the
    // same key 特码, spaces around the equals sign, and a key with nothing after it.
    const std::string file = toGbk(u"; 我的赔率\r\n[其他]\r\n特码=1\r\n[赔率]\r\n特码 = 47.5\r\n特码属性=1.98\r\n"
                                   u"特码.红=2.8\r\n平特=1.8\r\n平特.马=2\r\n三中二.中二=\r\n官方六码.七等=5\r\n");
    const Odds odds = parseOdds(file).value();
    // The year is fixed at 2019, whose own zodiac is 猪, so 马 below is a plain zodiac.
    const auto at = [&](Play play, const Unit& unit, Outcome outcome) {
        return oddsFor(odds, play, unit, outcome, year(2019));
    };
    // 47.5 times 10000. The 特码=1 under [其他] would give 10000, so this also shows that only [赔率] is
    // read.
    EXPECT_EQ(at(Play::Special, Unit{}, Outcome::Won), 475000);
    EXPECT_EQ(at(Play::Special, word(u"红"), Outcome::Won), 28000);
    // 大 has no key of its own here and falls back to 特码属性, 1.98.
    EXPECT_EQ(at(Play::Special, word(u"大"), Outcome::Won), 19800);
    // 和 needs no key: it pays odds of exactly 1, the stake back. A lost unit has no odds at all,
    // which is not the same as odds of zero.
    EXPECT_EQ(at(Play::Special, word(u"大"), Outcome::Tie), kOddsScale);
    EXPECT_EQ(at(Play::Special, word(u"大"), Outcome::Lost), std::nullopt);
    EXPECT_EQ(at(Play::AnyOfSeven, word(u"马"), Outcome::Won), 20000);
    EXPECT_EQ(at(Play::AnyOfSeven, word(u"猪"), Outcome::Won), 18000);
    EXPECT_EQ(at(Play::ThreeTwo, Unit{}, Outcome::WonTwo), std::nullopt) << "an empty value is no odds";
    EXPECT_EQ(at(Play::SixNumbers, Unit{}, Outcome::Seventh), 50000);
    EXPECT_EQ(at(Play::Regular, Unit{}, Outcome::Won), std::nullopt);
    // The file has no 49和局 key, so the tie rule is on by default.
    EXPECT_TRUE(odds.tieOn49());
    // 特码属性 prices the 两面 words only: 鼠 (about 11 where 单 is 1.98),
    // 蓝 and 金 have no odds of their own and none of their families.
    for (const char16_t* other : {u"鼠", u"蓝", u"金", u"3尾", u"红单", u"2头", u"家畜"})
        EXPECT_EQ(at(Play::Special, word(other), Outcome::Won), std::nullopt) << toUtf8(other);

    // The part after the dot names the result where a play can win in more than one way, or the
    // word bet on; a play with one way to win and no word is keyed by its name alone.
    EXPECT_EQ(toUtf8(oddsKey(Play::TwoSpecial, Unit{}, Outcome::WonSpecial, year(2019))), "二中特.中特");
    EXPECT_EQ(toUtf8(oddsKey(Play::Special, word(u"红"), Outcome::Won, year(2019))), "特码.红");
    EXPECT_EQ(toUtf8(oddsKey(Play::FourAll, Unit{}, Outcome::Won, year(2019))), "四全中");

    // The same file written by hand in UTF-8.
    EXPECT_EQ(parseOdds(toUtf8(fromGbk(file))).value().find(u"特码.红"), 28000);

    // The switch takes 0 or 1 and nothing else; another value fails the whole parse with a message
    // naming the section, key and value.
    EXPECT_FALSE(parseOdds(toGbk(u"[赔率]\r\n49和局=0\r\n")).value().tieOn49());
    EXPECT_TRUE(parseOdds(toGbk(u"[赔率]\r\n49和局=1\r\n")).value().tieOn49());
    EXPECT_EQ(toUtf8(parseOdds(toGbk(u"[赔率]\r\n49和局=2\r\n")).error().message),
              "[赔率] 49和局 的值“2”应为 1（和局）或 0（不设和局）");
    EXPECT_EQ(toUtf8(parseOdds(toGbk(u"[赔率]\r\n特码.鼠=十一\r\n")).error().message),
              "[赔率] 特码.鼠 的值“十一”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5");
    EXPECT_EQ(toUtf8(parseOdds(toGbk(u"[赔率]\r\n合肖.6.本命=x\r\n")).error().message),
              "[赔率] 合肖.6.本命 的值“x”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5");
    // Both calls pass the same valid value, so the key alone decides: tail plays have a 0尾 key,
    // while 本命 belongs to zodiacs.
    EXPECT_TRUE(checkOddsEntry(u"二连尾不中.0尾", u"2.1").ok());
    EXPECT_FALSE(checkOddsEntry(u"二连尾.本命", u"2.1").ok());
}

// One value prices a family, a word's own key overrides it, and a word
// whose family has no key has no odds: never another family's, never the
// family of the other zodiacs for the year's own.
TEST(Odds, EachFamilyIsPricedByItsOwnKey)
{
    // Neighbouring families get values one step apart, such as 98000 for 特码.生肖.本命 and 98001 for
    // 特码.尾数, so a price taken from the wrong key shows. Some values do repeat, 19500 for one,
    // which is why the key is compared too.
    Odds odds;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char16_t*, long long>>{
             {u"特码属性", 19700},       {u"特码.两面", 19800},   {u"特码.单", 19900},        {u"特码.生肖", 118000},
             {u"特码.生肖.本命", 98000}, {u"特码.尾数", 98001},   {u"特码.0尾", 118001},      {u"特码.半波", 56000},
             {u"特码.家畜野兽", 19500},  {u"平特", 18000},        {u"平特.生肖", 20000},      {u"平特.尾数", 18500},
             {u"二连肖", 40000},         {u"二连肖.本命", 35000}, {u"三连尾不中.0尾", 30000}, {u"合肖.6", 19000},
             {u"合肖.6.本命", 18800},    {u"五不中", 21000},      {u"正码特", 480000},        {u"正码.两面", 19600},
             {u"总和.两面", 19500},      {u"总和.大", 19400},
         })
        odds.set(key, value);
    struct Case {
        Play play;
        Unit unit;
        int year;
        // Empty when no key prices the unit; the key below is then the empty string.
        std::optional<long long> odds;
        std::string from; // the key that holds them
    };
    // 鼠 with 猪 holds the own zodiac in both years, 猪 in 2019 and 鼠 in 2020, so it costs 35000
    // twice; 牛 with 猪 holds it in 2019 only. 合肖 keys carry the number of zodiacs, so two zodiacs
    // look for 合肖.2 and find nothing although 合肖.6 is set.
    const Case cases[] = {
        {Play::Special, word(u"单"), 2019, 19900, "特码.单"},
        {Play::Special, word(u"大"), 2019, 19800, "特码.两面"}, // 特码属性 only without 特码.两面
        {Play::Special, word(u"鼠"), 2019, 118000, "特码.生肖"},
        {Play::Special, word(u"猪"), 2019, 98000, "特码.生肖.本命"}, // 01 13 25 37 49 in 2019
        {Play::Special, word(u"猪"), 2020, 118000, "特码.生肖"},
        {Play::Special, word(u"鼠"), 2020, 98000, "特码.生肖.本命"},
        {Play::Special, word(u"3尾"), 2019, 98001, "特码.尾数"},
        {Play::Special, word(u"0尾"), 2019, 118001, "特码.0尾"},
        {Play::Special, word(u"红单"), 2019, 56000, "特码.半波"},
        {Play::Special, word(u"红大"), 2019, 56000, "特码.半波"},
        {Play::Special, word(u"家畜"), 2019, 19500, "特码.家畜野兽"},
        {Play::Special, word(u"红"), 2019, std::nullopt, ""}, // 特码.波色 is not set
        {Play::Special, word(u"红大单"), 2019, std::nullopt, ""},
        {Play::Special, word(u"金"), 2019, std::nullopt, ""},
        {Play::AnyOfSeven, word(u"马"), 2019, 20000, "平特.生肖"},
        {Play::AnyOfSeven, word(u"猪"), 2019, 18000, "平特"}, // 平特.生肖.本命 missing: 平特
        {Play::AnyOfSeven, word(u"3尾"), 2019, 18500, "平特.尾数"},
        {Play::AnyOfSeven, word(u"0尾"), 2019, 18000, "平特"},
        {Play::Zodiacs2, zodiacs({Zodiac::Rat, Zodiac::Ox}), 2019, 40000, "二连肖"},
        {Play::Zodiacs2, zodiacs({Zodiac::Rat, Zodiac::Pig}), 2019, 35000, "二连肖.本命"},
        {Play::Zodiacs2, zodiacs({Zodiac::Rat, Zodiac::Pig}), 2020, 35000, "二连肖.本命"},
        {Play::Zodiacs2, zodiacs({Zodiac::Ox, Zodiac::Pig}), 2020, 40000, "二连肖"},
        {Play::Zodiacs3, zodiacs({Zodiac::Rat, Zodiac::Ox, Zodiac::Pig}), 2019, std::nullopt, ""},
        {Play::TailsMissed3, tails({0, 1, 2}), 2019, 30000, "三连尾不中.0尾"},
        {Play::TailsMissed3, tails({1, 2, 3}), 2019, std::nullopt, ""},
        {Play::ZodiacGroup,
         zodiacs({Zodiac::Rat, Zodiac::Ox, Zodiac::Tiger, Zodiac::Rabbit, Zodiac::Dragon, Zodiac::Snake}), 2019, 19000,
         "合肖.6"},
        {Play::ZodiacGroup,
         zodiacs({Zodiac::Rat, Zodiac::Ox, Zodiac::Tiger, Zodiac::Rabbit, Zodiac::Dragon, Zodiac::Snake}), 2020, 18800,
         "合肖.6.本命"},
        {Play::ZodiacGroup, zodiacs({Zodiac::Rat, Zodiac::Ox}), 2019, std::nullopt, ""},
        {Play::Missed5, Unit{}, 2019, 21000, "五不中"},
        {Play::Missed6, Unit{}, 2019, std::nullopt, ""},
        {Play::PositionNumber4, Unit{}, 2019, 480000, "正码特"},
        {Play::Position2, word(u"合双"), 2019, 19600, "正码.两面"},
        {Play::Position2, word(u"红"), 2019, std::nullopt, ""}, // 正码.波色 is not set
        {Play::SumOfSeven, word(u"单"), 2019, 19500, "总和.两面"},
        {Play::SumOfSeven, word(u"大"), 2019, 19400, "总和.大"},
    };
    for (const Case& c : cases) {
        const auto price = priceOf(odds, c.play, c.unit, Outcome::Won, year(c.year));
        const std::string what =
            toUtf8(playName(c.play)) + " " + toUtf8(unitText(c.unit)) + " " + std::to_string(c.year);
        // A missing price is mapped to an empty optional here and to an empty key below, so rows
        // without odds go through the same two checks as priced ones.
        EXPECT_EQ(price ? std::optional(price->odds) : std::nullopt, c.odds) << what;
        EXPECT_EQ(price ? toUtf8(price->key) : "", c.from) << what;
    }
    // An older file: 特码属性 where 特码.两面 is missing.
    Odds older;
    // A separate Odds is needed because the one above sets 特码.两面, which hides the fallback to
    // 特码属性.
    older.set(u"特码属性", 19700);
    EXPECT_EQ(oddsFor(older, Play::Special, word(u"大"), Outcome::Won, year(2019)), 19700);
    EXPECT_EQ(oddsFor(older, Play::Special, word(u"鼠"), Outcome::Won, year(2019)), std::nullopt);
}
