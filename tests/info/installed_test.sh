#!/usr/bin/env bash
# cmake --install into a temporary prefix, then the installed gamut-info end to end: the table in
# its three formats (JSON read by Python's json module), inside for arguments and standard
# input, and a mesh of every format and of the optimal solid, checked for closure (each edge in two triangles, once in
# each direction), for no repeated vertex position and no triangle of zero area, and for its volume
# against the table's; and meshes in CIELAB (its volume against the table's CIELAB volume), xyY
# and CAM16-UCS.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log"
prog="$tmp/prefix/bin/gamut-info"
[ -x "$prog" ] || { echo "FAIL: no bin/gamut-info after cmake --install" >&2; exit 1; }
zcat "$tmp/prefix/share/man/man1/gamut-info.1.gz" | grep -q '^\.TH GAMUT-INFO 1' ||
    { echo "FAIL: no man page" >&2; exit 1; }

"$prog" >"$tmp/table.txt"
"$prog" --json >"$tmp/table.json"
"$prog" --csv >"$tmp/table.csv"
"$prog" inside 0.2 0.2 0.2 >"$tmp/inside1.txt"
printf '# grey, a colour beyond every solid, and one beyond the RGB solids only\n0.5 0.5 0.5\n\n3,3,3\n0.01 0.05 0.02\n' |
    "$prog" inside - >"$tmp/inside.txt"
"$prog" mesh srgb "$tmp/srgb.ply"
"$prog" mesh --ascii p3-d65 "$tmp/p3.ply"
"$prog" mesh 4 "$tmp/rec2020.obj"
"$prog" mesh optimal "$tmp/optimal.ply"
"$prog" mesh --space lab srgb "$tmp/srgb-lab.obj"
"$prog" mesh --space xyy --ascii rec2020 "$tmp/rec2020-xyy.ply"
"$prog" mesh --space cam16ucs p3-d65 "$tmp/p3-cam16ucs.ply"

python3 - "$tmp" <<'PY'
import collections, csv, json, struct, sys

tmp = sys.argv[1]
failures = []
def check(ok, what):
    if not ok:
        failures.append(what)

table = json.load(open(f"{tmp}/table.json"))
solids = {s["key"]: s for s in table["solids"]}
check(list(solids) == ["srgb", "p3-d65", "adobe-rgb", "rec2020", "optimal"], f"json keys {list(solids)}")
for key, s in solids.items():
    check(0 < s["volume"] < 1, f"{key} volume {s['volume']}")
    if key != "optimal":
        check(0 <= s["covers_optimal"] <= 1 and 0 <= s["outside_optimal"] <= 1, f"{key} shares")
        for c in s["corners_outside"]:
            check(c["corner"] in ("red", "green", "blue", "cyan", "magenta", "yellow") and c["distance"] > 0,
                  f"{key} corner {c}")

# CSV and JSON carry the same doubles: every figure read back from both is equal.
rows = list(csv.DictReader(open(f"{tmp}/table.csv")))
check([r["key"] for r in rows] == list(solids), "csv keys")
for r in rows:
    s = solids[r["key"]]
    check(r["name"] == s["name"], f"csv name {r['key']}")
    for column in ("volume", "covers_optimal", "outside_optimal", "volume_lab", "covers_optimal_lab",
                   "area_xy", "area_uv"):
        check((float(r[column]) if r[column] else None) == s.get(column), f"csv {column} {r['key']}")
    corners = [c.split(":") for c in r["corners_outside"].split(";") if c]
    check([(c, float(d)) for c, d in corners] ==
          [(c["corner"], c["distance"]) for c in s.get("corners_outside", [])], f"csv corners {r['key']}")

# The text table rounds the very figures of the JSON: each of its numbers is a JSON figure
# rounded as the table rounds it (six significant digits would miss the units of a CIELAB volume).
text = open(f"{tmp}/table.txt").read()
check(text.split()[:2] == ["solid", "volume"], "text header")
def figures(block):
    """Each solid's fields after its name in one block of the table, its corner rows joined."""
    by_name, name = {}, None
    for line in block.splitlines()[1:]:
        if line.startswith(" "):
            by_name[name] += line.split()
            continue
        name = next(s["name"] for s in solids.values() if line.startswith(s["name"] + " "))
        by_name[name] = line[len(name):].split()
    return by_name
xyz_block, lab_block = text.split("\n\n")
for key, s in solids.items():
    xyz, lab = [f"{s['volume']:.4f}"], [f"{s['volume_lab']:.0f}"]
    if "covers_optimal" in s:
        xyz += [f"{100 * s['covers_optimal']:.2f}", "%", f"{100 * s['outside_optimal']:.2f}", "%"]
        xyz += [t for c in s["corners_outside"] for t in (c["corner"], f"{c['distance']:.4f}")] or ["none"]
        lab += [f"{100 * s['covers_optimal_lab']:.2f}", "%"]
    lab += [f"{s['area_xy']:.4f}", f"{s['area_uv']:.4f}"]
    check(figures(xyz_block).get(s["name"]) == xyz, f"text XYZ row {key}: {xyz}")
    check(figures(lab_block).get(s["name"]) == lab, f"text CIELAB row {key}: {lab}")

header = "# x y z optimal srgb p3-d65 adobe-rgb rec2020"
check(open(f"{tmp}/inside1.txt").read() == f"{header}\n0.2 0.2 0.2 in in in in in\n", "inside X Y Z")
check(open(f"{tmp}/inside.txt").read() == f"{header}\n0.5 0.5 0.5 in in in in in\n3 3 3 out out out out out\n"
      "0.01 0.05 0.02 in out out out out\n", "inside - : " + open(f"{tmp}/inside.txt").read())

def read_ply(path):
    data = open(path, "rb").read()
    end = data.index(b"end_header\n") + len(b"end_header\n")
    head = data[:end].decode().splitlines()
    nv = int(next(l for l in head if l.startswith("element vertex")).split()[2])
    nf = int(next(l for l in head if l.startswith("element face")).split()[2])
    if "format binary_little_endian 1.0" in head:
        verts = [v[:3] for v in struct.iter_unpack("<fffBBB", data[end:end + 15 * nv])]
        faces = [f[1:] for f in struct.iter_unpack("<Biii", data[end + 15 * nv:end + 15 * nv + 13 * nf])]
        check(len(data) == end + 15 * nv + 13 * nf, f"{path}: size")
    else:
        lines = data[end:].decode().splitlines()
        verts = [tuple(map(float, l.split()[:3])) for l in lines[:nv]]
        faces = [tuple(map(int, l.split()[1:])) for l in lines[nv:]]
        check(len(faces) == nf and all(l.split()[0] == "3" for l in lines[nv:]), f"{path}: faces")
    return verts, faces

def read_obj(path):
    verts, faces = [], []
    for l in open(path):
        w = l.split()
        if w and w[0] == "v":
            check(len(w) == 7 and all(0 <= float(c) <= 1 for c in w[4:]), f"{path}: vertex colour")
            verts.append(tuple(map(float, w[1:4])))
        elif w and w[0] == "f":
            faces.append(tuple(int(i) - 1 for i in w[1:]))
    return verts, faces

def closed_volume(path, verts, faces):
    directed = collections.Counter()
    for a, b, c in faces:
        directed.update(((a, b), (b, c), (c, a)))
    check(all(n == 1 and directed[(b, a)] == 1 for (a, b), n in directed.items()),
          f"{path}: an edge not in exactly two triangles of opposite direction")
    volume = 0.0
    for a, b, c in faces:
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = verts[a], verts[b], verts[c]
        volume += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)
    return volume / 6

# As written: no two vertices at one position, no triangle of zero area (a mesh client would weld
# the one and read the other as lines).
def no_repeats_nor_flat_triangles(path, verts, faces):
    check(len(set(verts)) == len(verts), f"{path}: {len(verts) - len(set(verts))} repeated vertex positions")
    flat = 0
    for a, b, c in faces:
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = verts[a], verts[b], verts[c]
        ux, uy, uz, wx, wy, wz = bx - ax, by - ay, bz - az, cx - ax, cy - ay, cz - az
        flat += uy * wz - uz * wy == 0 and uz * wx - ux * wz == 0 and ux * wy - uy * wx == 0
    check(flat == 0, f"{path}: {flat} triangles of zero area")

for name, key in [("srgb.ply", "srgb"), ("p3.ply", "p3-d65"), ("rec2020.obj", "rec2020"),
                  ("optimal.ply", "optimal")]:
    path = f"{tmp}/{name}"
    verts, faces = read_obj(path) if name.endswith(".obj") else read_ply(path)
    no_repeats_nor_flat_triangles(name, verts, faces)
    v = closed_volume(name, verts, faces)
    # Positive: the triangles face outward. Within 1e-4 of the table: the coordinates are floats.
    check(abs(v / solids[key]["volume"] - 1) < 1e-4, f"{name}: volume {v}, table {solids[key]['volume']}")

# In the other spaces: closed and outward; CIELAB's within two per mille of the table's volume.
for name, key in [("srgb-lab.obj", "srgb"), ("rec2020-xyy.ply", ""), ("p3-cam16ucs.ply", "")]:
    path = f"{tmp}/{name}"
    verts, faces = read_obj(path) if name.endswith(".obj") else read_ply(path)
    no_repeats_nor_flat_triangles(name, verts, faces)
    v = closed_volume(name, verts, faces)
    check(v > 0, f"{name}: volume {v}")
    if key:
        check(abs(v / solids[key]["volume_lab"] - 1) < 2e-3,
              f"{name}: volume {v}, table {solids[key]['volume_lab']}")

if failures:
    print("FAIL:\n  " + "\n  ".join(failures), file=sys.stderr)
    sys.exit(1)
print("installed gamut-info: table, json, csv, inside and seven meshes checked")
PY
