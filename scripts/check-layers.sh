#!/usr/bin/env bash
# Fails when a file of a library includes a header of a library above it, or game code includes
# a third-party library that only the platform seams may use. The table mirrors the library
# edges of src/CMakeLists.txt; run before the build because it costs a second.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src"

# Folder -> the folders its files may include (its own folder always).
declare -A allowed=(
    [platform]=""
    [backend]="platform"
    [core]="platform"
    [network]="core platform"
    [analytics]="network core platform"
    [monetisation]="analytics network core platform"
    [looks]="monetisation analytics network core platform"
    [actors]="looks monetisation analytics network core platform"
    [level]="actors looks monetisation analytics network core platform"
    [hub]="level actors looks monetisation analytics network core platform"
    [content]="hub level actors looks monetisation analytics network core platform"
    [app]="*"
    [tools]="*"
)
# Third-party headers that only platform/ (and, beside it, backend/) may include.
seam_only='^(SDL|box2d/|sqlite3\.h|curl/|httplib\.h|spdlog/)'
# Platform headers that show Box2D types: for platform code (and tests) only. Game code uses
# Physics2D, the colliders and the bodies.
platform_internal='^platform/physics/(PhysicsWorld|PhysicsMath|ContactRecorder)\.h$'

failures=0
fail() {
    echo "check-layers: $1" >&2
    failures=$((failures + 1))
}

while IFS= read -r file; do
    folder="${file%%/*}"
    [[ "$file" == */* ]] || continue
    if [[ ! -v "allowed[$folder]" ]]; then
        fail "$file: src/$folder is not in the layer table of scripts/check-layers.sh"
        continue
    fi
    may="${allowed[$folder]}"
    while IFS= read -r line; do
        if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]]; then
            target="${BASH_REMATCH[1]}"
            if [[ "$target" == platform && "$folder" != platform && "$folder" != backend ]]; then
                [[ "$line" =~ \"(platform/[^\"]+)\" ]]
                header="${BASH_REMATCH[1]}"
                if [[ "$header" =~ $platform_internal ]]; then
                    fail "$file includes $header: it shows Box2D types; use platform/physics/Physics2D.h"
                fi
                continue
            fi
            [[ "$target" == "$folder" || "$may" == "*" || " $may " == *" $target "* ]] && continue
            [[ -d "$target" ]] || continue  # a sibling header of the same folder
            fail "$file includes $target/ (src/$folder may include: ${may:-nothing else})"
        elif [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]]; then
            header="${BASH_REMATCH[1]}"
            [[ "$folder" == platform || "$folder" == backend ]] && continue
            [[ "$header" =~ $seam_only ]] || continue
            fail "$file includes <$header>: only src/platform may use it"
        fi
    done < "$file"
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort)

if ((failures > 0)); then
    echo "check-layers: $failures include(s) cross the layers" >&2
    exit 1
fi
