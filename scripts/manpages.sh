#!/usr/bin/env bash
# Writes the manual pages numpick.1.gz and numpick-cli.1.gz from the
# programs' own --help and --version (help2man), with every command's help
# in numpick-cli's COMMANDS section. Run by the build.
# Usage: scripts/manpages.sh BIN_DIR OUT_DIR
set -euo pipefail
bin="$1"
out="$2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
# The pages carry the build's date, not the day they were made.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-1549324800}"

# Help text as roff lines kept as they are.
roff() { sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/" -e 's/-/\\-/g'; }
commands_of() {
  "$bin/numpick-cli" "$@" --help | awk '/^Subcommands:/ { s = 1; next } /^[^ ]/ { s = 0 } s && /^  [a-z]/ { print $1 }'
}
command_help() {
  local c
  for c in $(commands_of "$@"); do
    printf '.SS "numpick\\-cli %s"\n.nf\n' "$(echo "$* $c" | sed -e 's/^ //' -e 's/-/\\-/g')"
    "$bin/numpick-cli" "$@" "$c" --help | roff
    printf '.fi\n'
    command_help "$@" "$c"
  done
}

{
  echo "[COMMANDS]"
  command_help
  cat "$root/packaging/numpick-cli.h2m"
} >"$work/numpick-cli.h2m"

help2man --locale=C.UTF-8 --no-info --section=1 --manual="User Commands" --source="numpick" \
  --name="reports of the number picking assistant on the command line" \
  --include="$work/numpick-cli.h2m" --output="$work/numpick-cli.1" "$bin/numpick-cli"
help2man --locale=C.UTF-8 --no-info --section=1 --manual="User Commands" --source="numpick" \
  --name="number picking assistant for the 49-number lottery" \
  --include="$root/packaging/numpick.h2m" --output="$work/numpick.1" "$bin/numpick"

mkdir -p "$out"
for page in numpick numpick-cli; do
  # The pages hold Chinese text; the coding line tells man so.
  { echo "'\\\" -*- coding: UTF-8 -*-"; cat "$work/$page.1"; } | gzip -9n >"$out/$page.1.gz"
done
