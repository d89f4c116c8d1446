// numpick-cli history generate --draws N --seed S OUT.Hst: a history of
// made-up draws for trying the program out.
#include "cli/history.h"
#include "history/historyfile.h"
#include "history/sample.h"
#include "platform/files.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::history;

// Writes an encrypted history of invented draws. The option checks registered in
// declareHistoryGenerate bound the numbers before the runner calls generate, which looks for an
// existing output file first, then makes all the lines in memory, encrypts them with the
// password's key and writes them in one go.
struct GenerateOptions {
    int draws = 0;
    int seed = 0;
    int startYear = 2015;
    bool force = false;
    NewYearOption newYear;
    PasswordOption password;
    std::string out;
};

int generate(Context& ctx, const GenerateOptions& o)
{
    // Tested before anything is generated, so a refusal leaves the existing file as it was.
    // Standard output (-) skips the test, and so never needs --force.
    if (o.out != "-" && fileExists(pathFromSystemText(o.out)) && !o.force)
        return ctx.failure(u"文件已存在（用 --force 覆盖）：" + displayPath(pathFromSystemText(o.out)));
    // The cast keeps the value: --seed accepts only 0 to 999999999, which fits 32 unsigned bits.
    const auto lines = sampleHistoryLines(o.draws, std::uint32_t(o.seed), o.startYear, o.newYear.value(ctx));
    return ctx.writeBytes(o.out, encryptHistory(lines, o.password.key(ctx)));
}

} // namespace

Runner declareHistoryGenerate(CLI::App& app)
{
    // The bound fields must outlive this function, since parsing happens later; the runner's copy
    // of the pointer keeps them alive.
    auto o = std::make_shared<GenerateOptions>();
    app.add_option("--draws", o->draws, "the number of draws")
        ->type_name("N")
        ->required()
        ->check(intCheck(1, 1000000, "needs a number of draws from 1 to 1000000"));
    app.add_option("--seed", o->seed, "the seed of the made-up draws")
        ->type_name("S")
        ->required()
        ->check(intCheck(0, 999999999, "needs a seed from 0 to 999999999"));
    app.add_option("--start-year", o->startYear, "the year of the first draw (default 2015)")
        ->type_name("Y")
        ->check(intCheck(1900, 2200, "needs a year between 1900 and 2200"));
    app.add_flag("--force", o->force, "replace an existing file");
    o->newYear.add(app);
    o->password.add(app);
    app.add_option("OUT.Hst", o->out, "the history file to write (- for standard output)")->type_name("")->required();
    return [o](Context& ctx) { return generate(ctx, *o); };
}

} // namespace numpick::cli
