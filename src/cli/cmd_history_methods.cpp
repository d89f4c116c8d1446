// numpick-cli history methods FILE.Hst RECORD: one line per method of the
// kill record, its drawn records settled against the history, best first,
// then the best of them against the best of as many random methods; TAB
// between the columns, LF after every line.
#include "analysis/killrecord.h"
#include "cli/history.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::analysis;

struct Options {
    PasswordOption password;
    std::string file;
    std::string record;
};

int run(Context& ctx, const Options& o)
{
    if (o.file == "-" && o.record == "-")
        return ctx.usageError("FILE.Hst and RECORD cannot both be standard input");
    auto records = readKillRecordArgument(ctx, o.record);
    if (!records)
        return ctx.failure(records.error().message);
    auto history = readHistoryArgument(ctx, o.file, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);
    return ctx.print(methodsText(settleMethods(*records, *history)));
}

} // namespace

Runner declareHistoryMethods(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    o->password.add(app);
    addHistoryFile(app, o->file);
    app.add_option("RECORD", o->record, "the kill record (杀码记录.txt; - for standard input)")
        ->type_name("")
        ->required();
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
