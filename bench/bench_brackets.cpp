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

// Two characters that differ for every i (up to four million).
std::u16string code(size_t i)
{
    return {char16_t(0x4E00 + i / 2000), char16_t(0x4E00 + i % 2000)};
}

// About `bytes` of text of one shape.
std::u16string hostileText(int shape, size_t bytes)
{
    std::u16string text;
    const size_t units = bytes / 2; // most shapes are mostly two-byte characters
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
    case 4: // short remarks, all different: one pass each
        for (size_t i = 0; text.size() + 4 < units; ++i)
            text += u'(' + code(i) + u')';
        break;
    case 5: // numbered remarks: (1)(2)(3)...
        for (size_t i = 0; text.size() + 12 < bytes; ++i) {
            const std::string digits = std::to_string(i);
            text += u'(';
            text.append(digits.begin(), digits.end());
            text += u')';
        }
        break;
    case 6: // kinds interleaved, all different: (a[b)c]{d>e}<f
        for (size_t i = 0; text.size() + 14 < units; i += 3) {
            const std::u16string a = code(i), b = code(i + 1), c = code(i + 2);
            text += u'(' + a + u'[' + b + u')' + c + u']' + u'{' + a + u'<' + b + u'}' + c + u'>';
        }
        break;
    case 7: // remarks that close only once an inner one is cut: (a(x)b)
        text = u"(x)";
        for (size_t i = 0; text.size() + 9 < units; i += 2)
            text += u'(' + code(i) + u"(x)" + code(i + 1) + u')';
        break;
    case 8: // remarks between runs of unmatched closing marks
        for (size_t i = 0; text.size() + 12 < units; ++i)
            text += u"))))(" + code(i) + u")))";
        break;
    case 9: // runs of opening marks before each short remark
        for (size_t i = 0; text.size() + 10 < units; ++i)
            text += u"((((((" + code(i) + u')';
        break;
    case 10: // full and half width crossed: (a）（b)
        for (size_t i = 0; text.size() + 8 < units; i += 2)
            text += u'(' + code(i) + u"）（" + code(i + 1) + u')';
        break;
    case 11: // one remark cut at pass after pass: (a) ((a)a) (((a)a)a) ...
        for (size_t depth = 1; text.size() + 3 * depth < units; ++depth) {
            text.append(depth, u'(');
            for (size_t d = 0; d < depth; ++d)
                text += u"a)";
        }
        break;
    case 12: // a remnant that keeps growing: (x) then (c(x) over and over
        text = u"(x)";
        for (size_t i = 0; text.size() + 6 < units; ++i)
            text += u'(' + code(i) + u"(x)";
        break;
    default: // a few different remarks among many equal ones, then a deep nest
        for (size_t i = 0; text.size() + 4 < units / 2; ++i)
            text += i % 64 == 0 ? u'(' + code(i) + u')' : std::u16string(u"(ab)");
        text.append((units - text.size()) / 2, u'(');
        text.append(units - text.size(), u')');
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
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {4, 16, 64}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
