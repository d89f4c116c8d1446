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
ini $'[软件设置参数]\r\n风格=标准\r\n[开奖记录参数]\r\n开奖记录显示详细项目=真\r\n[彩种]\r\n列表=香港|新澳门\r\n' "$work/data"
# A kill record as a player keeps it: three methods, each of the last five
# draws locked from the draws before it, and the next draw still to come,
# for which one method is not locked yet.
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
  "${cli[@]}" history lock --name 同尾热号 --date "$day" --now "$day 12:00:00" "$work/before.Hst" "$record" \
    prev-tail hot:5:10 > /dev/null
  "${cli[@]}" history lock --name 公式 --date "$day" --now "$day 12:05:00" "$work/before.Hst" "$record" \
    'formula:(T+P1)%49' 'formula-tail:T+Q' > /dev/null
  "${cli[@]}" history lock --name 朋友的冷号 --date "$day" --now "$day 12:10:00" "$work/before.Hst" "$record" \
    cold:8:20 prev-special > /dev/null
done
"${cli[@]}" history lock --name 同尾热号 --date 2019-02-05 --now "2019-02-03 12:00:00" "$root/data/sample/开奖记录.Hst" \
  "$record" prev-tail hot:5:10 > /dev/null
"${cli[@]}" history lock --name 公式 --date 2019-02-05 --now "2019-02-03 12:05:00" "$root/data/sample/开奖记录.Hst" \
  "$record" 'formula:(T+P1)%49' 'formula-tail:T+Q' > /dev/null
# The bets and odds of README's bets check example, and a zodiac and a 连肖
# with the odds of their families; before them, the same three bets on each
# draw of January for the ledger's chart.
early=""
for n in $(seq 1 14); do
  issue="$(printf '2019%03d' "$n")"
  early+="$issue 特码 08,18,28,38 5"$'\r\n'"$issue 特码 单 20"$'\r\n'"$issue 二连肖 鼠,牛,马 2"$'\r\n'
done
gbk "$early"$'# 二月\r\n2019015 特码 32,08 10\r\n2019015 特码 双 10\r\n2019015 三中二 06,17,32,40 2\r\n2019016 平码 01 5\r\n2019015 特码 兔,猪 5\r\n2019015 二连肖 兔,马,猪 2\r\n' \
  "$work/data/投注记录.txt"
gbk $'[赔率]\r\n特码=47.5\r\n特码属性=1.98\r\n三中二.中二=20\r\n特码.生肖=11.8\r\n特码.生肖.本命=9.8\r\n二连肖=4.1\r\n二连肖.本命=3.5\r\n' "$work/data/赔率.ini"
# A second lottery that draws every day, from New Year's Day to the day
# before the sample's newest draw, with a bet on its next draw.
macau="$work/data/彩种/新澳门"
mkdir -p "$macau"
awk 'BEGIN {
  print "issue,date,n1,n2,n3,n4,n5,n6,special"
  seed = 11
  for (d = 1; d <= 35; d++) {
    m = d <= 31 ? 1 : 2; day = d <= 31 ? d : d - 31
    delete used; row = sprintf("2019%03d,201901%02d", d, day); if (m == 2) row = sprintf("2019%03d,201902%02d", d, day)
    for (k = 0; k < 7; k++) {
      do { seed = (seed * 1103515245 + 12345) % 2147483648; n = 1 + int(seed / 65536) % 49 } while (n in used)
      used[n] = 1; row = row sprintf(",%02d", n)
    }
    print row
  }
}' > "$work/daily.csv"
"${cli[@]}" history import "$work/daily.csv" "$macau/开奖记录.Hst" > /dev/null
gbk $'2019036 特码 08,20 10\r\n' "$macau/投注记录.txt"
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
