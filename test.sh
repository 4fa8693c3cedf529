#!/usr/bin/env bash
# Builds the viewer and its tests and runs every test; exits non-zero on any failure, and when
# no test ran at all.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# The tests are switched on here, whatever an earlier ./run.sh left in build/.
cmake -S . -B build -G Ninja -DGAMUT_TESTS=ON >/dev/null
cmake --build build
echo "build: $SECONDS s; processor time (user, system), its own then its children's:"
times
cd build
# Every test two at a time, the builds of the fuzzers (clang, a build directory of its own) and of
# the sanitized copies first among them; the longer sanitized runs (label long) are left to
# ctest -L long, which the continuous integration runs after this.
ctest --output-on-failure --no-tests=error -j2 -LE long "$@"
echo "build and tests: $SECONDS s; processor time (user, system), its own then its children's:"
times
