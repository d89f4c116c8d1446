#!/usr/bin/env bash
# Builds the Debian package from build/ and checks it: the files it carries
# (dpkg -c), lintian (any error or warning not in packaging/lintian-accepted
# fails), the AppStream metainfo and the desktop entry. Then installs it and
# starts the installed copy once with a fresh home directory: its files must
# land in ~/.local/share/numpick, and man finds both manual pages.
set -euo pipefail
NUMPICK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
root="$NUMPICK_ROOT"
source "$root/scripts/setup.sh"
numpick_install_packages lintian appstream desktop-file-utils man-db file
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

cmake --build "$root/build" >/dev/null
rm -f "$root"/build/numpick_*.deb
(cd "$root/build" && cpack -G DEB >/dev/null)
deb="$(ls "$root"/build/numpick_*.deb | head -n 1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-deb: $*" >&2
  exit 1
}

# The files a user and the desktop expect.
dpkg -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/numpick /usr/bin/numpick-cli \
  /usr/share/applications/numpick.desktop \
  /usr/share/icons/hicolor/scalable/apps/numpick.svg \
  /usr/share/metainfo/invalid.noreply.users.numpick.metainfo.xml \
  /usr/share/man/man1/numpick.1.gz /usr/share/man/man1/numpick-cli.1.gz \
  /usr/share/bash-completion/completions/numpick-cli \
  /usr/share/doc/numpick/copyright /usr/share/doc/numpick/changelog.Debian.gz; do
  grep -qxF "$f" "$work/files" || fail "the package lacks $f"
done

# lintian: every error and warning must be accepted, with a reason.
accepted="$(awk '!/^#/ && NF { print $1 }' "$root/packaging/lintian-accepted")"
lintian --fail-on none "$deb" >"$work/lintian" 2>/dev/null || true
unaccepted="$(grep -E '^[EW]: ' "$work/lintian" | while read -r _ _ tag _; do
  grep -qxF "$tag" <<<"$accepted" || echo "$tag"
done || true)"
if [ -n "$unaccepted" ]; then
  cat "$work/lintian" >&2
  fail "lintian tags not accepted in packaging/lintian-accepted: $(echo $unaccepted)"
fi

# The metainfo and the desktop entry as packaged.
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/invalid.noreply.users.numpick.metainfo.xml" >/dev/null ||
  fail "appstreamcli rejects the metainfo: $(appstreamcli validate --no-net "$work/root/usr/share/metainfo/"*.xml)"
desktop-file-validate "$work/root/usr/share/applications/numpick.desktop" || fail "desktop-file-validate rejects the desktop entry"
for f in "$work/root/usr/bin/numpick" "$work/root/usr/bin/numpick-cli"; do
  file "$f" 2>/dev/null | grep -q "not stripped" && fail "$f is not stripped"
done

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --reinstall "$deb" >/dev/null
home="$work/home"
mkdir -p "$home"
HOME="$home" QT_QPA_PLATFORM=offscreen /usr/bin/numpick --screenshot "$home/shots" 2>/dev/null
HOME="$home" /usr/bin/numpick-cli reference | grep -q "尾数类"
test -f "$home/.local/share/numpick/NumPick.ini" || fail "the installed copy kept no settings in ~/.local/share/numpick"
test -f "$home/shots/page-0.png" || fail "the installed copy wrote no screenshot"
/usr/bin/numpick-cli --version | grep -q "^numpick-cli " || fail "numpick-cli --version"
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/numpick --version | grep -q "^numpick " || fail "numpick --version"
for page in numpick numpick-cli; do
  [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page"
done
MANWIDTH=100 man numpick-cli 2>/dev/null | grep -q "numpick-cli history query" || fail "man numpick-cli lacks the commands"
bash -c 'source /usr/share/bash-completion/completions/numpick-cli && complete -p numpick-cli' >/dev/null ||
  fail "the installed bash completion does not load"
echo "package checked and installed: $deb"
