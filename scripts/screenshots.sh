#!/usr/bin/env bash
# Regenerates the documentation's pictures from the real program: starts the viewer on a private
# Xvfb display, types keys into it, waits for each frame by counting its glFlush calls, and
# saves the window's 800 x 600 canvas as PNG, plus 200 x 150 thumbnails and a 128 x 128 icon.
#
#   scripts/screenshots.sh [OUTDIR]        (default docs/images)
#
# Builds the viewer and its helpers in ${GAMUT_BUILD_DIR:-build} unless GAMUT_VIEWER,
# GAMUT_SNAP, GAMUT_FRAMECOUNT and GAMUT_WRITE_PROFILES name them. The profile of the picture of
# a user's own gamut is made by write_profiles with Little-CMS, as the tests make theirs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/images}"

if [ -z "${GAMUT_VIEWER:-}" ] || [ -z "${GAMUT_SNAP:-}" ] || [ -z "${GAMUT_FRAMECOUNT:-}" ] ||
    [ -z "${GAMUT_INFO:-}" ] || [ -z "${GAMUT_WRITE_PROFILES:-}" ]; then
    source "$root/scripts/deps.sh"
    ensure_packages "${BUILD_PACKAGES[@]}" xvfb libx11-dev libxtst-dev libpng-dev chromium
    build="${GAMUT_BUILD_DIR:-$root/build}"
    cmake -S "$root" -B "$build" -G Ninja -DGAMUT_SCREENSHOT_TOOLS=ON >/dev/null
    cmake --build "$build" --target gamut-viewer gamut-info snap framecount write_profiles >/dev/null
    GAMUT_VIEWER="$build/gamut-viewer"
    GAMUT_INFO="$build/src/info/gamut-info"
    GAMUT_SNAP="$build/scripts/snap"
    GAMUT_WRITE_PROFILES="$build/scripts/write_profiles"
    GAMUT_FRAMECOUNT="$(find "$build" -name libframecount.so -print -quit)"
fi
snap="$GAMUT_SNAP"

mkdir -p "$out/thumbs"
work="$(mktemp -d)"
xvfb_pid=""
viewer_pid=""
cleanup() {
    [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null && wait "$viewer_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb on the first free display number, which it writes to descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 500); do
    grep -q . "$work/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.02
done
export DISPLAY=":$(head -n1 "$work/display")"

# Starts the viewer with the given arguments and waits for its window. A sanitizer build would
# refuse the preloaded counter ahead of its runtime; let it be.
start() {
    rm -f "$work/flushes"
    ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        FRAMECOUNT_FILE="$work/flushes" LD_PRELOAD="$GAMUT_FRAMECOUNT" "$GAMUT_VIEWER" "$@" \
        2>/dev/null &
    viewer_pid=$!
    win="$("$snap" window "Gamuts in the XYZ space" 30)"
    flushes=0 theta=55 phi=45
    frame_done 2
}
# Ends it with Q, as a user would.
stop() {
    "$snap" keys "$win" q
    for _ in $(seq 500); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.01; done
    wait "$viewer_pid" || { echo "the viewer did not end cleanly on Q" >&2; exit 1; }
    viewer_pid=""
}

# The first frame flushes twice (waiting screen, then the picture), every later frame once.
frame_done() {
    flushes=$((flushes + $1))
    local n=0
    for _ in $(seq 3000); do
        n="$(cat "$work/flushes" 2>/dev/null || echo 0)"
        [ "${n:-0}" -ge "$flushes" ] && return 0
        kill -0 "$viewer_pid" 2>/dev/null || { echo "the viewer has ended" >&2; exit 1; }
        sleep 0.01
    done
    echo "no frame after $((flushes - $1)) flushes (saw $n); last key ${last_key:-none}" >&2
    exit 1
}
# One key that changes the picture, then its frame.
press() {
    last_key="$1 at theta $theta phi $phi"
    "$snap" keys "$win" "$1"
    frame_done 1
}
shot() {
    "$snap" grab "$win" 800 600 "$out/$1.png"
    "$snap" scale "$out/$1.png" "$out/thumbs/$1.png" 200 150
    echo "$out/$1.png"
}
turn_to() { # theta phi, one degree per key and frame, phi the short way round
    while [ "$theta" -lt "$1" ]; do press Up; theta=$((theta + 1)); done
    while [ "$theta" -gt "$1" ]; do press Down; theta=$((theta - 1)); done
    if [ $((($2 - phi + 360) % 360)) -le 180 ]; then
        while [ "$phi" -ne "$2" ]; do press Left; phi=$(((phi + 1) % 360)); done
    else
        while [ "$phi" -ne "$2" ]; do press Right; phi=$(((phi + 359) % 360)); done
    fi
}

start
shot srgb-wireframe
press s; shot srgb-surface
press 2; shot p3-d65-surface
press w; shot p3-d65-wireframe
press 3; shot adobe-rgb-wireframe
press s; shot adobe-rgb-surface
press 4; shot rec2020-surface
press w; shot rec2020-wireframe
press 5; shot optimal-wireframe
press s; shot optimal-surface
# Turning in wireframe keeps the frames quick; the views are taken as surfaces.
# From the +Z side, the blue end in front; then from behind the Y axis (-X, -Z), the
# spectral colours' side. Turning in wireframe keeps the frames quick.
press w; turn_to 80 0; press s; shot optimal-blue
press w; turn_to 70 225; press s; shot optimal-side
"$snap" scale "$out/optimal-side.png" "$out/gamut-viewer-icon.png" 128 128 342 10 296 296
stop

# Two gamuts at once: Rec. 2020 inside the optimal solid's cage, where it leaves the object
# colours; the optimal solid with P3-D65's cage.
start --compare optimal
press 4; press s; shot rec2020-surface-optimal-cage
stop
start --compare p3-d65
press 5; press s; shot optimal-surface-p3-d65-cage
stop

# The spaces people judge gamuts in: the optimal solid in CIELAB, Rec. 2020 with sRGB's cage in
# CIELAB, and the optimal solid in xyY and in CAM16-UCS.
start --space lab --compare srgb
press 5; press s; shot optimal-surface-lab
press 4; press w; shot rec2020-wireframe-srgb-cage-lab
stop
start --space xyy
press 5; press s; shot optimal-surface-xyy
stop
start --space cam16ucs
press 5; press s; shot optimal-surface-cam16ucs
stop

# A user's own gamut: a printer's table-based profile, inside the optimal solid's cage.
"$GAMUT_WRITE_PROFILES" "$work"
start --profile "$work/print.icc" --compare optimal
press 6; press s; shot print-surface-optimal-cage
stop

# A press: a CMYK profile's solid within its ink limit, with Adobe RGB's cage, in CIELAB.
start --profile "$work/press.icc" --compare adobe-rgb --space lab
press 6; press s; shot press-surface-adobe-rgb-cage-lab
stop

# gamut-info's pictures: the SVG it writes, and what a real browser draws of it at its own size,
# with a 200 pixels wide thumbnail.
svgshot() { # name, gamut-info's arguments
    local name="$1" w h
    shift
    "$GAMUT_INFO" "$@" -o "$out/$name.svg"
    read -r w h < <(sed -n 's/^<svg[^>]* width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/p' \
        "$out/$name.svg")
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$(mktemp -d "$work/profile.XXXXXX")" --hide-scrollbars \
        --screenshot="$out/$name.png" --window-size="$w,$h" "file://$out/$name.svg" \
        >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; exit 1; }
    "$snap" scale "$out/$name.png" "$out/thumbs/$name.png" 200 $((h * 200 / w))
    echo "$out/$name.png"
}
svgshot rings-rec2020-srgb rings rec2020 --reference srgb
svgshot chromaticity-xy chromaticity
