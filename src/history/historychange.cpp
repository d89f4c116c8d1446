#include "history/historychange.h"

#include "history/drawrecord.h"

#include <map>
#include <string_view>

namespace numpick::history {
namespace {

// Well-formed draws by issue code; a later line of the same issue wins, as
// it does in the grid's newest-first reading.
std::map<std::string_view, std::string_view> byIssue(const DrawHistory* history)
{
    std::map<std::string_view, std::string_view> out;
    if (!history)
        return out;
    for (const DrawRecord& r : history->records())
        if (r.isWellFormed())
            out[r.issueCode()] = r.line();
    return out;
}

} // namespace

HistoryChange compareHistories(const DrawHistory* before, const DrawHistory* after)
{
    HistoryChange change;
    const auto old = byIssue(before);
    const auto now = byIssue(after);
    for (const auto& [issue, line] : now) {
        const auto it = old.find(issue);
        if (it == old.end())
            change.added.emplace_back(issue);
        else if (it->second != line)
            change.corrected.emplace_back(issue);
    }
    for (const auto& [issue, line] : old)
        if (!now.contains(issue))
            change.removed.emplace_back(issue);
    return change;
}

} // namespace numpick::history
