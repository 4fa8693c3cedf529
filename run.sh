#!/usr/bin/env bash
# Builds the viewer if needed and starts it; arguments go to the program (e.g. -display :1).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target gamut-viewer
exec build/gamut-viewer "$@"
