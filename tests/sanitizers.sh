#!/usr/bin/env bash
# Runs one sanitized test program (tests/sanitized.cmake builds them) or a script that runs a
# sanitized program, with the sanitizer's options:
#   address: AddressSanitizer and UndefinedBehaviorSanitizer, with the leak check;
#   thread:  ThreadSanitizer.
# Every report ends the process that makes it; the run fails on a failed test and on any report
# in its output, kept in LOG_DIR/NAME.log.
#   sanitizers.sh address|thread SOURCE_DIR LOG_DIR NAME COMMAND [ARGUMENT...]
# A program the command starts (the viewer of the window tests, gamut-info of the program test)
# inherits these options; a report it makes shows in its standard error, which those tests
# compare.
set -euo pipefail
kind=$1 src=$2 logs=$3 name=$4
shift 4

case $kind in
address)
    report='ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)'
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    # Only blocks held by the window system's own libraries at exit.
    export LSAN_OPTIONS=suppressions=$src/tests/lsan.supp:print_suppressions=0
    ;;
thread)
    report='WARNING: ThreadSanitizer|SUMMARY: ThreadSanitizer'
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$src/tests/tsan.supp
    ;;
*)
    echo "sanitizers.sh: no sanitizer $kind" >&2
    exit 2
    ;;
esac

mkdir -p "$logs"
log=$logs/$name.log
start=$SECONDS
failed=0
"$@" >"$log" 2>&1 || failed=1
# The processor's time beside the clock's: the machine may be busy with other work.
echo "$name: $((SECONDS - start)) s; processor time (user, system), its own then its children's:"
times
if [ $failed = 1 ]; then
    tail -n 80 "$log"
fi
if grep -nE "$report" "$log"; then
    echo "sanitizer report in $log" >&2
    failed=1
fi
exit $failed
