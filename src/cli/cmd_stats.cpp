#include "cli/cli.h"
#include "platform/appinfo.h"
#include "platform/clock.h"
#include "stats/report.h"

#include <memory>

namespace numpick::cli {
namespace {

struct Options {
    bool noFilter = false;
    bool copyText = false;
    int year = 0;
    NowOption now;
    std::string file = "-";
};

int run(Context& ctx, const Options& o)
{
    auto text = ctx.readText(o.file);
    if (!text)
        return ctx.failure(text.error().message);
    const std::u16string report = statisticsReport(*text, !o.noFilter, CategoryCatalogue::forYear(o.year));
    if (!o.copyText)
        return ctx.print(report);
    return ctx.print(numpick::copyText(kWindowTitle, report, o.now.value()));
}

Runner declare(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    app.add_flag("--no-bracket-filter", o->noFilter, "count bracketed remarks too");
    app.add_flag("--copy-text", o->copyText, "print the clipboard framing: title, site line, report, date");
    o->now.add(app);
    addYearOption(app, o->year);
    app.add_option("FILE", o->file, "the betting text (default -, standard input)")->type_name("");
    return [o](Context& ctx) { return run(ctx, *o); };
}

const Registrar registrar({"stats", "count betting text like 统　计 and print the report (or its copy text)", declare});

} // namespace
} // namespace numpick::cli
