#!/usr/bin/env bash
# Builds the viewer if needed and starts it; arguments go to the program (e.g. -display :1, or
# --profile FILE with FILE relative to the directory run.sh was started in).
set -euo pipefail
here="$(pwd)"
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target gamut-viewer
cd "$here"
exec "$root/build/gamut-viewer" "$@"
