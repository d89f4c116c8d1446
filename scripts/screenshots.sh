#!/usr/bin/env bash
# Regenerates the pictures in docs/screenshots from a build: every page with
# the sample history and a short kill record, and the picking page in each
# of the four looks.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:-$root/build/bin}/numpick"
out="$root/docs/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK > "$2"; }
ini() { gbk "$1" "$2/NumPick.ini"; }

mkdir -p "$work/data"
cp "$root/data/sample/开奖记录.Hst" "$work/data/"
ini $'[软件设置参数]\r\n风格=标准\r\n[开奖记录参数]\r\n开奖记录显示详细项目=真\r\n' "$work/data"
# A kill record as a player keeps it: each of the last five draws locked
# from the draws before it, and the next draw still to come.
cli=("$(dirname "$bin")/numpick-cli" --data-dir "$work/data")
record="$work/data/杀码记录.txt"
"${cli[@]}" history export "$root/data/sample/开奖记录.Hst" "$work/all.csv"
rows=$(($(wc -l < "$work/all.csv") - 1))
for ahead in 5 4 3 2 1; do
  head -n "$((rows + 1 - ahead))" "$work/all.csv" > "$work/before.csv"
  rm -f "$work/before.Hst" "$work/before.Hst.bak"
  "${cli[@]}" history import "$work/before.csv" "$work/before.Hst" > /dev/null
  next="$(sed -n "$((rows + 2 - ahead))p" "$work/all.csv")"
  day="${next:8:4}-${next:12:2}-${next:14:2}"
  "${cli[@]}" history lock --date "$day" --now "$day 12:00:00" "$work/before.Hst" "$record" prev-tail hot:5:10 > /dev/null
done
"${cli[@]}" history lock --date 2019-02-05 --now "2019-02-03 12:00:00" "$root/data/sample/开奖记录.Hst" "$record" \
  prev-tail hot:5:10 > /dev/null
# The bets and odds of README's bets check example, and a zodiac and a 连肖
# with the odds of their families.
gbk $'# 二月\r\n2019015 特码 32,08 10\r\n2019015 特码 双 10\r\n2019015 三中二 06,17,32,40 2\r\n2019016 平码 01 5\r\n2019015 特码 兔,猪 5\r\n2019015 二连肖 兔,马,猪 2\r\n' \
  "$work/data/投注记录.txt"
gbk $'[赔率]\r\n特码=47.5\r\n特码属性=1.98\r\n三中二.中二=20\r\n特码.生肖=11.8\r\n特码.生肖.本命=9.8\r\n二连肖=4.1\r\n二连肖.本命=3.5\r\n' "$work/data/赔率.ini"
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
