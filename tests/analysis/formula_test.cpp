#include "analysis/formula.h"

#include "platform/text.h"

#include <gtest/gtest.h>

#include <optional>

using namespace numpick;
using namespace numpick::analysis;

namespace {

// T 15, P1..P6 1 2 3 4 5 6, Q 148.
const FormulaInputs kDraw{15, {1, 2, 3, 4, 5, 6}, 148};

struct Case {
    const char* text;
    std::optional<std::int64_t> value; // nullopt: no value for this draw
};

const Case kValues[] = {
    {"7", 7},
    {"T", 15},
    {"P1+P6", 7},
    {"Q", 148},
    {"1+2*3", 7}, // * before +
    {"(1+2)*3", 9},
    {"10-4-3", 3}, // left to right
    {"64/4/2", 8},
    {"2*3%4", 2}, // same level, left to right: (2*3)%4
    {"-T+20", 5}, // unary minus binds tighter than +
    {"--T", 15},
    {"-(P2-P5)", 3},
    {"2*-3", -6},
    {"7/2", 3},
    {"-7/2", -4}, // floor, not truncation
    {"7/-2", -4},
    {"-7/-2", 3},
    {"-7%2", 1}, // the remainder has the sign of the divisor
    {"7%-2", -1},
    {"-7%-2", -1},
    {"-6/3", -2},
    {" T *  2 ", 30},
    {"T/0", std::nullopt},
    {"T%(P1-1)", std::nullopt},
    {"1+(T/(Q-148))", std::nullopt},
    {"9223372036854775807+1", std::nullopt}, // out of range: no value either
    {"-9223372036854775807-1", std::numeric_limits<std::int64_t>::min()},
    {"(-9223372036854775807-1)/-1", std::nullopt},
    {"(-9223372036854775807-1)%-1", 0}, // only the quotient overflows
    {"(-9223372036854775807-1)%(P1-2)", 0},
    {"-7%-1", 0},
    {"3037000500*3037000500", std::nullopt},
};

struct Refused {
    const char* text;
    const char* message;
};

const Refused kRefused[] = {
    {"T+P1x", "公式第 5 个字符：无法识别“x”"},
    {"T+P1 2", "公式第 6 个字符：多余的“2”"},
    {"T+x", "公式第 3 个字符：无法识别“x”"},
    {"T+P", "公式第 3 个字符：无法识别“P”"},
    {"T+P7", "公式第 3 个字符：无法识别“P7”"},
    {"T+t", "公式第 3 个字符：无法识别“t”"},
    {"T + x", "公式第 5 个字符：无法识别“x”"},
    {"T＋1", "公式第 2 个字符：无法识别“＋”"},
    {"", "公式第 1 个字符：缺少数字或变量"},
    {"T+", "公式第 3 个字符：缺少数字或变量"},
    {"*T", "公式第 1 个字符：缺少数字或变量，却是“*”"},
    {"()", "公式第 2 个字符：缺少数字或变量，却是“)”"},
    {"(T+1", "公式第 5 个字符：缺少“)”"},
    {"(T 1)", "公式第 4 个字符：缺少“)”，却是“1”"},
    {"T)", "公式第 2 个字符：多余的“)”"},
    {"T Q", "公式第 3 个字符：多余的“Q”"},
    {"+T", "公式第 1 个字符：缺少数字或变量，却是“+”"},
    {"99999999999999999999", "公式第 1 个字符：数字太大"},
};

} // namespace

TEST(Formula, ValuesFollowPrecedenceAndFloorDivision)
{
    for (const Case& c : kValues) {
        auto f = Formula::parse(fromUtf8(c.text));
        ASSERT_TRUE(f) << c.text << ": " << toUtf8(f.error().message);
        EXPECT_EQ(f->evaluate(kDraw), c.value) << c.text;
    }
}

TEST(Formula, MalformedFormulasNameTheirPosition)
{
    for (const Refused& r : kRefused) {
        auto f = Formula::parse(fromUtf8(r.text));
        ASSERT_FALSE(f) << r.text;
        EXPECT_EQ(toUtf8(f.error().message), r.message) << r.text;
    }
}

TEST(Formula, DeepNestingIsRefusedNotOverflowed)
{
    const std::u16string deep = std::u16string(100000, u'(') + u"T" + std::u16string(100000, u')');
    auto f = Formula::parse(deep);
    ASSERT_FALSE(f);
    EXPECT_NE(f.error().message.find(u"嵌套太深"), std::u16string::npos);
    EXPECT_FALSE(Formula::parse(std::u16string(100000, u'-') + u"T"));
    // Nesting anyone writes by hand is fine.
    auto ok = Formula::parse(std::u16string(30, u'(') + u"-T" + std::u16string(30, u')'));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->evaluate(kDraw), -15);
}
