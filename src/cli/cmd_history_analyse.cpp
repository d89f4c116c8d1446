// numpick-cli history analyse [--window N|all] [--all-numbers] FILE.Hst:
// the per-Number table, an empty line, the per-Category table; TAB between
// the columns, LF after every line.
#include "analysis/analysis.h"
#include "cli/history.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::analysis;

constexpr std::u16string_view kFigureHeaders = u"\t次数\t当前遗漏\t最大遗漏\t平均遗漏\n";

void appendRow(std::u16string& out, std::u16string_view label, const Figures& f)
{
    out += label;
    for (int v : {f.count, f.current, f.longest}) {
        out += u'\t';
        out += decimal(v);
    }
    out += u'\t';
    out += averageText(f.average);
    out += u'\n';
}

struct Options {
    std::string window = "all";
    bool allNumbers = false;
    PasswordOption password;
    std::string file;
};

int run(Context& ctx, const Options& o)
{
    int window = kAllDraws;
    if (o.window != "all")
        parseInt(o.window, 1, 999999999, window);
    auto history = readHistoryArgument(ctx, o.file, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);

    const Analysis a =
        analyse(DrawSeries::fromHistory(*history), window, o.allNumbers ? Mode::AllSeven : Mode::Special);
    std::u16string out = u"号码";
    out += kFigureHeaders;
    for (int n = 1; n <= kNumberCount; ++n)
        appendRow(out, numberText(n), a.of(n));
    out += u"\n类别";
    out += kFigureHeaders;
    for (const CategoryFigures& c : a.categories)
        appendRow(out, c.category->label, c.figures);
    return ctx.print(out);
}

} // namespace

Runner declareHistoryAnalyse(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    app.add_option("--window", o->window, "the last N draws (default all)")
        ->type_name("N|all")
        ->check(CLI::Validator(
            [](std::string& text) {
                int n = 0;
                return text == "all" || parseInt(text, 1, 999999999, n)
                           ? std::string()
                           : std::string("needs a number of draws (1 or more) or all");
            },
            ""));
    app.add_flag("--all-numbers", o->allNumbers, "count all seven numbers, not only the special number");
    o->password.add(app);
    app.add_option("FILE.Hst", o->file, "the history file (- for standard input)")->type_name("")->required();
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
