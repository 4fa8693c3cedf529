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
# The sanitizer and fuzzer builds run first, each alone; then every test, the sanitized binaries
# and the fuzzers among them, two at a time.
ctest --output-on-failure --no-tests=error -j2 "$@"
echo "build and tests: $SECONDS s; processor time (user, system), its own then its children's:"
times
