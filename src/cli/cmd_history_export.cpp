// numpick-cli history export FILE.Hst [OUT.csv]: the history as CSV.
#include "cli/history.h"
#include "history/csv.h"

#include <cstdio>
#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::history;

// Converts a whole history file to CSV in memory: declareHistoryExport binds the arguments to one
// ExportOptions, and the runner it returns reads the history, converts it and writes the text.
struct ExportOptions {
    PasswordOption password;
    std::string file;
    std::string out = "-";
};

int exportCommand(Context& ctx, const ExportOptions& o)
{
    auto history = readHistoryArgument(ctx, o.file, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);
    const CsvExport csv = exportCsv(*history);
    // On stderr, so the count cannot mix with a CSV sent to standard output; it leaves the exit
    // code alone.
    if (csv.skipped > 0)
        std::fprintf(stderr, "numpick-cli: skipped %zu lines that are not draws\n", csv.skipped);
    return ctx.writeBytes(o.out, csv.text);
}

} // namespace

Runner declareHistoryExport(CLI::App& app)
{
    // Shared with the runner, because CLI11 fills these fields only after this function has
    // returned.
    auto o = std::make_shared<ExportOptions>();
    o->password.add(app);
    addHistoryFile(app, o->file);
    app.add_option("OUT.csv", o->out, "the CSV file (default -, standard output)")->type_name("");
    return [o](Context& ctx) { return exportCommand(ctx, *o); };
}

} // namespace numpick::cli
