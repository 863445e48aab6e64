#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs (and, with --tests, those the tests need; with
# --sounds, the encoder scripts/make-sounds.py uses to remake data/sounds/, which is committed).
# Does nothing for packages already installed; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev
  nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev libspdlog-dev
  libcli11-dev libpq-dev fonts-dejavu-core ca-certificates)

for arg in "$@"; do
  case "$arg" in
    # xvfb and libx11-dev: the window test runs the game in a real window on its own X server.
    --tests) packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format git postgresql chromium
      xvfb libx11-dev) ;;
    --sounds) packages+=(vorbis-tools python3) ;;
    --package) packages+=(dpkg-dev desktop-file-utils) ;;
    # Fuzzing only (scripts/fuzz.sh): clang and the runtime that holds its libFuzzer engine.
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
