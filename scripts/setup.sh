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
  # the desktop's names for the user's folders (where saved pictures and data go)
  xdg-user-dirs
  # tests and benchmarks (libssl-dev: MD5 digests of decoded pictures; libspng-dev
  # and libgif-dev: peer decoders the image benchmarks compare with)
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libcairo2-dev libssl-dev
  libspng-dev libgif-dev
  # end-to-end tests on a virtual X display
  xvfb xdotool x11-apps
  # the install test and the Debian package: checking the menu entry, the AppStream
  # data and the manual pages; dependencies of the package (dpkg-shlibdeps, file)
  desktop-file-utils appstream man-db groff-base dpkg-dev file
)
# Installed when the archive has them; the checks that use them are skipped without.
optional=(
  lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

missing_optional=()
for p in "${optional[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing_optional+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_optional[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -eq 0 ]; then
    echo "Optional checks are skipped without these packages (as root: apt-get install -y ${missing_optional[*]})"
    exit 0
  fi
  echo "Sumtrace needs these packages; run as root:"
  echo "  apt-get install -y ${missing[*]} ${missing_optional[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
for p in "${missing_optional[@]}"; do
  if apt-cache show "$p" >/dev/null 2>&1; then
    missing+=("$p")
  else
    echo "The package archive has no $p; the checks that use it are skipped."
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
