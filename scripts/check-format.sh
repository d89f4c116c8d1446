#!/usr/bin/env bash
# Fails when a C++ source does not follow .clang-format; lists the files.
# clang-format -i FILE mends one.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
report=$(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -P "$(nproc 2>/dev/null || echo 2)" -n 16 "${CLANG_FORMAT:-clang-format}" --dry-run --Werror 2>&1 >/dev/null)
if [ -n "$report" ]; then
  printf 'Not formatted (clang-format -i FILE):\n' >&2
  printf '%s\n' "$report" | grep -oE '^[^:]+\.(cpp|h)' | sort -u | sed 's/^/  /' >&2
  exit 1
fi
