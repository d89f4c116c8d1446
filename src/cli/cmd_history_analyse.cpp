// numpick-cli history analyse [--window N|all] [--all-numbers] FILE.Hst:
// the per-Number table, an empty line, the per-Category table; TAB between
// the columns, LF after every line.
#include "cli/cmd_history_analyse.h"

#include "analysis/analysis.h"
#include "history/historyfile.h"
#include "platform/text.h"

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

} // namespace

int historyAnalyse(Context& ctx, const std::string& key)
{
    int window = kAllDraws;
    if (auto w = ctx.args.option("--window"); w && *w != "all" && !parseInt(*w, 1, 999999999, window))
        return ctx.usageError("--window needs a number of draws (1 or more) or all");
    const Mode mode = ctx.args.flag("--all-numbers") ? Mode::AllSeven : Mode::Special;
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 1)
        return ctx.usageError("history analyse needs one FILE.Hst");
    auto history = history::readHistoryFile(std::filesystem::path(rest[0]), key);
    if (!history)
        return ctx.failure(history.error().message);

    const Analysis a = analyse(DrawSeries::fromHistory(*history), window, mode);
    std::u16string out = u"号码";
    out += kFigureHeaders;
    for (int n = 1; n <= kNumberCount; ++n)
        appendRow(out, numberText(n), a.of(n));
    out += u"\n类别";
    out += kFigureHeaders;
    for (const CategoryFigures& c : a.categories)
        appendRow(out, c.category->label, c.figures);
    ctx.print(out);
    return 0;
}

} // namespace numpick::cli
