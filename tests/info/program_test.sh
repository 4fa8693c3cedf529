#!/usr/bin/env bash
# gamut-info run as a user would, on the mistakes a user makes: each must give a message on
# standard error naming what was wrong, the usage and status 2, and leave no file behind; a
# failed write to standard output gives status 1. Also: the program links no OpenGL, GLX or
# freeglut, so that it runs on a machine without a display.
set -uo pipefail
prog="$1"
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
    if [ "$status" -eq 2 ] && ! grep -qx 'usage: gamut-info \[--json | --csv\]' "$tmp/err"; then
        echo "FAIL: gamut-info $*: no usage on standard error" >&2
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
left="$(cd "$tmp" && find . -mindepth 1 ! -name out ! -name err ! -name taken.obj)"
[ -z "$left" ] || { echo "FAIL: files left behind: $left" >&2; fail=1; }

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
