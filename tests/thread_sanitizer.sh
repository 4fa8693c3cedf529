#!/usr/bin/env bash
# Builds the unit tests, the viewer and its real-window tests with ThreadSanitizer in a build
# directory of their own and runs them: the frames' second thread, driven by the tests' frames
# and by the real program's keys. A report ends the process that makes it; the run fails on a
# failed test and on any report in the output.
# Usage: thread_sanitizer.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
dir=$2

start=$SECONDS
cmake -S "$src" -B "$dir" -G Ninja -DGAMUT_TSAN=ON -DGAMUT_TESTS=ON -DGAMUT_BENCH=OFF >/dev/null
cmake --build "$dir" --target unit_tests own_view_tests window_tests own_window_tests
echo "thread sanitizer build: $((SECONDS - start)) s"

# The viewer started by the window tests inherits these options; a report it makes shows in its
# standard error, which those tests compare.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$src/tests/tsan.supp

log=$dir/thread_sanitizer.log
: >"$log"
failed=0
for t in tests/unit_tests tests/own_view_tests tests/window/window_tests tests/window/own_window_tests; do
    start=$SECONDS
    (cd "$dir" && "./$t") 2>&1 | tee -a "$log" || failed=1
    echo "$t under ThreadSanitizer: $((SECONDS - start)) s"
done

if grep -n 'WARNING: ThreadSanitizer\|SUMMARY: ThreadSanitizer' "$log"; then
    echo "thread sanitizer report in the output above" >&2
    failed=1
fi
exit $failed
