#include "bets/odds.h"
#include "platform/text.h"
#include "stats/vocabulary.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::bets;

TEST(Odds, KeysOfTheFileAndTheirFallbacks)
{
    const std::string file = toGbk(u"; 我的赔率\r\n[其他]\r\n特码=1\r\n[赔率]\r\n特码 = 47.5\r\n特码属性=1.98\r\n"
                                   u"特码.红=2.8\r\n平特=1.8\r\n平特.马=2\r\n三中二.中二=\r\n官方六码.七等=5\r\n");
    const Odds odds = parseOdds(file).value();
    const int red = itemKeywordIndex(u"红"), big = itemKeywordIndex(u"大"), horse = itemKeywordIndex(u"马"),
              pig = itemKeywordIndex(u"猪");
    EXPECT_EQ(oddsFor(odds, Play::Special, -1, Outcome::Won), 475000);
    EXPECT_EQ(oddsFor(odds, Play::Special, red, Outcome::Won), 28000);
    EXPECT_EQ(oddsFor(odds, Play::Special, big, Outcome::Won), 19800);
    EXPECT_EQ(oddsFor(odds, Play::Special, big, Outcome::Tie), kOddsScale);
    EXPECT_EQ(oddsFor(odds, Play::Special, big, Outcome::Lost), std::nullopt);
    EXPECT_EQ(oddsFor(odds, Play::AnyOfSeven, horse, Outcome::Won), 20000);
    EXPECT_EQ(oddsFor(odds, Play::AnyOfSeven, pig, Outcome::Won), 18000);
    EXPECT_EQ(oddsFor(odds, Play::ThreeTwo, -1, Outcome::WonTwo), std::nullopt) << "an empty value is no odds";
    EXPECT_EQ(oddsFor(odds, Play::SixNumbers, -1, Outcome::Seventh), 50000);
    EXPECT_EQ(oddsFor(odds, Play::Regular, -1, Outcome::Won), std::nullopt);
    EXPECT_TRUE(odds.tieOn49());

    EXPECT_EQ(toUtf8(oddsKey(Play::TwoSpecial, -1, Outcome::WonSpecial)), "二中特.中特");
    EXPECT_EQ(toUtf8(oddsKey(Play::Special, red, Outcome::Won)), "特码.红");
    EXPECT_EQ(toUtf8(oddsKey(Play::FourAll, -1, Outcome::Won)), "四全中");

    // The same file written by hand in UTF-8.
    EXPECT_EQ(parseOdds(toUtf8(fromGbk(file))).value().find(u"特码.红"), 28000);

    EXPECT_FALSE(parseOdds(toGbk(u"[赔率]\r\n49和局=0\r\n")).value().tieOn49());
    EXPECT_TRUE(parseOdds(toGbk(u"[赔率]\r\n49和局=1\r\n")).value().tieOn49());
    EXPECT_EQ(toUtf8(parseOdds(toGbk(u"[赔率]\r\n49和局=2\r\n")).error().message),
              "[赔率] 49和局 的值“2”应为 1（和局）或 0（不设和局）");
    EXPECT_EQ(toUtf8(parseOdds(toGbk(u"[赔率]\r\n特码.鼠=十一\r\n")).error().message),
              "[赔率] 特码.鼠 的值“十一”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5");
}
