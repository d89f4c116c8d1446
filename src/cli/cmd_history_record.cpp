// numpick-cli history record [--name NAME] FILE.Hst RECORD: every locked
// kill of one method of RECORD settled against the history, then the
// totals with the chance figure and its reading (结论); TAB between the
// columns, LF after every line.
#include "analysis/killrecord.h"
#include "cli/history.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::analysis;

struct Options {
    MethodOption method;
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
    const std::u16string method = o.method.value();
    std::vector<KillRecord> own = recordsOf(*records, method);
    // A method without records is a mistyped name, unless there is no
    // record at all yet.
    if (own.empty() && !records->empty()) {
        std::u16string names;
        for (const std::u16string& name : methodNames(*records))
            names += (names.empty() ? u"" : u"、") + name;
        return ctx.failure(u"杀码记录里没有方法" + inQuotes(method) + u"的记录；有：" + names + u"。");
    }
    auto history = readHistoryArgument(ctx, o.file, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);
    return ctx.print(killRecordText(settleKillRecords(own, *history)));
}

} // namespace

Runner declareHistoryRecord(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    o->method.add(app, "the method whose records are settled");
    o->password.add(app);
    addHistoryFile(app, o->file);
    app.add_option("RECORD", o->record, "the kill record (杀码记录.txt; - for standard input)")
        ->type_name("")
        ->required();
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
