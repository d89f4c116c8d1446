// What the bets sub-commands share (cli/bets.h).
#include "cli/bets.h"

#include "bets/store.h"
#include "forecast/lotteryyear.h"
#include "history/drawentry.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cstdio>

namespace numpick::cli {

using namespace numpick::bets;

void addOddsOption(CLI::App& app, std::string& file)
{
    app.add_option("--odds", file,
                   "the odds file (default 赔率.ini in the program directory, in 彩种/NAME with --lottery; without it "
                   "no odds)")
        ->type_name("FILE");
}

int readOddsArgument(const Context& ctx, const std::string& named, Odds& odds)
{
    std::filesystem::path file;
    if (!named.empty()) {
        file = pathFromSystemText(named);
        if (!fileExists(file))
            return ctx.failure(u"找不到赔率文件：" + displayPath(file));
    } else if (auto defaults = ctx.lotteryDefaults()) {
        file = defaults->folder.oddsFile();
    }
    BetStore store(std::filesystem::path(), file);
    store.load();
    if (const auto& problem = store.oddsProblem())
        return problem->unreadable ? ctx.failure(problem->message) : ctx.usageError(toUtf8(problem->message));
    odds = store.odds();
    return 0;
}

Result<BetBook> readBetsArgument(const Context& ctx, const std::string& fileOrDash)
{
    if (fileOrDash == "-") {
        auto bytes = ctx.readBytes(fileOrDash);
        if (!bytes)
            return bytes.error();
        return BetBook::read(*bytes, u"标准输入");
    }
    const std::filesystem::path file = pathFromSystemText(fileOrDash);
    BetStore store(BetFiles{file, {}, displayPath(file), true});
    store.load();
    if (!store.book())
        return Error{store.readOnlyReason()};
    return *store.book();
}

std::optional<std::uint32_t> newestDrawn(const history::DrawHistory& history)
{
    const std::optional<std::uint32_t> newest = history::newestIssue(history);
    if (!newest || *newest == 0)
        return std::nullopt;
    return newest;
}

void SlipYearOption::add(CLI::App& app)
{
    option_ = app.add_option("--year", year_,
                             "whose zodiacs 各数 stands for (default the lottery year of today under --new-year)")
                  ->type_name("Y")
                  ->check(intCheck(1900, 2200, "needs a year between 1900 and 2200"));
}

int SlipYearOption::value(NewYear newYear, const DateTime& now) const
{
    if (option_ && option_->count() > 0)
        return year_;
    return lotteryYear(CivilDate{now.year, now.month, now.day}, newYear);
}

int slipErrors(const std::vector<SlipLine>& errors)
{
    for (const SlipLine& line : errors)
        std::fputs(toUtf8(slipErrorText(line)).c_str(), stderr);
    return 2;
}

} // namespace numpick::cli
