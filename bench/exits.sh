#!/usr/bin/env bash
# Every benchmark program runs one of its quickest benchmarks once and must
# exit 0: a program that prints its figures and then crashes on the way out
# would still look fine to whoever reads them. A bench_* program without a
# line below fails the check, so a new one is not left out.
#
# Usage: bench/exits.sh [BUILD_DIR]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
bin="$build/bin"
# The quickest benchmark of each that still does what the program does at
# exit (those that make widgets make them).
declare -A quick=(
  [bench_analysis]=BM_ViewSwitchModeAllDraws
  [bench_backtest]=BM_Chance20kExact
  [bench_brackets]=BM_HostileBrackets/0/4/
  [bench_catalogue]=BM_BuildCatalogue
  [bench_combinations]=BM_CountPlain
  [bench_history]=BM_FirstPageCells
  [bench_import]=BM_CsvImportPeakMemory/16/0/
  [bench_killrecord]=BM_ReadKillRecords
  [bench_ledger]=BM_Ledger
  [bench_picking]=BM_TickAndUntickBox
  [bench_stats]=BM_StatisticsReport
  [bench_statspage]=BM_StatisticsPage
)
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
failed=0 ran=0
for exe in "$bin"/bench_*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"
  filter="${quick[$name]:-}"
  if [ -z "$filter" ]; then
    echo "$name: no quick benchmark named in bench/exits.sh" >&2
    failed=1
    continue
  fi
  status=0
  "$exe" --benchmark_filter="^$filter" --benchmark_min_time=0.001 >"$out" 2>&1 || status=$?
  ran=$((ran + 1))
  if [ "$status" -ne 0 ]; then
    echo "$name --benchmark_filter=^$filter: exit status $status" >&2
    tail -n 5 "$out" >&2
    failed=1
  elif ! grep -q "^$filter" "$out"; then
    echo "$name: no benchmark ran for ^$filter" >&2
    failed=1
  fi
done
if [ "$ran" -eq 0 ] && [ "$failed" -eq 0 ]; then
  echo "no benchmark programs in $bin: build first" >&2
  exit 1
fi
[ "$failed" -eq 0 ] && echo "every benchmark program exits 0 ($ran programs)"
exit "$failed"
