#!/usr/bin/env bash
# The SVG pictures drawn by a real browser, Debian's chromium in headless mode: test_pictures
# writes each picture with its probes (pixels that must or must not have a colour), chromium
# draws it at its own size, and png_probes.py checks them.
set -euo pipefail
pictures="$1"
here="$(cd "$(dirname "$0")" && pwd)"
command -v chromium >/dev/null || { echo "FAIL: chromium not found (Debian package chromium)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$pictures" "$tmp"
fail=0
for svg in "$tmp"/*.svg; do
    python3 -c 'import sys, xml.etree.ElementTree as t; t.parse(sys.argv[1])' "$svg" ||
        { echo "FAIL: $svg is not well-formed XML" >&2; fail=1; continue; }
    base="${svg%.svg}"
    read -r width height <"$base.probes"
    if ! chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$(mktemp -d "$tmp/profile.XXXXXX")" --hide-scrollbars \
        --screenshot="$base.png" --window-size="$width,$height" "file://$svg" >"$base.log" 2>&1 ||
        [ ! -s "$base.png" ]; then
        echo "FAIL: chromium drew no $base.png:" >&2
        cat "$base.log" >&2
        fail=1
        continue
    fi
    python3 "$here/png_probes.py" "$base.png" "$base.probes" || fail=1
done
exit $fail
