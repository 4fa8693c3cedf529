#!/usr/bin/env bash
# Runs screenshots.sh into a temporary folder and checks its pictures: every full picture an
# 800 x 600 PNG that is not close to one colour and differs from every other (so each key
# reached the viewer), the thumbnails 200 x 150, the icon 128 x 128; and every picture holds
# the same pixels as its copy in docs/images, which the documentation shows.
set -euo pipefail
script="$1" snap="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$script" "$out" >/dev/null
names=(srgb-wireframe srgb-surface p3-d65-wireframe p3-d65-surface adobe-rgb-wireframe adobe-rgb-surface
       rec2020-wireframe rec2020-surface optimal-wireframe optimal-surface optimal-side optimal-blue
       rec2020-surface-optimal-cage optimal-surface-p3-d65-cage print-surface-optimal-cage
       press-surface-adobe-rgb-cage-lab
       optimal-surface-lab rec2020-wireframe-srgb-cage-lab optimal-surface-xyy optimal-surface-cam16ucs)
full=() thumbs=()
for n in "${names[@]}"; do full+=("$out/$n.png"); thumbs+=("$out/thumbs/$n.png"); done
"$snap" check 800 600 "${full[@]}"
"$snap" check 200 150 "${thumbs[@]}"
"$snap" check 128 128 "$out/gamut-viewer-icon.png"
count="$(find "$out" -name '*.png' | wc -l)"
[ "$count" -eq 45 ] || { echo "expected 45 pictures, found $count" >&2; exit 1; }
docs="$(cd "$(dirname "$script")/../docs/images" && pwd)"
differ=0
# gamut-info's pictures: the SVG as written must be byte for byte its copy in docs/images. What the
# browser draws of it depends on the machine's fonts and their settings in the text, so the PNGs
# are held to their copies' size and checked to be drawn, not compared pixel for pixel.
pictures=(rings-rec2020-srgb chromaticity-xy)
for f in "${pictures[@]}"; do
    cmp "$out/$f.svg" "$docs/$f.svg" || differ=1
done
for f in "${pictures[@]}" "${pictures[@]/#/thumbs/}"; do
    read -r w h < <(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
print(*struct.unpack(">II", d[16:24]))' "$docs/$f.png")
    "$snap" check "$w" "$h" "$out/$f.png" || differ=1
done
for f in "${names[@]/%/.png}" "${names[@]/#/thumbs/}" gamut-viewer-icon; do
    f="${f%.png}.png"
    "$snap" same "$out/$f" "$docs/$f" || differ=1
done
[ "$differ" -eq 0 ] || { echo "pictures differ from docs/images: rerun scripts/screenshots.sh?" >&2; exit 1; }
echo "screenshots: ${#names[@]} pictures, thumbnails and icon checked and equal to docs/images"
