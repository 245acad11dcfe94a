#!/usr/bin/env bash
# Sets up, builds and starts Sumtrace. Extra arguments are passed to the program.
# On a machine without a desktop (neither DISPLAY nor WAYLAND_DISPLAY is set) it
# writes a picture of the window after 36 spectra in step 4 instead, and names it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target sumtrace

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$PWD/build/sumtrace-snapshot.png"
  echo "No desktop to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): writing a picture of the window after 36 spectra in step 4 to $shot"
  exec build/app/sumtrace --snapshot "$shot" --step 4 --spectra 36 "$@"
fi
exec build/app/sumtrace "$@"
