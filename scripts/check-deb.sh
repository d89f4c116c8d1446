#!/usr/bin/env bash
# Builds the Debian package from build/, installs it and starts the
# installed copy once with a fresh home directory: its files must land in
# ~/.local/share/numpick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
(cd "$root/build" && cpack -G DEB >/dev/null)
deb="$(ls "$root"/build/numpick_*.deb | head -n 1)"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$deb" >/dev/null
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" QT_QPA_PLATFORM=offscreen /usr/bin/numpick --screenshot "$home/shots" 2>/dev/null
HOME="$home" /usr/bin/numpick-cli reference | grep -q "尾数类"
test -f "$home/.local/share/numpick/NumPick.ini"
test -f "$home/shots/page-0.png"
echo "installed package starts: $deb"
