#include "cli/cli.h"
#include "platform/appinfo.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "stats/counter.h"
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

// Text is decoded and counted this many bytes at a time, so the decoded
// text of a large file is never held whole and the pieces stay in the cache
// from the decoder through the count.
constexpr size_t kPieceBytes = size_t(1) << 13;

int run(Context& ctx, const Options& o)
{
    auto bytes = ctx.readBytes(o.file);
    if (!bytes)
        return ctx.failure(bytes.error().message);
    // A file's UTF-16 text has at most one unit per byte.
    StatisticsCounter counter(!o.noFilter, CategoryCatalogue::forYear(o.year), bytes->size());
    decodeUtf8OrGbkInPieces(*bytes, kPieceBytes, [&](std::u16string_view piece) { counter.feed(piece); });
    const std::u16string report = buildReport(counter.finish());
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
