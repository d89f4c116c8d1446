/*
 * Checks the history file from its raw bytes up to parsed records: the RC4 layer, the choice of
 * password, the split into lines, the fields cut from a line, and the reading and replacing of
 * whole files. Expected values come either from literals or from the separate line writer and
 * encryption in the test support code, so the program's reader is not judged only by its own
 * writer. The reader fed in pieces is compared with decodeHistoryFile on the same bytes. Tests
 * that touch the disk work in temporary directories of their own.
 */
#include "history/drawrecord.h"
#include "history/grid.h"
#include "history/historyfile.h"
#include "history/historyreader.h"
#include "history/rc4.h"
#include "platform/files.h"
#include "platform/programdir.h"
#include "support/history_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>

using namespace numpick;
using namespace numpick::history;
using numpick::test::TempDir;

namespace {

std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Taking the bytes as unsigned char keeps values from 0x80 up from turning into negative
    // indexes. 0xBB gives 11 and 11, which prints as BB.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

TEST(Rc4, PublishedTestVectorsAndItsOwnInverse)
{
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    for (const Case& c : {Case{"Key", "Plaintext", "BBF316E8D940AF0AD3"}, Case{"Wiki", "pedia", "1021BF0420"},
                          Case{"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"}}) {
        EXPECT_EQ(hex(rc4(c.key, c.plain)), c.cipher) << c.key;
        // RC4 XORs the data with a stream that depends on the key alone, so a second pass with the
        // same key restores the text.
        EXPECT_EQ(rc4(c.key, rc4(c.key, c.plain)), c.plain);
    }
    EXPECT_EQ(rc4("", "as is"), "as is");
}

TEST(HistoryPassword, DefaultIsTheServersThirtyFourByteKey)
{
    EXPECT_EQ(hex(historyKey(kDefaultHistoryPassword)),
              "CBC9A1F2D6F1A1F2C3B7A1F3C0BCA1F0BED5A1F9B9F0A3A3BAC9A1F037333035A1F7");
    EXPECT_EQ(historyKey(u""), historyKey(kDefaultHistoryPassword));
}

TEST(HistoryPassword, SettingOverridesOnlyWhenNotEmpty)
{
    struct Case {
        const char* ini;
        std::u16string expected;
    };
    const std::u16string def(kDefaultHistoryPassword);
    // The setting counts only inside its own section: 密码=abc under [其它] still yields the default.
    for (const Case& c :
         {Case{"", def}, Case{"[开奖记录参数]\r\n字体大小=12\r\n", def}, Case{"[开奖记录参数]\r\n密码=\r\n", def},
          Case{"[其它]\r\n密码=abc\r\n", def}, Case{"[开奖记录参数]\r\n密码=我的密码\r\n", u"我的密码"}}) {
        // The literals are UTF-8 while the parser is given GBK, the encoding also used for the
        // file written below.
        EXPECT_EQ(historyPassword(IniDocument::parse(toGbk(fromUtf8(c.ini)))), c.expected) << c.ini;
    }
    TempDir dir;
    // Nothing has been written to the directory yet, so a missing ini file must yield the default
    // rather than a failure.
    EXPECT_EQ(readHistoryPassword(dir / "NumPick.ini"), def);
    test::writeBytes(dir / "NumPick.ini", toGbk(u"[开奖记录参数]\r\n密码=abc\r\n"));
    EXPECT_EQ(readHistoryPassword(dir / "NumPick.ini"), u"abc");
}

TEST(HistoryFile, RoundTripKeepsEveryLineAndItsFields)
{
    const auto draws = test::smallHistory();
    const test::HistoryDir h(draws);
    auto loaded = readHistoryFile(h.file(), test::defaultKey());
    ASSERT_TRUE(loaded.ok()) << toUtf8(loaded.error().message);
    // The sizes must agree before the loop indexes the loaded records by the positions of the
    // source draws.
    ASSERT_EQ(loaded->size(), draws.size());
    for (size_t i = 0; i < draws.size(); ++i)
        EXPECT_EQ((*loaded)[i].line(), test::line(draws[i]));

    // The issue number is what follows the four-digit year in the issue code, so 2017149 gives
    // 149. The regular numbers are addressed from 1 to 6, not from 0.
    const DrawRecord& r = (*loaded)[0];
    EXPECT_EQ(r.issueCode(), "2017149");
    EXPECT_EQ(r.issueNumber(), "149");
    EXPECT_EQ(r.date(), "20171226");
    EXPECT_EQ(r.drawYear(), "2017");
    EXPECT_EQ(r.monthDay(), "1226");
    EXPECT_EQ(r.regularBlock(), "06 11 17 23 30 41");
    EXPECT_EQ(r.regular(1), "06");
    EXPECT_EQ(r.regular(6), "41");
    EXPECT_EQ(r.special(), "08");
    EXPECT_EQ(r.zodiac(), toGbk(u"龙"));
    EXPECT_EQ(r.element(), toGbk(u"木"));
    EXPECT_TRUE(r.isWellFormed());

    // The program's own writer gives the same file.
    EXPECT_EQ(encryptHistory(test::lines(draws), test::defaultKey()), h.bytes());
}

TEST(HistoryFile, TrailingCrLfGivesALastEmptyLineThatShowsBlank)
{
    const test::HistoryDir h(test::smallHistory(), true);
    auto loaded = readHistoryFile(h.file(), test::defaultKey());
    ASSERT_TRUE(loaded.ok());
    // Seven draws, each ended by CR LF, make eight records, because the text after the last
    // separator counts as a line even when it is empty. Index 6 is therefore the last real draw.
    ASSERT_EQ(loaded->size(), 8u);
    EXPECT_TRUE((*loaded)[7].empty());
    EXPECT_TRUE(isBlankRow((*loaded)[7]));
    EXPECT_FALSE(isBlankRow((*loaded)[6]));
}

TEST(HistoryFile, DecryptionStopsAtTheFirstNul)
{
    const std::string plain = test::line(test::smallHistory()[0]) + "\r\n" + test::line(test::smallHistory()[1]);
    // The explicit length of 19 is needed: built from the bare literal, the string would end at
    // its leading NUL and the test would append nothing.
    const std::string file = test::encrypted(plain + std::string("\0\r\n2019001 trailing", 19));
    EXPECT_EQ(decryptHistory(file, test::defaultKey()), plain);
}

TEST(HistoryFile, SplitsOnlyAtCrLf)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // The CR LF pair separates lines and does not end them, so n pairs give n + 1 lines: two pairs
    // alone give three empty ones. A lone CR or LF stays in the line as ordinary data.
    for (const Case& c : {Case{"", {""}}, Case{"a", {"a"}}, Case{"a\r\n", {"a", ""}}, Case{"\r\n\r\n", {"", "", ""}},
                          Case{"a\nb\r\nc\rd", {"a\nb", "c\rd"}}}) {
        const DrawHistory h = DrawHistory::fromPlaintext(c.text);
        ASSERT_EQ(h.size(), c.lines.size()) << c.text;
        for (size_t i = 0; i < h.size(); ++i)
            EXPECT_EQ(h[i].line(), c.lines[i]);
    }
}

TEST(DrawRecord, ShortAndGarbledLinesGiveShortFieldsNeverMore)
{
    struct Case {
        std::string line;
        std::string issue, number, date, special, zodiac, element;
    };
    const std::string dragon = toGbk(u"龙");
    // Fields are cut by position and clipped where the line ends, so 20190 has the issue number 0.
    // The element is instead the last two bytes, whatever they are: 2019 gives 19, and a line
    // ending in the zodiac gives that zodiac again. The byte C1 stands alone where a two-byte GBK
    // character belongs.
    for (const Case& c : {
             Case{"", "", "", "", "", "", ""},
             Case{"2019", "2019", "", "", "", "", "19"},
             Case{"20190", "20190", "0", "", "", "", "90"},
             Case{"2019015 201902", "2019015", "015", "201902", "", "", "02"},
             Case{"2019015 20190205 05 12 03 40 49 01 0", "2019015", "015", "20190205", "0", "", " 0"},
             Case{"2019015 20190205 05 12 03 40 49 01 08 " + dragon, "2019015", "015", "20190205", "08", dragon,
                  dragon},
             Case{"2019015 20190205 05 12 03 40 49 01 08 \xC1", "2019015", "015", "20190205", "08", "\xC1", " \xC1"},
         }) {
        const DrawRecord r(c.line);
        EXPECT_EQ(r.issueCode(), c.issue) << c.line;
        EXPECT_EQ(r.issueNumber(), c.number) << c.line;
        EXPECT_EQ(r.date(), c.date) << c.line;
        EXPECT_EQ(r.special(), c.special) << c.line;
        EXPECT_EQ(r.zodiac(), c.zodiac) << c.line;
        EXPECT_EQ(r.element(), c.element) << c.line;
        // The regular numbers run from 1 to 6, so the positions just outside give an empty field
        // instead of reading neighbouring bytes.
        EXPECT_TRUE(r.regular(0).empty());
        EXPECT_TRUE(r.regular(7).empty());
        // Every cell can be made from such a line.
        for (int col = 0; col < kColumnCount; ++col)
            (void)cellText(r, col, 1);
    }
}

TEST(DrawRecord, WellFormedMeansDigitsWhereDigitsBelongAndNumbersOneToFortyNine)
{
    struct Case {
        std::string line;
        bool good;
    };
    const std::string tail = " " + toGbk(u"猪 木");
    // Each failing line breaks one thing: a letter in the issue or the date (the O in 2019O205), a
    // number of 50 or 00, or a blank where a digit must stand. In "8 " and " 1" the value would be
    // in range, but both digit positions have to be filled.
    for (const Case& c : {
             Case{"2019015 20190205 05 12 03 40 49 01 08" + tail, true},
             // Separators are never looked at.
             Case{"2019015x20190205,05|12|03|40|49|01/08" + tail, true},
             // Zodiac and element are the data supplier's; they are not checked.
             Case{"2019015 20190205 05 12 03 40 49 01 08", true},
             Case{"201901a 20190205 05 12 03 40 49 01 08" + tail, false},
             Case{"2019015 2019O205 05 12 03 40 49 01 08" + tail, false},
             Case{"2019015 20190205 05 12 03 40 50 01 08" + tail, false},
             Case{"2019015 20190205 00 12 03 40 49 01 08" + tail, false},
             Case{"2019015 20190205 05 12 03 40 49 01 8 " + tail, false},
             Case{"2019015 20190205 05 12 03 40 49 01 50" + tail, false},
             Case{"2019015 20190205 05 12 03 40 49  1 08" + tail, false},
         }) {
        EXPECT_EQ(DrawRecord(c.line).isWellFormed(), c.good) << c.line;
    }
}

TEST(DrawRecord, TheWriterMakesTheLineTheReaderReads)
{
    const std::string dragon = toGbk(u"龙"), water = toGbk(u"水");
    DrawFields f;
    f.issue = 2019015;
    f.date = 20190205;
    // The first six are the regular numbers in drawn order and the seventh is the special. They
    // are plain integers here; the writer pads them to two digits, so 5 becomes 05.
    f.numbers = {5, 12, 3, 40, 49, 1, 8};
    // Zodiac and element are held as the two raw GBK bytes of one character, not as Unicode text.
    f.zodiac = {dragon[0], dragon[1]};
    f.element = {water[0], water[1]};
    // The same bytes as the tests' own writer makes, and as the file holds.
    const std::string line = DrawRecord::write(f);
    EXPECT_EQ(line, test::line({"2019015", "20190205", "05 12 03 40 49 01", "08", u"龙", u"水"}));
    // The length is 7 for the issue, 8 for the date, 17 for the regular block, 2 each for special,
    // zodiac and element, and 5 separators: 43 bytes. The position loop at the end relies on it
    // and stops at 38, the space before the zodiac, since GBK bytes are neither digits nor spaces.
    ASSERT_EQ(line.size(), DrawRecord::kLineBytes);
    std::string appended = "x";
    // This overload adds to the string it is given and must keep what is already there.
    DrawRecord::write(f, appended);
    EXPECT_EQ(appended, "x" + line);

    const DrawRecord r(f);
    ASSERT_TRUE(r.isWellFormed());
    EXPECT_EQ(r.issueCode(), f.issueCode());
    EXPECT_EQ(r.date(), f.dateText());
    EXPECT_EQ(fieldValue(r.special()), f.special());
    EXPECT_EQ(r.regular(4), "40");
    EXPECT_EQ(r.sortedRegular(), (std::array<int, 6>{1, 3, 5, 12, 40, 49}));
    EXPECT_EQ(fieldText(r.zodiac()), u"龙");
    EXPECT_EQ(fieldText(r.element()), u"水");
    // A digit at each digit position, a space between fields.
    for (size_t at = 1; at <= 38; ++at)
        EXPECT_EQ(DrawRecord::isDigitPosition(at), line[at - 1] != ' ') << at;
}

TEST(HistoryFile, NothingWellFormedIsAnErrorSomeGoodLinesLoadWhole)
{
    const auto good = test::lines(test::smallHistory());
    // The file is encrypted under another password, so the default key turns it into noise. A
    // wrong key shows itself only by the absence of any well-formed record, hence the message
    // about an unrecognised history.
    test::HistoryDir h(good, false, toGbk(u"另一个密码"));
    const auto file = h.file();
    auto wrong = readHistoryFile(file, test::defaultKey());
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().message, kUnrecognisedHistory);

    h.write(std::vector<std::string>{"not a history", "at all"});
    EXPECT_FALSE(readHistoryFile(file, test::defaultKey()).ok());
    test::writeBytes(file, "");
    EXPECT_FALSE(readHistoryFile(file, test::defaultKey()).ok());

    // One well-formed line is enough to accept the file, and then the bad lines are kept too, so
    // that row positions match the file. The read below relies on write() encrypting under the
    // default key, not the one given to the constructor.
    h.write({"garbled", good[0], "20190", good[1]});
    auto mixed = readHistoryFile(file, test::defaultKey());
    ASSERT_TRUE(mixed.ok());
    ASSERT_EQ(mixed->size(), 4u);
    EXPECT_EQ((*mixed)[0].line(), "garbled");

    auto missing = readHistoryFile(h / "missing.Hst", test::defaultKey());
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(toUtf8(missing.error().message).find("missing.Hst"), std::string::npos);
}

TEST(HistoryFile, LoadsFromChineseDirectoryNamesInUtf8AndGbk)
{
    TempDir dir;
    // The second name is made of raw GBK bytes, which are not valid UTF-8, so paths have to be
    // carried as bytes without a conversion on the way.
    for (const std::filesystem::path& sub :
         {dir.path() / pathFromU16(u"墨川 数据"), dir.path() / std::filesystem::path(toGbk(u"开奖数据"))}) {
        std::filesystem::create_directories(sub);
        const ProgramDir program(sub);
        test::writeHistoryFile(program.historyFile(), test::smallHistory());
        auto loaded = readHistoryFile(program.historyFile(), test::defaultKey());
        ASSERT_TRUE(loaded.ok()) << sub;
        EXPECT_EQ(loaded->size(), 7u);
    }
}

TEST(HistoryFile, ReplaceKeepsTheFirstBackupOnly)
{
    TempDir dir;
    const auto file = dir / "开奖记录.Hst";
    const auto backup = dir / "开奖记录.Hst.bak";
    // There is no earlier file, so there is nothing to back up and no backup may appear.
    ASSERT_TRUE(replaceHistoryFile(file, backup, "first").ok());
    EXPECT_EQ(test::readBytes(file), "first");
    EXPECT_FALSE(std::filesystem::exists(backup));

    ASSERT_TRUE(replaceHistoryFile(file, backup, "second").ok());
    EXPECT_EQ(test::readBytes(file), "second");
    EXPECT_EQ(test::readBytes(backup), "first");

    // A backup already exists, so it is left alone: it keeps the oldest content, and "second" is
    // not saved anywhere.
    ASSERT_TRUE(replaceHistoryFile(file, backup, "third").ok());
    EXPECT_EQ(test::readBytes(file), "third");
    EXPECT_EQ(test::readBytes(backup), "first");
}

TEST(HistoryFile, ReplaceThatCannotBackUpLeavesTheFileAlone)
{
    TempDir dir;
    const auto file = dir / "开奖记录.Hst";
    test::writeBytes(file, "current");
    // A regular file used as a parent directory makes the backup path impossible to create,
    // whatever rights the test runs with.
    test::writeBytes(dir / "plain-file", "x");
    auto r = replaceHistoryFile(file, dir / "plain-file" / "开奖记录.Hst.bak", "new");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(test::readBytes(file), "current");
}

// The file read piece by piece must give exactly the records of the whole
// file, wherever the pieces end (inside a CR LF, beside a NUL), and nothing
// but the same error for a file without a well-formed record.
TEST(HistoryReader, PiecesGiveTheRecordsOfTheWholeFile)
{
    const auto draws = test::lines(test::smallHistory());
    // The lone CR and LF can land side by side and form a separator, and the NUL can fall
    // anywhere, even ahead of the first good line.
    const std::vector<std::string> parts = {
        draws[0], draws[1], draws[2], "\r\n", "\r", "\n", "garbled", "", std::string(1, '\0'), "20190", "\r\n\r\n"};
    // The fixed seed makes every run try the same inputs, so a failure can be repeated.
    std::mt19937 random(29);
    for (int round = 0; round < 3000; ++round) {
        std::string plain;
        for (int i = int(random() % 12); i > 0; --i)
            plain += parts[random() % parts.size()];
        const std::string key = round % 50 == 0 ? std::string() : test::defaultKey();
        const std::string file = history::rc4(key, plain);
        const auto whole = decodeHistoryFile(file, key);

        std::vector<std::string> read;
        HistoryReader reader(key, [&](const DrawRecord& r, size_t index) {
            // Indexes must count up from 0 without gaps, including for lines that are not
            // well-formed.
            EXPECT_EQ(index, read.size());
            read.push_back(r.line());
            return true;
        });
        for (size_t at = 0; at < file.size();) {
            // Pieces are 1 to 5 bytes long, cut to what is left, so the cipher state and a
            // half-read separator must survive from one feed to the next.
            const size_t piece = std::min<size_t>(file.size() - at, 1 + random() % 5);
            ASSERT_TRUE(reader.feed(std::string_view(file).substr(at, piece)));
            at += piece;
        }
        // The last line has no separator after it, so only finish() can tell that it is complete
        // and whether the file held a good record.
        const auto finished = reader.finish();
        ASSERT_EQ(finished.ok(), whole.ok()) << plain;
        if (!whole.ok()) {
            EXPECT_EQ(finished.error().message, whole.error().message);
            // A refused file must not have reached the sink at all, so leading bad lines cannot be
            // handed over before a well-formed record has turned up.
            EXPECT_TRUE(read.empty());
            continue;
        }
        std::vector<std::string> expected;
        for (const DrawRecord& r : whole->records())
            expected.push_back(r.line());
        EXPECT_EQ(read, expected) << plain;
    }
}

TEST(HistoryReader, ASinkThatStopsGetsNoMore)
{
    const std::string file = test::historyBytes(test::smallHistory());
    size_t calls = 0;
    // The sink returns true twice and false on the third record. From then on feed() reports false
    // without calling it again, yet finish() succeeds, because stopping early is not an error.
    HistoryReader reader(test::defaultKey(), [&](const DrawRecord&, size_t) { return ++calls < 3; });
    EXPECT_FALSE(reader.feed(file));
    EXPECT_FALSE(reader.feed(file));
    EXPECT_TRUE(reader.finish().ok());
    EXPECT_EQ(calls, 3u);
}
