#!/usr/bin/env bash
# Start-up to first paint: numpick (every page built, no browser view) against
# a bare Qt window linking the same libraries, run in turn, offscreen unless
# QT_QPA_PLATFORM says otherwise. Prints both medians and their ratio.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
runs="${2:-30}"
numpick="$build/bin/numpick"
bare="$build/bin/startup_bare_window"
for exe in "$numpick" "$bare"; do
  [ -x "$exe" ] || { echo "missing $exe: build first" >&2; exit 1; }
done
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.qpa.*=false}"
data="$(mktemp -d)"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$data" "$runtime"' EXIT

# command... → microseconds from the start of the process to its first paint
# (the program prints the moment; its exit is not counted).
elapsed_ms() {
  local t0 painted
  t0=$(date +%s%N)
  painted=$("$@" 2>/dev/null | sed -n 's/^first-paint //p')
  echo $(( painted * 1000 - t0 / 1000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }

# Warm the page cache for both.
"$numpick" --data-dir "$data" --quit-after-first-paint >/dev/null 2>&1
"$bare" >/dev/null 2>&1

app_times=() bare_times=()
for ((i = 0; i < runs; i++)); do
  app_times+=("$(elapsed_ms "$numpick" --data-dir "$data" --quit-after-first-paint)")
  bare_times+=("$(elapsed_ms "$bare")")
done
app_med=$(printf '%s\n' "${app_times[@]}" | median)
bare_med=$(printf '%s\n' "${bare_times[@]}" | median)
awk -v a="$app_med" -v b="$bare_med" -v n="$runs" -v p="$QT_QPA_PLATFORM" 'BEGIN {
  printf "start-up to first paint (%s, %d runs each, median)\n", p, n
  printf "  numpick      %8.1f ms\n", a / 1000
  printf "  bare window  %8.1f ms\n", b / 1000
  printf "  ratio        %8.2f\n", a / b
}'
