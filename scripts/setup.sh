#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Sumtrace needs.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  # libraries the program links against
  libsdl2-dev libfreetype-dev libfontconfig-dev zlib1g-dev libjpeg-dev
  # fonts the windows are laid out with
  fonts-liberation2 fonts-dejavu-core
  # tests and benchmarks (libssl-dev: MD5 digests of decoded pictures; libspng-dev
  # and libgif-dev: peer decoders the image benchmarks compare with)
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libcairo2-dev libssl-dev
  libspng-dev libgif-dev
  # end-to-end tests on a virtual X display
  xvfb xdotool x11-apps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Sumtrace needs these packages; run as root:"
  echo "  apt-get install -y ${missing[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
