/*
 * Checks the conversion between stored history lines and CSV text, in both directions. exportCsv
 * turns a DrawHistory into text and counts the rows written and the lines skipped; importCsv turns
 * bytes in one of several encodings back into stored lines, or gives an error that names the line
 * and the reason. The round trips compare whole stored lines, so a changed byte in a draw shows.
 * The small history supplies the good draws, and kHeader and csvRow build the rows that are
 * varied.
 */
#include "history/csv.h"
#include "support/history_fixtures.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::history;

namespace {

const std::string kHeader = "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\r\n";

// rest is the ten fields after the issue, so a case changes one field by passing the whole tail.
// The default pairs 08 with 猪, which is not its animal in 2019, and importCsv accepts that: it
// checks the form of a zodiac, not whether it fits the number.
std::string csvRow(const std::string& issue, const std::string& rest = "20190205,05,12,03,40,49,01,08,猪,木")
{
    return issue + "," + rest + "\r\n";
}

} // namespace

TEST(Csv, ExportThenImportGivesTheSameLines)
{
    const auto original = test::lines(test::smallHistory());
    const DrawHistory h = DrawHistory::fromPlaintext(test::plaintext(original, true));
    const CsvExport csv = exportCsv(h);
    EXPECT_EQ(csv.rows, original.size());
    EXPECT_EQ(csv.skipped, 0u); // the empty last line is no draw and no loss
    const std::string start = kHeader + "2017149,20171226,06,11,17,23,30,41,08,龙,木\r\n";
    EXPECT_EQ(csv.text.substr(0, start.size()), start);
    auto imported = importCsv(csv.text, NewYear::Spring);
    ASSERT_TRUE(imported.ok()) << toUtf8(imported.error().message);
    EXPECT_EQ(*imported, original);
}

TEST(Csv, ExportSkipsLinesThatAreNoDraws)
{
    const auto good = test::lines(test::smallHistory());
    // The unreadable line stands between two draws, so the count of 2 also shows that the export
    // goes on after it.
    const DrawHistory h = DrawHistory::fromPlaintext(test::plaintext({good[0], "garbled", good[1]}));
    const CsvExport csv = exportCsv(h);
    EXPECT_EQ(csv.rows, 2u);
    EXPECT_EQ(csv.skipped, 1u);
}

TEST(Csv, ImportAcceptsWhatSpreadsheetsWrite)
{
    // A byte-order mark, LF line ends, blank lines, spaces, quotes, numbers
    // without their leading zero and an upper-case header.
    const std::string utf8 = "\xEF\xBB\xBFISSUE,Date,n1,n2,n3,n4,n5,n6,special,zodiac,element\n\n"
                             "2019015, 20190205 ,5,12,3,40,49,1,\"8\",猪,木\n";
    auto a = importCsv(utf8, NewYear::Spring);
    ASSERT_TRUE(a.ok()) << toUtf8(a.error().message);
    // The blank line after the header is passed over and does not become an empty draw.
    ASSERT_EQ(a->size(), 1u);
    // Stored numbers have two digits: 5 becomes 05 and the quoted "8" becomes 08. The spaces
    // around the unquoted date are gone.
    EXPECT_EQ((*a)[0], test::line({"2019015", "20190205", "05 12 03 40 49 01", "08", u"猪", u"木"}));
    // Spreadsheet programs on Chinese systems save GBK.
    auto g = importCsv(toGbk(fromUtf8(kHeader + csvRow("2019015"))), NewYear::Spring);
    ASSERT_TRUE(g.ok());
    // csvRow's default fields describe the same draw as the UTF-8 text above, so both encodings
    // must give the same line.
    EXPECT_EQ(*g, *a);
}

TEST(Csv, ExportOfUnusualZodiacsAndElementsImportsBack)
{
    // After a refresh a history may hold any two bytes there; every draw the
    // export writes comes back byte for byte, and exports again the same.
    std::vector<test::Draw> draws = test::smallHistory();
    // Each value is two bytes in GBK: one Chinese character or two ASCII ones. The comma and the
    // quotes break a row unless they are quoted, and the outer spaces have to survive although
    // import trims them around plain fields.
    const std::vector<std::pair<std::u16string, std::u16string>> unusual = {
        {u"猫", u"风"}, {u"豬", u"金"}, {u"??", u"木"}, {u"a,", u"\"\""},
        {u" x", u"y "}, {u"  ", u"水"}, {u"，", u"　"},
    };
    // These become issues 2019003 to 2019009. They share the date 20190105, which is later than
    // that of 2019002 (20190103) and does not go back, so the import's rules on issue and date
    // order hold.
    for (size_t i = 0; i < unusual.size(); ++i)
        draws.push_back(
            {std::to_string(2019003 + i), "20190105", "01 02 03 04 05 06", "07", unusual[i].first, unusual[i].second});
    const std::vector<std::string> original = test::lines(draws);
    const CsvExport csv = exportCsv(DrawHistory::fromPlaintext(test::plaintext(original, true)));
    EXPECT_EQ(csv.rows, original.size());
    EXPECT_EQ(csv.skipped, 0u);
    auto imported = importCsv(csv.text, NewYear::Spring);
    ASSERT_TRUE(imported.ok()) << toUtf8(imported.error().message);
    EXPECT_EQ(*imported, original);
    std::vector<DrawRecord> records;
    for (const std::string& l : *imported)
        records.emplace_back(l);
    // This history is built from the imported records instead of plaintext; the same text again
    // means that a second trip adds no change.
    EXPECT_EQ(exportCsv(DrawHistory(std::move(records))).text, csv.text);
}

TEST(Csv, ExportSkipsDrawsWhoseZodiacCannotComeBack)
{
    // Bytes that are no GBK text, a control character that could end the
    // line, and a line cut before its zodiac: counted, not changed.
    const std::string good = test::lines(test::smallHistory())[0];
    // The line reads issue (7), space, date (8), space, six numbers with a space after each (18),
    // special (2), space: 7+1+8+1+18+2+1 = 38. base therefore ends just before the zodiac, and the
    // cut at 37 loses the space too.
    const std::string base = good.substr(0, 38);
    const DrawHistory h = DrawHistory::fromPlaintext(
        test::plaintext({good, base + "\x81\x20 \xC4\xBE", base + "\x01\x02 \xC4\xBE", good.substr(0, 37)}));
    const CsvExport csv = exportCsv(h);
    EXPECT_EQ(csv.rows, 1u);
    EXPECT_EQ(csv.skipped, 3u);
}

TEST(Csv, ImportReadsCrOnlyLineEndsAndUtf16)
{
    const std::string rows = kHeader + csvRow("2019014") + csvRow("2019015");
    auto expected = importCsv(rows, NewYear::Spring);
    ASSERT_TRUE(expected.ok());
    // Checked here because the cases below compare with this result only: two rows prove that the
    // line ends were seen.
    ASSERT_EQ(expected->size(), 2u);

    std::string crOnly = rows;
    // Each pass removes one LF, so the search runs out of pairs and the loop ends.
    for (size_t at; (at = crOnly.find("\r\n")) != std::string::npos;)
        crOnly.replace(at, 2, "\r");
    std::u16string text = fromUtf8(rows);
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    // Both strings already start with their byte-order mark. Each 16-bit unit then goes in low
    // byte first for little-endian and high byte first for big-endian.
    for (char16_t c : text) {
        little += char(c & 0xFF);
        little += char(c >> 8);
        big += char(c >> 8);
        big += char(c & 0xFF);
    }
    const std::pair<const char*, std::string> cases[] = {
        {"CR only", crOnly},
        {"CR only, GBK", toGbk(fromUtf8(crOnly))},
        {"UTF-16 little-endian", little},
        {"UTF-16 big-endian", big},
    };
    for (const auto& [name, bytes] : cases) {
        auto r = importCsv(bytes, NewYear::Spring);
        ASSERT_TRUE(r.ok()) << name << ": " << toUtf8(r.error().message);
        EXPECT_EQ(*r, *expected) << name;
    }
}

TEST(Csv, ImportReportsTheFirstBadRowByLineNumber)
{
    // where is the place the message must name and what a part of its reason; both are looked for
    // anywhere in the message.
    struct Case {
        std::string text;
        std::string where;
        std::string what;
    };
    const std::string ok = csvRow("2019014");
    for (const Case& c : {
             Case{"", "", "表头"},
             Case{"issue,date\r\n" + ok, "第 1 行", "表头"},
             Case{kHeader, "", "没有开奖记录"},
             Case{kHeader + ok + "2019015,20190205,05,12\r\n", "第 3 行", "11 列"},
             Case{kHeader + ok + csvRow("201901"), "第 3 行", "期数"},
             Case{kHeader + ok + csvRow("2019O15"), "第 3 行", "期数"},
             Case{kHeader + ok + csvRow("2019015", "2019025,05,12,03,40,49,01,08,猪,木"), "第 3 行", "日期"},
             Case{kHeader + ok + csvRow("2019015", "20190230,05,12,03,40,49,01,08,猪,木"), "第 3 行", "不存在"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,50,01,08,猪,木"), "第 3 行", "第五个平码"},
             Case{kHeader + ok + csvRow("2019015", "20190205,00,12,03,40,49,01,08,猪,木"), "第 3 行", "第一个平码"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,012,08,猪,木"), "第 3 行", "第六个平码"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,12,01,08,猪,木"), "第 3 行", "重复"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,49,猪,木"), "第 3 行",
                  "特码 49 与平码重复"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,,猪,木"), "第 3 行", "特码应为"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,08,猪猪,木"), "第 3 行", "特肖"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,08,x,木"), "第 3 行", "特肖"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,08,😀,木"), "第 3 行", "特肖"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,08,猪,\"\r\n\""), "第 3 行", "五行"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,08,猪,風風"), "第 3 行", "五行"},
             Case{kHeader + ok + "2019015,\"20190205\r\n,05\"\r\n" + csvRow("2019016"), "第 3 行", "11 列"},
             Case{kHeader + "\r" + ok + "\r" + csvRow("2019013"), "第 5 行", "期数"},
             Case{kHeader + ok + "\r\n" + csvRow("2019014"), "第 4 行", "期数"},
             Case{kHeader + ok + csvRow("2019013"), "第 3 行", "期数"},
             Case{kHeader + ok + csvRow("2019015", "99991231,05,12,03,40,49,01,08,猪,木"), "第 3 行",
                  "第 2019015 期的日期 99991231 不在 2019 年"},
             Case{kHeader + csvRow("2019014", "20180205,05,12,03,40,49,01,08,猪,木"), "第 2 行", "不在 2019 年"},
             Case{kHeader + ok + csvRow("2019015", "20190204,05,12,03,40,49,01,08,猪,木"), "第 3 行",
                  "第 2019015 期的日期 20190204 早于上一期（第 2019014 期，20190205）"},
         }) {
        auto r = importCsv(c.text, NewYear::Spring);
        ASSERT_FALSE(r.ok()) << c.text;
        const std::string message = toUtf8(r.error().message);
        // The message is streamed into both checks because a failing case has no other name.
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_NE(message.find(c.what), std::string::npos) << message;
    }
}
