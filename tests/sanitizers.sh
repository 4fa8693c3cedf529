#!/usr/bin/env bash
# The tests again with the sanitizers, in build directories of their own beside the main one:
#   address: AddressSanitizer and UndefinedBehaviorSanitizer, on every test program but the
#            allocation counter (whose operator new would displace the sanitizer's), the two
#            programs and the real-window tests;
#   thread:  ThreadSanitizer, on the tests that start threads: the frames' second thread (the
#            render and frame tests, the user's own solids' frames, the real program in its
#            window) and the measurements' workers (the workers' test, gamut-info's table).
# Every report ends the process that makes it; a run fails on a failed test and on any report in
# its output, kept in BUILD_DIR/NAME.log.
#   sanitizers.sh build address|thread SOURCE_DIR BUILD_DIR
#   sanitizers.sh run address|thread SOURCE_DIR BUILD_DIR NAME COMMAND [ARGUMENT...]
# (run: COMMAND in BUILD_DIR; ctest runs each binary as a test of its own, beside the others.)
set -euo pipefail
step=$1 kind=$2 src=$3 dir=$4
shift 4

case $kind in
address)
    option=GAMUT_SANITIZE
    targets=(unit_tests measure_tests info_tests own_tests own_view_tests own_measure_tests
        window_tests own_window_tests gamut-info write_profiles)
    report='ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)'
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    # Only blocks held by the window system's own libraries at exit.
    export LSAN_OPTIONS=suppressions=$src/tests/lsan.supp:print_suppressions=0
    ;;
thread)
    option=GAMUT_TSAN
    targets=(unit_tests measure_tests own_view_tests window_tests own_window_tests gamut-info)
    report='WARNING: ThreadSanitizer|SUMMARY: ThreadSanitizer'
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$src/tests/tsan.supp
    ;;
*)
    echo "sanitizers.sh: no sanitizer $kind" >&2
    exit 2
    ;;
esac

if [ "$step" = build ]; then
    start=$SECONDS
    cmake -S "$src" -B "$dir" -G Ninja -D$option=ON -DGAMUT_TESTS=ON -DGAMUT_BENCH=OFF >/dev/null
    cmake --build "$dir" --target "${targets[@]}"
    # The processor's time beside the clock's: the machine may be busy with other work.
    echo "$kind sanitizer build: $((SECONDS - start)) s; processor time (user, system), its own then its children's:"
    times
    exit 0
fi

# Each binary runs whole, in one process: the optimal solid is computed once per process, and
# the window tests share one X server. The viewer started by the window tests inherits these
# options; a report it makes shows in its standard error, which those tests compare.
name=$1
shift
log=$dir/$name.log
start=$SECONDS
failed=0
(cd "$dir" && "$@") >"$log" 2>&1 || failed=1
echo "$name under the $kind sanitizer: $((SECONDS - start)) s; processor time (user, system), its own then its children's:"
times
if [ $failed = 1 ]; then
    tail -n 80 "$log"
fi
if grep -nE "$report" "$log"; then
    echo "sanitizer report in $log" >&2
    failed=1
fi
exit $failed
