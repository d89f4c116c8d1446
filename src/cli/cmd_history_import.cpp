// numpick-cli history import [--merge [--replace]] IN.csv OUT.Hst: a history
// file from a CSV file, or the CSV's draws merged into an existing one. The
// CSV is read a piece at a time and the file written the same way.
#include "cli/history.h"
#include "history/csv.h"
#include "history/historyfile.h"
#include "history/merge.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cstdio>
#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::history;

// Builds a history file from CSV rows, or merges the rows into an existing one. The runner parses
// the CSV completely before either path starts, so an unreadable CSV ends the command before the
// output is touched. Rows whose zodiac contradicts the chosen new-year rule are only warned about;
// then control goes to merge or to replaceWithCsv. Both write with the password's key and pass a
// backup path when the target is a file.
struct Options {
    bool merge = false;
    bool replace = false;
    NewYearOption newYear;
    PasswordOption password;
    std::string in;
    std::string out;
};

void warn(std::u16string_view message)
{
    std::fprintf(stderr, "numpick-cli: %s\n", toUtf8(message).c_str());
}

Result<CsvDraws> readCsvArgument(const Context& ctx, const std::string& fileOrDash, NewYear newYear)
{
    // Only - goes through the context's reader; a named path is handed to the file reader
    // directly. Both ways end in the same CsvDraws or an error.
    if (fileOrDash != "-")
        return readCsvFile(pathFromSystemText(fileOrDash), newYear);
    auto bytes = ctx.readBytes(fileOrDash);
    if (!bytes)
        return bytes.error();
    return readCsvBytes(*bytes, newYear);
}

// The zodiacs the rows give, and those of the history they join.
ConventionTally tallyOf(const CsvDraws& csv, const DrawHistory* history)
{
    ConventionTally tally;
    if (history)
        tally.add(*history);
    // Rows with an empty or missing zodiac say nothing about the convention in use, so they stay
    // out of the tally.
    for (const CsvDraw& d : csv.draws)
        if (d.zodiacGiven)
            tally.add(d.date, d.special(), std::string_view(d.zodiac.data(), 2));
    return tally;
}

int replaceWithCsv(Context& ctx, const Options& o, const CsvDraws& csv)
{
    const std::string key = o.password.key(ctx);
    const std::string written = std::to_string(csv.draws.size()) + " draws written\n";
    if (o.out == "-") {
        int rc = 0;
        // The callback returns nothing and so cannot stop the encoder. After the first failed
        // print the remaining pieces are dropped, and rc keeps that first error for the return.
        encryptCsvHistory(csv, key, [&](std::string_view piece) {
            if (rc == 0)
                rc = ctx.printBytes(piece);
        });
        // Standard output already carries the encrypted file here, so the count goes to stderr;
        // with a named file it goes to standard output instead.
        if (rc == 0)
            std::fputs(written.c_str(), stderr);
        return rc;
    }
    const auto out = pathFromSystemText(o.out);
    if (auto stored = writeCsvHistory(csv, out, backupOf(out), key); !stored)
        return ctx.failure(stored.error().message);
    return ctx.printBytes(written);
}

int merge(Context& ctx, const Options& o, const CsvDraws& csv)
{
    const auto file = pathFromSystemText(o.out);
    const std::string key = o.password.key(ctx);
    auto loaded = readHistoryFileOrNone(file, key);
    if (!loaded)
        return ctx.failure(loaded.error().message);
    DrawHistory history = std::move(*loaded);
    // Tallied before the merge, so the warning weighs the stored draws together with the incoming
    // ones.
    warnOfOtherConvention(tallyOf(csv, &history), o.newYear.value(ctx));
    const MergePlan plan = planMerge(history, csv);
    // Differing draws are listed with --replace too, so the user sees what is about to be
    // overwritten.
    for (const DifferingDraw& d : plan.differing)
        warn(differingText(history, csv, d));
    // Must stay ahead of writeMerge: without --replace a single differing draw stops the whole
    // merge, and even the new draws of the CSV are not added.
    if (!plan.differing.empty() && !o.replace)
        return ctx.failure(u"有 " + decimal((long long)plan.differing.size()) +
                           u" 期与开奖记录不同，什么也没有写入（用 --replace 以 CSV 为准）");
    auto merged = writeMerge(history, csv, o.replace, file, backupOf(file), key);
    if (!merged)
        return ctx.failure(merged.error().message);
    return ctx.printBytes(std::to_string(merged->added) + " draws added, " + std::to_string(merged->equal) +
                          " equal, " + std::to_string(merged->replaced) + " replaced\n");
}

int run(Context& ctx, const Options& o)
{
    // Checked before the CSV is read, so the usage error does not first consume standard input.
    if (o.merge && o.out == "-")
        return ctx.usageError("history import --merge updates a file in place and cannot take - for it");
    const NewYear newYear = o.newYear.value(ctx);
    auto csv = readCsvArgument(ctx, o.in, newYear);
    if (!csv)
        return ctx.failure(csv.error().message);
    // Kept as the file has them, but said, so a file made with another
    // year's table is noticed.
    if (csv->contradictions > 0)
        for (const CsvDraw& d : csv->draws)
            if (d.contradicts)
                warn(contradictionText(d, newYear));
    if (o.merge)
        return merge(ctx, o, *csv);
    warnOfOtherConvention(tallyOf(*csv, nullptr), newYear);
    return replaceWithCsv(ctx, o, *csv);
}

} // namespace

Runner declareHistoryImport(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    CLI::Option* merge = app.add_flag(
        "--merge", o->merge,
        "add the CSV's draws missing from OUT.Hst (in issue order), leave equal ones; draws that differ are listed "
        "and nothing is written (exit 1) unless --replace");
    // CLI11's needs() rejects --replace given alone, so replaceWithCsv never has to consider the
    // flag.
    app.add_flag("--replace", o->replace, "with --merge: replace the draws that differ by the CSV's")->needs(merge);
    o->newYear.add(app);
    o->password.add(app);
    app.add_option("IN.csv", o->in,
                   "the CSV file (- for standard input); the zodiac and element columns may be empty or left out")
        ->type_name("")
        ->required();
    app.add_option("OUT.Hst", o->out,
                   "the history file to write (- for standard output without --merge); the old one is kept as "
                   "OUT.Hst.bak when there is no backup yet")
        ->type_name("")
        ->required();
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
