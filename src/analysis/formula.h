#pragma once
// Kill formulas (杀码公式): integer arithmetic on the numbers of a draw.
//
//   expr    := term (("+" | "-") term)*
//   term    := unary (("*" | "/" | "%") unary)*
//   unary   := "-" unary | primary
//   primary := integer | "T" | "P1".."P6" | "Q" | "(" expr ")"
//
// T is the special number, P1..P6 the regular numbers in drawn order, Q the
// issue number (the last three digits of the issue code). "/" and "%" round
// towards negative infinity, so -7 / 2 is -4 and -7 % 2 is 1: a remainder
// always has the sign of the divisor. Spaces between tokens are ignored.
#include "platform/result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::analysis {

// What a formula reads of a draw.
struct FormulaInputs {
    int special = 0; // T
    std::array<int, 6> regular{}; // P1..P6
    int issue = 0; // Q
};

class Formula {
public:
    // A malformed formula is refused with the 1-based position of the
    // character at fault, e.g. "公式第 5 个字符：无法识别“x”".
    static Result<Formula> parse(std::u16string_view text);

    // No value when it divides by zero or leaves the range of a 64-bit
    // integer on the way (the most negative value / -1; its % -1 is 0).
    std::optional<std::int64_t> evaluate(const FormulaInputs& in) const;

private:
    enum class Op : std::uint8_t { Push, Special, Regular, Issue, Add, Sub, Mul, Div, Mod, Neg };
    struct Instr {
        Op op;
        std::int64_t value; // Push: the integer; Regular: 0..5
    };
    friend class FormulaParser;
    std::vector<Instr> code_; // postfix
};

// Floor division and its remainder; b must not be 0, and for floorDiv a / b
// must fit. Every remainder by -1 is 0, the most negative value's too,
// although the machine's own % traps on it.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b)
{
    if (b == -1)
        return 0;
    const std::int64_t r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

} // namespace numpick::analysis
