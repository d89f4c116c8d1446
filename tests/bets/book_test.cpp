/*
 * Checks that a file of bets can be read, edited and written back with the surrounding comments,
 * blank lines and wording kept. Decoded text goes through parse, which yields a book or an error
 * naming the malformed line; raw bytes go through read, which yields a book that sets malformed
 * lines aside. Bets are addressed by an index from 0, lines by a number from 1. Each removal
 * shifts what follows, so the expectations depend on the order of the calls before them.
 */
#include "bets/book.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::bets;

namespace {

// Tabs, an indented comment, a blank line, an unpadded 8 and 2.50 are all things a rewrite would
// normalise, so an exact match on the text shows that nothing was reformatted.
const std::u16string kWritten = u"# 二月的投注\r\n"
                                u"2019015\t特码\t8,20\t10\r\n"
                                u"\r\n"
                                u"  # 连码\r\n"
                                u"2019015 三中二 01,03,05 2.50\r\n"
                                u"2019016 平特 马 5\r\n";

// Renders bets in their normalised form (8 becomes 08, 2.50 becomes 2.5), so this compares what
// was read, not how the file spelled it.
std::vector<std::string> betLines(const BetBook& book)
{
    std::vector<std::string> out;
    for (const Bet& bet : book.bets())
        out.push_back(toUtf8(betText(bet)));
    return out;
}

} // namespace

TEST(BetBook, KeepsCommentsAndWordingAndChangesOnlyWhatWasAddedOrDeleted)
{
    BetBook book = BetBook::parse(kWritten).value();
    EXPECT_EQ(betLines(book),
              (std::vector<std::string>{"2019015 特码 08,20 10", "2019015 三中二 01,03,05 2.5", "2019016 平特 马 5"}));
    EXPECT_EQ(book.lineOf(1), 5u);
    EXPECT_EQ(book.text(), kWritten);

    book.append({parseBet(u"2019017 特码 红波 1").value(), parseBet(u"2019017 平码 9 1").value()});
    ASSERT_TRUE(book.remove(1));
    // Three bets plus two less one leaves indexes 0 to 3, so 4 is just past the end.
    EXPECT_FALSE(book.remove(4));
    // Old lines keep their tabs and the bare 8, while appended bets take the normalised form: 红波
    // becomes 红 and 9 becomes 09.
    EXPECT_EQ(toUtf8(book.text()), toUtf8(u"# 二月的投注\r\n"
                                          u"2019015\t特码\t8,20\t10\r\n"
                                          u"\r\n"
                                          u"  # 连码\r\n"
                                          u"2019016 平特 马 5\r\n"
                                          u"2019017 特码 红 1\r\n"
                                          u"2019017 平码 09 1\r\n"));
    EXPECT_EQ(book.lineOf(2), 6u);
    ASSERT_TRUE(book.remove(0));
    EXPECT_EQ(book.lineOf(0), 4u);
}

TEST(BetBook, AMalformedLineIsNamedByItsNumber)
{
    const std::u16string text = u"\uFEFF# 注释\n2019015 特码 08 10\n\n2019015 三中三 01,02 1\n";
    EXPECT_EQ(toUtf8(BetBook::parse(text, u"投注记录.txt").error().message),
              "投注记录.txt 第 4 行：三中三至少要选 3 个号码，这里只有 2 个");
    EXPECT_EQ(toUtf8(BetBook::parse(u"2019015 特码 08\r\n").error().message),
              "第 1 行：应有期数、玩法、选择、金额四项，这一行有 3 项");
    EXPECT_EQ(BetBook::parse(u"\uFEFF2019015 特码 08 10").value().bets().size(), 1u) << "a byte order mark is no field";
}

TEST(BetBook, ALineThatDoesNotReadHidesNoOtherBet)
{
    const std::string file = toGbk(u"2019015 特码 08 10\r\n2019015 特码 08 ten\r\n# 注释\r\n2019016 平码 01 5\r\n"
                                   u"不是投注\r\n");
    BetBook book = BetBook::read(file, u"投注记录.txt");
    EXPECT_EQ(betLines(book), (std::vector<std::string>{"2019015 特码 08 10", "2019016 平码 01 5"}));
    EXPECT_EQ(book.lineOf(1), 4u);
    const std::vector<BadLine> expected = {
        {2, u"2019015 特码 08 ten",
         u"投注记录.txt 第 2 行：金额“ten”应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5"},
        {5, u"不是投注", u"投注记录.txt 第 5 行：应有期数、玩法、选择、金额四项，这一行有 1 项"},
    };
    EXPECT_EQ(book.badLines(), expected);
    // Bad lines are written back too, so a book that was only read reproduces its file.
    EXPECT_EQ(book.bytes(), file);

    // Removing a bad line takes that line alone; the later ones move up.
    EXPECT_FALSE(book.removeBadLine(1)) << "line 1 is a bet";
    ASSERT_TRUE(book.removeBadLine(2));
    ASSERT_EQ(book.badLines().size(), 1u);
    EXPECT_EQ(book.badLines().front().line, 4u);
    // The message is renumbered along with the line field, from 5 to 4.
    EXPECT_EQ(toUtf8(book.badLines().front().message),
              "投注记录.txt 第 4 行：应有期数、玩法、选择、金额四项，这一行有 1 项");
    EXPECT_EQ(book.lineOf(1), 3u);
    ASSERT_TRUE(book.removeBadLine(4));
    EXPECT_FALSE(book.hasBadLines());
    EXPECT_EQ(book.bytes(), toGbk(u"2019015 特码 08 10\r\n# 注释\r\n2019016 平码 01 5\r\n"));
}

TEST(BetBook, EachLineReadsInItsOwnEncoding)
{
    // A UTF-8 file with a stray byte in one line and one line pasted in
    // GBK: the stray byte spoils its own line only, and that is the line
    // named.
    const std::string file = toUtf8(u"# 本周\r\n2019015 特码 08 10\r\n") + "2019015 " + toUtf8(u"特码") + " 0\xFF" +
                             "8 10\r\n" + toGbk(u"2019016 特码 红 1\r\n") + toUtf8(u"2019016 平码 01 5\r\n");
    BetBook book = BetBook::read(file, u"投注记录.txt");
    EXPECT_EQ(betLines(book),
              (std::vector<std::string>{"2019015 特码 08 10", "2019016 特码 红 1", "2019016 平码 01 5"}));
    ASSERT_EQ(book.badLines().size(), 1u);
    EXPECT_EQ(book.badLines().front().line, 3u);
    // Most lines are UTF-8: so are new ones; the others stay as they were.
    book.append({parseBet(u"2019017 平特 马 2").value()});
    EXPECT_EQ(book.bytes(), file + toUtf8(u"2019017 平特 马 2\r\n"));
    EXPECT_EQ(BetBook::read(book.bytes()).bets(), book.bets());
}

TEST(BetBook, LinesTheProgramDidNotWriteStayByteForByte)
{
    // A UTF-8 file with what GBK cannot hold, LF line ends and a byte order
    // mark; a GBK file with a byte that is no character.
    const std::string utf8 = "\xEF\xBB\xBF" + toUtf8(u"# 本周 \U0001F600 €\n2019015 特码 08 10\n");
    const std::string gbk = toGbk(u"# 注释") + "\xFF\r\n" + toGbk(u"2019015 特码 08 10\r\n");
    const Bet added = parseBet(u"2019016 平码 01 5").value();
    struct Case {
        std::string file;
        std::string saved; // with the bet added
    };
    // Line ends become CRLF on saving, while the byte order mark and the stray byte survive. The
    // last file is plain ASCII, which does not settle an encoding, and there the new bet is
    // written in GBK.
    const Case cases[] = {
        {utf8, "\xEF\xBB\xBF" + toUtf8(u"# 本周 \U0001F600 €\r\n2019015 特码 08 10\r\n2019016 平码 01 5\r\n")},
        {gbk, toGbk(u"# 注释") + "\xFF\r\n" + toGbk(u"2019015 特码 08 10\r\n2019016 平码 01 5\r\n")},
        {"2019015 x 08 10\r\n", "2019015 x 08 10\r\n" + toGbk(u"2019016 平码 01 5\r\n")},
    };
    for (const Case& c : cases) {
        BetBook book = BetBook::read(c.file);
        book.append({added});
        EXPECT_EQ(book.bytes(), c.saved);
        // Reading the saved bytes again must change nothing further.
        const BetBook again = BetBook::read(book.bytes());
        EXPECT_EQ(again.bets(), book.bets());
        EXPECT_EQ(again.bytes(), c.saved);
    }
    // The decoded text leaves out the byte order mark and already has CRLF before any edit.
    EXPECT_EQ(toUtf8(BetBook::read(utf8).text()), toUtf8(u"# 本周 \U0001F600 €\r\n2019015 特码 08 10\r\n"));
}
