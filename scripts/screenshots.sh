#!/usr/bin/env bash
# Regenerates the pictures in docs/screenshots from a build: every page with
# the sample history, and the picking page in each of the four looks.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:-$root/build/bin}/numpick"
out="$root/docs/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
ini() { printf '%s' "$1" | iconv -f UTF-8 -t GBK > "$2/NumPick.ini"; }
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK > "$2"; }

mkdir -p "$work/data"
cp "$root/data/sample/开奖记录.Hst" "$work/data/"
ini $'[软件设置参数]\r\n风格=标准\r\n[开奖记录参数]\r\n开奖记录显示详细项目=真\r\n' "$work/data"
# The bets and odds of README's bets check example.
gbk $'# 二月\r\n2019015 特码 32,08 10\r\n2019015 特码 双 10\r\n2019015 三中二 06,17,32,40 2\r\n2019016 平码 01 5\r\n' \
  "$work/data/投注记录.txt"
gbk $'[赔率]\r\n特码=47.5\r\n特码属性=1.98\r\n三中二.中二=20\r\n' "$work/data/赔率.ini"
"$bin" --data-dir "$work/data" --screenshot "$work/pages" 2>/dev/null
cp "$work/pages"/page-*.png "$out/"

for look in standard:标准 blue:蓝色 green:绿色 silver:银色; do
  name="${look%%:*}" style="${look#*:}"
  mkdir -p "$work/$name"
  ini $'[软件设置参数]\r\n风格='"$style"$'\r\n' "$work/$name"
  "$bin" --data-dir "$work/$name" --screenshot "$work/$name-shots" 2>/dev/null
  cp "$work/$name-shots/page-7.png" "$out/look-$name.png"
done
echo "pictures written to $out"
