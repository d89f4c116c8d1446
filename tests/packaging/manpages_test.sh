#!/usr/bin/env bash
# The manual pages the build made: man renders them without a warning, and
# numpick-cli's page carries the help of every command.
# Usage: manpages_test.sh MAN_DIR
set -euo pipefail
for page in numpick numpick-cli; do
    warnings="$(MANWIDTH=100 man --warnings -l "$1/$page.1.gz" 2>&1 >/dev/null)"
    if [ -n "$warnings" ]; then
        echo "FAIL: $page.1: $warnings"
        exit 1
    fi
done
text="$(MANWIDTH=200 man -l "$1/numpick-cli.1.gz" 2>/dev/null)"
for section in "numpick-cli history query" "numpick-cli stats" "EXIT STATUS" "Usage: numpick-cli history generate" \
    "Usage: numpick-cli history backtest" "Usage: numpick-cli bets check" "--combinations"; do
    grep -qF -- "$section" <<<"$text" || { echo "FAIL: numpick-cli.1 lacks '$section'"; exit 1; }
done
grep -qF -- "开奖记录.Hst" <<<"$(man -l "$1/numpick.1.gz" 2>/dev/null)" || { echo "FAIL: numpick.1 lost its Chinese text"; exit 1; }
echo "manual pages render"
