#!/usr/bin/env bash
# numpick-cli against the floor of each job, as whole processes: the command
# and its floor (bench/floors/) run in turn, A B A B ..., so each pair sees
# the same machine; the figures are medians of the runs and of the pairs'
# ratios. Time is the wall time from start to exit, memory the peak
# resident set of the process as the kernel accounts it for the reaped
# child. Output goes to /dev/null.
#
#   stats        stats on a 100 MB GBK betting text / one GBK decode of it;
#                its peak memory / the file's size
#   stats-fixed  stats on a one-line text / numpick-cli --version (five times
#                the pairs)
#   query        history query --next 08 on 1,000,000 draws / one RC4 pass
#                over the file
#   show         history show on the same file: peak memory / the file's
#                size (and its time / one RC4 pass)
#   combinations pick --combinations 6 (13,983,816 lines) / six nested loops
#                printing the same lines, checked to be the same bytes once
#
# First every benchmark program runs once and must exit 0 (bench/exits.sh).
#
# Usage: bench/floors.sh [BUILD_DIR] [PAIRS] [ROW...]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
pairs="${2:-10}"
shift $(($# > 2 ? 2 : $#))
bin="$build/bin"
for exe in numpick-cli floor_gbk_decode floor_rc4 floor_nested_loops floor_inputs; do
  [ -x "$bin/$exe" ] || { echo "missing $bin/$exe: build first" >&2; exit 1; }
done
"$(dirname "$0")/exits.sh" "$build"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir "$data/dir"
"$bin/floor_inputs" "$data" 100
"$bin/numpick-cli" --data-dir "$data/dir" history generate --draws 1000000 --seed 1 "$data/history.Hst" >/dev/null

NUMPICK_BENCH_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$pairs" "$bin" "$data" "$@" <<'PY'
import hashlib, os, statistics, subprocess, sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.environ["NUMPICK_BENCH_DIR"])
import pairedruns

pairs, bin, data = int(sys.argv[1]), sys.argv[2], sys.argv[3]
rows = sys.argv[4:] or ["stats", "stats-fixed", "query", "show", "combinations"]
cli = [f"{bin}/numpick-cli", "--data-dir", f"{data}/dir"]
betting, line, history = f"{data}/betting.txt", f"{data}/one-line.txt", f"{data}/history.Hst"
# The floor's key need not be the history's: RC4 takes as long with any key.
key = "floor"

def paired(a, b, count=pairs):
    return pairedruns.paired(a, b, count)

def digest(cmd):
    h = hashlib.sha256()
    with subprocess.Popen(cmd, stdout=subprocess.PIPE) as p:
        for chunk in iter(lambda: p.stdout.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()

med = statistics.median
mib = lambda path: os.path.getsize(path) / (1 << 20)
print(f"numpick-cli against its floors ({pairs} pairs, medians)")
print(f"  {'row':<14}{'ms':>9}{'floor ms':>10}{'time':>7}{'peak MiB':>10}{'input MiB':>10}{'memory':>8}")

def report(name, a, b, input_mib=None):
    wall = med(x[0] for x in a)
    floor = med(x[0] for x in b) if b else None
    ratio = med(x[0] / y[0] for x, y in zip(a, b)) if b else None
    peak = med(x[1] for x in a)
    cells = [f"{wall:9.1f}", f"{floor:10.1f}" if b else f"{'':10}", f"{ratio:6.2f}x" if b else f"{'':7}",
             f"{peak:10.1f}"]
    if input_mib:
        cells += [f"{input_mib:10.1f}", f"{peak / input_mib:7.2f}x"]
    print(f"  {name:<14}" + "".join(cells))

for row in rows:
    if row == "stats":
        a, b = paired(cli + ["stats", betting], [f"{bin}/floor_gbk_decode", betting])
        report(row, a, b, mib(betting))
    elif row == "stats-fixed":
        # A few milliseconds a run: more pairs steady the median.
        a, b = paired(cli + ["stats", line], [f"{bin}/numpick-cli", "--version"], pairs * 5)
        report(row, a, b)
    elif row == "query":
        a, b = paired(cli + ["history", "query", "--next", "08", history], [f"{bin}/floor_rc4", key, history])
        report(row, a, b, mib(history))
    elif row == "show":
        a, b = paired(cli + ["history", "show", history], [f"{bin}/floor_rc4", key, history])
        report(row, a, b, mib(history))
    elif row == "combinations":
        command = cli + ["pick", "--combinations", "6"]
        if digest(command) != digest([f"{bin}/floor_nested_loops"]):
            sys.exit("the nested loops do not print what pick --combinations 6 prints")
        a, b = paired(command, [f"{bin}/floor_nested_loops"])
        report(row, a, b)
    else:
        sys.exit(f"unknown row {row}")
PY
