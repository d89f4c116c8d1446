#!/usr/bin/env bash
# numpick-cli bets check on 9,998,142 units (134 lines of 官方六码 on 22
# numbers against the sample history), output to /dev/null: wall time and
# peak resident memory, which must not grow with the units; then bets
# ledger on them.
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
# bets ledger on the same units, every result priced, with the luck check's
# 10,000 runs: the memory of the runs, not of the units.
printf '[赔率]\r\n官方六码.一等=100000\r\n官方六码.二等=5000\r\n官方六码.三等=1000\r\n官方六码.四等=100\r\n官方六码.五等=20\r\n官方六码.六等=10\r\n官方六码.七等=2\r\n' \
  | iconv -f UTF-8 -t GBK >"$data/赔率.ini"
/usr/bin/time -f 'ledger: wall %e s, peak %M KiB' "$build/bin/numpick-cli" --data-dir "$data" bets ledger \
  "$root/data/sample/开奖记录.Hst" "$data/bets.txt" >/dev/null
head -n 1 "$data/bets.txt" >"$data/one.txt"
/usr/bin/time -f 'ledger of one line: wall %e s, peak %M KiB' "$build/bin/numpick-cli" --data-dir "$data" bets ledger \
  "$root/data/sample/开奖记录.Hst" "$data/one.txt" >/dev/null
