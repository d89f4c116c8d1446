/*
 * Exercises the text layer: GBK and UTF-8 conversion, decoding in pieces, number parsing, width
 * mapping and quoting for messages. The converters are compared with fixed bytes, with ICU, or
 * with each other, so a change in one path shows up as a disagreement with another. The piecewise
 * decoder takes its bytes through decode, then finish, and the joined output has to equal a decode
 * of the whole input. Random inputs come from fixed seeds, so a failing round can be repeated.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <random>
#include <vector>

using namespace numpick;

TEST(Gbk, HistoryPasswordIsThirtyFourBytes)
{
    const std::string gbk = toGbk(u"松◎竹◎梅◇兰○菊※桂＃荷○7305△");
    const unsigned char expected[] = {0xcb, 0xc9, 0xa1, 0xf2, 0xd6, 0xf1, 0xa1, 0xf2, 0xc3, 0xb7, 0xa1, 0xf3,
                                      0xc0, 0xbc, 0xa1, 0xf0, 0xbe, 0xd5, 0xa1, 0xf9, 0xb9, 0xf0, 0xa3, 0xa3,
                                      0xba, 0xc9, 0xa1, 0xf0, 0x37, 0x33, 0x30, 0x35, 0xa1, 0xf7};
    // Fifteen characters take two bytes each and the digits 7305 one each: 15 * 2 + 4 = 34. The
    // size is asserted first because the array has no terminating zero and the next line reads it
    // by length.
    ASSERT_EQ(gbk.size(), sizeof expected);
    EXPECT_EQ(gbk, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    EXPECT_EQ(fromGbk(gbk), u"松◎竹◎梅◇兰○菊※桂＃荷○7305△");
}

// The input is six bytes: a, b, B0, 0A, c, B0. Its literal is split before the c because a hex
// escape takes as many hex digits as follow, so "\x0ac" would be read as a single escape.
TEST(Gbk, InvalidBytesBecomeReplacementCharacters)
{
    // A lone lead byte at the end and a lead byte followed by a control byte.
    const std::u16string decoded = fromGbk(std::string("ab\xb0\x0a"
                                                       "c\xb0",
                                                       6));
    EXPECT_EQ(decoded.substr(0, 2), u"ab");
    EXPECT_NE(decoded.find(u'\xFFFD'), std::u16string::npos);
    // The bad pair before it must not swallow the c. How many replacement characters appear is
    // left open; one is enough for the check above.
    EXPECT_NE(decoded.find(u'c'), std::u16string::npos);
}

TEST(Gbk, UnencodableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(toGbk(u"a\u0100b"), "a?b");
    // The emoji is two UTF-16 units but one character, so it gives one question mark, not two.
    EXPECT_EQ(toGbk(u"\U0001F600"), "?");
}

TEST(Utf8, ValidityDecidesTheInputEncoding)
{
    const std::string utf8 = "\xe9\xbe\x99\xe9\xa9\xac"; // 龙马 in UTF-8
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(decodeUtf8OrGbk(utf8), u"龙马");
    const std::string gbk = toGbk(u"龙马");
    // This is what makes the choice work: the GBK bytes of the same two characters are not
    // well-formed UTF-8, so decodeUtf8OrGbk falls back to GBK and both inputs end as the same
    // text.
    EXPECT_FALSE(isValidUtf8(gbk));
    EXPECT_EQ(decodeUtf8OrGbk(gbk), u"龙马");
    EXPECT_EQ(toUtf8(u"龙马"), utf8);
}

namespace {

std::u16string icuFromUtf8(std::string_view bytes)
{
    // A UTF-8 byte never yields more than one UTF-16 unit: four bytes make at most two units, and
    // a bad byte at most one U+FFFD. The extra unit leaves room for the terminator ICU writes.
    std::u16string out(bytes.size() + 1, u'\0');
    int32_t n = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), &n, bytes.data(),
                         int32_t(bytes.size()), 0xFFFD, nullptr, &status);
    // U_SUCCESS also accepts ICU's warnings. A real failure gives an empty string, which then
    // differs from the tested result, since the inputs compared through this helper are not empty.
    out.resize(U_SUCCESS(status) ? size_t(n) : 0);
    return out;
}

bool icuValid(std::string_view bytes)
{
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    for (int32_t i = 0, length = int32_t(bytes.size()); i < length;) {
        UChar32 c;
        // The macro moves i past the sequence itself, which is why the loop header has no
        // increment. It sets c negative for an ill-formed sequence.
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

std::string icuToUtf8(std::u16string_view text)
{
    // Three bytes per unit is the worst case: a unit outside a surrogate pair needs up to three, a
    // pair needs four for its two units, and a lone surrogate becomes U+FFFD, which is three
    // bytes.
    std::string out(text.size() * 3 + 1, '\0');
    int32_t n = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), int32_t(out.size()), &n, reinterpret_cast<const UChar*>(text.data()),
                       int32_t(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? size_t(n) : 0);
    return out;
}

} // namespace

// The conversion is the program's own (it builds without ICU on Windows);
// ICU, which the GBK half uses, is the yardstick for every ill-formed form:
// each byte and pair of bytes, and three- and four-byte sequences over the
// bytes where the rules change, between ASCII so a swallowed neighbour shows.
TEST(Utf8, DecodesAndReplacesLikeIcu)
{
    // The values sit on both sides of the limits for the second byte: at least A0 after E0, at
    // most 9F after ED, at least 90 after F0, at most 8F after F4. C0, C1 and F5 upwards can never
    // appear in valid UTF-8.
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                   0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    std::vector<std::string> inputs;
    for (int a = 0; a < 256; ++a) {
        inputs.push_back(std::string(1, char(a)));
        for (int b = 0; b < 256; ++b)
            inputs.push_back(std::string{char(a), char(b)});
        for (unsigned char b : edges)
            for (unsigned char c : edges) {
                inputs.push_back(std::string{char(a), char(b), char(c)});
                // Only lead bytes from F0 up get a fourth byte, which keeps the list in bounds:
                // 256 single bytes, 65536 pairs, 256 * 400 triples and 16 * 8000 quadruples,
                // 296192 inputs in all.
                for (unsigned char d : edges)
                    if (a >= 0xF0)
                        inputs.push_back(std::string{char(a), char(b), char(c), char(d)});
            }
    }
    for (const std::string& core : inputs) {
        const std::string bytes = "x" + core + "y";
        ASSERT_EQ(fromUtf8(bytes), icuFromUtf8(bytes)) << testing::PrintToString(bytes);
        ASSERT_EQ(isValidUtf8(bytes), icuValid(bytes)) << testing::PrintToString(bytes);
    }
    // The texts include lone and reversed surrogates, which have to come out as U+FFFD, and values
    // at the edges of the two- and three-byte forms. The last one passes its length because a
    // plain literal would end at its leading zero.
    for (const std::u16string& text :
         {std::u16string(u"龙马"), std::u16string(u"a\U0001F600b"), std::u16string(u"\xD800"),
          std::u16string(u"a\xDC00\xD800"
                         u"z"),
          std::u16string(u"\xD83D"), std::u16string(u"\xFFFF\u0080\u07FF\u0800"), std::u16string(u"\0nul", 4)})
        EXPECT_EQ(toUtf8(text), icuToUtf8(text));
}

// Decoding in pieces must give the text of the whole, wherever a piece
// ends: inside a two-byte GBK character, after a lone lead byte, inside a
// UTF-8 sequence.
TEST(Utf8, DecodingInPiecesEqualsDecodingTheWhole)
{
    // The positions matter: the loop below picks the UTF-8 parts by index, 0 to 2 and 8 to 11. A
    // part added or moved here needs that condition changed too.
    const std::string parts[] = {"a",
                                 "12",
                                 "\r\n",
                                 toGbk(u"龙马单"),
                                 "\xb0",
                                 "\xb0\x0a",
                                 "\x81",
                                 "\xff",
                                 std::string(1, '\0'),
                                 "\xe9\xbe\x99",
                                 "\xf0\x9f\x98\x80",
                                 "\xc3\xa9",
                                 "\x80"};
    std::mt19937 random(29);
    for (int round = 0; round < 4000; ++round) {
        std::string bytes;
        // Now and then only UTF-8 parts, so both decoders are exercised.
        const bool utf8 = round % 3 == 0;
        // A round draws 0 to 39 parts, so empty input is covered as well. In a UTF-8 round the
        // unsuitable draws are dropped, not drawn again, so those texts come out shorter.
        for (int i = int(random() % 40); i > 0; --i) {
            const size_t p = random() % std::size(parts);
            if (!utf8 || p < 3 || (p >= 8 && p <= 11))
                bytes += parts[p];
        }
        const size_t piece = 1 + random() % 9;
        std::u16string joined;
        decodeUtf8OrGbkInPieces(bytes, piece, [&](std::u16string_view text) { joined += text; });
        ASSERT_EQ(joined, decodeUtf8OrGbk(bytes)) << "piece " << piece << " round " << round;
        // GBK through the table of pairs from the first byte on.
        PieceDecoder tabled(isValidUtf8(bytes), 0);
        std::u16string viaTable;
        for (size_t at = 0; at < bytes.size(); at += piece)
            tabled.decode(std::string_view(bytes).substr(at, piece), [&](std::u16string_view t) { viaTable += t; });
        // The bytes may stop on a lone lead byte, and no later piece will tell the decoder how it
        // ends. finish has to come after the last piece so that this remainder is also turned into
        // text.
        tabled.finish([&](std::u16string_view t) { viaTable += t; });
        ASSERT_EQ(viaTable, joined) << "piece " << piece << " round " << round;
        // The incremental check sees the same cuts as the decoder and must reach the verdict of
        // the whole text, even where a sequence is spread over several pieces.
        Utf8Check check;
        for (size_t at = 0; at < bytes.size(); at += piece)
            check.feed(std::string_view(bytes).substr(at, piece));
        ASSERT_EQ(check.valid(), isValidUtf8(bytes)) << "piece " << piece << " round " << round;
    }
}

// The table the long GBK texts are decoded with against ICU itself: every
// pair of bytes from a high first byte on, and random bytes, in pieces
// that cut between the two bytes of a character.
TEST(Gbk, TableDecodesEveryPairAsIcuDoes)
{
    std::string every;
    // Each pair is followed by a third byte that is either a plain x or B0, itself a lead byte.
    // With B0 the decoder may pair it with the next group's first byte, so resynchronising after a
    // bad pair is tested too. This makes 128 * 256 * 3 = 98304 bytes.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
        for (unsigned trail = 0; trail <= 0xFF; ++trail)
            every += {char(lead), char(trail), char(trail % 3 == 0 ? 'x' : 0xB0)};
    std::mt19937 random(29);
    std::string noise;
    // About a quarter of the bytes are ASCII and the rest 80 to FF, so valid pairs, broken pairs
    // and long runs of high bytes are mixed.
    for (int i = 0; i < 200000; ++i)
        noise += char(random() % 4 == 0 ? random() % 0x80 : 0x80 + random() % 0x80);
    for (const std::string& bytes : {every, noise}) {
        for (size_t piece : {size_t(1), size_t(2), size_t(7), size_t(4096)}) {
            // A decoder carries state from piece to piece, so each piece size starts with a new
            // one. The first argument is the UTF-8 flag, false here to force GBK.
            PieceDecoder decoder(false, 0);
            std::u16string text;
            const TextPieceSink sink = [&](std::u16string_view t) { text += t; };
            for (size_t at = 0; at < bytes.size(); at += piece)
                decoder.decode(std::string_view(bytes).substr(at, piece), sink);
            decoder.finish(sink);
            ASSERT_EQ(text, fromGbk(bytes)) << "piece " << piece;
        }
    }
}

// Leading blanks are skipped and whatever follows the digits is ignored, but a sign must touch its
// first digit, so "- 5" has no value. Fourteen nines come back as eleven, because digits past the
// limit are dropped instead of overflowing.
TEST(LeadingDecimal, ReadsTheLeadingNumberLikeTheSettingsFileNeeds)
{
    struct Case {
        std::u16string_view text;
        std::optional<long long> value;
    };
    const Case cases[] = {
        {u"12", 12},
        {u" 12", 12},
        {u"\t 12", 12},
        {u"12abc", 12},
        {u"12 34", 12},
        {u"-5", -5},
        {u"+7", 7},
        {u"007", 7},
        {u"16711680", 16711680},
        {u"99999999999999", 99999999999LL}, // stops growing, never wraps
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"abc", std::nullopt},
        {u"-", std::nullopt},
        {u"- 5", std::nullopt},
        {u"１２", std::nullopt}, // full-width digits are not digits here
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingDecimal(c.text), c.value) << toUtf8(c.text);
}

// Unlike leadingDecimal, the whole text has to be digits. A leading zero counts towards the
// length. Nine digits always fit an int, as 999999999 is below 2147483647, while a limit of 10 is
// refused even for the short text "12".
TEST(PlainDecimal, TakesDigitsOnlyAndNoMoreThanAllowed)
{
    struct Case {
        std::u16string_view text;
        size_t maxDigits;
        std::optional<int> value;
    };
    const Case cases[] = {
        {u"5", 2, 5},
        {u"05", 2, 5},
        {u"49", 2, 49},
        {u"123", 2, std::nullopt},
        {u"999999999", 9, 999999999},
        {u"1234567890", 9, std::nullopt},
        {u"12", 10, std::nullopt}, // more than an int holds is never asked for
        {u"", 2, std::nullopt},
        {u" 5", 2, std::nullopt},
        {u"5 ", 2, std::nullopt},
        {u"+5", 2, std::nullopt},
        {u"-5", 2, std::nullopt},
        {u"5a", 2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainDecimal(c.text, c.maxDigits), c.value) << toUtf8(c.text);
}

TEST(Width, HalfAndFullWidthMaps)
{
    EXPECT_EQ(toHalfWidth(u"０１２３４５６７８９ＡＺａｚ～！"), u"0123456789AZaz~!");
    // The mapping loses detail: both stars become an asterisk, and the overline and the full-width
    // tilde both become ~. Going back therefore does not restore the original text. The yen sign
    // pairs with the dollar sign in both directions, and the ideographic comma is left alone.
    EXPECT_EQ(toHalfWidth(u"￥￣\u3000☆★、"), u"$~ **、");
    EXPECT_EQ(toFullWidth(u"12 $~!}"), u"１２\u3000￥～！｝");
    EXPECT_EQ(toFullWidth(u"七"), u"七");
}

TEST(InQuotes, CutsLongTextAfterEightyCharacters)
{
    const std::u16string eighty(80, u'号');
    // U+1F600 takes two UTF-16 units; the cut never parts them.
    const std::u16string emoji = u"\U0001F600";
    std::u16string pairs;
    for (int i = 0; i < 81; ++i)
        pairs += emoji;
    std::u16string eightyPairs;
    for (int i = 0; i < 80; ++i)
        eightyPairs += emoji;
    struct Case {
        std::u16string text, quoted;
    };
    // The limit counts characters, not UTF-16 units. With 79 digits before the emoji, one emoji
    // still fits: 80 characters, but 81 units. Exactly eighty characters stay whole, and the
    // ellipsis appears inside the quotes once something has been cut.
    for (const Case& c : {
             Case{u"", u"“”"},
             Case{u"2019O15", u"“2019O15”"},
             Case{eighty, u"“" + eighty + u"”"},
             Case{eighty + u"多", u"“" + eighty + u"…”"},
             Case{std::u16string(79, u'1') + pairs, u"“" + std::u16string(79, u'1') + emoji + u"…”"},
             Case{pairs, u"“" + eightyPairs + u"…”"},
         })
        EXPECT_EQ(toUtf8(inQuotes(c.text)), toUtf8(c.quoted)) << toUtf8(c.text);
}
