#include "bets/probability.h"
#include "bets/settle.h"
#include "platform/text.h"
#include "stats/vocabulary.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace numpick;
using namespace numpick::bets;

namespace {

long long C(int n, int k)
{
    long long c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

Fraction exact(long long numerator, long long denominator)
{
    const long long g = std::gcd(numerator, denominator);
    return {numerator / g, denominator / g};
}

int word(std::u16string_view w)
{
    return itemKeywordIndex(w);
}

const CategoryCatalogue& year(int y)
{
    return CategoryCatalogue::forYear(y);
}

} // namespace

TEST(Probability, EveryPlayAgainstItsClosedForm)
{
    const long long six = C(49, 6);
    // 官方六码: m of the six regulars among the unit's numbers, then the
    // special among the 43 others, s of them the unit's.
    const auto division = [&](int m, bool special) {
        const long long sets = C(6, m) * C(43, 6 - m);
        return exact(sets * (special ? 6 - m : 43 - (6 - m)), six * 43);
    };
    struct Case {
        Play play;
        int keyword;
        Outcome outcome;
        Fraction expected;
        int year = 2019;
        bool tie = true;
    };
    const Case cases[] = {
        {Play::Special, -1, Outcome::Won, exact(1, 49)},
        {Play::Special, word(u"猪"), Outcome::Won, exact(5, 49)},
        {Play::Special, word(u"鼠"), Outcome::Won, exact(4, 49)},
        {Play::Special, word(u"鼠"), Outcome::Won, exact(5, 49), 2020},
        {Play::Special, word(u"金"), Outcome::Won, exact(9, 49)}, // 05 06 19 20 27 28 35 36 49
        {Play::Special, word(u"金"), Outcome::Won, exact(8, 49), 2020}, // 06 07 20 21 28 29 36 37
        {Play::Special, word(u"红"), Outcome::Won, exact(17, 49)},
        {Play::Special, word(u"13合"), Outcome::Won, exact(1, 49)},
        {Play::Special, word(u"单"), Outcome::Won, exact(24, 49)},
        {Play::Special, word(u"单"), Outcome::Tie, exact(1, 49)},
        {Play::Special, word(u"单"), Outcome::Won, exact(25, 49), 2019, false},
        {Play::Special, word(u"单"), Outcome::Tie, exact(0, 49), 2019, false},
        {Play::Special, word(u"双"), Outcome::Won, exact(24, 49), 2019, false},
        {Play::Special, word(u"大单"), Outcome::Won, exact(12, 49)},
        {Play::Special, word(u"红"), Outcome::Tie, exact(0, 49)},
        {Play::Regular, -1, Outcome::Won, exact(6, 49)},
        {Play::AnyOfSeven, word(u"猪"), Outcome::Won, exact(C(49, 7) - C(44, 7), C(49, 7))},
        {Play::AnyOfSeven, word(u"马"), Outcome::Won, exact(C(49, 7) - C(45, 7), C(49, 7))},
        {Play::AnyOfSeven, word(u"马"), Outcome::Won, exact(C(49, 7) - C(44, 7), C(49, 7)), 2014},
        {Play::AnyOfSeven, word(u"0尾"), Outcome::Won, exact(C(49, 7) - C(45, 7), C(49, 7))},
        {Play::AnyOfSeven, word(u"9尾"), Outcome::Won, exact(C(49, 7) - C(44, 7), C(49, 7))},
        {Play::TwoAll, -1, Outcome::Won, exact(C(6, 2), C(49, 2))},
        {Play::ThreeAll, -1, Outcome::Won, exact(C(6, 3), C(49, 3))},
        {Play::FourAll, -1, Outcome::Won, exact(C(6, 4), C(49, 4))},
        {Play::ThreeTwo, -1, Outcome::WonThree, exact(C(6, 3), C(49, 3))},
        {Play::ThreeTwo, -1, Outcome::WonTwo, exact(C(6, 2) * 43, C(49, 3))},
        {Play::ThreeTwo, -1, Outcome::Lost, exact(C(49, 3) - C(6, 3) - C(6, 2) * 43, C(49, 3))},
        {Play::TwoSpecial, -1, Outcome::WonTwo, exact(C(6, 2), C(49, 2))},
        {Play::TwoSpecial, -1, Outcome::WonSpecial, exact(2 * 6, 49 * 48)},
        {Play::SpecialPair, -1, Outcome::Won, exact(2 * 6, 49 * 48)},
        {Play::SixNumbers, -1, Outcome::First, exact(1, six)},
        {Play::SixNumbers, -1, Outcome::Second, division(5, true)},
        {Play::SixNumbers, -1, Outcome::Third, division(5, false)},
        {Play::SixNumbers, -1, Outcome::Fourth, division(4, true)},
        {Play::SixNumbers, -1, Outcome::Fifth, division(4, false)},
        {Play::SixNumbers, -1, Outcome::Sixth, division(3, true)},
        {Play::SixNumbers, -1, Outcome::Seventh, division(3, false)},
    };
    for (const Case& c : cases) {
        const Unit unit{NumberSet(), c.keyword};
        const Fraction got = outcomeProbability(c.play, unit, c.outcome, year(c.year), c.tie);
        EXPECT_EQ(got, c.expected) << toUtf8(playName(c.play)) << " " << c.keyword << " "
                                   << toUtf8(outcomeText(c.outcome)) << " " << c.year << ": " << got.numerator << "/"
                                   << got.denominator;
    }
    EXPECT_EQ(division(5, true), exact(1, 2330636));
}

TEST(Probability, WordsOnTheSpecialAgreeWithSettlingEveryPossibleSpecial)
{
    for (int y : {2019, 2020, 2023})
        for (bool tie : {true, false})
            for (int k = 0; k < kItemKeywordCount; ++k) {
                long long count[3] = {}; // 中, 和, 未中
                for (int special = 1; special <= 49; ++special) {
                    Draw draw{NumberSet(), special, y};
                    const Outcome o = settleUnit(Play::Special, Unit{NumberSet(), k}, draw, tie);
                    ++count[o == Outcome::Won ? 0 : o == Outcome::Tie ? 1 : 2];
                }
                const auto at = [&](Outcome o) {
                    return outcomeProbability(Play::Special, Unit{NumberSet(), k}, o, year(y), tie);
                };
                EXPECT_EQ(at(Outcome::Won), exact(count[0], 49)) << k << " " << y;
                EXPECT_EQ(at(Outcome::Tie), exact(count[1], 49)) << k << " " << y;
                EXPECT_EQ(at(Outcome::Lost), exact(count[2], 49)) << k << " " << y;
            }
}

TEST(Probability, TableShowsOddsAndTheExpectedReturnOfEachPlay)
{
    Odds odds;
    odds.set(u"特码", 490000); // 49: exactly even
    odds.set(u"特码属性", 19800);
    odds.set(u"特码.红", 28000);
    odds.set(u"平特", 18000);
    odds.set(u"三中二.中三", 1000000);
    odds.set(u"三中二.中二", 200000);
    odds.set(u"二中特.中二", 500000); // 二中特.中特 unknown
    const std::u16string text = probabilityText(probabilityTable(odds, year(2019)));
    for (const char* line : {
             "玩法\t结果\t概率\t百分比\t赔率\t期望返还\n特码\t中\t1/49\t2.0408%\t49\t100.00%\n",
             "\n特码.红\t中\t17/49\t34.6939%\t2.8\t97.14%\n",
             "\n特码.单\t中\t24/49\t48.9796%\t1.98\t99.02%\n特码.单\t和\t1/49\t2.0408%\t1\t99.02%\n",
             "\n特码.绿双\t中\t1/7\t14.2857%\t-\t-\n", // 特码属性 prices 两面 only
             "\n平码\t中\t6/49\t12.2449%\t-\t-\n",
             "\n平特.猪\t中\t12574/22701\t55.3896%\t1.8\t99.70%\n",
             "\n平特.马\t中\t7139/15134\t47.1719%\t1.8\t84.91%\n",
             "\n四全中\t中\t15/211876\t0.0071%\t-\t-\n",
             "\n三中二\t中三\t5/4606\t0.1086%\t100\t80.87%\n三中二\t中二\t645/18424\t3.5009%\t20\t80.87%\n",
             "\n二中特\t中二\t5/392\t1.2755%\t50\t-\n二中特\t中特\t1/196\t0.5102%\t-\t-\n",
             "\n官方六码\t一等\t1/13983816\t0.0000%\t-\t-\n",
             "\n官方六码\t七等\t4100/249711\t1.6419%\t-\t-\n",
         })
        EXPECT_NE(toUtf8(text).find(line), std::string::npos) << line;

    odds.setTieOn49(false);
    const std::string noTie = toUtf8(probabilityText(probabilityTable(odds, year(2019))));
    EXPECT_NE(noTie.find("\n特码.单\t中\t25/49\t51.0204%\t1.98\t101.02%\n特码.双\t中\t24/49\t48.9796%\t1.98\t96.98%\n"),
              std::string::npos);
    EXPECT_EQ(noTie.find("\t和\t"), std::string::npos);
}
