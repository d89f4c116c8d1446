"""Whole processes timed in pairs, for bench/startup.sh and bench/floors.sh:
each run is one process started and reaped, so its wall time runs from start
to exit and its peak memory is the kernel's largest resident set of it."""
import os
import sys
import time


def run(cmd):
    """Wall milliseconds from start to exit and peak resident MiB of one run."""
    quiet = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_RDWR, 0) for fd in (0, 1, 2)]
    t0 = time.monotonic_ns()
    pid = os.posix_spawn(cmd[0], cmd, os.environ, file_actions=quiet)
    _, status, usage = os.wait4(pid, 0)
    wall = (time.monotonic_ns() - t0) / 1e6
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(cmd)} failed ({os.waitstatus_to_exitcode(status)})")
    return wall, usage.ru_maxrss / 1024


def paired(a, b, count):
    """count runs of a and of b in turn, A B A B ..., so each pair sees the
    same machine; one run of each first warms the page cache."""
    run(a), run(b)
    ra, rb = [], []
    for _ in range(count):
        ra.append(run(a))
        rb.append(run(b))
    return ra, rb
