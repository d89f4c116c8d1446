#include "fixtures.h"
#include "history/csv.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::history;

namespace {

const std::string kHeader = "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\r\n";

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
    auto imported = importCsv(csv.text);
    ASSERT_TRUE(imported.ok()) << toUtf8(imported.error().message);
    EXPECT_EQ(*imported, original);
}

TEST(Csv, ExportSkipsLinesThatAreNoDraws)
{
    const auto good = test::lines(test::smallHistory());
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
    auto a = importCsv(utf8);
    ASSERT_TRUE(a.ok()) << toUtf8(a.error().message);
    ASSERT_EQ(a->size(), 1u);
    EXPECT_EQ((*a)[0], test::line({"2019015", "20190205", "05 12 03 40 49 01", "08", u"猪", u"木"}));
    // Spreadsheet programs on Chinese systems save GBK.
    auto g = importCsv(toGbk(fromUtf8(kHeader + csvRow("2019015"))));
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(*g, *a);
}

TEST(Csv, ImportReportsTheFirstBadRowByLineNumber)
{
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
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,50,01,08,猪,木"), "第 3 行", "n5"},
             Case{kHeader + ok + csvRow("2019015", "20190205,00,12,03,40,49,01,08,猪,木"), "第 3 行", "n1"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,012,08,猪,木"), "第 3 行", "n6"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,12,01,08,猪,木"), "第 3 行", "重复"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,49,猪,木"), "第 3 行", "特别号码"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,,猪,木"), "第 3 行", "special"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,08,猫,木"), "第 3 行", "zodiac"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,08,猪猪,木"), "第 3 行", "zodiac"},
             Case{kHeader + ok + csvRow("2019015", "20190205,05,12,03,40,49,01,08,猪,风"), "第 3 行", "element"},
             Case{kHeader + ok + "\r\n" + csvRow("2019014"), "第 4 行", "期数"},
             Case{kHeader + ok + csvRow("2019013"), "第 3 行", "期数"},
         }) {
        auto r = importCsv(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        const std::string message = toUtf8(r.error().message);
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_NE(message.find(c.what), std::string::npos) << message;
    }
}
