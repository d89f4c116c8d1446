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

// Text is decoded and counted this many bytes at a time, so a large file
// is never held, neither its bytes nor its text, and each piece stays in the
// cache from the decoder through the count.
constexpr size_t kPieceBytes = size_t(1) << 13;

// A file is read twice: to know whether it is UTF-8 (for GBK that is known
// within its first characters), then to count it. Standard input cannot be
// read again, so it is held.
Result<StatisticsCounts> countInput(Context& ctx, const Options& o)
{
    StatisticsCounter counter(!o.noFilter, CategoryCatalogue::forYear(o.year));
    const TextPieceSink count = [&](std::u16string_view piece) { counter.feed(piece); };
    if (o.file == "-") {
        auto bytes = ctx.readBytes(o.file);
        if (!bytes)
            return bytes.error();
        decodeUtf8OrGbkInPieces(*bytes, kPieceBytes, count);
        return counter.finish();
    }
    Utf8Check check;
    if (auto read = ctx.readPieces(
            o.file, [&](std::string_view piece) { return check.feed(piece); }, kPieceBytes);
        !read)
        return read.error();
    PieceDecoder decoder(check.valid());
    if (auto read = ctx.readPieces(
            o.file,
            [&](std::string_view piece) {
                decoder.decode(piece, count);
                return true;
            },
            kPieceBytes);
        !read)
        return read.error();
    decoder.finish(count);
    return counter.finish();
}

int run(Context& ctx, const Options& o)
{
    auto counts = countInput(ctx, o);
    if (!counts)
        return ctx.failure(counts.error().message);
    const std::u16string report = buildReport(*counts);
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
