// numpick-cli history: the history grid, queries, CSV export, the synthetic
// sample file, the analysis tables, backtests and locked kills, and the
// refresh from the history data server; adding draws and the CSV import
// live in their own files.
#include "analysis/analysis.h"
#include "catalogue/catalogue.h"
#include "cli/cli.h"
#include "cli/history.h"
#include "history/csv.h"
#include "history/grid.h"
#include "history/historyfile.h"
#include "history/historyreader.h"
#include "history/query.h"
#include "history/refresh.h"
#include "history/sample.h"
#include "net/blockingfetch.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "stats/report.h"

#include <cstdio>
#include <memory>

namespace numpick::cli {

using namespace numpick::history;

void PasswordOption::add(CLI::App& app)
{
    option_ = app.add_option("--password,--key", text_,
                             "the history password (default the setting 开奖记录参数/密码 in the program directory's "
                             "NumPick.ini, else the data server's)")
                  ->type_name("TEXT");
}

std::string PasswordOption::key(const Context& ctx) const
{
    if (option_ && option_->count() > 0)
        return historyKey(fromUtf8(text_));
    if (auto dir = ctx.programDir())
        return historyKey(readHistoryPassword(dir->configFile()));
    return historyKey(kDefaultHistoryPassword);
}

Result<DrawHistory> readHistoryArgument(const Context& ctx, const std::string& fileOrDash, std::string_view key)
{
    auto bytes = ctx.readBytes(fileOrDash);
    if (!bytes)
        return bytes.error();
    return decodeHistoryFile(*bytes, key);
}

Result<analysis::Recipe> recipeArgument(const std::vector<std::string>& steps, int year)
{
    std::vector<std::u16string> texts;
    for (const std::string& step : steps)
        texts.push_back(decodeUtf8OrGbk(step));
    return analysis::parseRecipe(texts, year);
}

void WindowOption::add(CLI::App& app, const std::string& defaultText)
{
    text_ = defaultText;
    app.add_option("--window", text_, "the last N draws (default " + defaultText + ")")
        ->type_name("N|all")
        ->check(CLI::Validator(
            [](std::string& text) {
                int n = 0;
                return text == "all" || parseInt(text, 1, 999999999, n)
                           ? std::string()
                           : std::string("needs a number of draws from 1 to 999999999, or all");
            },
            ""));
}

int WindowOption::value() const
{
    int window = analysis::kAllDraws;
    if (text_ != "all")
        parseInt(text_, 1, 999999999, window);
    return window;
}

void warnOfOtherConvention(const ConventionTally& tally, NewYear newYear)
{
    const auto followed = tally.otherFollowed(newYear);
    if (!followed)
        return;
    const std::u16string text = conventionWarning(*followed, tally) + u"可用 --new-year " +
                                (*followed == NewYear::Calendar ? u"calendar" : u"spring") + u" 按它换年。";
    std::fprintf(stderr, "numpick-cli: %s\n", toUtf8(text).c_str());
}

std::filesystem::path backupOf(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

void addHistoryFile(CLI::App& app, std::string& file, const char* what)
{
    app.add_option("FILE.Hst", file, what)->type_name("")->required();
}

namespace {

// --detailed: the eleven columns 8..18 too.
void addDetailedFlag(CLI::App& app, bool& detailed)
{
    app.add_flag("--detailed", detailed, "fill columns 8..18 (开奖记录显示详细项目)");
}

struct ShowOptions {
    bool detailed = false;
    PasswordOption password;
    std::string file;
};

// Rows go out in pieces of about this many characters, so the listing of a
// whole history never sits in memory at once.
constexpr size_t kOutputPiece = size_t(1) << 16;

class PiecePrinter {
public:
    explicit PiecePrinter(const Context& ctx) : ctx_(ctx) { }

    std::u16string& text() { return text_; }
    // Prints the text once it is a piece long; false once a write failed.
    bool flushWhenFull() { return text_.size() < kOutputPiece || flush(); }
    bool flush()
    {
        if (rc_ == 0)
            rc_ = ctx_.print(text_);
        text_.clear();
        return rc_ == 0;
    }
    int rc() const { return rc_; }

private:
    const Context& ctx_;
    std::u16string text_;
    int rc_ = 0;
};

// Reads the history argument through the reader piece by piece. 0, or the
// exit code of what failed: the read, a file that is no history, or a write
// of the printer.
int readHistoryPieces(Context& ctx, const std::string& fileOrDash, HistoryReader& reader, const PiecePrinter& printer)
{
    auto read = ctx.readPieces(fileOrDash, [&](std::string_view piece) { return reader.feed(piece); });
    if (printer.rc() != 0)
        return printer.rc();
    if (!read)
        return ctx.failure(read.error().message);
    auto finished = reader.finish();
    if (printer.rc() != 0)
        return printer.rc();
    if (!finished)
        return ctx.failure(finished.error().message);
    return 0;
}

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

Runner declareShow(CLI::App& app)
{
    auto o = std::make_shared<ShowOptions>();
    addDetailedFlag(app, o->detailed);
    o->password.add(app);
    addHistoryFile(app, o->file);
    return [o](Context& ctx) { return show(ctx, *o); };
}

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

Runner declareQuery(CLI::App& app)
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
    if (csv.skipped > 0)
        std::fprintf(stderr, "numpick-cli: skipped %zu lines that are not draws\n", csv.skipped);
    return ctx.writeBytes(o.out, csv.text);
}

Runner declareExport(CLI::App& app)
{
    auto o = std::make_shared<ExportOptions>();
    o->password.add(app);
    addHistoryFile(app, o->file);
    app.add_option("OUT.csv", o->out, "the CSV file (default -, standard output)")->type_name("");
    return [o](Context& ctx) { return exportCommand(ctx, *o); };
}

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
    if (o.out != "-" && fileExists(pathFromSystemText(o.out)) && !o.force)
        return ctx.failure(u"文件已存在（用 --force 覆盖）：" + displayPath(pathFromSystemText(o.out)));
    const auto lines = sampleHistoryLines(o.draws, std::uint32_t(o.seed), o.startYear, o.newYear.value(ctx));
    return ctx.writeBytes(o.out, encryptHistory(lines, o.password.key(ctx)));
}

Runner declareGenerate(CLI::App& app)
{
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

// The address of the history data server's file from the program
// directory's settings file.
int defaultRefreshUrl(Context& ctx, std::u16string& url)
{
    auto dir = ctx.programDir();
    if (!dir)
        return ctx.failure(dir.error().message);
    std::u16string base;
    if (fileExists(dir->configFile())) {
        auto bytes = readFileBytes(dir->configFile());
        if (!bytes)
            return ctx.failure(bytes.error().message);
        base = readSetting(IniDocument::parse(*bytes), SettingId::SiteUrl);
    }
    if (base.find_first_not_of(u" \t") == std::u16string::npos)
        return ctx.failure(kSiteMissingText);
    const SiteAddress address = siteAddress(base, kRefreshPath);
    if (!address.error.empty())
        return ctx.failure(address.error);
    url = address.url;
    return 0;
}

struct RefreshOptions {
    std::string url;
    PasswordOption password;
    std::string file;
};

int refresh(Context& ctx, const RefreshOptions& o)
{
    // The file is replaced in place with a backup beside it: there is no
    // such thing for standard input or output.
    if (o.file == "-")
        return ctx.usageError("history refresh updates a file in place and cannot take - for it");
    const std::string key = o.password.key(ctx);
    std::u16string url;
    if (!o.url.empty())
        url = fromUtf8(o.url);
    else if (int rc = defaultRefreshUrl(ctx, url))
        return rc;

    const BlockingFetch fetched = fetchBlocking(url, 15000, true, kRefreshDeadlineMs);
    if (fetched.status == FetchStatus::NotConnected)
        return ctx.failure(kNotConnectedText);
    if (fetched.status != FetchStatus::Ok)
        return ctx.failure(std::u16string(kUnreadableText) + u"\n" + fetched.error);

    const auto file = pathFromSystemText(o.file);
    const RefreshOutcome stored = storeDownloadedHistory(fetched.body, file, backupOf(file), key);
    if (stored.status != RefreshStatus::Stored && stored.status != RefreshStatus::UpToDate)
        return ctx.failure(stored.message);
    const std::string newest(lastWellFormedIssue(stored.history));
    size_t draws = 0;
    for (const DrawRecord& r : stored.history.records())
        draws += r.isWellFormed() ? 1 : 0;
    const std::u16string summary =
        u" 最新一期 " + fromUtf8(newest) + u"，共 " + decimal(static_cast<long long>(draws)) + u" 期。\n";
    return ctx.print(refreshedText(stored) + summary);
}

Runner declareRefresh(CLI::App& app)
{
    auto o = std::make_shared<RefreshOptions>();
    app.add_option("--url", o->url,
                   "the file's full address (default the setting 服务器/网站 + /soft/kaijiangjilu.txt)")
        ->type_name("URL");
    o->password.add(app);
    addHistoryFile(app, o->file,
                   "the history file to update; the old one is kept as FILE.Hst.bak when there is no backup yet");
    return [o](Context& ctx) { return refresh(ctx, *o); };
}

Runner declare(CLI::App& app)
{
    return declareSubcommands(
        app, {
                 {"show", "the grid rows, columns 0..18 separated by TAB, one row per line", declareShow},
                 {"query", "the query grid's rows for INPUT (08, 018, p106, 0108, 1988)", declareQuery},
                 {"analyse",
                  "count, current, longest and average omission of each number, then of each category, over the "
                  "last N draws; or with --draws 重号, 邻号 and 连号 per draw, with --pairs the pairs drawn together "
                  "most often",
                  declareHistoryAnalyse},
                 {"backtest",
                  "how the steps would have done on the last N draws: one row per draw (对 when its special number "
                  "remains), then the hit rate beside the rate of a random set of the same size and the chance "
                  "that random sets would do as well, read as better, worse or no different than chance",
                  declareHistoryBacktest},
                 {"lock",
                  "lock what the steps strike for the next issue in a kill record, before it is drawn (exit 1 when "
                  "it is drawn or locked with other numbers)",
                  declareHistoryLock},
                 {"record",
                  "the locked kills settled against the history, then the hit rate, the chance figure and its reading",
                  declareHistoryRecord},
                 {"export", "the history as CSV", declareExport},
                 {"import",
                  "a history file from CSV, or with --merge the CSV's draws merged into it; every row is checked "
                  "first",
                  declareHistoryImport},
                 {"add",
                  "add one draw (or correct it with --replace), given field by field or as a pasted result line; "
                  "exit 0 when added, corrected or already there, 1 when the issue is there with other numbers or "
                  "the date is out of order, 2 when the issue, date or a number is malformed",
                  declareHistoryAdd},
                 {"generate", "a synthetic history (made-up draws) for trying the program out", declareGenerate},
                 {"refresh",
                  "fetch the whole history file from the data server and store it when it is a whole history, "
                  "neither older nor shorter than FILE.Hst (exit 0 when stored or already up to date, 1 with both "
                  "files unchanged otherwise)",
                  declareRefresh},
             });
}

const Registrar
    registrar({"history",
               "the draw history: grid rows, queries, analysis, backtests, locked kills, CSV, adding draws, "
               "sample file, refresh",
               declare});

} // namespace
} // namespace numpick::cli
