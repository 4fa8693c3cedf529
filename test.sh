#!/usr/bin/env bash
# Builds the viewer and its tests and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev xvfb xauth libx11-dev libxtst-dev libasan8 libubsan1 zlib1g-dev python3
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
cd build
ctest --output-on-failure -j2 "$@"
