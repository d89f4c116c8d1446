#!/usr/bin/env bash
# Start-up of numpick against a bare window, as whole processes: each is
# started, shows its first paint and exits (numpick with
# --quit-after-first-paint, nothing built after that paint). The bare window
# (bench/startup/bare_window.cpp) links the same libraries and shows one
# label of Chinese text in numpick's application font. The two run in turn,
# A B A B ..., so each pair sees the same machine; the figures are medians
# of the runs and of the pairs' ratios: wall time from start to exit and
# peak memory (the largest resident set of the process, as the kernel
# accounts it for the reaped child).
# Offscreen unless QT_QPA_PLATFORM says otherwise. On a busy machine run it
# on one processor (taskset -c N bench/startup.sh ...): unpinned, the pairs
# are moved between processors and the ratio wanders from call to call.
# With --instructions each runs once under callgrind instead, and the counts
# of instructions executed (the same from run to run, whatever else the
# machine does) are printed with their ratio.
# Usage: bench/startup.sh [--instructions] [BUILD_DIR] [PAIRS]
set -euo pipefail
instructions=0
if [ "${1:-}" = "--instructions" ]; then
  instructions=1
  shift
fi
build="${1:-$(dirname "$0")/../build}"
pairs="${2:-20}"
numpick="$build/bin/numpick"
bare="$build/bin/startup_bare_window"
for exe in "$numpick" "$bare"; do
  [ -x "$exe" ] || { echo "missing $exe: build first" >&2; exit 1; }
done
# The comparison only means something when both load the same libraries.
if ! diff <(ldd "$numpick" | awk '{print $1}' | sort) <(ldd "$bare" | awk '{print $1}' | sort) >/dev/null; then
  echo "numpick and the bare window link different libraries:" >&2
  diff <(ldd "$numpick" | awk '{print $1}' | sort) <(ldd "$bare" | awk '{print $1}' | sort) >&2 || true
  exit 1
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.qpa.*=false}"
data="$(mktemp -d)"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$data" "$runtime"' EXIT

if [ "$instructions" = 1 ]; then
  command -v valgrind >/dev/null || { echo "--instructions needs valgrind" >&2; exit 1; }
  "$numpick" --data-dir "$data" --quit-after-first-paint >/dev/null  # the settings file exists, as in the timed runs
  count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      awk '/Collected :/ { print $4 }'
  }
  a=$(count "$numpick" --data-dir "$data" --quit-after-first-paint)
  b=$(count "$bare")
  echo "start-up to exit after the first paint ($QT_QPA_PLATFORM), instructions executed"
  awk -v a="$a" -v b="$b" 'BEGIN {
    printf "  numpick      %14.0f\n  bare window  %14.0f\n  ratio        %14.2f\n", a, b, a / b }'
  exit 0
fi

NUMPICK_BENCH_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$pairs" "$QT_QPA_PLATFORM" "$numpick" --data-dir "$data" --quit-after-first-paint -- "$bare" <<'PY'
import os, statistics, sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.environ["NUMPICK_BENCH_DIR"])
import pairedruns

pairs, platform = int(sys.argv[1]), sys.argv[2]
split = sys.argv.index("--")
app, bare = sys.argv[3:split], sys.argv[split + 1:]

a, b = pairedruns.paired(app, bare, pairs)
med = statistics.median
print(f"start-up to exit after the first paint ({platform}, {pairs} pairs, medians)")
print(f"               {'wall ms':>9} {'peak MiB':>9}")
print(f"  numpick      {med(x[0] for x in a):9.1f} {med(x[1] for x in a):9.1f}")
print(f"  bare window  {med(x[0] for x in b):9.1f} {med(x[1] for x in b):9.1f}")
print(f"  ratio        {med(x[0] / y[0] for x, y in zip(a, b)):9.2f} {med(x[1] / y[1] for x, y in zip(a, b)):9.2f}")
PY
