// What the bets sub-commands share (cli/bets.h).
#include "cli/bets.h"

#include "bets/store.h"
#include "platform/files.h"
#include "platform/text.h"

namespace numpick::cli {

using namespace numpick::bets;

void addOddsOption(CLI::App& app, std::string& file)
{
    app.add_option("--odds", file,
                   "the odds file (default 赔率.ini in the program directory, in 彩种/NAME with --lottery; without it "
                   "no odds)")
        ->type_name("FILE");
}

int readOdds(const Context& ctx, const std::string& named, Odds& odds)
{
    std::filesystem::path file;
    // Only a named file has to exist. If the lottery's defaults cannot be determined, the path
    // stays empty and no error is reported for that.
    if (!named.empty()) {
        file = pathFromSystemText(named);
        if (!fileExists(file))
            return ctx.failure(u"找不到赔率文件：" + displayPath(file));
    } else if (auto defaults = ctx.lotteryDefaults()) {
        file = defaults->folder.oddsFile();
    }
    // The path for the bets is left empty, since only the odds are taken from this store. The
    // caller's odds are written only after the problem check has passed.
    BetStore store(std::filesystem::path(), file);
    store.load();
    if (const auto& problem = store.oddsProblem())
        return problem->unreadable ? ctx.failure(problem->message) : ctx.usageError(toUtf8(problem->message));
    odds = store.odds();
    return 0;
}

Result<BetBook> readBets(const Context& ctx, const std::string& fileOrDash)
{
    // Standard input has no path for a store to load, so its bytes go straight to BetBook, with
    // 标准输入 in place of a file name.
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

} // namespace numpick::cli
