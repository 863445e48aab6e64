#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
#   scripts/test.sh             the plain build in build/ (or $ORBIT_BUILD_DIR)
#   scripts/test.sh --sanitize  the same suite built with AddressSanitizer and
#                               UndefinedBehaviorSanitizer, in build-sanitize/ (or
#                               $ORBIT_SANITIZE_BUILD_DIR); ORBIT_TEST_LABELS=REGEX limits the
#                               tiers run (for example "unit|scenario")
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sanitize=0
if [[ "${1:-}" == "--sanitize" ]]; then
  sanitize=1
fi
"$root/scripts/install-deps.sh" --tests
# House checks first: they cost seconds and fail before a long build.
"$root/scripts/check-format.sh"
"$root/scripts/check-layers.sh"
labels=()
timeout=300
if ((sanitize)); then
  build="${ORBIT_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIT_SANITIZE=ON \
    -DORBIT_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)"
  # Any report fails the test that caused it; leaks are reported at exit like any other fault.
  export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
  # Sanitized programs run a few times slower.
  timeout=900
  if [[ -n "${ORBIT_TEST_LABELS:-}" ]]; then
    labels=(-L "$ORBIT_TEST_LABELS")
  fi
else
  "$root/scripts/build.sh"
  build="${ORBIT_BUILD_DIR:-$root/build}"
fi
# No display is needed: rendering tests use the off-screen back end, and the window test
# starts an X server of its own (Xvfb, installed above, so it must not skip for lack of one).
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORBIT_REQUIRE_XVFB=1
cd "$build"
ctest --output-on-failure --timeout "$timeout" -j "$(nproc)" "${labels[@]}"
