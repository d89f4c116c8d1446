#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every
# test (pages offscreen). With --asan the whole suite runs under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
# Other arguments go to ctest.
set -euo pipefail
NUMPICK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$NUMPICK_ROOT/scripts/setup.sh"
numpick_install_packages

preset=release
build_dir="$NUMPICK_ROOT/build"
select=()
if [ "${1:-}" = "--asan" ]; then
  shift
  preset=asan
  build_dir="$NUMPICK_ROOT/build-asan"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$NUMPICK_ROOT/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The browser engine brings its own allocator, which the sanitizer's
  # new/delete checks cannot follow; its one test runs in the normal suite.
  select=(-LE webengine)
fi
numpick_build "$preset" -DNUMPICK_WERROR=ON
export QT_QPA_PLATFORM=offscreen
cd "$build_dir"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "${select[@]}" "$@"
