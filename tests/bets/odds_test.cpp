#include "bets/odds.h"
#include "platform/files.h"
#include "platform/text.h"
#include "stats/vocabulary.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::bets;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;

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

TEST(Odds, FileMissingReadAndWritten)
{
    TempDir dir;
    const auto file = dir / "赔率.ini";
    const Odds none = readOddsFile(file).value();
    EXPECT_EQ(none.find(u"特码"), std::nullopt);
    EXPECT_TRUE(none.tieOn49());

    ASSERT_TRUE(writeOdds(file, {{u"特码", u"47.5"}, {u"49和局", u"0"}}).ok());
    EXPECT_EQ(readBytes(file), toGbk(u"[赔率]\r\n特码=47.5\r\n49和局=0\r\n"));

    // Other lines stay; an empty value clears; a bad value or key writes nothing.
    writeBytes(file, toGbk(u"; 手写\r\n[赔率]\r\n特码=47.5\r\n平码=7\r\n"));
    ASSERT_TRUE(writeOdds(file, {{u"平码", u""}, {u"特码.红", u" 2.8 "}}).ok());
    EXPECT_EQ(readBytes(file), toGbk(u"; 手写\r\n[赔率]\r\n特码=47.5\r\n平码=\r\n特码.红=2.8\r\n"));
    const std::string before = readBytes(file);
    EXPECT_EQ(toUtf8(writeOdds(file, {{u"平码", u"7"}, {u"特码", u"abc"}}).error().message),
              "[赔率] 特码 的值“abc”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5");
    EXPECT_EQ(toUtf8(writeOdds(file, {{u"特码.红波", u"2"}}).error().message), "赔率表里没有“特码.红波”这一项");
    EXPECT_EQ(readBytes(file), before);
    const Odds odds = readOddsFile(file).value();
    EXPECT_EQ(odds.find(u"特码.红"), 28000);
    EXPECT_EQ(odds.find(u"平码"), std::nullopt);

    // A hand-written UTF-8 file stays UTF-8, with what GBK cannot hold; a
    // byte order mark does not hide its first section.
    for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
        writeBytes(file, bom + toUtf8(u"; 我的 \U0001F600 赔率\r\n[赔率]\r\n特码=40\r\n"));
        EXPECT_EQ(readOddsFile(file).value().find(u"特码"), 400000);
        ASSERT_TRUE(writeOdds(file, {{u"平码", u"7"}}).ok());
        EXPECT_EQ(readBytes(file), bom + toUtf8(u"; 我的 \U0001F600 赔率\r\n[赔率]\r\n特码=40\r\n平码=7\r\n"));
    }
    // Pure ASCII, and a GBK file, write their new lines in GBK.
    writeBytes(file, "[odds]\r\n");
    ASSERT_TRUE(writeOdds(file, {{u"平码", u"7"}}).ok());
    EXPECT_EQ(readBytes(file), toGbk(u"[odds]\r\n[赔率]\r\n平码=7\r\n"));

    // Edits that could not be written count when the file is read with them.
    const Odds edited = readOddsFile(file, {{u"平码", u""}, {u"特码", u"47"}}).value();
    EXPECT_EQ(edited.find(u"平码"), std::nullopt);
    EXPECT_EQ(edited.find(u"特码"), 470000);

    writeBytes(file, toGbk(u"[赔率]\r\n平码=x\r\n"));
    EXPECT_EQ(toUtf8(readOddsFile(file).error().message),
              toUtf8(displayPath(file)) +
                  "：[赔率] 平码 的值“x”不是赔率：应为大于 0 的数，最多四位小数，不超过 999999.9999，如 47.5");
}
