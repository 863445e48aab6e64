#!/usr/bin/env bash
# Plays every level of every planet RUNS times with the bot, unseeded (each run its own draw of
# the aliens' attacks), and prints the bot's win rate per level: a win is the portal reached
# with every alien killed.
#   ORBIT_BUILD_DIR=build scripts/autoplay-win-rates.sh [RUNS] [PARALLEL]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBIT_BUILD_DIR:-$root/build}"
runs="${1:-20}"
parallel="${2:-8}"
levels=$(python3 -c "
import json
p = json.load(open('$root/data/planets.json'))['PlanetParameters']
for i, planet in enumerate(p):
    for l in planet['levelsCollection']['levelParameters']:
        print(i, l['levelNumber'])")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export build work
play() {
    local planet=$1 level=$2 run=$3 dir
    dir="$(mktemp -d -p "$work")"
    local out
    out=$("$build/bin/orbit-raid" --headless --data-dir "$dir" --planet "$planet" \
        --level "$level" --autoplay 2>&1 | grep "autoplay:" || true)
    local result=lost
    if grep -q "completed in" <<<"$out" &&
        grep -qE "killed ([0-9]+) of \1 aliens" <<<"$out"; then result=won; fi
    echo "$planet $level $result" >"$work/$planet-$level-$run.result"
    rm -rf "$dir"
}
export -f play
while read -r planet level; do
    for run in $(seq 1 "$runs"); do echo "$planet $level $run"; done
done <<<"$levels" | xargs -P "$parallel" -L 1 bash -c 'play "$0" "$1" "$2"'
echo "planet level wins runs rate"
cat "$work"/*.result | sort -k1,1n -k2,2n | awk '
    { key = $1 " " $2; runs[key]++; if ($3 == "won") wins[key]++; if (!(key in seen)) { seen[key] = 1; order[n++] = key } }
    END { for (i = 0; i < n; i++) { k = order[i]; printf "%s %d %d %.0f%%\n", k, wins[k], runs[k], 100 * wins[k] / runs[k] } }'
