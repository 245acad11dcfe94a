#!/usr/bin/env bash
# Builds Sumtrace twice and runs every test in both builds:
#   build/       the normal build, warnings as errors
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
export CTEST_OUTPUT_ON_FAILURE=1
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
retried=()

# The names of the tests that failed in the last ctest run of a build.
last_failed() {
  local log="$1/Testing/Temporary/LastTestsFailed.log"
  if [ -f "$log" ]; then sed 's/^[0-9]*://' "$log"; fi
}

run_build() {
  local dir=$1; shift
  echo "== $dir: configure and build"
  cmake -S . -B "$dir" -G Ninja -DSUMTRACE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $dir: tests"
  if ctest --test-dir "$dir" -j "$jobs" --timeout 600; then
    return
  fi
  # Every failure counts, except that an end-to-end test (label e2e: a real
  # program on a virtual display, sharing the machine with everything else) that
  # failed is run once more on its own. One that passes then still counts as
  # passed, but is named in the list at the end, so that no flaky test goes unseen.
  local failed e2e name
  failed=$(last_failed "$dir")
  if [ -z "$failed" ]; then
    status=1
    return
  fi
  e2e=$(ctest --test-dir "$dir" -N -L e2e | sed -n 's/^ *Test *#[0-9]*: //p')
  while read -r name; do
    if ! grep -qxF "$name" <<<"$e2e"; then
      status=1
    elif ctest --test-dir "$dir" --timeout 600 -R "^${name//./\\.}\$"; then
      retried+=("$dir: $name")
    else
      status=1
    fi
  done <<<"$failed"
}

run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DSUMTRACE_SANITIZE=ON -DSUMTRACE_BENCH=OFF

if [ ${#retried[@]} -ne 0 ]; then
  echo "passed only on retry:"
  printf '  %s\n' "${retried[@]}"
fi
if [ $status -ne 0 ]; then
  echo "Some tests failed."
fi
exit $status
