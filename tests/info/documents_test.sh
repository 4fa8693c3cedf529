#!/usr/bin/env bash
# The table that the README and the man page show must be what gamut-info prints: every block
# between the marker comments is compared with the program's output, line by line; so must the
# README's table of the test profiles. The error
# bounds that the measurements state must appear in the man page (and the README's two): a
# changed bound shows as a missing figure.
set -uo pipefail
prog="$1" readme="$2" manpage="$3" bounds="$4" write_profiles="$5"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$prog" >"$tmp/table" || exit 1
"$prog" compare >"$tmp/compare" || exit 1
fail=0

# extract FILE BEGIN END PREFIX: writes each block between the lines BEGIN and END to
# PREFIX.1, PREFIX.2, ..., leaving out the lines that only format it (code fences, roff requests).
extract() {
    # (through the environment: awk -v would take the backslash of the roff comment as an escape)
    BEGIN_LINE="$2" END_LINE="$3" awk -v out="$4" '
        $0 == ENVIRON["BEGIN_LINE"] { n++; inside = 1; printf "" > (out "." n); next }
        $0 == ENVIRON["END_LINE"] { inside = 0; next }
        inside && !/^```/ && !/^\.(nf|fi|ft)/ { print > (out "." n) }
        END { print n + 0 }' "$1"
}

compare() { # file, begin, end, how many blocks it must have, what the program prints
    local n
    n="$(extract "$1" "$2" "$3" "$tmp/block")"
    if [ "$n" -ne "$4" ]; then
        echo "FAIL: $(basename "$1") has $n blocks between '$2' and '$3', expected $4" >&2
        fail=1
    fi
    for ((i = 1; i <= n; i++)); do
        if ! diff -u --label "$(basename "$1"), block $i" --label "gamut-info prints" \
            "$tmp/block.$i" "$5" >&2; then
            fail=1
        fi
    done
}

compare "$readme" "<!-- gamut-info table -->" "<!-- end of gamut-info table -->" 2 "$tmp/table"
compare "$manpage" '.\" table begin' '.\" table end' 1 "$tmp/table"
compare "$readme" "<!-- gamut-info compare -->" "<!-- end of gamut-info compare -->" 1 \
    "$tmp/compare"
# The table with the test profiles, as the README's section on your own gamuts shows it: run in
# the profiles' folder, so that their keys come from their file names.
mkdir "$tmp/profiles"
"$write_profiles" "$tmp/profiles" || exit 1
(cd "$tmp/profiles" && "$prog" --profile sRGB-v2.icc --profile P3-v4.icc --profile print.icc) \
    >"$tmp/own" || exit 1
compare "$readme" "<!-- own gamut table -->" "<!-- end of own gamut table -->" 1 "$tmp/own"
for name in volume_bound share_bound inside_bound distance_bound surface_bound; do
    value="$(sed -n "s/^constexpr double $name = \(.*\);/\1/p" "$bounds")"
    if [ -z "$value" ]; then
        echo "FAIL: no $name in $(basename "$bounds")" >&2
        fail=1
    elif ! grep -qF -- "${value//-/\\-}" "$manpage"; then
        echo "FAIL: the man page does not give $name = $value" >&2
        fail=1
    fi
done
for name in volume_bound inside_bound; do
    value="$(sed -n "s/^constexpr double $name = \(.*\);/\1/p" "$bounds")"
    grep -qF -- "$value" "$readme" || { echo "FAIL: the README does not give $name = $value" >&2; fail=1; }
done
[ "$fail" -eq 0 ] && echo "README and man page tables agree with gamut-info; the bounds are stated"
exit "$fail"
