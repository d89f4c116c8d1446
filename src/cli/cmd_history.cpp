// numpick-cli history: the history grid, queries, CSV conversion, the
// synthetic sample file, the analysis tables and the refresh from the history
// data server.
#include "catalogue/catalogue.h"
#include "cli/cli.h"
#include "cli/cmd_history_analyse.h"
#include "history/csv.h"
#include "history/grid.h"
#include "history/historyfile.h"
#include "history/query.h"
#include "history/refresh.h"
#include "history/sample.h"
#include "net/blockingfetch.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "shell/settings.h"
#include "stats/report.h"

#include <cstdio>
#include <optional>

namespace numpick::cli {
namespace {

using namespace numpick::history;

constexpr const char* kUsage = "history show|query|analyse|export|import|generate|refresh ... (history help)";
constexpr const char* kHelp =
    "numpick-cli history show [--detailed] [--password TEXT] FILE.Hst\n"
    "    the grid rows, columns 0..18 separated by TAB, one row per line\n"
    "numpick-cli history query [--next] [--detailed] [--handoff|--stats] [--password TEXT] INPUT FILE.Hst\n"
    "    the query grid's rows for INPUT (08, 018, p106, 0108, 1988); --next adds the draw after\n"
    "    each match; --handoff prints the lines handed to the statistics input, --stats its report\n"
    "numpick-cli history analyse [--window N|all] [--all-numbers] [--password TEXT] FILE.Hst\n"
    "    count, current, longest and average omission of each Number, then of each Category,\n"
    "    over the last N draws (default all) of the special number or of all seven numbers\n"
    "numpick-cli history export [--password TEXT] FILE.Hst [OUT.csv]\n"
    "numpick-cli history import [--password TEXT] IN.csv OUT.Hst\n"
    "    the old OUT.Hst is kept as OUT.Hst.bak when there is no backup yet\n"
    "numpick-cli history generate --draws N --seed S [--start-year Y] [--force] [--password TEXT] OUT.Hst\n"
    "    a synthetic history (made-up draws) for trying the program out\n"
    "numpick-cli history refresh [--url URL] [--password TEXT] FILE.Hst\n"
    "    fetches the whole history file from the history data server (URL defaults to the setting\n"
    "    服务器/网站 + /soft/kaijiangjilu.txt) and stores it when it is a readable history; the old\n"
    "    FILE.Hst is kept as FILE.Hst.bak when there is no backup yet. Exit 0 when stored or already\n"
    "    up to date, 1 with both files unchanged otherwise\n"
    "The password (--key is the same option) defaults to the setting 开奖记录参数/密码 in the\n"
    "program directory's NumPick.ini, else to the history data server's password.\n";

// The report the statistics page shows after the hand-off (brackets
// filtered, as the default settings have it).
std::u16string statisticsReport(std::u16string_view handoffText, const CategoryCatalogue& catalogue)
{
    return statisticsReport(handoffText, /*filterBrackets=*/true, catalogue);
}

// --password (or --key), else the setting of the program directory's
// settings file, else the default.
std::string passwordKey(Context& ctx)
{
    std::optional<std::string> given = ctx.args.option("--password");
    if (auto key = ctx.args.option("--key"))
        given = key;
    if (given)
        return historyKey(fromUtf8(*given));
    if (auto dir = ctx.programDir())
        return historyKey(readHistoryPassword(dir->configFile()));
    return historyKey(kDefaultHistoryPassword);
}

std::filesystem::path argPath(const std::string& s)
{
    return std::filesystem::path(s);
}

Result<DrawHistory> readHistory(const std::string& file, const std::string& key)
{
    return readHistoryFile(argPath(file), key);
}

int show(Context& ctx)
{
    const bool detailed = ctx.args.flag("--detailed");
    const std::string key = passwordKey(ctx);
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 1)
        return ctx.usageError("history show needs one FILE.Hst");
    auto history = readHistory(rest[0], key);
    if (!history)
        return ctx.failure(history.error().message);
    std::u16string out;
    for (size_t i = 0; i < history->size(); ++i) {
        const DrawRecord& r = (*history)[i];
        out += isBlankRow(r) ? std::u16string(kColumnCount - 1, u'\t') : rowLine(r, i + 1, detailed);
        out += u'\n';
    }
    ctx.print(out);
    return 0;
}

int query(Context& ctx)
{
    QueryOptions options;
    options.showNext = ctx.args.flag("--next");
    const bool detailed = ctx.args.flag("--detailed");
    const bool handoff = ctx.args.flag("--handoff");
    const bool stats = ctx.args.flag("--stats");
    const std::string key = passwordKey(ctx);
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 2)
        return ctx.usageError("history query needs INPUT and FILE.Hst");
    if (handoff && stats)
        return ctx.usageError("history query takes --handoff or --stats, not both");
    if ((handoff || stats) && !options.showNext)
        return ctx.usageError("history query --handoff and --stats need --next");
    options.addToStatistics = handoff || stats;
    auto history = readHistory(rest[1], key);
    if (!history)
        return ctx.failure(history.error().message);
    const QueryOutcome outcome = runQuery(*history, fromUtf8(rest[0]), options);
    if (handoff) {
        ctx.print(outcome.handoffText());
        return 0;
    }
    if (stats) {
        if (!outcome.options.addToStatistics)
            return 0; // this kind of query hands nothing over, so nothing is counted
        ctx.print(statisticsReport(outcome.handoffText(), CategoryCatalogue::standard()));
        return 0;
    }
    std::u16string out;
    for (size_t i = 0; i < outcome.rows.size(); ++i) {
        out += rowLine((*history)[outcome.rows[i].record], i + 1, detailed);
        out += u'\n';
    }
    ctx.print(out);
    return 0;
}

int exportCommand(Context& ctx)
{
    const std::string key = passwordKey(ctx);
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.empty() || rest.size() > 2)
        return ctx.usageError("history export needs FILE.Hst and optionally OUT.csv");
    auto history = readHistory(rest[0], key);
    if (!history)
        return ctx.failure(history.error().message);
    const CsvExport csv = exportCsv(*history);
    if (csv.skipped > 0)
        std::fprintf(stderr, "numpick-cli: skipped %zu lines that are not draws\n", csv.skipped);
    if (rest.size() == 1) {
        std::fwrite(csv.text.data(), 1, csv.text.size(), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (auto written = writeFileAtomic(argPath(rest[1]), csv.text); !written)
        return ctx.failure(written.error().message);
    return 0;
}

std::filesystem::path backupOf(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

int importCommand(Context& ctx)
{
    const std::string key = passwordKey(ctx);
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 2)
        return ctx.usageError("history import needs IN.csv and OUT.Hst");
    auto bytes = ctx.readBytes(rest[0]);
    if (!bytes)
        return ctx.failure(bytes.error().message);
    auto lines = importCsv(*bytes);
    if (!lines)
        return ctx.failure(lines.error().message);
    const auto out = argPath(rest[1]);
    if (auto written = replaceHistoryFile(out, backupOf(out), encryptHistory(*lines, key)); !written)
        return ctx.failure(written.error().message);
    std::printf("%zu draws written\n", lines->size());
    return 0;
}

int generate(Context& ctx)
{
    int draws = 0, seed = 0, startYear = 2015;
    auto d = ctx.args.option("--draws");
    auto s = ctx.args.option("--seed");
    auto y = ctx.args.option("--start-year");
    const bool force = ctx.args.flag("--force");
    const std::string key = passwordKey(ctx);
    if (!d || !parseInt(*d, 1, 1000000, draws))
        return ctx.usageError("history generate needs --draws N (1 to 1000000)");
    if (!s || !parseInt(*s, 0, 999999999, seed))
        return ctx.usageError("history generate needs --seed S (0 to 999999999)");
    if (y && !parseInt(*y, 1900, 2200, startYear))
        return ctx.usageError("--start-year needs a year between 1900 and 2200");
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 1)
        return ctx.usageError("history generate needs one OUT.Hst");
    const auto out = argPath(rest[0]);
    if (fileExists(out) && !force)
        return ctx.failure(u"文件已存在（用 --force 覆盖）：" + displayPath(out));
    const auto lines = sampleHistoryLines(draws, std::uint32_t(seed), startYear);
    if (auto written = writeFileAtomic(out, encryptHistory(lines, key)); !written)
        return ctx.failure(written.error().message);
    return 0;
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

int refresh(Context& ctx)
{
    const std::optional<std::string> given = ctx.args.option("--url");
    const std::string key = passwordKey(ctx);
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 1)
        return ctx.usageError("history refresh needs one FILE.Hst");
    std::u16string url;
    if (given)
        url = fromUtf8(*given);
    else if (int rc = defaultRefreshUrl(ctx, url))
        return rc;

    const BlockingFetch fetched = fetchBlocking(url, 15000, true, kRefreshDeadlineMs);
    if (fetched.status == FetchStatus::NotConnected)
        return ctx.failure(kNotConnectedText);
    if (fetched.status != FetchStatus::Ok)
        return ctx.failure(std::u16string(kUnreadableText) + u"\n" + fetched.error);

    const auto file = argPath(rest[0]);
    std::string before;
    if (fileExists(file))
        if (auto old = readHistoryFile(file, key))
            before = std::string(lastWellFormedIssue(*old));
    const RefreshOutcome stored = storeDownloadedHistory(fetched.body, file, backupOf(file), key);
    if (stored.status != RefreshStatus::Stored && stored.status != RefreshStatus::UpToDate)
        return ctx.failure(stored.message);
    const std::string newest(lastWellFormedIssue(stored.history));
    size_t draws = 0;
    for (const DrawRecord& r : stored.history.records())
        draws += r.isWellFormed() ? 1 : 0;
    const std::u16string summary =
        u" 最新一期 " + fromUtf8(newest) + u"，共 " + decimal(static_cast<long long>(draws)) + u" 期。\n";
    const bool upToDate = stored.status == RefreshStatus::UpToDate || newest == before;
    ctx.print((upToDate ? std::u16string(kUpToDateText) : std::u16string(kRefreshedText)) + summary);
    return 0;
}

int run(Context& ctx)
{
    const std::optional<std::string> word = ctx.args.takeWord();
    if (!word)
        return ctx.usageError("history needs show, query, analyse, export, import, generate or refresh first");
    const std::string& sub = *word;
    if (sub == "help") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (sub == "show")
        return show(ctx);
    if (sub == "query")
        return query(ctx);
    if (sub == "analyse")
        return historyAnalyse(ctx, passwordKey(ctx));
    if (sub == "export")
        return exportCommand(ctx);
    if (sub == "import")
        return importCommand(ctx);
    if (sub == "generate")
        return generate(ctx);
    if (sub == "refresh")
        return refresh(ctx);
    return ctx.usageError("unknown history command " + sub +
                          " (show, query, analyse, export, import, generate or refresh)");
}

const Registrar registrar({"history", kUsage,
                           "the draw history: grid rows, queries, analysis, CSV, sample file, refresh", run});

} // namespace
} // namespace numpick::cli
