#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --tests
# House checks first: they cost seconds and fail before a long build.
"$root/scripts/check-format.sh"
"$root/scripts/check-layers.sh"
"$root/scripts/build.sh"
build="${ORBIT_BUILD_DIR:-$root/build}"
# No display is needed: rendering tests use the off-screen back end.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
