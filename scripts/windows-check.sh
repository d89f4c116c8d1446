#!/usr/bin/env bash
# Builds the platform layer's Windows code (tests/windows: files, program
# directory, reasons; no Qt, no ICU) with the mingw-w64 cross compiler into
# build-windows/ and runs its test under Wine, in a Wine prefix of its own
# that is removed afterwards. CI runs it; ./test.sh does not.
set -euo pipefail
NUMPICK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$NUMPICK_ROOT/scripts/setup.sh"
numpick_install_packages "${NUMPICK_WINDOWS_PACKAGES[@]}"

build="$NUMPICK_ROOT/build-windows"
jobs="$(numpick_jobs)"
cmake -S "$NUMPICK_ROOT/tests/windows" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$NUMPICK_ROOT/tests/windows/mingw-w64.cmake" >/dev/null
cmake --build "$build" -j "$jobs"

# Wine's first start fills a fresh prefix (a few seconds); nothing of the
# user's own ~/.wine is touched. No display is needed.
prefix="$(mktemp -d)"
other="$(mktemp -d /dev/shm/numpick-windows.XXXXXX 2>/dev/null || true)"
cleanup() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
  [ -n "$other" ] && rm -rf "$other"
}
trap cleanup EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
# A directory on another file system (/dev/shm), where the backup cannot be
# a link and is a copy; Wine sees the Unix root as Z:.
args=()
if [ -n "$other" ] && [ "$(stat -c %d "$other")" != "$(stat -c %d "$prefix")" ]; then
  args=("Z:${other//\//\\}")
fi
wine "$build/windows_platform_test.exe" "${args[@]}" 2> >(grep -v -e 'rundll32' -e 'has been updated' >&2)
