// numpick-cli history lock [--name NAME] [--issue ISSUE] [--date YYYY-MM-DD]
// [--year Y] FILE.Hst RECORD STEP...: locks what the steps strike for the
// next issue under the method NAME in the kill record RECORD and prints the
// issue and the Numbers.
#include "analysis/killrecord.h"
#include "analysis/killrecordstore.h"
#include "cli/date_argument.h"
#include "cli/history.h"
#include "platform/files.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::analysis;

// Locks the Numbers struck by a recipe of steps for one issue in a kill record file. The option
// checks use the same parsers as run, so a malformed issue is refused while the arguments are
// parsed. run then builds the recipe, reads the history, fills a LockRequest and leaves the
// locking to KillRecordStore, printing the record it returns.
bool parseIssue(const std::string& text, int& out)
{
    // The length test makes leading zeros count: 0000012 is accepted as 12, while 12 alone is
    // refused.
    return text.size() == 7 && parseInt(text, 0, 9999999, out);
}

struct Options {
    MethodOption method;
    std::string issue;
    std::string date;
    int year = 0;
    NewYearOption newYear;
    NowOption now;
    PasswordOption password;
    std::string file;
    std::string record;
    std::vector<std::string> steps; // as given, UTF-8 or GBK
};

int run(Context& ctx, const Options& o)
{
    // The record is rewritten beside itself: there is no such thing for
    // standard output.
    if (o.record == "-")
        return ctx.usageError("history lock adds to a record file and cannot take - for it");
    // Built before the history is read, so a malformed step is a usage error even when the file is
    // unreadable too.
    auto recipe = recipeArgument(o.steps, o.year);
    if (!recipe)
        return ctx.usageError(toUtf8(recipe.error().message));
    recipe->newYear = o.newYear.value(ctx);
    auto history = readHistoryArgument(ctx, o.file, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);

    LockRequest request;
    // Set before drawDate, which falls back to the calendar day of this same time; one reading
    // keeps the two consistent.
    request.now = o.now.value();
    request.method = o.method.value();
    request.drawDate =
        o.date.empty() ? CivilDate{request.now.year, request.now.month, request.now.day} : dateArgument(o.date);
    // Without --issue the text is empty, the parse fails and issueCode keeps its default. A
    // malformed issue does not get this far, as the option's check has refused it.
    if (int issue = 0; parseIssue(o.issue, issue))
        request.issueCode = std::uint32_t(issue);
    KillRecordStore store(pathFromSystemText(o.record));
    auto locked = store.lock(*history, *recipe, request);
    if (!locked)
        return ctx.failure(locked.error().message);
    // Printed from the record the store returned, not from the request, so the issue shown is
    // right when none was given.
    return ctx.print(u"期数\t" + issueText(locked->record.issueCode) + u"\n杀码\t" + locked->record.struck.text() +
                     u"\n");
}

} // namespace

Runner declareHistoryLock(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    o->method.add(app, "the method the kill is locked under, one lock per issue and method");
    app.add_option("--issue", o->issue, "the issue to lock, seven digits (default the newest draw's issue + 1)")
        ->type_name("ISSUE")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Parsed only to test the text, the number is dropped; an empty string tells CLI11
                // that the value is valid.
                int issue = 0;
                return parseIssue(text, issue) ? std::string() : std::string("needs an issue of seven digits");
            },
            ""));
    app.add_option("--date", o->date,
                   "the day of that draw, for prev-zodiac and the forecast steps (default the day of locking)")
        ->type_name("YYYY-MM-DD")
        ->check(forecastDateCheck());
    addYearOption(app, o->year);
    o->newYear.add(app);
    o->now.add(app, "the time of locking");
    o->password.add(app);
    addHistoryFile(app, o->file);
    app.add_option("RECORD", o->record, "the kill record (杀码记录.txt), created when missing")
        ->type_name("")
        ->required();
    app.add_option("STEP", o->steps, "the steps, as history backtest takes them")->type_name("")->expected(0, -1);
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
