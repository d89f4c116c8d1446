# Sourced by run.sh and test.sh: install what is missing, configure, build.
# Usage: numpick_build PRESET [extra cmake arguments...] (CMakePresets.json)

NUMPICK_PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-translations-l10n
  libicu-dev libcli11-dev help2man libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-noto-cjk clang-format
)

# Only scripts/windows-check.sh (run by CI) needs these: the Windows cross
# compiler and Wine to run what it builds.
NUMPICK_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64)

numpick_install_packages() {
  local missing=()
  local p
  for p in "${NUMPICK_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "These Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}

# The compile jobs: NUMPICK_JOBS caps them where several builds share a
# machine.
numpick_jobs() {
  echo "${NUMPICK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

numpick_build() {
  local preset="$1"; shift
  local jobs
  jobs="$(numpick_jobs)"
  (
    cd "$NUMPICK_ROOT"
    cmake --preset "$preset" "$@" >/dev/null || cmake --preset "$preset" "$@"
    cmake --build --preset "$preset" -j "$jobs"
  )
}
