#!/usr/bin/env bash
# Release build of the benchmarks in build-bench, run them, report the optimal-solid speed-up.
# Extra arguments go to the benchmark binary (e.g. --benchmark_filter=...).
set -euo pipefail
cd "$(dirname "$0")"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAMUT_BENCH=ON -DGAMUT_TESTS=OFF
cmake --build build-bench --target bench_optcompute

csv=build-bench/bench_optcompute.csv
./build-bench/bench/bench_optcompute --benchmark_out="$csv" --benchmark_out_format=csv "$@"

# Times in ms of one benchmark from the csv: column 3 real, column 4 CPU. Names are quoted
# and may carry a suffix such as /iterations:1.
get() { awk -F, -v n="\"$1" -v col="$2" 'index($1, n) == 1 { print $col }' "$csv"; }
echo
for what in real:3 cpu:4; do
  awk -v what="${what%%:*}" -v f="$(get optcompute_first "${what#*:}")" \
      -v r="$(get optcompute_repeat "${what#*:}")" -v l="$(get literal "${what#*:}")" 'BEGIN {
    printf "%s time\n", what
    printf "  optcompute, first call:    %10.2f ms\n", f
    printf "  optcompute, repeated call: %10.2f ms\n", r
    printf "  literal procedure:         %10.2f ms\n", l
    printf "  ratio literal / first:     %10.1f\n", l / f
    printf "  ratio literal / repeated:  %10.1f\n", l / r
  }'
done
