#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build directory of their own and runs each for
# SECONDS on a copy of its committed seed corpus (fuzz/corpus/NAME). Fails on any crash, leak,
# timeout, excess of memory or sanitizer report; the inputs that caused them are kept in
# BUILD_DIR/artifacts. Prints one line per target: runs, runs per second, corpus sizes.
#   fuzz/run.sh [--built] SECONDS [BUILD_DIR [TARGET...]]
# BUILD_DIR defaults to build-fuzz/, the targets to all three (profile, primaries, inside_line).
# SECONDS 0 only builds; --built runs what an earlier call built, without building (the test
# suite builds once, then runs the targets side by side for 30 s each).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_first=1
if [ "${1:-}" = --built ]; then
    build_first=0
    shift
fi
seconds="${1:?usage: fuzz/run.sh [--built] SECONDS [BUILD_DIR [TARGET...]]}"
build="${2:-$root/build-fuzz}"
shift $(($# < 2 ? $# : 2))
targets=(profile primaries inside_line)
[ $# = 0 ] || targets=("$@")

if [ $build_first = 1 ]; then
    if ! command -v clang++ >/dev/null; then
        echo "fuzz/run.sh: clang++ is missing (Debian: clang libclang-rt-14-dev)" >&2
        exit 1
    fi
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DGAMUT_FUZZ=ON >/dev/null
    nice -n 10 cmake --build "$build" --target "${targets[@]/#/fuzz_}" >/dev/null
    echo "fuzzers' build: $SECONDS s; processor time (user, system), its own then its children's:"
    times
fi
[ "$seconds" != 0 ] || exit 0

count_files() { find "$1" -type f | wc -l; }
count_bytes() { find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }
stat_of() { sed -n "s/^stat::$1: *//p" "$2" | tail -1; }

status=0
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "$root/fuzz/corpus/$target"/* "$corpus"/
    seeds=$(count_files "$corpus")
    seed_bytes=$(count_bytes "$corpus")
    log="$build/fuzz_$target.log"
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$corpus" >"$log" 2>&1; then
        verdict=passed
    else
        verdict=FAILED
        status=1
        tail -n 60 "$log" >&2
    fi
    printf '%-12s %s: %s runs in %s s, %s per second; corpus %s seeds (%s bytes) -> %s inputs (%s bytes)\n' \
        "$target" "$verdict" "$(stat_of number_of_executed_units "$log")" "$seconds" \
        "$(stat_of average_exec_per_sec "$log")" "$seeds" "$seed_bytes" "$(count_files "$corpus")" \
        "$(count_bytes "$corpus")"
done
exit $status
