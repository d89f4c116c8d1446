// History queries on any input over any lines: the kind follows the input's
// length in GBK bytes, every match is listed once and in file order, a next
// draw only ever follows its match, and the check boxes and the hand-off to
// the statistics counter keep their rules.
//
// Input: a byte of check boxes, the query text up to the first LF (UTF-8 or
// GBK), then the history's plain text (lines split at CR LF).
#include "history/drawrecord.h"
#include "history/query.h"
#include "input.h"
#include "platform/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace numpick;
using numpick::fuzz::check;
using namespace numpick::history;

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QueryOptions asked{(data[0] & 1) != 0, (data[0] & 2) != 0};
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t lf = std::min(rest.find('\n'), rest.size());
    const std::u16string input = decodeUtf8OrGbk(rest.substr(0, lf));
    const DrawHistory history = DrawHistory::fromPlaintext(lf < rest.size() ? rest.substr(lf + 1) : "");

    const Query q = parseQuery(input);
    const size_t length = toGbk(input).size();
    switch (q.kind) {
    case QueryKind::Special:
        check(length == 2);
        break;
    case QueryKind::IssueNumber:
        check(length == 3);
        break;
    case QueryKind::Position:
        check(length == 4 && q.text[0] == 'p' && q.position >= 1 && q.position <= 6);
        break;
    case QueryKind::Year:
    case QueryKind::MonthDay:
        check(length == 4 && q.text[0] != 'p');
        break;
    case QueryKind::Nothing:
        check(length < 2 || length > 4 || (length == 4 && q.text[0] == 'p'));
        break;
    }

    const QueryOutcome out = runQuery(history, input, asked);
    QueryOptions kept = asked;
    if (q.kind == QueryKind::Year)
        kept = {};
    if (q.kind == QueryKind::IssueNumber || q.kind == QueryKind::MonthDay)
        kept.addToStatistics = false;
    check(out.options.showNext == kept.showNext && out.options.addToStatistics == kept.addToStatistics);

    std::vector<size_t> matched, listed;
    for (size_t i = 0; i < history.size(); ++i)
        if (matches(q, history[i]))
            matched.push_back(i);
    size_t nextRows = 0;
    for (size_t r = 0; r < out.rows.size(); ++r) {
        const QueryRow& row = out.rows[r];
        check(row.record < history.size());
        if (!row.next) {
            listed.push_back(row.record);
            continue;
        }
        ++nextRows;
        check(kept.showNext && r > 0 && !out.rows[r - 1].next && out.rows[r - 1].record + 1 == row.record);
    }
    check(listed == matched);
    check(out.banded == (kept.showNext && !matched.empty()));
    check(out.handoff.size() <= nextRows && (kept.addToStatistics || out.handoff.empty()));
    std::u16string all;
    for (const std::u16string& line : out.handoff) {
        check(line.size() > 4 && isDigit(line[0]) && isDigit(line[1]) && line[2] == u' ');
        check(line.compare(line.size() - 2, 2, u"\r\n") == 0);
        all += line;
    }
    check(out.handoffText() == all);
    return 0;
}
