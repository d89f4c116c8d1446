/*
 * Writes one line per mark to standard error, with the time from a clock that the first mark
 * starts and the memory read from /proc. The environment is looked up once, so setting the
 * variable after the first call has no effect.
 */
#include "shell/ui/startupmarks.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdio>

namespace numpick {
namespace {

// Resident set in KiB from the kernel's view of this process, 0 where unknown.
long residentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    long kib = 0;
    char line[256];
    // Without a VmRSS line the loop reads to the end and kib stays 0.
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld", &kib) == 1)
            break;
    std::fclose(status);
    return kib;
}

} // namespace

void startupMark(const char* what)
{
    static const bool on = qEnvironmentVariableIsSet("NUMPICK_STARTUP_MARKS");
    if (!on)
        return;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    std::fprintf(stderr, "mark %8.2f ms %7ld KiB %s\n", double(clock.nsecsElapsed()) / 1e6, residentKiB(), what);
}

} // namespace numpick
