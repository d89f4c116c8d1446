/*
 * Compiles a kill formula to postfix code once, then runs that code on the inputs of a draw. The
 * parser first turns the text into code points; expr, term, unary and primary then call one
 * another by precedence, sharing the cursor, the nesting depth, the growing code and the error
 * message. A grammar method that returns false has left its message in error_, and its callers
 * pass the false straight up. Evaluation is a stack machine that tests an operation before doing
 * it, so overflow ends in no value, not a wrapped number.
 */
#include "analysis/formula.h"

#include "platform/text.h"

#include <limits>

namespace numpick::analysis {
namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// Deeper nesting than anyone writes by hand; it keeps the recursion of the
// parser off the end of the stack.
constexpr int kMaxDepth = 64;
} // namespace

// Recursive descent over the formula's code points, emitting postfix code.
class FormulaParser {
public:
    explicit FormulaParser(std::u16string_view text)
    {
        // Surrogate pairs are joined so that one character is one element, and error positions
        // count characters instead of UTF-16 units. A lone surrogate is kept as it is and matches
        // no token.
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            chars_.push_back(c);
        }
    }

    Result<Formula> run()
    {
        if (!expr())
            return Error{error_};
        skipSpaces();
        // expr returns at the first token that cannot continue it, so success there does not mean
        // the whole text was read. "1 2" stops at the 2 and reports character 3 as surplus; "1 x"
        // reports x as unrecognised.
        if (at_ < chars_.size())
            return fail((known(chars_[at_]) ? u"多余的“" : u"无法识别“") + tokenText() + u"”");
        return std::move(formula_);
    }

private:
    using Op = Formula::Op;

    static bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }
    static bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
    // Starts a token of the grammar (P only with its digit, checked later).
    static bool known(char32_t c)
    {
        return isDigit(c) || c == U'T' || c == U'Q' || c == U'P' ||
               std::u32string_view(U"+-*/%()").find(c) != std::u32string_view::npos;
    }

    void skipSpaces()
    {
        while (at_ < chars_.size() && isSpace(chars_[at_]))
            ++at_;
    }
    char32_t peek()
    {
        skipSpaces();
        return at_ < chars_.size() ? chars_[at_] : 0;
    }
    void emit(Op op, std::int64_t value = 0) { formula_.code_.push_back({op, value}); }

    // The token at the current position as the user wrote it: a number,
    // P and its digit, or one character.
    std::u16string tokenText() const
    {
        size_t end = at_ + 1;
        if (isDigit(chars_[at_]))
            while (end < chars_.size() && isDigit(chars_[end]))
                ++end;
        else if (chars_[at_] == U'P' && end < chars_.size() && isDigit(chars_[end]))
            ++end;
        std::u16string out;
        for (size_t i = at_; i < end; ++i) {
            const char32_t c = chars_[i];
            if (c >= 0x10000) {
                out += char16_t(0xD800 + ((c - 0x10000) >> 10));
                out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                out += char16_t(c);
            }
        }
        return out;
    }

    Error fail(std::u16string what)
    {
        error_ = u"公式第 " + decimal(static_cast<long long>(at_ + 1)) + u" 个字符：" + what;
        return Error{error_};
    }
    bool failed(std::u16string what)
    {
        fail(std::move(what));
        return false;
    }

    bool expr()
    {
        if (!term())
            return false;
        for (char32_t c = peek(); c == U'+' || c == U'-'; c = peek()) {
            ++at_;
            if (!term())
                return false;
            // The operator goes out after its right operand and before the next operator is read,
            // which groups from the left: 9 - 4 - 3 becomes 9 4 - 3 - and gives 2.
            emit(c == U'+' ? Op::Add : Op::Sub);
        }
        return true;
    }

    bool term()
    {
        if (!unary())
            return false;
        for (char32_t c = peek(); c == U'*' || c == U'/' || c == U'%'; c = peek()) {
            ++at_;
            if (!unary())
                return false;
            emit(c == U'*' ? Op::Mul : c == U'/' ? Op::Div : Op::Mod);
        }
        return true;
    }

    bool unary()
    {
        // Both parentheses and minus signs recurse through here, so one counter bounds the two
        // together. 63 parentheses around a number make 64 nested calls and pass; one more is
        // refused.
        if (depth_ == kMaxDepth)
            return failed(u"括号或负号嵌套太深");
        ++depth_;
        const bool ok = unaryAtDepth();
        --depth_;
        return ok;
    }

    bool unaryAtDepth()
    {
        if (peek() == U'-') {
            ++at_;
            if (!unary())
                return false;
            emit(Op::Neg);
            return true;
        }
        return primary();
    }

    bool primary()
    {
        const char32_t c = peek();
        // Tested by position, not by c == 0, because peek also returns 0 for a U+0000 in the text.
        if (at_ >= chars_.size())
            return failed(u"缺少数字或变量");
        if (c == U'(') {
            ++at_;
            if (!expr())
                return false;
            if (peek() != U')')
                return failed(at_ < chars_.size() ? u"缺少“)”，却是“" + tokenText() + u"”" : u"缺少“)”");
            ++at_;
            return true;
        }
        if (isDigit(c)) {
            const size_t start = at_;
            std::int64_t v = 0;
            for (; at_ < chars_.size() && isDigit(chars_[at_]); ++at_) {
                const int d = int(chars_[at_] - U'0');
                // Tested before multiplying, since v * 10 + d could overflow. The cursor goes back
                // to the first digit so that the message points at the start of the number.
                if (v > (kMax - d) / 10) {
                    at_ = start;
                    return failed(u"数字太大");
                }
                v = v * 10 + d;
            }
            emit(Op::Push, v);
            return true;
        }
        if (c == U'T' || c == U'Q') {
            emit(c == U'T' ? Op::Special : Op::Issue);
            ++at_;
            return true;
        }
        if (c == U'P' && at_ + 1 < chars_.size() && chars_[at_ + 1] >= U'1' && chars_[at_ + 1] <= U'6') {
            // The operand becomes an index, P1 to 0 and P6 to 5, which evaluate uses on regular
            // without a check. One digit is taken: P12 is P1 followed by a surplus 2.
            emit(Op::Regular, chars_[at_ + 1] - U'1');
            at_ += 2;
            return true;
        }
        if (c == U')' || c == U'+' || c == U'*' || c == U'/' || c == U'%')
            return failed(u"缺少数字或变量，却是“" + tokenText() + u"”");
        return failed(u"无法识别“" + tokenText() + u"”");
    }

    std::vector<char32_t> chars_;
    size_t at_ = 0;
    int depth_ = 0;
    Formula formula_;
    std::u16string error_;
};

Result<Formula> Formula::parse(std::u16string_view text)
{
    return FormulaParser(text).run();
}

std::optional<std::int64_t> Formula::evaluate(const FormulaInputs& in) const
{
    // The parser emits well-nested code, so the stack never underflows and
    // never holds more values than the formula has operands.
    std::int64_t stack[64];
    std::vector<std::int64_t> big;
    std::int64_t* s = code_.size() <= 64 ? stack : (big.resize(code_.size()), big.data());
    size_t top = 0;
    for (const Instr& i : code_) {
        std::int64_t r = 0;
        switch (i.op) {
        case Op::Push:
            s[top++] = i.value;
            continue;
        case Op::Special:
            s[top++] = in.special;
            continue;
        case Op::Regular:
            s[top++] = in.regular[size_t(i.value)];
            continue;
        case Op::Issue:
            s[top++] = in.issue;
            continue;
        case Op::Neg:
            if (s[top - 1] == kMin)
                return std::nullopt;
            s[top - 1] = -s[top - 1];
            continue;
        default:
            break;
        }
        // Only binary operations get here. The right operand is on top; the left one stays in its
        // slot and is overwritten by the result.
        const std::int64_t b = s[--top];
        const std::int64_t a = s[top - 1];
        switch (i.op) {
        case Op::Add:
            // The limit is moved inwards by b, so the test itself cannot overflow; the same holds
            // for Sub below.
            if ((b > 0 && a > kMax - b) || (b < 0 && a < kMin - b))
                return std::nullopt;
            r = a + b;
            break;
        case Op::Sub:
            if ((b < 0 && a > kMax + b) || (b > 0 && a < kMin + b))
                return std::nullopt;
            r = a - b;
            break;
        case Op::Mul:
            // Where the signs differ, kMin is divided by the positive operand, because kMin / -1
            // would itself overflow. The zero test comes first, as either operand may be a
            // divisor.
            if (a != 0 && b != 0 &&
                (a > 0 ? (b > 0 ? a > kMax / b : b < kMin / a) : (b > 0 ? a < kMin / b : b < kMax / a)))
                return std::nullopt;
            r = a * b;
            break;
        default: // Div, Mod
            if (b == 0 || (i.op == Op::Div && b == -1 && a == kMin))
                return std::nullopt;
            r = i.op == Op::Div ? floorDiv(a, b) : floorMod(a, b);
            break;
        }
        s[top - 1] = r;
    }
    return s[0];
}

} // namespace numpick::analysis
