#include "platform/text.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace numpick {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr openGbk()
{
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr c(ucnv_open("GBK", &status));
    if (U_FAILURE(status))
        return ConverterPtr();
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &status);
    return c;
}

// Opening a converter is costly compared with converting a short text, so
// each thread keeps one.
UConverter* gbkConverter()
{
    thread_local ConverterPtr converter = openGbk();
    return converter.get();
}

} // namespace

std::u16string fromGbk(std::string_view bytes)
{
    std::u16string out;
    if (bytes.empty())
        return out;
    UConverter* conv = gbkConverter();
    if (!conv) {
        out.reserve(bytes.size());
        for (unsigned char c : bytes)
            out.push_back(c < 0x80 ? char16_t(c) : char16_t(0xFFFD));
        return out;
    }
    ucnv_resetToUnicode(conv);
    out.resize(bytes.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), bytes.data(),
                              int32_t(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(size_t(n) + 1);
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(conv);
        n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), bytes.data(),
                          int32_t(bytes.size()), &status);
    }
    out.resize(U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING ? size_t(n) : 0);
    return out;
}

std::string toGbk(std::u16string_view text)
{
    std::string out;
    if (text.empty())
        return out;
    UConverter* conv = gbkConverter();
    if (!conv) {
        for (char16_t c : text)
            out.push_back(c < 0x80 ? char(c) : '?');
        return out;
    }
    ucnv_resetFromUnicode(conv);
    out.resize(text.size() * 2 + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(text.data()),
                                int32_t(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(size_t(n) + 1);
        status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(conv);
        n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(text.data()),
                            int32_t(text.size()), &status);
    }
    out.resize(U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING ? size_t(n) : 0);
    return out;
}

std::u16string decodeUtf8OrGbk(std::string_view bytes)
{
    return isValidUtf8(bytes) ? fromUtf8(bytes) : fromGbk(bytes);
}

namespace {

// Where the bytes may be cut so that no UTF-8 sequence is split: after a
// last byte that is ASCII (it ends whatever came before it), else before the
// last byte among the last three (four) that is not a continuation byte.
// UTF-8 decoding never takes such a byte as part of the sequence before it,
// so a cut there is where decoding the whole would also start afresh. Text
// that is mostly ASCII then leaves nothing to carry into the next piece.
size_t lastSequenceStart(std::string_view bytes, size_t lookBack)
{
    if (!bytes.empty() && static_cast<unsigned char>(bytes.back()) < 0x80)
        return bytes.size();
    for (size_t i = bytes.size(); i > 0 && bytes.size() - i < lookBack; --i)
        if ((static_cast<unsigned char>(bytes[i - 1]) & 0xC0) != 0x80)
            return i - 1;
    return bytes.size();
}

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE, kFirstTrail = 0x40, kLastTrail = 0xFE;
constexpr size_t kTrails = kLastTrail - kFirstTrail + 1;

// GBK's two-byte characters as ICU decodes them, read off one ICU decode of
// every pair, each pair followed by a line end so that an ill-formed pair
// cannot run into the next: 0 where ICU does anything but turn the pair
// into one character (an unassigned or ill-formed pair), which the decoder
// leaves to ICU. Empty when ICU does not keep ASCII as it is.
const std::vector<char16_t>& gbkPairs()
{
    static const std::vector<char16_t> pairs = [] {
        std::vector<char16_t> table;
        ConverterPtr conv = openGbk();
        if (!conv)
            return table;
        std::string probe;
        for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead)
            for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail)
                probe += {char(lead), char(trail), '\n'};
        const size_t pairCount = probe.size() / 3;
        for (unsigned ascii = 0; ascii < 0x80; ++ascii)
            probe += char(ascii);
        std::vector<UChar> units(probe.size() + 16);
        std::vector<int32_t> offsets(units.size());
        UChar* to = units.data();
        const char* from = probe.data();
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(conv.get(), &to, units.data() + units.size(), &from, probe.data() + probe.size(), offsets.data(),
                       true, &status);
        if (U_FAILURE(status))
            return table;
        const size_t made = size_t(to - units.data());
        // The ASCII bytes must be the last 128 units, each itself.
        if (made < 0x80)
            return table;
        for (unsigned ascii = 0; ascii < 0x80; ++ascii)
            if (units[made - 0x80 + ascii] != ascii || size_t(offsets[made - 0x80 + ascii]) != pairCount * 3 + ascii)
                return table;
        table.assign(pairCount, 0);
        for (size_t u = 0; u + 1 < made; ++u) {
            const size_t at = size_t(offsets[u]);
            if (at % 3 != 0 || at / 3 >= pairCount)
                continue;
            const bool alone = (u == 0 || offsets[u - 1] != offsets[u]) && size_t(offsets[u + 1]) == at + 2;
            if (alone && units[u] != 0xFFFD && units[u] != 0x1A)
                table[at / 3] = units[u];
        }
        return table;
    }();
    return pairs;
}

} // namespace

bool Utf8Check::feed(std::string_view piece)
{
    if (!valid_)
        return false;
    if (carry_.empty()) {
        const size_t cut = lastSequenceStart(piece, 3);
        valid_ = isValidUtf8(piece.substr(0, cut));
        carry_.assign(piece.substr(cut));
        return valid_;
    }
    carry_.append(piece);
    const size_t cut = lastSequenceStart(carry_, 3);
    valid_ = isValidUtf8(std::string_view(carry_).substr(0, cut));
    carry_.erase(0, cut);
    return valid_;
}

bool Utf8Check::valid() const
{
    return valid_ && isValidUtf8(carry_);
}

// Its own converter: the thread's one is reset by every other conversion,
// which would lose a character cut between two pieces.
PieceDecoder::PieceDecoder(bool utf8, size_t tableAfter) : utf8_(utf8), tableAfter_(tableAfter)
{
    if (!utf8_)
        converter_ = openGbk().release();
}

PieceDecoder::~PieceDecoder()
{
    if (converter_)
        ucnv_close(converter_);
}

void PieceDecoder::decode(std::string_view piece, const TextPieceSink& sink)
{
    if (!utf8_) {
        decodeGbk(piece, false, sink);
        return;
    }
    if (carry_.empty()) {
        const size_t cut = lastSequenceStart(piece, 4);
        decodeUtf8(piece.substr(0, cut), sink);
        carry_.assign(piece.substr(cut));
        return;
    }
    carry_.append(piece);
    const size_t cut = lastSequenceStart(carry_, 4);
    decodeUtf8(std::string_view(carry_).substr(0, cut), sink);
    carry_.erase(0, cut);
}

void PieceDecoder::finish(const TextPieceSink& sink)
{
    if (utf8_)
        decodeUtf8(carry_, sink);
    else
        decodeGbk({}, true, sink);
    carry_.clear();
}

void PieceDecoder::decodeUtf8(std::string_view bytes, const TextPieceSink& sink)
{
    if (bytes.empty())
        return;
    out_.resize(bytes.size());
    int32_t n = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out_.data()), int32_t(out_.size()), &n, bytes.data(),
                         int32_t(bytes.size()), 0xFFFD, nullptr, &status);
    if (U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        sink(std::u16string_view(out_.data(), size_t(n)));
}

void PieceDecoder::decodeGbk(std::string_view bytes, bool last, const TextPieceSink& sink)
{
    if (!converter_) {
        out_.clear();
        for (unsigned char c : bytes)
            out_.push_back(c < 0x80 ? char16_t(c) : char16_t(0xFFFD));
        sink(out_);
        return;
    }
    // ICU's converter is general and slow; a long text goes through the
    // table of its pairs instead, back to ICU from the first byte the table
    // does not know until ICU holds nothing back at the end of a piece.
    // Short texts never pay for the table.
    decoded_ += bytes.size();
    if (viaIcu_ && decoded_ > tableAfter_ && !gbkPairs().empty()) {
        UErrorCode status = U_ZERO_ERROR;
        viaIcu_ = ucnv_toUCountPending(converter_, &status) != 0 || U_FAILURE(status);
    }
    if (viaIcu_) {
        decodeWithIcu(bytes, last, sink);
        return;
    }
    const std::vector<char16_t>& pairs = gbkPairs();
    out_.resize(bytes.size() + 1);
    char16_t* to = out_.data();
    size_t i = 0;
    if (!carry_.empty()) {
        // The lead byte the last piece ended with.
        const unsigned lead = static_cast<unsigned char>(carry_[0]);
        const unsigned trail = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
        const char16_t unit = trail >= kFirstTrail && trail <= kLastTrail
                                  ? pairs[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)]
                                  : char16_t(0);
        if (unit == 0) {
            carry_.append(bytes);
            const std::string rest = std::move(carry_);
            carry_.clear();
            viaIcu_ = true;
            decodeWithIcu(rest, last, sink);
            return;
        }
        *to++ = unit;
        carry_.clear();
        i = 1;
    }
    const size_t n = bytes.size();
    while (i < n) {
        const unsigned b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            *to++ = char16_t(b);
            ++i;
            continue;
        }
        if (i + 1 == n && !last && b >= kFirstLead && b <= kLastLead) {
            carry_.assign(1, char(b));
            ++i;
            break;
        }
        const unsigned trail = i + 1 < n ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const char16_t unit = b >= kFirstLead && b <= kLastLead && trail >= kFirstTrail && trail <= kLastTrail
                                  ? pairs[(b - kFirstLead) * kTrails + (trail - kFirstTrail)]
                                  : char16_t(0);
        if (unit == 0)
            break;
        *to++ = unit;
        i += 2;
    }
    sink(std::u16string_view(out_.data(), size_t(to - out_.data())));
    if (i < n) {
        viaIcu_ = true;
        decodeWithIcu(bytes.substr(i), last, sink);
    }
}

void PieceDecoder::decodeWithIcu(std::string_view bytes, bool last, const TextPieceSink& sink)
{
    // One stream through the converter: a character cut by a piece's end
    // waits in it for the next piece.
    out_.resize(bytes.size() + 16);
    const char* from = bytes.data();
    const char* const limit = bytes.data() + bytes.size();
    UErrorCode status = U_BUFFER_OVERFLOW_ERROR;
    while (status == U_BUFFER_OVERFLOW_ERROR) {
        UChar* to = reinterpret_cast<UChar*>(out_.data());
        status = U_ZERO_ERROR;
        ucnv_toUnicode(converter_, &to, to + out_.size(), &from, limit, nullptr, last, &status);
        if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
            return;
        sink(std::u16string_view(out_.data(), size_t(to - reinterpret_cast<UChar*>(out_.data()))));
    }
}

void decodeUtf8OrGbkInPieces(std::string_view bytes, size_t pieceBytes, const TextPieceSink& sink)
{
    PieceDecoder decoder(isValidUtf8(bytes));
    pieceBytes = std::max<size_t>(pieceBytes, 1);
    for (size_t at = 0; at < bytes.size(); at += pieceBytes)
        decoder.decode(bytes.substr(at, pieceBytes), sink);
    decoder.finish(sink);
}

char16_t halfWidthChar(char16_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        return char16_t(c - 0xFF01 + 0x21);
    switch (c) {
    case 0xFFE5: // ￥
        return u'$';
    case 0xFFE3: // ￣
        return u'~';
    case 0x3000:
        return u' ';
    case 0x2606: // ☆
    case 0x2605: // ★
        return u'*';
    default:
        return c;
    }
}

std::u16string toHalfWidth(std::u16string_view text)
{
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = halfWidthChar(text[i]);
    return out;
}

std::u16string toFullWidth(std::u16string_view text)
{
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u' ')
            out[i] = 0x3000;
        else if (c == u'$')
            out[i] = 0xFFE5;
        else if (c >= 0x21 && c <= 0x7E)
            out[i] = char16_t(c - 0x21 + 0xFF01);
        else
            out[i] = c;
    }
    return out;
}

} // namespace numpick
