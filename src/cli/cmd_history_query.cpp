// numpick-cli history query [--next [--handoff | --stats]] INPUT FILE.Hst:
// the query grid's rows, or the lines handed to the statistics counter, or
// their statistics report.
#include "catalogue/catalogue.h"
#include "cli/history.h"
#include "history/grid.h"
#include "history/historyreader.h"
#include "history/query.h"
#include "platform/text.h"
#include "stats/report.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::history;

struct QueryOptions {
    bool next = false;
    bool detailed = false;
    bool handoff = false;
    bool stats = false;
    PasswordOption password;
    std::string input;
    std::string file;
};

int query(Context& ctx, const QueryOptions& o)
{
    history::QueryOptions options;
    options.showNext = o.next;
    options.addToStatistics = o.handoff || o.stats;
    const bool listRows = !o.handoff && !o.stats;
    PiecePrinter out(ctx);
    size_t shown = 0;
    QueryRun run(fromUtf8(o.input), options);
    const QueryRun::RowSink row = [&](const DrawRecord& r, const QueryRow&) {
        if (!listRows)
            return true;
        out.text() += rowLine(r, ++shown, o.detailed);
        out.text() += u'\n';
        return out.flushWhenFull();
    };
    HistoryReader reader(o.password.key(ctx), [&](const DrawRecord& r, size_t i) { return run.add(r, i, row); });
    if (int rc = readHistoryPieces(ctx, o.file, reader, out))
        return rc;
    const QueryOutcome& outcome = run.outcome();
    if (o.handoff)
        return ctx.print(outcome.handoffText());
    if (o.stats) {
        if (!outcome.options.addToStatistics)
            return 0; // this kind of query hands nothing over, so nothing is counted
        // The report the statistics page shows after the hand-off (brackets
        // filtered, as the default settings have it).
        return ctx.print(
            statisticsReport(outcome.handoffText(), /*filterBrackets=*/true, CategoryCatalogue::standard()));
    }
    out.flush();
    return out.rc();
}

} // namespace

Runner declareHistoryQuery(CLI::App& app)
{
    auto o = std::make_shared<QueryOptions>();
    CLI::Option* next = app.add_flag("--next", o->next, "add the draw after each match (显示下一期)");
    addDetailedFlag(app, o->detailed);
    CLI::Option* handoff =
        app.add_flag("--handoff", o->handoff, "print the lines handed to the statistics input (加入统计)")->needs(next);
    app.add_flag("--stats", o->stats, "print the statistics report of those lines")->needs(next)->excludes(handoff);
    o->password.add(app);
    app.add_option("INPUT", o->input, "the query: 08 special number, 018 issue, p106 first drawn, 0108 day, 1988 year")
        ->type_name("")
        ->required();
    addHistoryFile(app, o->file);
    return [o](Context& ctx) { return query(ctx, *o); };
}

} // namespace numpick::cli
