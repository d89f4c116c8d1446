#!/usr/bin/env bash
# The bash completion of numpick-cli against the built program: a table of
# command lines (the last word is the one being completed) and the words
# offered.
# Usage: completion_test.sh COMPLETION_FILE NUMPICK_CLI
set -uo pipefail
source "$1"
cli="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir" && mkdir data && touch draws.Hst bets.txt -- --odd.txt
failed=0
expect() {
    local want="$1"
    shift
    COMP_WORDS=("$cli" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _numpick_cli
    local got
    got="$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)"
    if [ "$got" != "$want" ]; then
        echo "FAIL: numpick-cli $* -> '$got', want '$want'"
        failed=1
    fi
}
expect "bets forecast history lotteries lunar pick reference stats" ""
expect "history" hi
expect "show" history s
expect "--data-dir --detailed" --data-dir data history show --d
expect "--handoff --help --help-all" history query --h
expect "gbk utf8" --encoding ""
expect "data" --data-dir d
expect "number zodiac" pick --layout ""
expect "bets.txt" stats --year 2024 b
expect "data draws.Hst" history show --password secret d
expect "show" --encoding gbk history sh
expect "--odd.txt" stats -- --o
expect "" pick --now ""
expect "backtest" history b
expect "all" history backtest --window ""
expect "--draws" history analyse --dr
expect "--combinations --count-only" pick --co
expect "" pick --combinations ""
expect "check exposure ledger odds parse" bets ""
expect "issue month week year" bets ledger --by ""
expect "--odds" bets check --od
[ "$failed" -eq 0 ] && echo "completion: all cases pass"
exit "$failed"
