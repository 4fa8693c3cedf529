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
cd build
ctest --output-on-failure --no-tests=error -j2 "$@"
