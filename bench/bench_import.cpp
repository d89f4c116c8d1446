// Peak memory of the CSV import as a ratio to the CSV file's size: the
// import that replaces the history and the merge into a small one, each in
// a child process so its peak is its own. The ratio is what to watch: it
// should stay below 3 however large the file (1.2 replacing and 1.7 merging
// at 200 MB when this was written; the whole-file import needed 19).
#include "catalogue/catalogue.h"
#include "history/csv.h"
#include "history/drawentry.h"
#include "history/historyfile.h"
#include "history/merge.h"
#include "history/sample.h"
#include "platform/text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace numpick;
using namespace numpick::history;

namespace {

// The files of one run, removed when it ends (the children leave with
// _exit and keep them).
struct BenchDir {
    std::filesystem::path path;
    BenchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "numpick-bench-import-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~BenchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& benchDir()
{
    static const BenchDir dir;
    return dir.path;
}

// An exported history of about `megabytes`, written a row at a time so the
// benchmark process stays small. 999 issues a year from 1000001 on, each
// dated in its issue's year and in order, as every imported draw must be:
// a file this big spans thousands of years.
std::filesystem::path csvFile(size_t megabytes)
{
    const auto file = benchDir() / ("draws-" + std::to_string(megabytes) + ".csv");
    if (std::filesystem::exists(file))
        return file;
    std::ofstream out(file, std::ios::binary);
    out << kCsvHeader << "\r\n";
    std::uint32_t state = 20190205;
    auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 8; };
    const size_t target = megabytes << 20;
    char row[128];
    size_t written = 0;
    for (std::uint32_t i = 0; written < target; ++i) {
        const std::uint32_t issue = (1000 + i / 999) * 1000 + 1 + i % 999;
        const int year = int(issue / 1000), month = 1 + int(i % 999 / 84), day = 1 + int(i % 999 % 84 / 3);
        NumberSet used;
        int n[7];
        for (int& v : n) {
            do
                v = int(next() % 49) + 1;
            while (used.contains(v));
            used.insert(v);
        }
        const SpecialSigns signs = specialSigns(n[6], lotteryYear(CivilDate{year, month, day}, NewYear::Spring));
        const int length = std::snprintf(row, sizeof row, "%07u,%04d%02d%02d,%02d,%02d,%02d,%02d,%02d,%02d,%02d,",
                                         issue, year, month, day, n[0], n[1], n[2], n[3], n[4], n[5], n[6]);
        std::string line(row, size_t(length));
        line += toUtf8(zodiacName(signs.zodiac));
        line += ',';
        line += toUtf8(elementName(signs.element));
        line += "\r\n";
        out << line;
        written += line.size();
    }
    return file;
}

// Runs the import in a child and gives its peak resident size in MB; a
// failed import gives -1.
double peakInChild(const std::filesystem::path& csv, bool merge)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const auto target = benchDir() / (merge ? "merged.Hst" : "imported.Hst");
        const auto backup = benchDir() / (merge ? "merged.Hst.bak" : "imported.Hst.bak");
        const std::string key = historyKey(kDefaultHistoryPassword);
        auto draws = readCsvFile(csv, NewYear::Spring);
        if (!draws)
            _exit(1);
        if (merge) {
            const DrawHistory small = sampleHistory(640, 20190205);
            if (!writeMerge(small, *draws, true, target, backup, key))
                _exit(1);
        } else if (!writeCsvHistory(*draws, target, backup, key)) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// What a child that does nothing holds: the benchmark process's own pages.
double bareChild()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_CsvImportPeakMemory(benchmark::State& state)
{
    const size_t megabytes = size_t(state.range(0));
    const bool merge = state.range(1) != 0;
    const auto csv = csvFile(megabytes);
    const double csvMegabytes = double(std::filesystem::file_size(csv)) / (1 << 20);
    double peak = 0;
    for (auto _ : state)
        peak = peakInChild(csv, merge);
    if (peak < 0) {
        state.SkipWithError("the import failed");
        return;
    }
    state.counters["csv_MB"] = csvMegabytes;
    state.counters["peak_MB"] = peak;
    state.counters["bare_child_MB"] = bareChild();
    state.counters["memory_ratio"] = peak / csvMegabytes;
}

} // namespace

// 16, 64 and 200 MB; replacing (0) and merging (1).
BENCHMARK(BM_CsvImportPeakMemory)
    ->ArgsProduct({{16, 64, 200}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
