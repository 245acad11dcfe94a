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
run_build() {
  local dir=$1; shift
  echo "== $dir: configure and build"
  cmake -S . -B "$dir" -G Ninja -DSUMTRACE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $dir: tests"
  # The end-to-end tests drive real programs on virtual displays while other tests
  # load the machine; a test that fails is run once more before it counts.
  if ! ctest --test-dir "$dir" -j "$jobs" --timeout 600 --repeat until-pass:2; then
    status=1
  fi
}

run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DSUMTRACE_SANITIZE=ON -DSUMTRACE_BENCH=OFF

if [ $status -ne 0 ]; then
  echo "Some tests failed."
fi
exit $status
