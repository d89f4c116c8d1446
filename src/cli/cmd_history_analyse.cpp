// numpick-cli history analyse [--window N|all] [--all-numbers | --draws |
// --pairs] FILE.Hst.
#include "cli/cmd_history_analyse.h"

#include "analysis/drawstats.h"
#include "history/historyfile.h"
#include "platform/text.h"

#include <algorithm>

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
        out += toU16(history[series[f.draw].record].issueCode());
        out += u'\t';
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
    for (size_t i = 0; i < std::min(pairs.size(), kTopPairs); ++i)
        out += pairText(pairs[i]) + u"\t" + decimal(pairs[i].count) + u"\n";
    return out;
}

} // namespace

int historyAnalyse(const AnalyseOptions& options, Output& out)
{
    auto history = history::readHistoryFile(std::filesystem::path(options.file), options.key);
    if (!history)
        return out.failure(history.error().message);
    const DrawSeries series = DrawSeries::fromHistory(*history);
    switch (options.table) {
    case AnalyseTable::Figures:
        out.print(figureTables(series, options.window, options.mode));
        break;
    case AnalyseTable::Draws:
        out.print(drawTable(*history, series, options.window));
        break;
    case AnalyseTable::Pairs:
        out.print(pairTable(series, options.window));
        break;
    }
    return 0;
}

int historyAnalyse(Context& ctx, const std::string& key)
{
    AnalyseOptions options;
    options.key = key;
    if (auto w = ctx.args.option("--window"); w && *w != "all" && !parseInt(*w, 1, 999999999, options.window))
        return ctx.usageError("--window needs a number of draws (1 or more) or all");
    const bool allNumbers = ctx.args.flag("--all-numbers");
    const bool draws = ctx.args.flag("--draws");
    const bool pairs = ctx.args.flag("--pairs");
    if (int(allNumbers) + int(draws) + int(pairs) > 1)
        return ctx.usageError("--all-numbers, --draws and --pairs exclude each other");
    options.mode = allNumbers ? Mode::AllSeven : Mode::Special;
    options.table = draws ? AnalyseTable::Draws : pairs ? AnalyseTable::Pairs : AnalyseTable::Figures;
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 1)
        return ctx.usageError("history analyse needs one FILE.Hst");
    options.file = rest[0];
    Output out = ctx.output();
    return historyAnalyse(options, out);
}

} // namespace numpick::cli
