// numpick-cli lotteries: the program directory's lotteries, each with its
// folder and its newest draw.
#include "cli/cli.h"
#include "history/drawentry.h"
#include "history/historyfile.h"
#include "lottery/list.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

// Prints a table of the configured lotteries with the newest issue and date of each. The settings
// file is parsed once and gives both the list and each lottery's password, which makes the key for
// its history file. Histories are read one after another inside the loop; read errors are
// collected and reported after the table, so one bad file does not hide the other rows.
int list(Context& ctx)
{
    auto dir = ctx.programDir();
    if (!dir)
        return ctx.failure(dir.error().message);
    std::string bytes;
    // A missing settings file is no error: bytes stays empty and an empty document is parsed. One
    // that exists but cannot be read ends the command.
    if (fileExists(dir->configFile())) {
        auto read = readFileBytes(dir->configFile());
        if (!read)
            return ctx.failure(read.error().message);
        bytes = std::move(*read);
    }
    const IniDocument doc = IniDocument::parse(bytes);
    const lottery::LotteryList lotteries = lottery::readLotteryList(doc);
    std::u16string text = u"名称\t目录\t最新一期\t开奖日期\n";
    std::vector<std::u16string> problems;
    for (size_t i = 0; i < lotteries.names.size(); ++i) {
        const std::u16string& name = lotteries.names[i];
        const ProgramDir folder(lottery::lotteryFolder(dir->path(), lotteries, i));
        // The dashes stay when there is no history file, when it cannot be read, or when it holds
        // no newest issue.
        std::u16string newest = u"-", date = u"-";
        if (fileExists(folder.historyFile())) {
            // Index 0 marks the first lottery, whose source is looked up differently from a
            // further one's.
            const std::u16string password = lottery::lotterySource(doc, i == 0, name).password;
            auto history = history::readHistoryFile(folder.historyFile(), history::historyKey(password));
            if (!history) {
                problems.push_back(u"彩种“" + name + u"”：" + history.error().message);
            } else if (const auto issue = history::newestIssue(*history)) {
                // Padded to seven digits because issueCode() is compared as text: issue 42 becomes
                // 0000042.
                const std::string code = zeroPadded(*issue, 7);
                for (const history::DrawRecord& r : history->records())
                    if (r.isWellFormed() && r.issueCode() == code) {
                        // The first well-formed record with the newest issue supplies the date;
                        // later duplicates are not looked at.
                        newest = toU16(code);
                        date = toU16(r.date());
                        break;
                    }
            }
        }
        text += name + u"\t" + lottery::lotteryFolderText(lotteries, i) + u"\t" + newest + u"\t" + date + u"\n";
    }
    // A failed print returns its own code at once, and the collected problems are then not
    // reported.
    if (int rc = ctx.print(text))
        return rc;
    // Every lottery is listed; one whose history does not read makes the
    // listing a failure all the same.
    for (const std::u16string& problem : problems)
        (void)ctx.failure(problem);
    return problems.empty() ? 0 : 1;
}

Runner declare(CLI::App&)
{
    return [](Context& ctx) { return list(ctx); };
}

// Constructed during static initialization, so the command's name, help text and declare function
// are handed over before main runs.
const Registrar registrar({"lotteries",
                           "list the program directory's lotteries: 名称, 目录 (. for the first), the newest issue and "
                           "its date (- without draws)",
                           declare});

} // namespace
} // namespace numpick::cli
