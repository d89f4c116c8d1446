#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds: ./fuzz.sh TARGET SECONDS
# Targets are listed in fuzz/targets.txt (./fuzz.sh --list prints them).
# Builds with clang in build-fuzz/ (the fuzz preset).
set -euo pipefail
NUMPICK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
targets="$(tr '\n' ' ' <"$NUMPICK_ROOT/fuzz/targets.txt")"
if [ "${1:-}" = "--list" ]; then
  cat "$NUMPICK_ROOT/fuzz/targets.txt"
  exit 0
fi
target="${1:?usage: ./fuzz.sh TARGET SECONDS (${targets% })}"
seconds="${2:-30}"
if ! grep -qx "$target" "$NUMPICK_ROOT/fuzz/targets.txt"; then
  echo "unknown fuzz target $target (${targets% })" >&2
  exit 2
fi
source "$NUMPICK_ROOT/scripts/setup.sh"
numpick_install_packages clang libclang-rt-14-dev
build="$NUMPICK_ROOT/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  (cd "$NUMPICK_ROOT" && cmake --preset fuzz >/dev/null)
fi
cmake --build "$build" --target "fuzz_$target" -j "$(numpick_jobs)"
# New inputs go to the first directory, kept between runs; the seeds in
# fuzz/corpus/ are read only.
corpus="$build/corpus/$target"
mkdir -p "$corpus" "$build/artifacts"
seeds=()
[ -d "$NUMPICK_ROOT/fuzz/corpus/$target" ] && seeds=("$NUMPICK_ROOT/fuzz/corpus/$target")
limits=()
# Pasted betting texts can be long, and so is a CSV of many years of draws;
# the bracket filter and the CSV reader have to hold on them, so the inputs
# may grow at once instead of a few bytes at a time.
case "$target" in
  stats | csv) limits=(-max_len=1048576 -len_control=1) ;;
esac
# A target's dictionary: fuzz/TARGET.dict, or the one its build makes.
dict=()
[ -f "$NUMPICK_ROOT/fuzz/$target.dict" ] && dict=(-dict="$NUMPICK_ROOT/fuzz/$target.dict")
[ -f "$build/$target.dict" ] && dict=(-dict="$build/$target.dict")
"$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${limits[@]}" "${dict[@]}" \
  -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 "$corpus" "${seeds[@]}"
