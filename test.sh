#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every
# test (pages offscreen).
set -euo pipefail
NUMPICK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$NUMPICK_ROOT/scripts/setup.sh"
numpick_install_packages
numpick_build "$NUMPICK_ROOT/build" -DNUMPICK_WERROR=ON
export QT_QPA_PLATFORM=offscreen
cd "$NUMPICK_ROOT/build"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
