// numpick-cli history record FILE.Hst RECORD: every locked kill of RECORD
// settled against the history, then the totals with the chance figure and
// its reading (结论); TAB between the columns, LF after every line.
#include "analysis/killrecord.h"
#include "analysis/killrecordstore.h"
#include "cli/history.h"
#include "platform/files.h"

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
    std::vector<KillRecord> records;
    if (o.record == "-") {
        auto bytes = ctx.readBytes(o.record);
        if (!bytes)
            return ctx.failure(bytes.error().message);
        auto parsed = parseKillRecords(*bytes);
        if (!parsed)
            return ctx.failure(parsed.error().message);
        records = std::move(*parsed);
    } else {
        // A record that is not there is a mistyped name more likely than an
        // empty record.
        const std::filesystem::path file = pathFromSystemText(o.record);
        if (!fileExists(file))
            return ctx.failure(u"找不到杀码记录：" + displayPath(file));
        KillRecordStore store(file);
        auto read = store.load();
        if (!read)
            return ctx.failure(read.error().message);
        records = **read;
    }
    auto history = readHistoryArgument(ctx, o.file, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);
    return ctx.print(killRecordText(settleKillRecords(records, *history)));
}

} // namespace

Runner declareHistoryRecord(CLI::App& app)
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
