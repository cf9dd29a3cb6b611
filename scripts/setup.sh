#!/usr/bin/env bash
# Shared by test.sh and run.sh: install what is missing (as root, from
# Debian's packages), then configure and build into ./build.
#
#   scripts/setup.sh              builds everything (tests and benchmarks too)
#   scripts/setup.sh TARGET...    builds only the named CMake targets
#   scripts/setup.sh --windows-tools
#                                 installs only the Windows tools (mingw-w64
#                                 cross compilers, wine64, and wine32 from
#                                 the i386 architecture) and builds nothing;
#                                 scripts/windows_tests.sh uses them
set -euo pipefail

WINDOWS_PACKAGES=(
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 wine wine64 xvfb googletest
)

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libfreetype-dev libfontconfig-dev
  fonts-dejavu-core fonts-liberation2 fonts-wine
  libgtest-dev googletest libbenchmark-dev
  xvfb xdotool x11-apps imagemagick
  geographiclib-tools shapelib
  libxml2-utils
)

# install_missing PACKAGE...: installs those not installed yet (as root).
install_missing() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "missing packages (run as root to install): ${missing[*]}" >&2
    return 1
  fi
}

# install_wine32: 32-bit wine, which runs 32-bit programs beside 64-bit ones
# (the 32-bit link library's test client). It comes from the i386
# architecture, added first. Prints one line and fails when it cannot be
# had; the caller goes on without it.
install_wine32() {
  if dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "wine32 is not installed (as root: dpkg --add-architecture i386; apt-get update; apt-get install wine32)" >&2
    return 1
  fi
  echo "installing: wine32 (i386)"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then dpkg --add-architecture i386; fi
  if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends wine32:i386; } >/dev/null 2>&1; then
    echo "wine32 could not be installed from the package sources" >&2
    return 1
  fi
}

if [ "${1:-}" = "--windows-tools" ]; then
  install_missing "${WINDOWS_PACKAGES[@]}"
  install_wine32 || true
  exit
fi

install_missing "${PACKAGES[@]}"

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j "$JOBS" --target "$@"
else
  cmake --build "$BUILD_DIR" -j "$JOBS"
fi
