#!/usr/bin/env bash
# Rewrites the reference pictures of drawn frames (tests/fixtures/render/) from the art and maps
# as they are now. Run it after art or a map changes on purpose, look at the pictures, commit.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBIT_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" test_scenario_level
ORBIT_UPDATE_REFERENCE=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$build/bin/test_scenario_level" --gtest_filter='LevelPictureTest.APlayedFrame*'
ls -l "$root/tests/fixtures/render/"
