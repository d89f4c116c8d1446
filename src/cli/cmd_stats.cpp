#include "cli/cli.h"
#include "platform/appinfo.h"
#include "platform/clock.h"
#include "stats/report.h"

namespace numpick::cli {
namespace {

int run(Context& ctx)
{
    const bool noFilter = ctx.args.flag("--no-bracket-filter");
    const bool copyText = ctx.args.flag("--copy-text");
    int year = kDefaultCatalogueYear;
    DateTime now;
    if (int rc = ctx.takeYear(year); rc || (rc = ctx.takeNow(now)))
        return rc;
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() > 1)
        return ctx.usageError("stats takes one file (or - for standard input)");
    auto text = ctx.readText(rest.empty() ? std::string("-") : rest.front());
    if (!text)
        return ctx.failure(text.error().message);
    const std::u16string report = statisticsReport(*text, !noFilter, CategoryCatalogue::forYear(year));
    if (!copyText) {
        ctx.print(report);
        return 0;
    }
    ctx.print(numpick::copyText(kWindowTitle, report, now));
    return 0;
}

const Registrar registrar({"stats",
                           "stats [--no-bracket-filter] [--copy-text] [--now \"YYYY-MM-DD HH:MM:SS\"] [--year Y] "
                           "[FILE|-]",
                           "count betting text like 统　计 and print the report (or its copy text)", run});

} // namespace
} // namespace numpick::cli
