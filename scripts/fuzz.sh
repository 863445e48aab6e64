#!/usr/bin/env bash
# Fuzzes one target with libFuzzer for a number of seconds:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is one of map_loader, records_loader, input_script, envelope, ab_answer. The build is
# clang with AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ (or
# $ORBIT_FUZZ_BUILD_DIR). The run starts from the committed seeds in tests/fuzz/corpus/TARGET
# and grows its own corpus in build-fuzz/corpus/TARGET; a crashing input is written to
# build-fuzz/findings/TARGET/ and the script fails. Copy a finding into the committed corpus
# once it is fixed: the suite replays that folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if (($# < 2)); then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
seeds="$root/tests/fuzz/corpus/$target"
if [[ ! -d "$seeds" ]]; then
  echo "fuzz: no target \"$target\" (no seed corpus in tests/fuzz/corpus/$target)" >&2
  exit 2
fi
"$root/scripts/install-deps.sh" --fuzz
build="${ORBIT_FUZZ_BUILD_DIR:-$root/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORBIT_FUZZ=ON -DORBIT_BUILD_TESTS=OFF -DORBIT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "fuzz_$target"
work="$build/corpus/$target"
findings="$build/findings/$target"
runs="$build/runs/$target"
mkdir -p "$work" "$findings" "$runs"
# libFuzzer writes its job logs (fuzz-N.log) into the working folder: one per target.
cd "$runs"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/bin/fuzz_$target" "$work" "$seeds" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 "$@"
