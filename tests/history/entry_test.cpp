// A draw typed or pasted by the user: the zodiac and element derived for its
// date, the checks of its fields, the pasted result lines and the issue
// proposed for the next draw.
#include "history/drawdate.h"
#include "history/drawentry.h"
#include "history/pasteddraw.h"
#include "support/history_fixtures.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::history;

// Special 49 on 20260103 shows both rules. 49 is in column 01 again (48 is four rounds of 12), so
// it has the year's own animal: 蛇 for 2025 under 春节, 马 for 2026 under 元旦. Its element comes from
// 48 years earlier, 1977 (土) or 1978 (火).
TEST(SpecialSigns, FollowTheLotteryYearOfTheDrawDate)
{
    // Worked out by hand: column 01 is the year's animal and the animals go
    // backwards from it; number n has the 纳音 element of the year n - 1
    // before. The lunar new year fell on 2019-02-05, 2020-01-25 and
    // 2026-02-17: under 春节 the days before it take the old year's table,
    // under 元旦 the new calendar year's.
    struct Case {
        const char* date;
        int special;
        std::u16string springZodiac, springElement, calendarZodiac, calendarElement;
    };
    for (const Case& c : {
             Case{"20181229", 1, u"狗", u"木", u"狗", u"木"}, // 戊戌 平地木
             Case{"20190101", 1, u"狗", u"木", u"猪", u"木"}, // 戊戌 / 己亥 平地木
             Case{"20190204", 2, u"鸡", u"火", u"狗", u"木"}, // 2017 丁酉 山下火 / 2018
             Case{"20191231", 5, u"羊", u"金", u"羊", u"金"}, // 2015 乙未 沙中金
             Case{"20200101", 5, u"羊", u"金", u"猴", u"火"}, // 2015 / 2016 丙申 山下火
             Case{"20200124", 1, u"猪", u"木", u"鼠", u"土"}, // 己亥 / 庚子 壁上土, a day before 正月初一
             Case{"20200125", 1, u"鼠", u"土", u"鼠", u"土"}, // 庚子年正月初一
             Case{"20251231", 2, u"龙", u"火", u"龙", u"火"}, // 2024 甲辰 覆灯火
             Case{"20260103", 49, u"蛇", u"土", u"马", u"火"}, // 1977 丁巳 沙中土 / 1978 戊午 天上火
             Case{"20260216", 13, u"蛇", u"水", u"马", u"金"}, // 2013 癸巳 长流水 / 2014 甲午 沙中金
             Case{"20260217", 1, u"马", u"水", u"马", u"水"}, // 丙午 天河水
         }) {
        for (const NewYear rule : {NewYear::Spring, NewYear::Calendar}) {
            const bool spring = rule == NewYear::Spring;
            const std::u16string& zodiac = spring ? c.springZodiac : c.calendarZodiac;
            const std::u16string& element = spring ? c.springElement : c.calendarElement;
            // The issue stays 2026001 whatever the date, as the signs follow the date and the
            // rule. The regular numbers 20 to 25 keep clear of every special in the table, so no
            // entry repeats a number.
            const DrawEntry entry{"2026001", c.date, {20, 21, 22, 23, 24, 25}, c.special, rule};
            // lotteryYear turns the date and the rule into the year whose table applies: 20190204
            // gives 2018 under 春节 and 2019 under 元旦.
            const SpecialSigns signs = specialSigns(c.special, entry.lotteryYear());
            EXPECT_EQ(zodiacName(signs.zodiac), zodiac) << c.date << " " << spring;
            EXPECT_EQ(elementName(signs.element), element) << c.date << " " << spring;
            // The stored line carries them as its zodiac and element.
            const DrawRecord record(entryLine(entry));
            // The record holds GBK bytes, so its fields are converted before they are compared
            // with the UTF-16 names.
            EXPECT_EQ(fromGbk(record.zodiac()), zodiac) << c.date << " " << spring;
            EXPECT_EQ(fromGbk(record.element()), element) << c.date << " " << spring;
        }
    }
    // And they are the catalogue's for the year, every year.
    for (int year = 1900; year <= 2100; ++year) {
        const CategoryCatalogue& catalogue = CategoryCatalogue::forYear(year);
        for (int n = 1; n <= kNumberCount; ++n) {
            const SpecialSigns signs = specialSigns(n, year);
            // specialSigns and the catalogue must agree for each number of each year, or a stored
            // line would contradict the category tables. ASSERT stops at the first mismatch
            // instead of printing thousands.
            ASSERT_EQ(signs.zodiac, catalogue.animalOf(zodiacIndexOf(n))) << year << " " << n;
            ASSERT_EQ(signs.element, catalogue.elementOf(n)) << year << " " << n;
        }
    }
}

TEST(DrawEntry, LineHasTheHistoryLayout)
{
    // The date is the lunar new year's day of 2019, so both rules give the year 2019 and the
    // expected signs do not depend on which one applies. Special 08 goes back 7 years to 2012: 龙
    // 水.
    auto entry = makeDrawEntry(u"2019015", u"2019-02-05", {u"05", u"12", u"3", u"40", u"49", u"01", u"08"});
    ASSERT_TRUE(entry.ok()) << toUtf8(entry.error().message);
    // The numbers keep the order they were typed in and are padded to two digits: "3" is stored as
    // 03, still between 12 and 40.
    EXPECT_EQ(entryLine(*entry), toGbk(u"2019015 20190205 05 12 03 40 49 01 08 龙 水"));
    EXPECT_EQ(drawText(*entry), u"20190205 05 12 03 40 49 01 特码 08 龙 水");
}

TEST(DrawEntry, MalformedFieldsSayWhatIsWrong)
{
    struct Case {
        std::u16string issue, date;
        std::array<std::u16string_view, 7> numbers;
        std::string message;
    };
    // These numbers are valid, so the cases that use them can fail on the issue or the date alone.
    const std::array<std::u16string_view, 7> good = {u"05", u"12", u"03", u"40", u"49", u"01", u"08"};
    for (const Case& c : {
             // Length counts as well as value: "049" is refused although it would read as 49.
             // Repeats are found by value, so "5" clashes with "05".
             Case{u"201915", u"20190205", good, "期数“201915”应为 7 位数字"},
             Case{u"2019O15", u"20190205", good, "应为 7 位数字"},
             Case{u"2019000", u"20190205", good, "期号应为 001 至 999"},
             Case{u"2019015", u"2019-02-30", good, "第 2019015 期：日期“2019-02-30”不存在"},
             Case{u"2019015", u"190205", good, "应为 YYYY-MM-DD 或 YYYYMMDD"},
             Case{u"2019015", u"2019/02/05", good, "应为 YYYY-MM-DD 或 YYYYMMDD"},
             Case{u"2019015", u"20190205", {u"05", u"12", u"03", u"40", u"50", u"01", u"08"}, "号码“50”应为 01 至 49"},
             Case{u"2019015", u"20190205", {u"05", u"12", u"03", u"40", u"0", u"01", u"08"}, "号码“0”应为 01 至 49"},
             Case{u"2019015", u"20190205", {u"05", u"12", u"03", u"40", u"049", u"01", u"08"}, "号码“049”"},
             Case{u"2019015", u"20190205", {u"05", u"12", u"03", u"40", u"49", u"01", u"5"}, "号码 05 出现了两次"},
         }) {
        auto entry = makeDrawEntry(c.issue, c.date, c.numbers);
        ASSERT_FALSE(entry.ok()) << toUtf8(c.issue + u" " + c.date);
        EXPECT_NE(toUtf8(entry.error().message).find(c.message), std::string::npos) << toUtf8(entry.error().message);
    }
    // Full-width digits and the dash form read like the plain ones.
    auto wide = makeDrawEntry(u"２０１９０１５", u"2019-2-5", {u"０５", u"12", u"03", u"40", u"49", u"01", u"8"});
    ASSERT_TRUE(wide.ok()) << toUtf8(wide.error().message);
    // The entry keeps plain ASCII digits and a padded date, whatever form was typed: 2019-2-5
    // becomes 20190205.
    EXPECT_EQ(wide->issue, "2019015");
    EXPECT_EQ(wide->date, "20190205");
    EXPECT_EQ(wide->special, 8);
}

TEST(NextIssue, FollowsTheNewestDrawAndStartsEachYearAt001)
{
    auto history = [](std::vector<std::string> issues) {
        std::vector<std::string> lines;
        // Each issue is dated 5 January of its own year, so 2025149 gets 20250105. An empty string
        // becomes an empty line.
        for (const std::string& issue : issues)
            lines.push_back(issue == "" ? ""
                                        : test::line({issue, issue.substr(0, 4) + "0105", "01 02 03 04 05 06", "07"}));
        return DrawHistory::fromPlaintext(test::plaintext(lines));
    };
    struct Case {
        std::vector<std::string> issues;
        int year;
        std::string next;
    };
    // The year is that of the coming draw. It matters when it is later than the newest issue's
    // year, which restarts the count at 001, or when there is no draw at all.
    for (const Case& c : {
             Case{{}, 2026, "2026001"}, Case{{"2025149", "2025150"}, 2025, "2025151"},
             Case{{"2025149", "2025150"}, 2026, "2026001"}, // a new year
             Case{{"2025998", "2025999"}, 2025, "2026001"}, // no issue 1000
             Case{{"2026003"}, 2025, "2026004"}, // a date before the newest draw changes nothing
             Case{{"2025150", "2025151", ""}, 2025, "2025152"}, // a trailing empty line
             Case{{"2025152", "2025151"}, 2025, "2025153"}, // the largest, wherever it is
         }) {
        EXPECT_EQ(nextIssue(history(c.issues), c.year), c.next) << c.next;
    }
    // The same rule on an issue code, which bets and locked kills use; none
    // past seven digits.
    EXPECT_EQ(nextIssueAfter(2019015, 2019), 2019016u);
    EXPECT_EQ(nextIssueAfter(2019015, 2020), 2020001u);
    // Adding 1 to 2019999 would give 2020000, and 000 is not a valid number within a year, so the
    // result is 2020001.
    EXPECT_EQ(nextIssueAfter(2019999, 2019), 2020001u);
    EXPECT_EQ(nextIssueAfter(9999998, 9999), 9999999u);
    // The next year's first issue would be 10000001, which has eight digits, so there is no next
    // issue.
    EXPECT_EQ(nextIssueAfter(9999999, 9999), std::nullopt);
}

TEST(PastedDraw, ReadsTheFormsPlayersCopy)
{
    struct Case {
        std::u16string line;
        // nullopt means the line does not give the value, and the parser must leave it unset
        // rather than fill it in.
        std::optional<std::string> issue, date;
        std::array<int, 6> regular;
        int special;
    };
    const std::array<int, 6> drawn = {5, 12, 3, 40, 49, 1};
    // Without a mark the last number is the special one; with 特 it may stand anywhere, even first.
    // A dash can join a date or separate numbers, and the time 21:30 must not add 21 and 30 to the
    // draw.
    for (const Case& c : {
             Case{u"2026001期 05 12 03 40 49 01 特08", "2026001", std::nullopt, drawn, 8},
             Case{u"第2026001期：05,12,03,40,49,01 特码：08 2026-01-03", "2026001", "20260103", drawn, 8},
             Case{u"05-12-03-40-49-01+08", std::nullopt, std::nullopt, drawn, 8},
             Case{u"第２０２６００１期：０５，１２，０３，４０，４９，０１　特码：０８　２０２６－０１－０３",
                  "2026001", "20260103", drawn, 8},
             Case{u"０５－１２－０３－４０－４９－０１＋０８", std::nullopt, std::nullopt, drawn, 8},
             Case{u"2026/1/3 05 12 03 40 49 01 08", std::nullopt, "20260103", drawn, 8},
             Case{u"2026.1.3：5 12 3 40 49 1 8", std::nullopt, "20260103", drawn, 8},
             Case{u"2026年1月3日 第2026001期 05、12、03、40、49、01 特别号码 08（猪）", "2026001", "20260103", drawn,
                  8},
             Case{u"2026001 20260103 05 12 03 40 49 01 08", "2026001", "20260103", drawn, 8},
             Case{u"特码08 平码 05 12 03 40 49 01 第2026001期", "2026001", std::nullopt, drawn, 8},
             Case{u"2026-01-03 21:30 开奖 05 12 03 40 49 01 + 08", std::nullopt, "20260103", drawn, 8},
         }) {
        auto pasted = parsePastedDraw(c.line);
        ASSERT_TRUE(pasted.ok()) << toUtf8(c.line) << ": " << toUtf8(pasted.error().message);
        EXPECT_EQ(pasted->issue, c.issue) << toUtf8(c.line);
        EXPECT_EQ(pasted->date, c.date) << toUtf8(c.line);
        // The regular numbers are compared in the order they were pasted, 05 12 03 40 49 01, so
        // sorting them would fail here.
        EXPECT_EQ(pasted->regular, c.regular) << toUtf8(c.line);
        EXPECT_EQ(pasted->special, c.special) << toUtf8(c.line);
    }
}

TEST(PastedDraw, ALineInDoubtSaysWhatIsWrongOrMissing)
{
    struct Case {
        std::u16string line;
        std::string message;
    };
    // The count includes the special number: five regular ones and 特08 make 6. Two marked specials
    // are refused even when the count is right at 7. An impossible date is named as a date when
    // written with dashes, but as eight bare digits, 20260230, it is merely not recognised.
    for (const Case& c : {
             Case{u"", "没有找到号码"},
             Case{u"第期开奖结果", "没有找到号码"},
             Case{u"2026001期 05 12 03 40 49 01", "只找到 6 个号码，还缺 1 个"},
             Case{u"05 12 03 40 49 特08", "只找到 6 个号码，还缺 1 个"},
             Case{u"05 12 03 40 49 01 08 09", "找到 8 个号码，多了 1 个"},
             Case{u"05 12 03 40 49 01 02 特08", "找到 8 个号码，多了 1 个"},
             Case{u"2026-01-03 05 12 03 40 49 01 08 下期 2026-01-06", "两个日期（2026-01-03 和 2026-01-06）"},
             Case{u"2026001期 05 12 03 40 49 01 08 2026002期", "两个期数（2026001 和 2026002）"},
             Case{u"特05 12 03 40 49 01 特08", "两个特码"},
             Case{u"2026-02-30 05 12 03 40 49 01 08", "日期“2026-02-30”不存在"},
             Case{u"0860-1-03 05 12 03 40 49 01 08", "日期“0860-1-03”不存在"}, // no four-digit year
             Case{u"20260230 05 12 03 40 49 01 08", "无法识别“20260230”"},
             Case{u"第001期 05 12 03 40 49 01 08", "无法识别“001”"},
             Case{u"2026000期 05 12 03 40 49 01 08", "期号应为 001 至 999"},
             Case{u"05 12 03 40 50 01 08", "号码 50 应为 01 至 49"},
             Case{u"05 12 03 40 49 01 特49", "号码 49 出现了两次"},
         }) {
        auto pasted = parsePastedDraw(c.line);
        ASSERT_FALSE(pasted.ok()) << toUtf8(c.line);
        EXPECT_NE(toUtf8(pasted.error().message).find(c.message), std::string::npos)
            << toUtf8(c.line) << ": " << toUtf8(pasted.error().message);
    }
}

TEST(DrawDate, LiesInTheIssuesYearAndKeepsTheOrder)
{
    const DatedIssue before{2019002, 20190103}, after{2019004, 20190108};
    struct Case {
        DatedIssue draw;
        bool neighbours;
        const char16_t* error; // empty: kept
    };
    // The neighbours' dates are inclusive bounds: 2019003 may fall on any day from 20190103 to
    // 20190108. One day outside, 20190102 or 20190109, is refused with the neighbour named.
    for (const Case& c : {
             Case{{2019003, 20190105}, true, u""},
             Case{{2019003, 20190103}, true, u""}, // the same day as a neighbour
             Case{{2019003, 20190108}, true, u""},
             Case{{2019001, 20190101}, false, u""},
             Case{{2016145, 20611203},
                  false,
                  u"第 2016145 期的日期 20611203 不在 2016 年：期数的前 4 位是开奖日期的年份"},
             Case{{2019003, 99991231}, false, u"第 2019003 期的日期 99991231 不在 2019 年"},
             // The first issue of a year drawn on the year's last day before.
             Case{{2019001, 20181231}, false, u"不在 2019 年"},
             Case{{2019003, 20190102}, true, u"第 2019003 期的日期 20190102 早于上一期（第 2019002 期，20190103）"},
             Case{{2019003, 20190109}, true, u"第 2019003 期的日期 20190109 晚于下一期（第 2019004 期，20190108）"},
         }) {
        // Without neighbours the date is held by the issue's year alone, which is how 20190101
        // passes for 2019001 and 20181231 does not.
        auto checked = c.neighbours ? checkDrawDate(c.draw, before, after) : checkDrawDate(c.draw);
        // error is a pointer, so an empty text is recognised by its first character being the
        // terminator.
        if (*c.error == 0) {
            EXPECT_TRUE(checked.ok()) << c.draw.issue << ": " << toUtf8(checked.error().message);
            continue;
        }
        ASSERT_FALSE(checked.ok()) << c.draw.issue;
        EXPECT_NE(checked.error().message.find(c.error), std::u16string::npos) << toUtf8(checked.error().message);
    }
    // The last argument is put in front of 上一期 in the message, to say where the neighbouring draw
    // was found. The whole text is compared, so its position counts.
    auto elsewhere = checkDrawDate({2019003, 20190102}, before, after, u"开奖记录中的");
    ASSERT_FALSE(elsewhere.ok());
    EXPECT_EQ(elsewhere.error().message,
              u"第 2019003 期的日期 20190102 早于开奖记录中的上一期（第 2019002 期，20190103）");
}
