// numpick-cli history show [--detailed] FILE.Hst: the grid rows, columns
// 0..18 separated by TAB, one row per line, read and printed a piece at a
// time.
#include "cli/history.h"
#include "history/grid.h"
#include "history/historyreader.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::history;

struct ShowOptions {
    bool detailed = false;
    PasswordOption password;
    std::string file;
};

int show(Context& ctx, const ShowOptions& o)
{
    PiecePrinter out(ctx);
    HistoryReader reader(o.password.key(ctx), [&](const DrawRecord& r, size_t i) {
        if (isBlankRow(r))
            out.text().append(kColumnCount - 1, u'\t');
        else
            out.text() += rowLine(r, i + 1, o.detailed);
        out.text() += u'\n';
        return out.flushWhenFull();
    });
    if (int rc = readHistoryPieces(ctx, o.file, reader, out))
        return rc;
    out.flush();
    return out.rc();
}

} // namespace

Runner declareHistoryShow(CLI::App& app)
{
    auto o = std::make_shared<ShowOptions>();
    addDetailedFlag(app, o->detailed);
    o->password.add(app);
    addHistoryFile(app, o->file);
    return [o](Context& ctx) { return show(ctx, *o); };
}

} // namespace numpick::cli
