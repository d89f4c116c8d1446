// Peak memory and time of counting hostile bracket texts with the bracket
// filter, as a ratio to counting the same text without it in the same run.
// Each count runs in a child process so its peak is its own. The ratios
// are what to watch: memory should stay within about twice the plain count,
// and time should grow with the text's length, not faster.
#include "stats/counter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace numpick;

namespace {

// About `bytes` of text (as GBK) of one shape.
std::u16string hostileText(int shape, size_t bytes)
{
    std::u16string text;
    switch (shape) {
    case 0: // opening marks and one closing one at the end
        text.assign(bytes - 1, u'(');
        text += u')';
        break;
    case 1: // the same in full width
        text.assign(bytes / 2 - 1, u'（');
        text += u'）';
        break;
    case 2: // opening marks, each with a number, closed once
        while (text.size() + 4 < bytes)
            text += u"(01 ";
        text += u')';
        break;
    case 3: // nested: as many closing as opening marks
        text.assign(bytes / 2, u'(');
        text.append(bytes / 2, u')');
        break;
    default: // short remarks, all different: one pass each
        for (char16_t a = 0x4E00; text.size() + 4 < bytes / 2; ++a)
            for (char16_t b = 0x4E00; b < 0x4E00 + 2000 && text.size() + 4 < bytes / 2; ++b)
                text += {u'(', a, b, u')'};
        break;
    }
    return text;
}

struct Peak {
    double megabytes = 0;
    double seconds = 0;
};

// The count in a child: its peak resident size and its time.
Peak countInChild(int shape, size_t bytes, bool filter)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        const std::u16string text = hostileText(shape, bytes);
        const auto start = std::chrono::steady_clock::now();
        const StatisticsCounts counts = countStatistics(text, filter);
        benchmark::DoNotOptimize(counts);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        (void)!write(pipeFds[1], &seconds, sizeof seconds);
        _exit(0);
    }
    close(pipeFds[1]);
    Peak peak;
    (void)!read(pipeFds[0], &peak.seconds, sizeof peak.seconds);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peak.megabytes = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return peak;
}

void BM_HostileBrackets(benchmark::State& state)
{
    const int shape = int(state.range(0));
    const size_t bytes = size_t(state.range(1)) << 20;
    Peak with, without;
    for (auto _ : state) {
        with = countInChild(shape, bytes, true);
        without = countInChild(shape, bytes, false);
    }
    state.counters["peak_MB"] = with.megabytes;
    state.counters["plain_peak_MB"] = without.megabytes;
    state.counters["memory_ratio"] = with.megabytes / without.megabytes;
    state.counters["time_ratio"] = with.seconds / without.seconds;
    state.counters["filter_s_per_MB"] = with.seconds / double(state.range(1));
}

} // namespace

// Each shape at 4, 16 and 64 MB: time per MB should not grow with the size.
BENCHMARK(BM_HostileBrackets)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {4, 16, 64}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
