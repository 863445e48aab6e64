#!/usr/bin/env bash
# Builds the Debian package of the game: a Release build in build-package/ (no tests, no
# benchmarks) packed by CPack, then checked as a player gets it: its dependencies and files
# listed, its desktop entry validated, and the game unpacked into a scratch root (dpkg -x) and
# started from there, headless, on a fresh data folder, until the hub is open. Prints the path of
# the .deb last. ORBIT_PACKAGE_DIR changes the build folder, ORBIT_JOBS the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBIT_PACKAGE_DIR:-$root/build-package}"

"$root/scripts/install-deps.sh" --package
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBIT_BUILD_TESTS=OFF \
  -DORBIT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${ORBIT_JOBS:-$(nproc)}"
rm -f "$build"/orbit-raid_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/orbit-raid_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  echo "package.sh: cpack made no single orbit-raid .deb in $build" >&2
  exit 1
fi
deb="${debs[0]}"

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

# The runtime packages the programs need: the libraries they link, and the fonts they open.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 \
  libcurl4 libsqlite3-0 libpq5 fonts-dejavu-core; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done
programs="$(dpkg-deb -c "$deb" | awk '{print $NF}' | grep '^\./usr/bin/.' | sort | tr '\n' ' ')"
[[ $programs == "./usr/bin/orbit-raid ./usr/bin/orbit-raid-backend ./usr/bin/orbit-raid-tools " ]] ||
  fail "unexpected programs in the package: $programs"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/orbit-raid.desktop"
for size in 16 32 48 64 128 256; do
  [[ -s $scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/orbit-raid.png ]] ||
    fail "no ${size}x${size} icon"
done

# The unpacked game, from a folder outside the source tree, with no data folder named: it must
# play from the data unpacked beside it.
unset ORBIT_DATA_ROOT
cd "$scratch"
"$scratch/root/usr/bin/orbit-raid-tools" prefs --data-dir "$scratch/saves" \
  set completedTutorial int 1 >/dev/null
if ! out="$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$scratch/root/usr/bin/orbit-raid" \
  --headless --data-dir "$scratch/saves" --autoplay --frames 20000 2>&1)"; then
  echo "$out" >&2
  fail "the unpacked game did not run to the hub"
fi
grep -qF "Authored data from $scratch/root/usr/share/orbit-raid" <<<"$out" ||
  { echo "$out" >&2; fail "the unpacked game did not read its own data"; }
grep -qF "autoplay: the hub is open" <<<"$out" || { echo "$out" >&2; fail "no hub"; }
echo "The unpacked game reached the hub from its own data."
echo "$deb"
