#pragma once
// History queries: which draws match a short query text, the draws after
// them, and the lines handed to the statistics counter.
#include "history/drawrecord.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace numpick::history {

enum class QueryKind {
    Nothing, // any other input
    Special, // 2 bytes: "08", the special number
    IssueNumber, // 3 bytes: "018", the issue number within the year
    Position, // "p1".."p6" + two digits: the k-th regular number in drop order
    Year, // 4 bytes beginning "19" or "20": the draw year
    MonthDay, // other 4 bytes not beginning "p": "0108"
};

struct Query {
    QueryKind kind = QueryKind::Nothing;
    std::string text; // the input as GBK bytes
    int position = 0; // 1..6 for Position
};

// The kind is decided by the input's length in GBK bytes and its first
// characters.
Query parseQuery(std::u16string_view input);
bool matches(const Query& query, const DrawRecord& record);

// The state of the two check boxes 显示下一期 and 加入统计.
struct QueryOptions {
    bool showNext = false;
    bool addToStatistics = false;
};

struct QueryRow {
    size_t record = 0; // index into the DrawHistory
    bool next = false; // shown as the draw after a match
};

struct QueryOutcome {
    std::vector<QueryRow> rows;
    // The check boxes after the query: a year query unticks both, an
    // issue-number or month-day query unticks 加入统计.
    QueryOptions options;
    // The rows are banded (odd data rows green) when next draws were asked for.
    bool banded = false;
    // One line per next draw shown, for the statistics input (only when
    // 加入统计 stays ticked).
    std::vector<std::u16string> handoff;

    std::u16string handoffText() const;
};

QueryOutcome runQuery(const DrawHistory& history, std::u16string_view input, QueryOptions options);

// runQuery one record at a time, for a history read piece by piece: each
// row goes to the sink as soon as it is known, with the record it shows.
class QueryRun {
public:
    using RowSink = std::function<bool(const DrawRecord& record, const QueryRow& row)>;

    QueryRun(std::u16string_view input, QueryOptions options);
    // Record `index` of the history; records come in order from 0. False
    // when the sink returned false.
    bool add(const DrawRecord& record, size_t index, const RowSink& sink);
    // The outcome so far without its rows, which went to the sink.
    const QueryOutcome& outcome() const { return out_; }

private:
    Query query_;
    QueryOutcome out_;
    int expectedAfterInput_ = 0;
    // The issue number the record after the last match must have to be
    // shown as its next draw; -1 when the last record did not match.
    int expectedNext_ = -1;
};

// "08 双 小 合双 合大 大尾 " + CR LF.
std::u16string handoffLine(int value);

} // namespace numpick::history
