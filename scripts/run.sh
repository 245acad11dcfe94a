#!/usr/bin/env bash
# Sets up, builds and starts Sumtrace. Extra arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target sumtrace
exec build/app/sumtrace "$@"
