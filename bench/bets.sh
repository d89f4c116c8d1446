#!/usr/bin/env bash
# numpick-cli bets check on 9,998,142 units (134 lines of 官方六码 on 22
# numbers against the sample history), output to /dev/null: wall time and
# peak resident memory, which must not grow with the units.
#
# Usage: bench/bets.sh [BUILD_DIR]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
root="$(cd "$(dirname "$0")/.." && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
line='2019015 官方六码 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22 1'
for _ in $(seq 134); do printf '%s\n' "$line"; done >"$data/bets.txt"
/usr/bin/time -f 'wall %e s, peak %M KiB' "$build/bin/numpick-cli" --data-dir "$data" bets check \
  "$root/data/sample/开奖记录.Hst" "$data/bets.txt" >/dev/null
