#!/usr/bin/env bash
# Builds the unit, measurement, gamut-info and own-gamut tests, the two programs and the real-window tests
# with AddressSanitizer and UndefinedBehaviorSanitizer in a second build directory and runs them.
# Every report ends the process that makes it; the run fails on a failed test and on any report
# in the output.
# Usage: sanitizers.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
dir=$2

start=$SECONDS
cmake -S "$src" -B "$dir" -G Ninja -DGAMUT_SANITIZE=ON -DGAMUT_TESTS=ON -DGAMUT_BENCH=OFF >/dev/null
cmake --build "$dir" --target unit_tests measure_tests info_tests extra_tests own_view_tests gamut-info \
    window_tests own_window_tests own_measure_tests write_profiles
echo "sanitizer build: $((SECONDS - start)) s"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Only blocks held by the window system's own libraries at exit.
export LSAN_OPTIONS=suppressions=$src/tests/lsan.supp:print_suppressions=0

log=$dir/sanitizers.log
: >"$log"
# Each binary runs whole, in one process: the optimal solid is computed once per process, and
# the window tests share one X server. The viewer started by the window tests inherits these
# options; a report it makes shows in its standard error, which those tests compare.
failed=0
for t in tests/unit_tests tests/measure_tests tests/info/info_tests tests/extra_tests \
    tests/own_view_tests tests/own_measure_tests tests/window/window_tests \
    tests/window/own_window_tests; do
    start=$SECONDS
    (cd "$dir" && "./$t") 2>&1 | tee -a "$log" || failed=1
    echo "$t under the sanitizers: $((SECONDS - start)) s"
done

# gamut-info run as a user would, bad input and failed writes included.
start=$SECONDS
"$src/tests/info/program_test.sh" "$dir/src/info/gamut-info" "$dir/scripts/write_profiles" 2>&1 | tee -a "$log" || failed=1
echo "gamut-info's program test under the sanitizers: $((SECONDS - start)) s"

if grep -nE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$log"; then
    echo "sanitizer report in the output above" >&2
    failed=1
fi
exit $failed
