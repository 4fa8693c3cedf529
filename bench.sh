#!/usr/bin/env bash
# Release build of the benchmarks in build-bench, runs them and prints one table:
#   frames:     per model, wireframe/surface and view, the viewer's own work (GL going to a
#               counting sink) in two parts and in one, the points handed to GL and the
#               pixels the solid covers, the same frame drawn by the plain per-sample code,
#               the whole frame with the real OpenGL under Xvfb, and the time from a key press sent to the real program's
#               window until that frame's glFlush and a glFinish after it have returned;
#   start-up:   interp + refwhite, optcompute fast and literal, process start to first frame.
# Medians over repetitions; the benchmarks' own output goes to build-bench/bench.log.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libgtest-dev libxtst-dev xvfb xauth

out=build-bench
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAMUT_BENCH=ON -DGAMUT_TESTS=OFF >/dev/null
cmake --build "$out" >/dev/null
b="$out/bench"
log="$out/bench.log"
: >"$log"

# A private virtual display for the real-GL frames and the start-up.
dfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dfile" 2>>"$log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$dfile"' EXIT
for _ in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.1; done
[ -s "$dfile" ] || { echo "Xvfb did not start (see $log)" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$dfile")"

run() { # binary, csv name, extra arguments
    local bin=$1 csv=$2
    shift 2
    echo "running $bin ..." >&2
    "$b/$bin" --benchmark_out="$out/$csv" --benchmark_out_format=csv "$@" >>"$log" 2>&1
}
# Each repetition of a frame's case lasts at least 0.1 s, not the library's 0.5 s, which made
# the frames most of the benchmark's time: a frame takes 1 to 100 ms, so that a repetition still
# averages one to a hundred of them. (The csv output wants the same counters in every row: the
# colorimetry runs by itself.)
frames=(--benchmark_min_time=0.1 --benchmark_report_aggregates_only=true)
run bench_frame frame.csv --benchmark_repetitions=5 "${frames[@]}" --benchmark_filter='^(frame|plain)/'
BENCH_ONE_PART=1 run bench_frame frame1.csv --benchmark_repetitions=5 "${frames[@]}" \
    --benchmark_filter='^frame/'
run bench_frame cage.csv --benchmark_repetitions=5 "${frames[@]}" --benchmark_filter='^frame_cage/'
run bench_frame space.csv --benchmark_repetitions=5 "${frames[@]}" --benchmark_filter='^frame_space/'
run bench_frame space_change.csv --benchmark_filter='^space_change/'
run bench_frame interp.csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_filter='^interp_refwhite'
run bench_frame_gl frame_gl.csv --benchmark_repetitions=3 "${frames[@]}"
run bench_optcompute optcompute.csv
if [ -x "$b/bench_keyframe" ]; then
    echo "running bench_keyframe ..." >&2
    "$b/bench_keyframe" "$out/keyframe.csv" >>"$log" 2>&1
fi
if [ -x "$b/bench_startup" ]; then
    run bench_startup startup.csv --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
fi

# One figure from a csv: rows whose name starts with $2 and ends with $3; column real, cpu or
# a counter's name. Missing rows give "nan".
get() {
    local file="$out/$1"
    [ -f "$file" ] || { echo nan; return; }
    awk -F, -v pre="\"$2" -v suf="$3\"" -v col="$4" '
        $1 == "name" { for (i = 1; i <= NF; i++) { n = $i; gsub(/"/, "", n); h[n] = i }; next }
        index($1, pre) == 1 && substr($1, length($1) - length(suf) + 1) == suf {
            c = col == "real" ? 3 : col == "cpu" ? 4 : h[col]
            print ($c == "" ? "nan" : $c); found = 1; exit }
        END { if (!found) print "nan" }' "$file"
}

echo
echo "Frames: points = handed to GL per frame, covered = pixels of the solid; own work = wall time"
echo "of display() with GL going to a counting sink, its samples in two parts on two threads; 1 part"
echo "= the same on one thread; plain = CPU time of the same frame drawn by the plain per-sample code;"
echo "real GL = wall time of display() + glFinish() under Xvfb; key = a key press sent to the real"
echo "program under Xvfb until that frame's glFlush and a glFinish after it have returned."
echo "Milliseconds, medians (own, 1 part and plain of 5 runs, real GL of 3, key of 21 presses)."
echo "Wall times count the machine's other load too. Models 6 to 8 are the"
echo "user's own: P3-D65 as a matrix profile, drawn as 1 to 4; a printer's table-based profile,"
echo "drawn from its sampled surface; a CMYK press within its ink limit, drawn as the table is."
echo
printf '%-6s %-9s %-7s %8s %8s %7s %7s %7s %7s %8s %7s %7s\n' model mode view points covered own \
    "1 part" plain plain/own "real GL" GL/own key
for m in 1 2 3 4 5 6 7 8; do
    for s in 0 1; do
        for v in 55/45 34/221 0/0 90/135 12/300; do
            key="/model:$m/surface:$s/theta:${v%/*}/phi:${v#*/}"
            own=$(get frame.csv "frame$key" _median real)
            one=$(get frame1.csv "frame$key" _median real)
            plain=$(get frame.csv "plain$key" _median cpu)
            pts=$(get frame.csv "frame$key" _median points)
            cov=$(get frame.csv "frame$key" _median covered)
            gl=$(get frame_gl.csv "frame_gl$key" _median real)
            kf=$(get keyframe.csv "keyframe$key" "" real)
            awk -v m=$m -v s=$s -v v=$v -v o="$own" -v one="$one" -v p="$plain" -v n="$pts" \
                -v c="$cov" -v g="$gl" -v k="$kf" 'BEGIN {
                printf "%-6s %-9s %-7s %8d %8d %7.2f %7.2f %7.2f %6.1fx %8.1f %6.1fx %7.1f\n", m,
                    s ? "surface" : "wireframe", v, n, c, o, one, p, p / o, g, g / o, k }'
        done
    done
done

echo
echo "Surface frames with a comparison drawn as a cage (gamut-viewer --compare): own work (wall"
echo "time, two parts) without and with the cage, milliseconds, medians of 5."
echo
printf '%-6s %-8s %-7s %9s %9s %7s\n' model compared view without with added
for pair in 1:4 4:5 5:2 2:1; do
    m=${pair%:*} c=${pair#*:}
    for v in 55/45 34/221; do
        alone=$(get frame.csv "frame/model:$m/surface:1/theta:${v%/*}/phi:${v#*/}" _median real)
        caged=$(get cage.csv "frame_cage/model:$m/cmp:$c/theta:${v%/*}/phi:${v#*/}" _median real)
        awk -v m=$m -v c=$c -v v=$v -v a="$alone" -v w="$caged" 'BEGIN {
            printf "%-6s %-8s %-7s %9.2f %9.2f %7.2f\n", m, c, v, a, w, w - a }'
    done
done

echo
echo "Frames in the other spaces (gamut-viewer --space): own work (wall time, two parts, median of"
echo "5) and key (median of 9 presses), milliseconds; covered = pixels the solid and its cage cover"
echo "(the solid's handed to GL as one picture). The first frame of a solid in a space makes its"
echo "samples first: 'first' is that frame, at 55/45, surface."
echo
printf '%-9s %-6s %-9s %-7s %8s %7s %7s %8s\n' space model mode view covered own key first
for k in 1:xyy 2:lab 3:cam16ucs; do
    n=${k%:*} w=${k#*:}
    for m in 1 2 3 4 5 6 7 8; do
        first=$(get space_change.csv "space_change/space:$n/model:$m/surface:1" "" real)
        for s in 0 1; do
            for v in 55/45 34/221 0/0 90/135 12/300; do
                key="/model:$m/surface:$s/theta:${v%/*}/phi:${v#*/}"
                own=$(get space.csv "frame_space/space:$n$key" _median real)
                pts=$(get space.csv "frame_space/space:$n$key" _median covered)
                kf=$(get keyframe.csv "keyframe_space/space:$w$key" "" real)
                f=nan
                [ "$s" = 1 ] && [ "$v" = 55/45 ] && f=$first
                awk -v w=$w -v m=$m -v s=$s -v v=$v -v o="$own" -v n="$pts" -v k="$kf" -v f="$f" 'BEGIN {
                    printf "%-9s %-6s %-9s %-7s %8d %7.2f %7.1f %8s\n", w, m,
                        s ? "surface" : "wireframe", v, n, o, k, f == "nan" ? "" : sprintf("%.1f", f) }'
            done
        done
    done
done

ir=$(get interp.csv interp_refwhite _median cpu)
first=$(get optcompute.csv optcompute_first "" real)
repeat=$(get optcompute.csv optcompute_repeat "" real)
literal=$(get optcompute.csv literal "" real)
start=$(get startup.csv startup/0/ _median real)
waiting=$(get startup.csv startup/0/ _median waiting_ms)
bare=$(get startup.csv startup/1/ _median real)
echo
awk -v ir="$ir" -v f="$first" -v r="$repeat" -v l="$literal" -v st="$start" -v w="$waiting" -v b="$bare" 'BEGIN {
    printf "%-52s %10.3f ms\n", "interp + refwhite (CPU, median of 5)", ir / 1000
    printf "%-52s %10.1f ms\n", "optcompute, first call (35 MB touched the first time)", f
    printf "%-52s %10.1f ms\n", "optcompute, repeated call", r
    printf "%-52s %10.1f ms   literal/first %.1fx, literal/repeated %.1fx\n", "optcompute, literal level-by-level procedure", l, l / f, l / r
    printf "%-52s %10.1f ms   (waiting screen at %.1f ms)\n", "start-up to first normal frame (median of 7)", st, w
    printf "%-52s %10.1f ms   viewer/bare %.2fx\n", "bare freeglut window to its first flush (median of 7)", b, st / b
}'

# Mouse: one motion of 2 pixels (one step of phi) in a left-button drag, to the flush of the
# frame it requests (bench_keyframe, beside the keys).
awk -v a="$(get keyframe.csv drag/model:1/ "" real)" -v b="$(get keyframe.csv drag/model:5/ "" real)" 'BEGIN {
    printf "%-52s %10.1f ms\n", "motion to frame on screen, sRGB surface (median of 25)", a
    printf "%-52s %10.1f ms\n", "motion to frame on screen, optimal solid surface", b
}'

# gamut-info: whole processes, wall time, medians of 7. inside's throughput counts the colours
# per second after start-up: 2 million lines from a file against none.
run bench_info info.csv --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
echo
awk -v t="$(get info.csv table _median real)" -v i0="$(get info.csv inside/0/ _median real)" \
    -v i2="$(get info.csv inside/2000000/ _median real)" -v mb="$(get info.csv mesh/5/0/ _median real)" \
    -v ma="$(get info.csv mesh/5/1/ _median real)" -v mo="$(get info.csv mesh/5/2/ _median real)" \
    -v ms="$(get info.csv mesh/1/0/ _median real)" 'BEGIN {
    printf "%-52s %10.1f ms\n", "gamut-info: the table, whole process", t
    printf "%-52s %10.1f ms   %.2f M colours/s after start-up (%.1f ms)\n", "gamut-info inside: 2 million colours from a file", i2, 2000 / (i2 - i0), i0
    printf "%-52s %10.1f ms   text PLY %.1f ms, OBJ %.1f ms\n", "gamut-info mesh: optimal solid, binary PLY", mb, ma, mo
    printf "%-52s %10.1f ms\n", "gamut-info mesh: sRGB, binary PLY", ms
}'
awk -v c="$(get info.csv compare _median real)" -v r="$(get info.csv rings/0/ _median real)" \
    -v o="$(get info.csv rings/1/ _median real)" -v x="$(get info.csv chromaticity _median real)" 'BEGIN {
    printf "%-52s %10.1f ms\n", "gamut-info compare --json: every pair, four spaces", c
    printf "%-52s %10.1f ms\n", "gamut-info rings rec2020 --reference srgb (SVG)", r
    printf "%-52s %10.1f ms\n", "gamut-info rings optimal (SVG)", o
    printf "%-52s %10.1f ms\n", "gamut-info chromaticity (SVG)", x
}'
awk -v tm="$(get info.csv profile_table/0/ _median real)" -v tt="$(get info.csv profile_table/1/ _median real)" \
    -v mm="$(get info.csv profile_mesh/0/ _median real)" -v mt="$(get info.csv profile_mesh/1/ _median real)" \
    -v tp="$(get info.csv profile_table/2/ _median real)" -v mp="$(get info.csv profile_mesh/2/ _median real)" 'BEGIN {
    printf "%-52s %10.1f ms   the table with it %.1f ms\n", "gamut-info mesh of a matrix profile (reads, computes)", mm, tm
    printf "%-52s %10.1f ms   the table with it %.1f ms\n", "gamut-info mesh of a table-based profile", mt, tt
    printf "%-52s %10.1f ms   the table with it %.1f ms\n", "gamut-info mesh of a CMYK press", mp, tp
}'

# Reading a profile in the process, to its matrix or its sampled surface.
run bench_profile profile.csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
awk -v m="$(get profile.csv matrix_v4 _median real)" -v p="$(get profile.csv table_print _median real)" \
    -v l="$(get profile.csv table_lab _median real)" -v k="$(get profile.csv cmyk_press _median real)" 'BEGIN {
    printf "%-52s %10.2f ms\n", "reading a matrix profile (P3-D65, version 4)", m
    printf "%-52s %10.1f ms   a Lab table of 17 points %.1f ms\n", "reading a printer'"'"'s table, sampled 64 squares a face", p, l
    printf "%-52s %10.1f ms\n", "reading a CMYK press, its solid within the ink limit", k
}'
echo "bench.sh: $SECONDS s" >&2
