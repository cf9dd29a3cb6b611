#!/usr/bin/env bash
# Shared by test.sh and run.sh: install what is missing (as root, from
# Debian's packages), then configure and build into ./build.
#
#   scripts/setup.sh              builds everything (tests and benchmarks too)
#   scripts/setup.sh TARGET...    builds only the named CMake targets
#   scripts/setup.sh --cross-tools
#                                 installs only what the Windows package
#                                 needs (mingw-w64 cross compilers) and
#                                 builds nothing; scripts/windows_package.sh
#                                 uses it
#   scripts/setup.sh --windows-tools
#                                 installs the Windows tools (the cross
#                                 compilers, wine64, Xvfb, and wine32 from
#                                 the i386 architecture where this host runs
#                                 32-bit programs) and builds nothing;
#                                 scripts/windows_tests.sh uses them
set -euo pipefail
# shellcheck source=scripts/wine_host.sh
. "$(dirname "$0")/wine_host.sh"

# The Windows build: the cross compilers, and GoogleTest's sources, which the
# Windows build folder (shared with the Windows tests) builds its test
# programs from.
CROSS_PACKAGES=(
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 googletest
)
# Running the Windows programs: wine (its 64-bit loader) on a virtual display.
WINDOWS_PACKAGES=("${CROSS_PACKAGES[@]}" wine wine64 xvfb)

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
# architecture, added first with its C library, whose loader is then run
# once: on a host that does not run 32-bit programs wine32 would install
# but never start, so it is left out. Prints one line and fails when wine32
# is not there to use; the caller goes on without it.
install_wine32() {
  if wine32_runs; then
    return 0
  fi
  if [ -x "${VT_WINE32_LOADER:-/usr/lib/wine/wine}" ]; then
    echo "wine32 is installed but cannot be used: $WINE_HOST_WHY; 64-bit programs run under wine64" >&2
    return 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "wine32 is not installed (as root: dpkg --add-architecture i386; apt-get update; apt-get install libc6:i386; then, if /lib/ld-linux.so.2 --version runs, apt-get install wine32)" >&2
    return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then dpkg --add-architecture i386; fi
  if [ ! -e "${VT_LOADER32:-/lib/ld-linux.so.2}" ]; then
    echo "installing: libc6:i386 (to find out whether this host runs 32-bit programs)"
    if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends libc6:i386; } >/dev/null 2>&1; then
      echo "wine32 left out: the i386 C library could not be installed from the package sources" >&2
      return 1
    fi
  fi
  if ! runs_32bit; then
    echo "wine32 left out: $WINE_HOST_WHY" >&2
    return 1
  fi
  echo "installing: wine32 (i386)"
  if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends wine32:i386; } >/dev/null 2>&1; then
    echo "wine32 could not be installed from the package sources" >&2
    return 1
  fi
}

if [ "${1:-}" = "--cross-tools" ]; then
  install_missing "${CROSS_PACKAGES[@]}"
  exit
fi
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
