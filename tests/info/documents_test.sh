#!/usr/bin/env bash
# The documentation must say what the programs do:
# - every table that docs/colour.md, docs/own-gamuts.md and the man page show between their marker
#   comments is compared with what gamut-info prints, line by line, and each must have its
#   expected number of blocks (a table deleted or pasted twice fails too);
# - the error bounds that the measurements state must appear in the man page (and the two that
#   docs/colour.md gives): a changed bound shows as a missing figure;
# - every relative link in README.md and docs/*.md must reach an existing file, and its #anchor
#   a heading of that file.
# Arguments: gamut-info, write_profiles, the man page, the header with the bounds, the folder that
# holds README.md and docs/.
set -uo pipefail
prog="$1" write_profiles="$2" manpage="$3" bounds="$4" root="$5"
colour="$root/docs/colour.md" own="$root/docs/own-gamuts.md"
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

compare "$colour" "<!-- gamut-info table -->" "<!-- end of gamut-info table -->" 1 "$tmp/table"
compare "$manpage" '.\" table begin' '.\" table end' 1 "$tmp/table"
compare "$colour" "<!-- gamut-info compare -->" "<!-- end of gamut-info compare -->" 1 \
    "$tmp/compare"
# The table with the test profiles, as the page on your own gamuts shows it: run in the
# profiles' folder, so that their keys come from their file names.
mkdir "$tmp/profiles"
"$write_profiles" "$tmp/profiles" || exit 1
(cd "$tmp/profiles" && "$prog" --profile sRGB-v2.icc --profile P3-v4.icc --profile print.icc) \
    >"$tmp/own" || exit 1
compare "$own" "<!-- own gamut table -->" "<!-- end of own gamut table -->" 1 "$tmp/own"
(cd "$tmp/profiles" && "$prog" --profile press.icc) >"$tmp/press" || exit 1
compare "$own" "<!-- press table -->" "<!-- end of press table -->" 1 "$tmp/press"
(cd "$tmp/profiles" && "$prog" compare --profile press.icc) >"$tmp/press_compare" || exit 1
compare "$own" "<!-- press compare -->" "<!-- end of press compare -->" 1 "$tmp/press_compare"
# No other file may hold a copy of a table: a copy would go stale unchecked.
for f in "$root/README.md" "$root"/docs/*.md; do
    case "$f" in "$colour" | "$own") continue ;; esac
    if grep -q -e '^<!-- gamut-info ' -e '^<!-- own gamut table' -e '^<!-- press ' "$f"; then
        echo "FAIL: $(basename "$f") holds a copy of a gamut-info table" >&2
        fail=1
    fi
done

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
    if ! grep -qF -- "$value" "$colour"; then
        echo "FAIL: colour.md does not give $name = $value" >&2
        fail=1
    fi
done

# anchors FILE: the anchors of the file's headings as a web page of it names them (lower case,
# punctuation dropped, spaces as hyphens), one a line; code blocks hold no headings.
anchors() {
    awk '/^```/ { code = !code; next }
        !code && /^#+ / {
            s = tolower($0); sub(/^#+ /, "", s)
            gsub(/[^a-z0-9 _-]/, "", s); gsub(/ /, "-", s); print s }' "$1"
}
# links FILE: each relative link target of the file outside code blocks and code spans, one a
# line.
links() {
    awk '/^```/ { code = !code; next }
        !code {
            line = $0; gsub(/`[^`]*`/, "", line)
            while (match(line, /\]\([^) ]+\)/)) {
                target = substr(line, RSTART + 2, RLENGTH - 3)
                line = substr(line, RSTART + RLENGTH)
                if (target !~ /^[a-z]+:/) print target
            } }' "$1"
}
checked=0
for f in "$root/README.md" "$root"/docs/*.md; do
    dir="$(dirname "$f")"
    while IFS= read -r target; do
        checked=$((checked + 1))
        path="${target%%#*}" anchor=""
        [ "$path" != "$target" ] && anchor="${target#*#}"
        dest="$f"
        [ -n "$path" ] && dest="$dir/$path"
        if [ ! -e "$dest" ]; then
            echo "FAIL: $(basename "$f") links to $target: no such file" >&2
            fail=1
        elif [ -n "$anchor" ] && ! anchors "$dest" | grep -qxF -- "$anchor"; then
            echo "FAIL: $(basename "$f") links to $target: no such heading" >&2
            fail=1
        fi
    done < <(links "$f")
done
if [ "$checked" -eq 0 ]; then
    echo "FAIL: no links found in the documentation" >&2
    fail=1
fi

[ "$fail" -eq 0 ] && echo "tables agree with gamut-info, the bounds are stated, $checked links work"
exit "$fail"
