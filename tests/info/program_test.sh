#!/usr/bin/env bash
# gamut-info run as a user would, on the mistakes a user makes: each must give one line on
# standard error naming what was wrong and status 2, and leave no file behind; a
# failed write to standard output gives status 1. Also: the program links no OpenGL, GLX or
# freeglut, so that it runs on a machine without a display.
set -uo pipefail
prog="$1" write_profiles="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0

# expect STATUS STDERR-FIRST-LINE STDIN ARGS...: runs the program and checks both.
expect() {
    local status="$1" message="$2" input="$3"
    shift 3
    printf '%s' "$input" | "$prog" "$@" >"$tmp/out" 2>"$tmp/err"
    local got=$?
    local first
    first="$(head -n1 "$tmp/err")"
    if [ "$got" -ne "$status" ] || [ "$first" != "$message" ]; then
        echo "FAIL: gamut-info $*: status $got, stderr '$first'; expected $status, '$message'" >&2
        fail=1
    fi
    if [ "$status" -eq 2 ] && [ "$(wc -l <"$tmp/err")" -ne 1 ]; then
        echo "FAIL: gamut-info $*: more than its one line on standard error" >&2
        fail=1
    fi
}

p="gamut-info: "
expect 2 "${p}unknown command 'volume'" "" volume
expect 2 "${p}unknown option '--xml'" "" --xml
expect 2 "${p}unknown model 'cmyk' (srgb, p3-d65, adobe-rgb, rec2020, optimal, or 1 to 5)" "" \
    mesh cmyk "$tmp/a.ply"
expect 2 "${p}mesh takes MODEL and FILE; got 1 argument" "" mesh srgb
expect 2 "${p}inside takes three numbers X Y Z, or - to read them from standard input; got 2 arguments" \
    "" inside 1 2
expect 2 "${p}Y: 'O.5' is not a number" "" inside 0.5 O.5 0.5
expect 2 "${p}Z: 'inf' is not a finite number" "" inside 0.5 0.5 inf
expect 2 "${p}standard input, line 3: expected three numbers, found 2" \
    $'0.2 0.2 0.2\n# comment\n0.2 0.2\n' inside -
expect 2 "${p}standard input, line 2: 'nan' is not a finite number" $'\n0.1 nan 0.1\n' inside -
expect 2 "${p}cannot write $tmp/missing/a.ply: No such file or directory" "" \
    mesh srgb "$tmp/missing/a.ply"
mkdir "$tmp/taken.obj"
expect 2 "${p}cannot write $tmp/taken.obj: Is a directory" "" mesh 1 "$tmp/taken.obj"
expect 2 "${p}unknown space 'rgb' (lab, xyz, xy, uv)" "" compare --space rgb
expect 2 "${p}unknown space 'rgb' for inside (xyz, lab, xyy)" "" inside --space rgb 1 1 1
expect 2 "${p}inside reads no colours in cam16ucs (xyz, lab, xyy)" "" \
    inside --space cam16ucs -
expect 2 "${p}unknown space 'xy' for mesh (xyz, xyy, lab, cam16ucs)" "" \
    mesh --space xy srgb "$tmp/a.ply"
expect 2 "${p}--space applies to compare, inside and mesh only" "" rings srgb --space lab
expect 2 "${p}a*: 'O' is not a number" "" inside --space lab 50 O 0
expect 2 "${p}y = 0 gives no colour in xyY" "" inside --space xyy 0.3 0 0.5
expect 2 "${p}standard input, line 2: y = 0 gives no colour in xyY" \
    $'0.3127 0.329 0.5\n0.3,0,0.5\n' inside --space xyy -
expect 2 "${p}rings takes MODEL; got 0 arguments" "" rings
expect 2 "${p}unknown model 'cmyk' (srgb, p3-d65, adobe-rgb, rec2020, optimal, or 1 to 5)" "" \
    rings srgb --reference cmyk
expect 2 "${p}cannot write $tmp/missing/r.svg: No such file or directory" "" \
    rings rec2020 -o "$tmp/missing/r.svg"
expect 2 "${p}cannot write $tmp/taken.obj: Is a directory" "" chromaticity -o "$tmp/taken.obj"
expect 2 "${p}-o needs a value" "" chromaticity --uv -o
left="$(cd "$tmp" && find . -mindepth 1 ! -name out ! -name err ! -name taken.obj)"
[ -z "$left" ] || { echo "FAIL: files left behind: $left" >&2; fail=1; }

# The user's own solids: a bad profile or bad primaries is bad input, one line naming it, status 2,
# and nothing written.
profiles="$tmp/profiles"
mkdir "$profiles"
"$write_profiles" "$profiles" || { echo "FAIL: write_profiles" >&2; fail=1; }
# expect_line STDERR ARGS...
expect_line() {
    local message="$1"
    shift
    "$prog" "$@" >"$tmp/out" 2>"$tmp/err"
    local got=$?
    if [ "$got" -ne 2 ] || [ "$(cat "$tmp/err")" != "$message" ] || [ -s "$tmp/out" ]; then
        echo "FAIL: gamut-info $*: status $got, stderr '$(cat "$tmp/err")'; expected 2, '$message'" >&2
        fail=1
    fi
}
pr="$profiles"
expect_line "${p}$pr/cmyk.icc: its colours have no range of lightness" --profile "$pr/cmyk.icc"
expect_line "${p}$pr/only-to-inks.icc: a CMYK profile with no table from its inks to colours" \
    --profile "$pr/only-to-inks.icc"
expect_line "${p}$pr/five-colours.icc: a profile of 5 colours ('5CLR'); only RGB, CMYK and CMY profiles can be shown" \
    --profile "$pr/five-colours.icc"
expect_line "${p}--intent perceptual: must be relative or absolute" \
    --intent perceptual --profile "$pr/press.icc"
expect_line "${p}--ink-limit 401: must be above 100 and at most 400 (300 for CMY)" \
    --ink-limit 401 --profile "$pr/press.icc"
expect_line "${p}--ink-limit ink=3x: not [KEY=]PERCENT" --ink-limit ink=3x --profile "ink=$pr/press.icc"
expect_line "${p}$pr/press-cmy.icc: an ink limit of 350 % for CMY profile; it must be above 100 % and at most 300 %" \
    --ink-limit 350 --profile "$pr/press-cmy.icc"
expect_line "${p}--ink-limit srgb-v2=300: srgb-v2 is an RGB profile, which has no inks" \
    --profile "$pr/sRGB-v2.icc" --ink-limit srgb-v2=300
expect_line "${p}--ink-limit 300: no CMYK or CMY profile to limit" --ink-limit 300
expect_line "${p}--ink-limit other=300: no CMYK or CMY profile has the key other" \
    --profile "$pr/press.icc" --ink-limit other=300
expect_line "${p}$pr/truncated.icc: a truncated profile: 200 bytes of the 616 its header gives" \
    --json --profile "$pr/truncated.icc"
expect_line "${p}$pr/black.icc: its solid has no volume" inside 1 1 1 --profile "$pr/black.icc"
expect_line "${p}$tmp/none.icc: cannot be opened: No such file or directory" --profile "$tmp/none.icc"
expect_line "${p}--primaries flat=0.1,0.1,0.2,0.2,0.3,0.3: the three primaries lie on one line" \
    --primaries flat=0.1,0.1,0.2,0.2,0.3,0.3
expect_line "${p}--profile srgb=$pr/sRGB-v2.icc: the key 'srgb' is taken already" \
    --profile "srgb=$pr/sRGB-v2.icc"
expect_line "${p}--primaries p3-v4=0.64,0.33,0.3,0.6,0.15,0.06: the key 'p3-v4' is taken already" \
    --profile "$pr/P3-v4.icc" --primaries p3-v4=0.64,0.33,0.3,0.6,0.15,0.06
expect_line "${p}--profile needs [KEY=]FILE" mesh 1 "$tmp/a.ply" --profile
# The white outside the primaries' triangle: some of the solid's colours have X + Y + Z < 0.
expect_line "${p}bad holds colours of X + Y + Z <= 0, which have no place in xyY" \
    mesh --space xyy bad "$tmp/a.ply" --primaries bad=0.7,0.3,0.6,0.39,0.65,0.25
expect_line "${p}$pr/cmyk.icc: its colours have no range of lightness" \
    mesh 6 "$tmp/a.ply" --profile "$pr/cmyk.icc"
[ ! -e "$tmp/a.ply" ] || { echo "FAIL: a mesh written after a bad profile" >&2; fail=1; }

# And good ones: after the five, in the table, inside's columns and mesh.
own=(--profile "$pr/sRGB-v2.icc" --primaries wide=0.7347,0.2653,0.1152,0.8264,0.1566,0.0177
    --profile "ink=$pr/print.icc")
"$prog" --json "${own[@]}" >"$tmp/out" 2>"$tmp/err" &&
    grep -qF "{\"key\": \"srgb-v2\", \"name\": \"sRGB from its primaries, versi\", \"kind\": \"profile\", \"file\": \"$pr/sRGB-v2.icc\", \"volume\": " "$tmp/out" &&
    grep -qF '{"key": "wide", "name": "wide", "kind": "primaries", "volume": ' "$tmp/out" &&
    grep -qF "{\"key\": \"ink\", \"name\": \"Three inks on paper\", \"kind\": \"profile\", \"file\": \"$pr/print.icc\", \"volume\": " "$tmp/out" ||
    { echo "FAIL: --json with own solids: $(cat "$tmp/out" "$tmp/err")" >&2; fail=1; }
# A table's solid lies inside the optimal solid (its inks reflect no more than the paper): the
# share of the optimal solid's CIELAB volume it covers is its volume over the optimal solid's.
python3 - "$tmp/out" <<'PY' || { echo "FAIL: the CIELAB coverage of a table's solid" >&2; fail=1; }
import json, sys
solids = {s["key"]: s for s in json.load(open(sys.argv[1]))["solids"]}
ink, optimal = solids["ink"], solids["optimal"]
share = ink["volume_lab"] / optimal["volume_lab"]
assert ink["outside_optimal"] < 1e-5, ink
assert abs(ink["covers_optimal_lab"] - share) < 1e-3 * share, (ink["covers_optimal_lab"], share)
PY
# A press: its kind, intent and ink limit, the profile's own or given.
"$prog" --json --profile "$pr/press.icc" --profile "cmy=$pr/press-cmy.icc" --ink-limit cmy=250 \
    --intent absolute >"$tmp/out" 2>"$tmp/err" &&
    grep -qF "{\"key\": \"press\", \"name\": \"Closed-form press, 300 % ink\", \"kind\": \"cmyk\", \"file\": \"$pr/press.icc\", \"intent\": \"absolute\", \"ink_limit\": 300, \"volume\": " "$tmp/out" &&
    grep -qF "{\"key\": \"cmy\", \"name\": \"Closed-form CMY press, 250 % ink\", \"kind\": \"cmy\", \"file\": \"$pr/press-cmy.icc\", \"intent\": \"absolute\", \"ink_limit\": 250, \"volume\": " "$tmp/out" ||
    { echo "FAIL: --json with presses: $(cat "$tmp/out" "$tmp/err")" >&2; fail=1; }
"$prog" inside 0.3 0.3 0.3 "${own[@]}" >"$tmp/out" &&
    [ "$(cat "$tmp/out")" = $'# x y z optimal srgb p3-d65 adobe-rgb rec2020 srgb-v2 wide ink\n0.3 0.3 0.3 in in in in in in in in' ] ||
    { echo "FAIL: inside with own solids: $(cat "$tmp/out")" >&2; fail=1; }
"$prog" mesh --ascii ink "$tmp/ink.ply" "${own[@]}" && grep -qx 'element vertex [0-9]*' "$tmp/ink.ply" ||
    { echo "FAIL: mesh of a table's solid" >&2; fail=1; }
# compare and rings take a table's solid as any other: its rows and columns, its rings.
"$prog" compare --csv "${own[@]}" >"$tmp/out" &&
    [ "$(grep -c '^ink,' "$tmp/out")" -eq 8 ] && [ "$(grep -c ',ink,' "$tmp/out")" -eq 8 ] &&
    grep -q '^ink,ink,1,1,1,1,1,1,1,1$' "$tmp/out" ||
    { echo "FAIL: compare with a table's solid: $(cat "$tmp/out")" >&2; fail=1; }
"$prog" rings ink --reference optimal -o "$tmp/ink.svg" "${own[@]}" && grep -q '<svg' "$tmp/ink.svg" &&
    "$prog" rings srgb --reference ink --json "${own[@]}" | grep -q '"volume_lab_0_100": ' ||
    { echo "FAIL: rings of a table's solid" >&2; fail=1; }
rm -rf "$profiles" "$tmp/ink.ply" "$tmp/ink.svg"

# The spaces: inside names the numbers in their units and answers as for their XYZ (the grey of
# L* 50 lies in every solid; xyY's 0.2, 0.6 lies outside sRGB's and P3's triangles of primaries);
# the XYZ mesh is the same file with --space xyz as without; the others say their space.
"$prog" inside --space lab 50 0 0 >"$tmp/out" &&
    [ "$(cat "$tmp/out")" = $'# L* a* b* optimal srgb p3-d65 adobe-rgb rec2020\n50 0 0 in in in in in' ] ||
    { echo "FAIL: inside --space lab: $(cat "$tmp/out")" >&2; fail=1; }
printf '0.3127 0.329 0.4\n0.2, 0.6, 0.2 # green\n' | "$prog" inside - --space=xyy >"$tmp/out" &&
    [ "$(cat "$tmp/out")" = $'# x y Y optimal srgb p3-d65 adobe-rgb rec2020\n0.3127 0.329 0.4 in in in in in\n0.2 0.6 0.2 in out out in in' ] ||
    { echo "FAIL: inside --space xyy -: $(cat "$tmp/out")" >&2; fail=1; }
for run in "srgb a.ply" "--ascii srgb a.ply" "srgb a.obj" "optimal a.ply"; do
    read -r -a args <<<"$run"
    file="${args[-1]}"
    "$prog" mesh "${args[@]:0:${#args[@]}-1}" "$tmp/plain-$file" &&
        "$prog" mesh --space xyz "${args[@]:0:${#args[@]}-1}" "$tmp/xyz-$file" &&
        cmp -s "$tmp/plain-$file" "$tmp/xyz-$file" ||
        { echo "FAIL: mesh --space xyz $run differs from mesh $run" >&2; fail=1; }
    rm -f "$tmp/plain-$file" "$tmp/xyz-$file"
done
for space in "xyy:CIE 1931 xyY: x, y, Y" "lab:CIELAB: L*, a*, b*" "cam16ucs:CAM16-UCS: J', a', b'"; do
    "$prog" mesh --space "${space%%:*}" rec2020 "$tmp/s.obj" &&
        head -n1 "$tmp/s.obj" | grep -qF "# gamut-info Rec. 2020 in ${space#*:};" ||
        { echo "FAIL: mesh --space ${space%%:*}: $(head -n1 "$tmp/s.obj")" >&2; fail=1; }
done
rm -f "$tmp/s.obj"

# Not the user's fault: standard output cannot be written.
"$prog" >/dev/full 2>"$tmp/err"
status=$?
[ "$status" -eq 1 ] && grep -qx "${p}standard output: No space left on device" "$tmp/err" ||
    { echo "FAIL: table into /dev/full: status $status, $(cat "$tmp/err")" >&2; fail=1; }

# --help and --version go to standard output with status 0.
"$prog" --help >"$tmp/out" 2>"$tmp/err" && grep -q '^usage: gamut-info' "$tmp/out" && [ ! -s "$tmp/err" ] ||
    { echo "FAIL: --help" >&2; fail=1; }
"$prog" --version >"$tmp/out" && grep -qxE 'gamut-info [0-9]+\.[0-9]+\.[0-9]+' "$tmp/out" ||
    { echo "FAIL: --version: $(cat "$tmp/out")" >&2; fail=1; }

needed="$(readelf -d "$prog" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
[ -n "$needed" ] || { echo "FAIL: readelf found no NEEDED entries" >&2; fail=1; }
if grep -E '^lib(GL|OpenGL|GLX|glut|X11)' <<<"$needed"; then
    echo "FAIL: gamut-info needs a display library" >&2
    fail=1
fi
[ "$fail" -eq 0 ] && echo "gamut-info: bad input handled, needs only: ${needed//$'\n'/ }"
exit "$fail"
