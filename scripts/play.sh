#!/usr/bin/env bash
# Installs what is missing, builds, and plays Orbit Raid on the embedded defaults (a local
# backend in-process, saves in $XDG_DATA_HOME/orbit-raid). Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" orbit-raid
exec "${ORBIT_BUILD_DIR:-$root/build}/bin/orbit-raid" "$@"
