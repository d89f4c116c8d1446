#!/usr/bin/env bash
# Fails when a C++ source does not follow .clang-format; lists the files.
# clang-format -i FILE mends one.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bad=()
while IFS= read -r -d '' f; do
  "${CLANG_FORMAT:-clang-format}" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'Not formatted (clang-format -i FILE):\n' >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
