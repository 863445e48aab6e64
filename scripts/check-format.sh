#!/usr/bin/env bash
# Fails when a C++ file has drifted from .clang-format; run before the tests because it costs seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format: clang-format is not installed" >&2
    exit 1
fi
drift=$(git ls-files -co --exclude-standard -- '*.cpp' '*.h' |
    xargs -r clang-format --dry-run 2>&1 | grep -E '^[^:]+:[0-9]+:[0-9]+: warning' | cut -d: -f1 | sort -u || true)
if [[ -n "$drift" ]]; then
    echo "check-format: these files differ from .clang-format (run: clang-format -i FILE):" >&2
    printf '  %s\n' $drift >&2
    exit 1
fi
