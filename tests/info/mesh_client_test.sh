#!/usr/bin/env bash
# gamut-info's meshes read by a real mesh client, Debian's assimp: one mesh of triangles holding
# the vertices and faces the file declares, both as the file stands (a raw import) and after the
# clean-up a real-time viewer asks for, which sorts flat triangles out as lines into a second mesh
# of their own and joins vertices identical in every attribute.
set -euo pipefail
prog="$1" write_profiles="$2"
command -v assimp >/dev/null || { echo "FAIL: assimp not found (Debian package assimp-utils)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail=0
# The counts the file declares: PLY in its header, OBJ as its v and f lines.
written() {
    case "$1" in
        *.obj) echo "$(grep -c '^v ' "$1") $(grep -c '^f ' "$1")" ;;
        *) head -c 4096 "$1" | tr -d '\r' | awk '/^element vertex/ {v = $3} /^element face/ {f = $3}
              END {print v, f}' ;;
    esac
}
# The "Meshes:" count and the one mesh's "[vertices / bones / faces | types]" line of assimp info.
seen() {
    local out
    out="$(assimp info "$@" 2>&1)" || { echo "assimp failed: $out" >&2; return 1; }
    echo "$(grep -m1 '^Meshes: ' <<<"$out" | awk '{print $2}')" \
        "$(grep -E '\[[0-9]+ / [0-9]+ / [0-9]+ \| ' <<<"$out" |
            sed -E 's/.*\[([0-9]+) \/ [0-9]+ \/ ([0-9]+) \| (.*)\]/\1 \2 \3/' | tr '\n' ';')"
}

# A printer's table-based profile: its sampled surface.
"$write_profiles" "$tmp"
for run in "optimal optimal.ply" "--ascii optimal optimal-text.ply" "optimal optimal.obj" \
    "srgb srgb.ply" "--ascii rec2020 rec2020.ply" "p3-d65 p3.obj" \
    "--profile ink=$tmp/print.icc ink ink.ply" "--profile ink=$tmp/print.icc ink ink.obj" \
    "--space xyy --ascii optimal optimal-xyy.ply" "--space cam16ucs rec2020 rec2020-cam16ucs.obj" \
    "--space lab --profile ink=$tmp/print.icc ink ink-lab.ply"; do
    read -r -a args <<<"$run"
    file="$tmp/${args[-1]}"
    "$prog" mesh "${args[@]:0:${#args[@]}-1}" "$file"
    read -r nv nf <<<"$(written "$file")"
    # Assimp's OBJ reader gives every corner of a face a vertex of its own; its clean-up joins them.
    raw_vertices=$nv
    [[ "$file" == *.obj ]] && raw_vertices=$((3 * nf))
    raw="$(seen "$file" --raw)"
    [ "$raw" = "1 $raw_vertices $nf triangle;" ] ||
        { echo "FAIL: ${args[-1]}: raw import gives '$raw', written $nv vertices $nf faces" >&2; fail=1; }
    read -r meshes joined faces types <<<"$(seen "$file" | tr ';' ' ')"
    if [ "$meshes" = 1 ] && [ "$faces" = "$nf" ] && [ "$types" = triangle ] && [ "$joined" -le "$nv" ]; then
        echo "ok: ${args[-1]}: $nv vertices, $nf triangles; $joined vertices after the clean-up"
    else
        echo "FAIL: ${args[-1]}: processed import gives $meshes meshes: $(seen "$file")" >&2
        fail=1
    fi
done
exit $fail
