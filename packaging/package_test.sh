#!/usr/bin/env bash
# Builds the Debian package into a temporary folder, unpacks it with dpkg -x into a temporary
# root and checks that the viewer, gamut-info, their man pages, the desktop entry and icon are
# there, that gamut-info runs from the package, and that the control fields name the package,
# version, architecture and run-time libraries.
set -euo pipefail
config="$1" version="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
arch="$(dpkg --print-architecture)"
cpack --config "$config" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; exit 1; }
deb="$tmp/pkg/gamut-viewer_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "no $(basename "$deb"); made: $(ls "$tmp/pkg")" >&2; exit 1; }

fail=0
check() { # description, command...
    local what="$1"; shift
    "$@" || { echo "FAIL: $what" >&2; fail=1; }
}
field() { dpkg-deb -f "$deb" "$1"; }
check "Package" test "$(field Package)" = gamut-viewer
check "Version" test "$(field Version)" = "$version"
check "Architecture" test "$(field Architecture)" = "$arch"
deps="$(field Depends)"
for d in libglut3.12 libopengl0 libglx0 liblcms2-2 libc6; do
    check "Depends names $d ($deps)" grep -qE "(^|, )$d( |,|$)" <<<"$deps"
done

dpkg -x "$deb" "$tmp/root"
r="$tmp/root/usr"
check "executable bin/gamut-viewer" test -x "$r/bin/gamut-viewer" -a -f "$r/bin/gamut-viewer"
check "bin/gamut-viewer is an ELF program" cmp -s -n 4 <(printf '\177ELF') "$r/bin/gamut-viewer"
check "man page" test -f "$r/share/man/man1/gamut-viewer.1.gz"
check "executable bin/gamut-info" test -x "$r/bin/gamut-info" -a -f "$r/bin/gamut-info"
check "gamut-info runs" bash -c "'$r/bin/gamut-info' --version | grep -qx 'gamut-info $version'"
check "gamut-info man page" bash -c \
    "zcat '$r/share/man/man1/gamut-info.1.gz' | grep -c -E '^\.SH (NAME|SYNOPSIS|DESCRIPTION|JSON OUTPUT|ACCURACY|EXIT STATUS)\$' | grep -qx 6"
check "man page has its sections" bash -c \
    "zcat '$r/share/man/man1/gamut-viewer.1.gz' | grep -c -E '^\.SH (NAME|SYNOPSIS|DESCRIPTION|KEYS AND MOUSE|EXIT STATUS|ENVIRONMENT)\$' | grep -qx 6"
desktop="$r/share/applications/gamut-viewer.desktop"
check "desktop entry" test -f "$desktop"
check "desktop entry starts the program" grep -qx 'Exec=gamut-viewer' "$desktop"
check "desktop entry names the icon" grep -qx 'Icon=gamut-viewer' "$desktop"
icon="$r/share/icons/hicolor/128x128/apps/gamut-viewer.png"
check "icon" test -f "$icon"
# PNG signature, then the IHDR chunk: width and height 128.
check "icon is a 128 x 128 PNG" test "$(od -An -tx1 -N24 "$icon" | tr -d ' \n')" = \
    "89504e470d0a1a0a0000000d4948445200000080""00000080"
unexpected="$(cd "$tmp/root" && find . -type f | sort | grep -vxF -e ./usr/bin/gamut-viewer \
    -e ./usr/bin/gamut-info -e ./usr/share/man/man1/gamut-info.1.gz \
    -e ./usr/share/man/man1/gamut-viewer.1.gz -e ./usr/share/applications/gamut-viewer.desktop \
    -e ./usr/share/icons/hicolor/128x128/apps/gamut-viewer.png || true)"
check "no other files (${unexpected//$'\n'/ })" test -z "$unexpected"
[ "$fail" -eq 0 ] && echo "package_deb: $(basename "$deb"), $(stat -c %s "$deb") bytes, files and fields checked"
exit "$fail"
