/*
 * Classifies a typed query by its length and first bytes, then tests it against records one at a
 * time. QueryRun remembers the issue number expected after a match, so records must be added in
 * file order; it passes rows to a sink and gathers the statistics lines itself. runQuery drives it
 * over a whole history and collects the rows.
 */
#include "history/query.h"

#include "platform/text.h"

namespace numpick::history {
namespace {

// Pads for comparison with the issue text: 7 becomes 007, and a value of four digits stays as it
// is.
std::string threeDigits(int v)
{
    std::string s = std::to_string(v);
    if (s.size() < 3)
        s.insert(0, 3 - s.size(), '0');
    return s;
}

} // namespace

Query parseQuery(std::u16string_view input)
{
    Query q;
    // Lengths below are GBK bytes, so one Chinese character counts as two.
    q.text = toGbk(input);
    const std::string& t = q.text;
    if (t.size() == 2) {
        q.kind = QueryKind::Special;
    } else if (t.size() == 3) {
        q.kind = QueryKind::IssueNumber;
    } else if (t.size() == 4) {
        // p312 asks for 12 at position 3. Position 0 or 7 and above leaves the kind unset.
        if (t[0] == 'p') {
            if (t[1] >= '1' && t[1] <= '6') {
                q.kind = QueryKind::Position;
                q.position = t[1] - '0';
            }
        } else if (t.compare(0, 2, "19") == 0 || t.compare(0, 2, "20") == 0) {
            // No month is 19 or 20, so these prefixes cannot hide a month and day.
            q.kind = QueryKind::Year;
        } else {
            q.kind = QueryKind::MonthDay;
        }
    }
    return q;
}

bool matches(const Query& q, const DrawRecord& r)
{
    const std::string_view t(q.text);
    switch (q.kind) {
    case QueryKind::Special:
        return r.special() == t;
    case QueryKind::IssueNumber:
        return r.issueNumber() == t;
    case QueryKind::Position:
        return r.regular(q.position) == t.substr(2);
    case QueryKind::Year:
        return r.drawYear() == t;
    case QueryKind::MonthDay:
        return r.monthDay() == t;
    case QueryKind::Nothing:
        break;
    }
    return false;
}

std::u16string handoffLine(int v)
{
    // Digit sum: 27 gives 9, so its line reads 27 单 大 合单 合大 大尾.
    const int sum = v / 10 % 10 + v % 10;
    std::u16string line = decimal(v);
    if (line.size() < 2)
        line.insert(line.begin(), u'0');
    line += u' ';
    line += v % 2 == 0 ? u"双 " : u"单 ";
    line += v > 24 ? u"大 " : u"小 ";
    line += sum % 2 == 0 ? u"合双 " : u"合单 ";
    line += sum > 6 ? u"合大 " : u"合小 ";
    line += v % 10 > 4 ? u"大尾 \r\n" : u"小尾 \r\n";
    return line;
}

std::u16string QueryOutcome::handoffText() const
{
    std::u16string text;
    // Each line already ends in CR LF, so none is added between them.
    for (const std::u16string& l : handoff)
        text += l;
    return text;
}

QueryRun::QueryRun(std::u16string_view input, QueryOptions options) : query_(parseQuery(input))
{
    if (query_.kind == QueryKind::Year)
        options = {};
    // Decided before the statistics input is cleared: these kinds never hand
    // anything over, so clearing it for them would only lose the user's text.
    if (query_.kind == QueryKind::IssueNumber || query_.kind == QueryKind::MonthDay)
        options.addToStatistics = false;
    out_.options = options;
    expectedAfterInput_ = fieldValue(query_.text) + 1;
}

bool QueryRun::add(const DrawRecord& r, size_t index, const RowSink& sink)
{
    const QueryOptions& options = out_.options;
    if (expectedNext_ >= 0) {
        const int expected = expectedNext_;
        // Cleared before the comparison, so only the record directly after a match can be its
        // follow-up. That record is still tested as a match below and may reach the sink twice,
        // first as the follow-up.
        expectedNext_ = -1;
        if (r.issueNumber() == threeDigits(expected)) {
            if (!sink(r, {index, true}))
                return false;
            if (options.addToStatistics) {
                const int v = fieldValue(query_.kind == QueryKind::Position ? r.regular(query_.position) : r.special());
                // A field with value 0 gives no statistics line, though its row was already handed
                // on.
                if (v != 0)
                    out_.handoff.push_back(handoffLine(v));
            }
        }
    }
    if (!matches(query_, r))
        return true;
    if (!sink(r, {index, false}))
        return false;
    if (options.showNext) {
        out_.banded = true;
        // After a match on issue 015 the next record is a follow-up only if its number is 016.
        expectedNext_ = query_.kind == QueryKind::IssueNumber ? expectedAfterInput_ : fieldValue(r.issueNumber()) + 1;
    }
    return true;
}

QueryOutcome runQuery(const DrawHistory& history, std::u16string_view input, QueryOptions options)
{
    QueryRun run(input, options);
    std::vector<QueryRow> rows;
    const QueryRun::RowSink keep = [&](const DrawRecord&, const QueryRow& row) {
        rows.push_back(row);
        return true;
    };
    // The result of add can be ignored because `keep` never stops the run.
    for (size_t i = 0; i < history.size(); ++i)
        run.add(history[i], i, keep);
    QueryOutcome out = run.outcome();
    out.rows = std::move(rows);
    return out;
}

} // namespace numpick::history
