// numpick-cli history analyse [--window N|all] [--all-numbers | --draws |
// --pairs] FILE.Hst: the per-Number table, an empty line, the per-Category
// table; or the draw-to-draw table; or the most frequent pairs. TAB between
// the columns, LF after every line.
#include "analysis/analysis.h"
#include "analysis/drawstats.h"
#include "cli/history.h"
#include "platform/text.h"

#include <algorithm>
#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::analysis;

// The text starts with a TAB because the caller writes the first column's title, 号码 or 类别, before
// it. The titles must stay in the order in which appendRow writes the figures.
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

// The number table has a row for each number from 1 to kNumberCount, whether or not it was drawn
// in the window. Both tables come from one analysis, so they cover the same draws in the same
// mode.
std::u16string figureTables(const DrawSeries& series, int window, Mode mode)
{
    const Analysis a = analyse(series, window, mode);
    std::u16string out = u"号码";
    out += kFigureHeaders;
    for (int n = 1; n <= kNumberCount; ++n)
        appendRow(out, numberText(n), a.of(n));
    out += u"\n类别";
    out += kFigureHeaders;
    for (const CategoryFigures& c : a.categories)
        appendRow(out, c.category->label, c.figures);
    return out;
}

std::u16string drawTable(const history::DrawHistory& history, const DrawSeries& series, int window)
{
    std::u16string out = u"期数\t重号\t邻号\t连号\n";
    for (const DrawFigures& f : drawFigures(series, window)) {
        // Two lookups lead to the issue: f.draw is a position in the series, and that entry's
        // record is a position in the history. The history must therefore be the one the series
        // was built from.
        out += toU16(history[series[f.draw].record].issueCode());
        out += u'\t';
        // A draw with none before it shows "-", since 0 would claim that a comparison found
        // nothing. 连号 needs no earlier draw and always has a figure.
        out += f.hasPrevious ? decimal(f.repeats) : u"-";
        out += u'\t';
        out += f.hasPrevious ? decimal(f.neighbours) : u"-";
        out += u'\t';
        out += decimal(f.runs);
        out += u'\n';
    }
    return out;
}

std::u16string pairTable(const DrawSeries& series, int window)
{
    std::u16string out = u"号码对\t次数\n";
    const std::vector<PairCount> pairs = rankedPairs(series, window);
    // The smaller of the two sizes ends the loop: with a limit of 20, a list of 15 pairs prints 15
    // rows and one of 300 prints 20.
    for (size_t i = 0; i < std::min(pairs.size(), kTopPairs); ++i)
        out += pairText(pairs[i]) + u"\t" + decimal(pairs[i].count) + u"\n";
    return out;
}

struct Options {
    WindowOption window;
    bool allNumbers = false;
    bool draws = false;
    bool pairs = false;
    NewYearOption newYear;
    PasswordOption password;
    std::string file;
};

int run(Context& ctx, const Options& o)
{
    auto history = readHistoryArgument(ctx, o.file, o.password.key(ctx));
    if (!history)
        return ctx.failure(history.error().message);
    const DrawSeries series = DrawSeries::fromHistory(*history, o.newYear.value(ctx));
    // At most one of the three flags can be set, so the order of these tests does not matter; with
    // none, the tables count the special number alone.
    if (o.draws)
        return ctx.print(drawTable(*history, series, o.window.value()));
    if (o.pairs)
        return ctx.print(pairTable(series, o.window.value()));
    return ctx.print(figureTables(series, o.window.value(), o.allNumbers ? Mode::AllSeven : Mode::Special));
}

} // namespace

Runner declareHistoryAnalyse(CLI::App& app)
{
    auto o = std::make_shared<Options>();
    o->window.add(app, "all");
    // The option pointers are kept for the exclusions below: --draws rules out --all-numbers, and
    // --pairs rules out both, which leaves no two of them usable together.
    CLI::Option* allNumbers =
        app.add_flag("--all-numbers", o->allNumbers, "count all seven numbers, not only the special number");
    CLI::Option* draws =
        app.add_flag("--draws", o->draws, "instead: 重号, 邻号 and 连号 of each draw against the draw before it")
            ->excludes(allNumbers);
    app.add_flag("--pairs", o->pairs, "instead: the 20 pairs of regular numbers drawn together most often")
        ->excludes(allNumbers)
        ->excludes(draws);
    o->newYear.add(app);
    o->password.add(app);
    addHistoryFile(app, o->file);
    return [o](Context& ctx) { return run(ctx, *o); };
}

} // namespace numpick::cli
