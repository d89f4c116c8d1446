/*
 * Checks how the text typed into a query is sorted into a kind, which records of a small history
 * it matches, and what is handed on to the statistics. The tests go from parseQuery alone to
 * runQuery with its two options, showing next draws and adding to the statistics, and end with the
 * text of single hand-off lines. They share one history of seven records, numbered from 0, so the
 * expected row numbers depend on the order and content of that fixture.
 */
#include "history/query.h"
#include "support/history_fixtures.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::history;

namespace {

// Goes through fromPlaintext, so the records come from parsed text and not from ready-made
// structures.
DrawHistory small(bool trailingCrLf = false)
{
    return DrawHistory::fromPlaintext(test::plaintext(test::lines(test::smallHistory()), trailingCrLf));
}

// Rows as "index" or "index+" for a next draw.
std::vector<std::string> rows(const QueryOutcome& o)
{
    std::vector<std::string> out;
    for (const QueryRow& r : o.rows)
        out.push_back(std::to_string(r.record) + (r.next ? "+" : ""));
    return out;
}

} // namespace

TEST(Query, KindByLengthInBytesAndFirstCharacters)
{
    // A Chinese character counts as two bytes: 龙 is as long as 08, and 大小 is as long as 0108. With
    // four bytes the first characters decide: a small p followed by 1 to 6 is a position, p0, p7
    // or pa gives nothing, and a capital P is taken as a month and day.
    struct Case {
        std::u16string input;
        QueryKind kind;
        int position;
    };
    for (const Case& c : {
             Case{u"08", QueryKind::Special, 0},
             Case{u"龙", QueryKind::Special, 0},
             Case{u"018", QueryKind::IssueNumber, 0},
             Case{u"p106", QueryKind::Position, 1},
             Case{u"p645", QueryKind::Position, 6},
             Case{u"p706", QueryKind::Nothing, 0},
             Case{u"p006", QueryKind::Nothing, 0},
             Case{u"pa06", QueryKind::Nothing, 0},
             Case{u"1988", QueryKind::Year, 0},
             Case{u"2018", QueryKind::Year, 0},
             Case{u"0108", QueryKind::MonthDay, 0},
             Case{u"1231", QueryKind::MonthDay, 0},
             Case{u"P106", QueryKind::MonthDay, 0},
             Case{u"大小", QueryKind::MonthDay, 0},
             Case{u"", QueryKind::Nothing, 0},
             Case{u"8", QueryKind::Nothing, 0},
             Case{u"20181", QueryKind::Nothing, 0},
         }) {
        const Query q = parseQuery(c.input);
        EXPECT_EQ(q.kind, c.kind) << toUtf8(c.input);
        EXPECT_EQ(q.position, c.position) << toUtf8(c.input);
    }
}

TEST(Query, MatchesEveryKindWithoutNextDraws)
{
    const DrawHistory h = small();
    struct Case {
        std::u16string input;
        std::vector<std::string> rows;
    };
    // An issue query compares the number within the year, so 150 finds 2017150 and 2018150. In
    // p206 the 2 is the position and 06 the number looked for there.
    for (const Case& c : {
             Case{u"08", {"0", "2", "6"}},
             Case{u"150", {"1", "4"}},
             Case{u"p106", {"0", "2", "4"}},
             Case{u"p212", {}},
             Case{u"p206", {"1"}},
             Case{u"p706", {}},
             Case{u"2018", {"3", "4"}},
             Case{u"1230", {"2"}},
             Case{u"0101", {"5"}},
             Case{u"99", {}},
             Case{u"abcde", {}},
         }) {
        const QueryOutcome o = runQuery(h, c.input, {});
        EXPECT_EQ(rows(o), c.rows) << toUtf8(c.input);
        EXPECT_FALSE(o.banded);
        EXPECT_TRUE(o.handoff.empty());
    }
}

TEST(Query, NextDrawOnlyWhenItsIssueNumberFollows)
{
    const DrawHistory h = small();
    // 2017151 is followed by 2018001 and 2018150 by 2019001: a new year
    // breaks the run; 2019002, the last record, has no draw after it.
    struct Case {
        std::u16string input;
        std::vector<std::string> rows;
    };
    // For 08, records 0, 2 and 6 match. Only record 0 gets a next row, since 2017150 follows
    // 2017149, which gives 0, 1+, 2, 6.
    for (const Case& c : {
             Case{u"08", {"0", "1+", "2", "6"}},
             Case{u"150", {"1", "2+", "4"}},
             Case{u"p106", {"0", "1+", "2", "4"}},
             Case{u"1226", {"0", "1+"}},
         }) {
        const QueryOutcome o = runQuery(h, c.input, {true, false});
        EXPECT_EQ(rows(o), c.rows) << toUtf8(c.input);
        EXPECT_TRUE(o.banded);
        EXPECT_TRUE(o.options.showNext);
    }
    // A trailing CR LF adds an empty last line: it never follows a match.
    EXPECT_EQ(rows(runQuery(small(true), u"08", {true, false})), (std::vector<std::string>{"0", "1+", "2", "6"}));
}

TEST(Query, MatchOnTheLastRecordEndsTheQuery)
{
    const DrawHistory h = small();
    // Only 2019002, the last record, has 40 as its first number.
    const QueryOutcome o = runQuery(h, u"p140", {true, true});
    // Even with both options on there is one row without a plus and nothing to hand off, because
    // no later record exists to read.
    EXPECT_EQ(rows(o), std::vector<std::string>{"6"});
    EXPECT_TRUE(o.handoff.empty());
}

// The outcome carries the options as the query left them, which can differ from those passed in. A
// year query clears both, so its rows are the plain matches, without bands.
TEST(Query, YearQueryUnticksBothBoxes)
{
    const QueryOutcome o = runQuery(small(), u"2018", {true, true});
    EXPECT_EQ(rows(o), (std::vector<std::string>{"3", "4"}));
    EXPECT_FALSE(o.options.showNext);
    EXPECT_FALSE(o.options.addToStatistics);
    EXPECT_FALSE(o.banded);
    EXPECT_TRUE(o.handoff.empty());
}

TEST(Query, IssueAndMonthDayQueriesUntickOnlyAddToStatistics)
{
    for (const std::u16string input : {u"150", u"1226"}) {
        const QueryOutcome o = runQuery(small(), input, {true, true});
        EXPECT_TRUE(o.options.showNext);
        EXPECT_FALSE(o.options.addToStatistics);
        EXPECT_TRUE(o.handoff.empty());
        // Next draws are still shown and counted here: 150 gives rows 1, 2+ and 4, and 1226 gives
        // 0 and 1+.
        EXPECT_EQ(o.rows.size(), input == u"150" ? 3u : 2u);
    }
}

// What is handed over comes from the next draw, not from the match, and from the position that was
// asked for. With p206 record 1 matches, so the second number of record 2, 02, is passed on.
TEST(Query, HandOffTakesTheQueriedPositionOfEachNextDraw)
{
    const DrawHistory h = small();
    // The draw after 2017149 is 2017150: special 15, first regular number 12.
    const QueryOutcome special = runQuery(h, u"08", {true, true});
    EXPECT_TRUE(special.options.addToStatistics);
    EXPECT_EQ(special.handoffText(), u"15 单 小 合双 合小 大尾 \r\n");
    const QueryOutcome position = runQuery(h, u"p106", {true, true});
    EXPECT_EQ(position.handoffText(), u"12 双 小 合单 合小 小尾 \r\n");
    const QueryOutcome second = runQuery(h, u"p206", {true, true});
    EXPECT_EQ(second.handoffText(), u"02 双 小 合双 合小 小尾 \r\n");
    // A query that matches nothing still hands over (nothing).
    const QueryOutcome none = runQuery(h, u"p706", {true, true});
    EXPECT_TRUE(none.options.addToStatistics);
    EXPECT_EQ(none.handoffText(), u"");
}

TEST(Query, HandOffLines)
{
    struct Case {
        int value;
        std::u16string line;
    };
    // The fields after the number are odd or even, small or big, the same two for the digit sum,
    // and a small or big last digit. 24 and 25 sit on either side of all three limits: big starts
    // at 25, at a digit sum of 7 and at a last digit of 5. For 16 the sum is 7, so the number is
    // even and small but its sum is odd and big.
    for (const Case& c : {Case{8, u"08 双 小 合双 合大 大尾 \r\n"}, Case{49, u"49 单 大 合单 合大 大尾 \r\n"},
                          Case{1, u"01 单 小 合单 合小 小尾 \r\n"}, Case{24, u"24 双 小 合双 合小 小尾 \r\n"},
                          Case{25, u"25 单 大 合单 合大 大尾 \r\n"}, Case{16, u"16 双 小 合单 合大 大尾 \r\n"}}) {
        EXPECT_EQ(handoffLine(c.value), c.line) << c.value;
    }
}
