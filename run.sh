#!/usr/bin/env bash
# Installs what is missing, builds and starts numpick. Arguments go to the
# program (for example --data-dir DIR).
set -euo pipefail
NUMPICK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$NUMPICK_ROOT/scripts/setup.sh"
numpick_install_packages
numpick_build release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting under xvfb-run (set DISPLAY to see the window)." >&2
  exec xvfb-run -a "$NUMPICK_ROOT/build/bin/numpick" "$@"
fi
exec "$NUMPICK_ROOT/build/bin/numpick" "$@"
