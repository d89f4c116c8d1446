// Kill formulas from any text: parsing never fails for a formula of the
// grammar and always fails with a position otherwise, and every value the
// evaluator gives agrees with a slow evaluator that parses the text again
// and computes in 128 bits. Draw numbers are small (T and P 1..49, Q
// 0..999); where every value on the way stays well inside 64 bits, the two
// must also agree on when there is no value.
#include "analysis/formula.h"
#include "input.h"
#include "platform/text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace numpick;
using numpick::fuzz::check;
using namespace numpick::analysis;

namespace {

using Wide = __int128;
constexpr Wide kMax = Wide(INT64_MAX);
constexpr Wide kMin = Wide(INT64_MIN);
constexpr Wide kSmall = Wide(1) << 62;

// A value of the slow evaluator: a number within 64 bits, or none (division
// by zero, or a result outside 64 bits).
struct Value {
    bool some = false;
    Wide v = 0;
};

class Reference {
public:
    Reference(std::u32string text, const FormulaInputs& in) : text_(std::move(text)), in_(in) { }

    // Whether the text is a formula; value() holds its value then.
    bool parse()
    {
        value_ = expr();
        if (!ok_)
            return false;
        spaces();
        return at_ == text_.size();
    }
    const Value& value() const { return value_; }
    // Some value on the way, or a number written, was at least 2^62.
    bool large() const { return large_; }

private:
    void spaces()
    {
        while (at_ < text_.size() && (text_[at_] == U' ' || text_[at_] == U'\t'))
            ++at_;
    }
    char32_t peek()
    {
        spaces();
        return at_ < text_.size() ? text_[at_] : 0;
    }
    Value number(Wide v)
    {
        if (v >= kSmall || v <= -kSmall)
            large_ = true;
        if (v > kMax || v < kMin)
            return {};
        return {true, v};
    }
    Value apply(char32_t op, const Value& a, const Value& b)
    {
        if (!a.some || !b.some)
            return {};
        switch (op) {
        case U'+':
            return number(a.v + b.v);
        case U'-':
            return number(a.v - b.v);
        case U'*':
            return number(a.v * b.v);
        default:
            break;
        }
        if (b.v == 0)
            return {};
        // The remainder takes the sign of the divisor, the quotient follows.
        Wide r = a.v % b.v;
        if (r != 0 && (r < 0) != (b.v < 0))
            r += b.v;
        return number(op == U'%' ? r : (a.v - r) / b.v);
    }

    Value expr()
    {
        Value v = term();
        for (char32_t c = peek(); ok_ && (c == U'+' || c == U'-'); c = peek()) {
            ++at_;
            const Value rhs = term();
            v = apply(c, v, rhs);
        }
        return v;
    }
    Value term()
    {
        Value v = unary();
        for (char32_t c = peek(); ok_ && (c == U'*' || c == U'/' || c == U'%'); c = peek()) {
            ++at_;
            const Value rhs = unary();
            v = apply(c, v, rhs);
        }
        return v;
    }
    Value unary()
    {
        // As deep as the program's own parser goes.
        if (++depth_ > 64) {
            ok_ = false;
            return {};
        }
        Value v;
        if (peek() == U'-') {
            ++at_;
            const Value inner = unary();
            v = inner.some ? number(-inner.v) : Value{};
        } else {
            v = primary();
        }
        --depth_;
        return v;
    }
    Value primary()
    {
        if (!ok_)
            return {};
        const char32_t c = peek();
        if (at_ >= text_.size()) {
            ok_ = false;
            return {};
        }
        if (c == U'(') {
            ++at_;
            const Value v = expr();
            if (peek() != U')')
                ok_ = false;
            ++at_;
            return v;
        }
        if (c >= U'0' && c <= U'9') {
            Wide v = 0;
            for (; at_ < text_.size() && text_[at_] >= U'0' && text_[at_] <= U'9'; ++at_) {
                v = v * 10 + (text_[at_] - U'0');
                if (v > kMax) {
                    ok_ = false; // no such number
                    return {};
                }
            }
            return number(v);
        }
        ++at_;
        if (c == U'T')
            return number(in_.special);
        if (c == U'Q')
            return number(in_.issue);
        if (c == U'P' && at_ < text_.size() && text_[at_] >= U'1' && text_[at_] <= U'6')
            return number(in_.regular[size_t(text_[at_++] - U'1')]);
        ok_ = false;
        return {};
    }

    std::u32string text_;
    FormulaInputs in_;
    size_t at_ = 0;
    int depth_ = 0;
    bool ok_ = true;
    bool large_ = false;
    Value value_;
};

std::u32string codePoints(std::u16string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += c;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Eight bytes of draw, a byte that says how the text is written, the text.
    if (size < 9)
        return 0;
    FormulaInputs in;
    in.special = 1 + data[0] % 49;
    for (size_t i = 0; i < 6; ++i)
        in.regular[i] = 1 + data[1 + i] % 49;
    in.issue = data[7] * 4 % 1000;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 9), size - 9);
    std::u16string text;
    if (data[8] & 1) {
        // UTF-16 as a text box holds it, lone surrogates and all.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
    } else {
        text = fromUtf8(bytes);
    }

    const auto parsed = Formula::parse(text);
    Reference reference(codePoints(text), in);
    const bool formula = reference.parse();
    check(parsed.ok() == formula);
    if (!parsed) {
        const std::u16string& message = parsed.error().message;
        check(message.rfind(u"公式第 ", 0) == 0 && message.find(u" 个字符：") != std::u16string::npos);
        return 0;
    }
    const std::optional<std::int64_t> value = parsed->evaluate(in);
    const Value& expected = reference.value();
    if (value)
        check(expected.some && expected.v == Wide(*value));
    if (!reference.large())
        check(value.has_value() == expected.some);
    return 0;
}
