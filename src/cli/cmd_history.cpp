// numpick-cli history: the draw history's sub-commands, each in its own
// cmd_history_*.cpp, with what they share in cli/history.cpp.
#include "cli/cli.h"
#include "cli/history.h"

namespace numpick::cli {
namespace {

// The history command has no options of its own. Parsing "history show FILE.Hst" picks the show
// row, whose declare function has bound its own options, and the runner returned here passes the
// call on to that row's runner. Exactly one sub-command must be given, so "history" alone is a
// usage error and never reaches a runner.
Runner declare(CLI::App& app)
{
    // Each row gives the word typed, its help summary and its declare function, in the field order
    // of Command. Some summaries (lock, add, refresh) state exit codes that scripts may depend on,
    // so a change to those codes in a command has to be made in its text here as well.
    return declareSubcommands(
        app, {
                 {"show", "the grid rows, columns 0..18 separated by TAB, one row per line", declareHistoryShow},
                 {"query", "the query grid's rows for INPUT (08, 018, p106, 0108, 1988)", declareHistoryQuery},
                 {"analyse",
                  "count, current, longest and average omission of each number, then of each category, over the "
                  "last N draws; or with --draws 重号, 邻号 and 连号 per draw, with --pairs the pairs drawn together "
                  "most often",
                  declareHistoryAnalyse},
                 {"backtest",
                  "how the steps would have done on the last N draws: one row per draw (对 when its special number "
                  "remains), then the hit rate beside the rate of a random set of the same size and the chance "
                  "that random sets would do as well, read as better, worse or no different than chance",
                  declareHistoryBacktest},
                 {"lock",
                  "lock what the steps strike for the next issue in a kill record under a method's name, before it "
                  "is drawn (exit 1 when it is drawn or the method locked it with other numbers)",
                  declareHistoryLock},
                 {"record",
                  "one method's locked kills settled against the history, then the hit rate, the chance figure and "
                  "its reading",
                  declareHistoryRecord},
                 {"methods",
                  "every method of a kill record side by side, best first: its locked kills settled, the chance "
                  "figure and its reading, then how likely the best of as many random methods would do as well",
                  declareHistoryMethods},
                 {"export", "the history as CSV", declareHistoryExport},
                 {"import",
                  "a history file from CSV, or with --merge the CSV's draws merged into it; every row is checked "
                  "first",
                  declareHistoryImport},
                 {"add",
                  "add one draw (or correct it with --replace), given field by field or as a pasted result line; "
                  "exit 0 when added, corrected or already there, 1 when the issue is there with other numbers or "
                  "the date is out of order, 2 when the issue, date or a number is malformed",
                  declareHistoryAdd},
                 {"generate", "a synthetic history (made-up draws) for trying the program out", declareHistoryGenerate},
                 {"refresh",
                  "fetch the whole history file from the data server and store it when it is a whole history, "
                  "neither older nor shorter than FILE.Hst (exit 0 when stored or already up to date, 1 with both "
                  "files unchanged otherwise)",
                  declareHistoryRefresh},
             });
}

// The constructor runs during static initialization, before main, and that alone puts the command
// on the list. Everything in this source has internal linkage, so the same names in other commands
// do not clash. It also means no other source refers to this one: linked from a static library,
// its object could be dropped and the command would vanish without an error.
const Registrar
    registrar({"history",
               "the draw history: grid rows, queries, analysis, backtests, locked kills, CSV, adding draws, "
               "sample file, refresh",
               declare});

} // namespace
} // namespace numpick::cli
