// numpick-cli history add [--replace] FILE.Hst ISSUE DATE N1 N2 N3 N4 N5 N6 SPECIAL, or
// history add [--replace] [--date DATE] FILE.Hst --line TEXT: one draw into
// the history file, which is created when missing. Exit 0 when the draw was
// added, corrected or already there; 1 when the issue is there with other
// numbers (without --replace), the date is out of order or not in the issue's
// year, or a file fails; 2 when the issue, the date or a number is malformed.
#include "cli/history.h"
#include "history/drawentry.h"
#include "history/historyedit.h"
#include "history/historyfile.h"
#include "history/pasteddraw.h"
#include "platform/files.h"
#include "platform/text.h"

#include <array>
#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::history;

struct Options {
    PasswordOption password;
    NewYearOption newYear;
    bool replace = false;
    std::string date;
    std::string line;
    CLI::Option* lineOption = nullptr;
    std::string file;
    std::vector<std::string> fields; // ISSUE DATE N1..N6 SPECIAL, UTF-8 or GBK
};

int usage(const Context& ctx, const Error& error)
{
    return ctx.usageError(toUtf8(error.message));
}

int run(Context& ctx, const Options& o)
{
    if (o.file == "-")
        return ctx.usageError("history add updates a file in place and cannot take - for it");
    const bool fromLine = o.lineOption->count() > 0;
    if (fromLine && !o.fields.empty())
        return ctx.usageError("give either --line TEXT or ISSUE DATE N1 N2 N3 N4 N5 N6 SPECIAL, not both");
    if (!fromLine && o.fields.size() != 9)
        return ctx.usageError("needs ISSUE DATE N1 N2 N3 N4 N5 N6 SPECIAL (9 values) or --line TEXT, got " +
                              std::to_string(o.fields.size()) + " values");

    // Malformed input is found before the file is read.
    const NewYear newYear = o.newYear.value(ctx);
    DrawEntry entry; // no issue yet when a pasted line has none
    if (fromLine) {
        auto pasted = parsePastedDraw(decodeUtf8OrGbk(o.line));
        if (!pasted)
            return usage(ctx, pasted.error());
        std::optional<std::string> date = pasted->date;
        if (!date && !o.date.empty()) {
            auto given = parseDrawDate(decodeUtf8OrGbk(o.date));
            if (!given)
                return usage(ctx, given.error());
            date = *given;
        }
        if (!date)
            return usage(ctx, Error{u"这一行没有开奖日期：请用 --date 给出"});
        entry = {pasted->issue.value_or(std::string()), *date, pasted->regular, pasted->special, newYear};
        if (auto named = checkPastedZodiacs(*pasted, entry.lotteryYear()); !named)
            return usage(ctx, named.error());
    } else {
        std::array<std::u16string, 9> texts;
        for (size_t i = 0; i < 9; ++i)
            texts[i] = decodeUtf8OrGbk(o.fields[i]);
        auto made =
            makeDrawEntry(texts[0], texts[1], {texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8]});
        if (!made)
            return usage(ctx, made.error());
        entry = *made;
        entry.newYear = newYear;
    }

    const auto file = pathFromSystemText(o.file);
    const std::string key = o.password.key(ctx);
    auto loaded = readHistoryFileOrNone(file, key);
    if (!loaded)
        return ctx.failure(loaded.error().message);
    DrawHistory history = std::move(*loaded);
    ConventionTally tally;
    tally.add(history);
    warnOfOtherConvention(tally, newYear);
    // A pasted line without an issue is the draw after the newest one.
    if (entry.issue.empty())
        entry.issue = nextIssue(history, entry.drawYear());

    auto edited = addDraw(history, entry, o.replace ? SameIssue::Correct : SameIssue::Refuse);
    if (!edited) {
        std::u16string message = edited.error().message;
        if (!o.replace && IssueIndex(history).find(issueValue(entry.issue)))
            message += u"（用 --replace 改为新输入）";
        return ctx.failure(message);
    }
    if (!edited->change.empty())
        if (auto saved = saveHistoryLines(file, backupOf(file), edited->lines, key); !saved)
            return ctx.failure(saved.error().message);
    return ctx.print(edited->message + u"\n");
}

} // namespace

Runner declareHistoryAdd(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    o->password.add(app);
    o->newYear.add(app);
    app.add_flag("--replace", o->replace, "correct a draw whose issue is there with other numbers or another date");
    o->lineOption =
        app.add_option("--line", o->line,
                       "a pasted result line instead of the fields, e.g. \"第2026001期：05,12,03,40,49,01 特码：08 "
                       "2026-01-03\" (without an issue: the one after the newest draw)")
            ->type_name("TEXT");
    app.add_option("--date", o->date, "the draw's date when the --line has none")
        ->type_name("DATE")
        ->needs(o->lineOption);
    addHistoryFile(app, o->file,
                   "the history file (created when missing); the old one is kept as FILE.Hst.bak when there is no "
                   "backup yet");
    app.add_option("DRAW", o->fields,
                   "ISSUE DATE N1 N2 N3 N4 N5 N6 SPECIAL: the issue as YYYYNNN, the date as YYYY-MM-DD or YYYYMMDD, "
                   "the six regular numbers in drop order and the special number")
        ->type_name("")
        ->expected(0, -1);
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
