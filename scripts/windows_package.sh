#!/usr/bin/env bash
# Builds the Windows package: Veltrane.exe (64-bit), its link library
# zq.dll, the 32-bit zq.dll for 32-bit programs that speak to the link, the
# stand-in veltrane-standin.exe, and the working folder's data files, gathered
# into one folder and a zip of it. `scripts/windows_package.sh --help` prints
# the usage.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

usage() {
  cat <<'EOF'
usage: scripts/windows_package.sh [--out DIR] [--no-zip] [--no-build]

Cross-builds the Windows programs with mingw-w64 (installing it first when
run as root), builds the data files with the Linux build, and gathers them:

  DIR/Veltrane.exe            the program (64-bit); a copy named zqInst.exe
                              is the instructor station
  DIR/zq.dll                  the link library the program loads (64-bit)
  DIR/x86/zq.dll              the same library for 32-bit programs
  DIR/veltrane-standin.exe    the stand-in for the simulator's interface
                              module, to try the program without a simulator
  DIR/data/, DIR/configs/ ... the working folder's files
  DIR/Veltrane.bni, zqInst.bni  first-run settings (copied to <base>.ini by
                              the program when that file does not exist yet)

  --out DIR    where to gather (default build-win64/Veltrane-windows); a zip
               of it is written beside it (DIR.zip)
  --no-zip     no zip
  --no-build   use what is built already

Environment: WIN64_BUILD_DIR, WIN32_BUILD_DIR (build-win64, build-win32),
BUILD_DIR (the Linux build that makes the data files, build), JOBS.
EOF
}

W64=${WIN64_BUILD_DIR:-build-win64}
W32=${WIN32_BUILD_DIR:-build-win32}
LINUX=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
OUT=""
ZIP=1
BUILD=1
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --out) OUT=${2:?--out wants a folder}; shift 2 ;;
    --no-zip) ZIP=0; shift ;;
    --no-build) BUILD=0; shift ;;
    *) echo "windows_package.sh: unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
OUT=${OUT:-$W64/Veltrane-windows}

if [ "$BUILD" = 1 ]; then
  # Only the cross compilers: packaging runs no Windows program, so it needs
  # no wine.
  ./scripts/setup.sh --cross-tools
  LAUNCHER=()
  if command -v ccache >/dev/null; then
    LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  configure() {  # configure <dir> <arch> [cmake args]
    local dir=$1 arch=$2
    shift 2
    if [ ! -f "$dir/build.ninja" ]; then
      cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DVT_WIN_ARCH="$arch" \
        "${LAUNCHER[@]}" "$@" >/dev/null
    fi
  }
  configure "$W64" x86_64
  configure "$W32" i686 -DVT_BUILD_TESTS=OFF -DVT_WIN_PROGRAM=OFF
  cmake --build "$W64" -j "$JOBS" --target Veltrane zq veltrane-standin
  cmake --build "$W32" -j "$JOBS" --target zq
  # The data files are made by tools that run here (the Linux build).
  BUILD_DIR=$LINUX JOBS=$JOBS ./scripts/setup.sh navdata_files
fi

for f in "$W64/bin/Veltrane.exe" "$W64/bin/zq.dll" "$W64/bin/veltrane-standin.exe" \
  "$W32/bin/zq.dll" "$LINUX/data/data/Veltrane.dat"; do
  if [ ! -e "$f" ]; then
    echo "windows_package.sh: not built yet: $f" >&2
    exit 1
  fi
done

rm -rf "$OUT"
mkdir -p "$OUT/x86" "$OUT/data" "$OUT/configs" "$OUT/reports"
# Without their debugging information the programs are a tenth of the size.
STRIP=x86_64-w64-mingw32-strip
for f in Veltrane.exe zq.dll veltrane-standin.exe; do
  "$STRIP" -o "$OUT/$f" "$W64/bin/$f"
done
i686-w64-mingw32-strip -o "$OUT/x86/zq.dll" "$W32/bin/zq.dll"

# The shipped files of data/ (not its build files), as run.sh lays them out.
(cd data && find . -mindepth 1 \
    \( -name CMakeLists.txt -o -name 'README*' -o -name .keep -o -path ./first-run -o -path ./gates \
       -o -path ./demo-share \) -prune -o -type f -print) | while read -r f; do
  mkdir -p "$OUT/$(dirname "$f")"
  cp "data/$f" "$OUT/$f"
done
cp "$LINUX"/data/data/* "$OUT/data/"
cp "$LINUX"/data/work/* "$OUT/"
if [ -d "$LINUX/data/terrain" ]; then
  mkdir -p "$OUT/terrain"
  cp "$LINUX"/data/terrain/* "$OUT/terrain/"
fi
for base in Veltrane zqInst; do
  [ -f "data/first-run/$base.ini" ] && cp "data/first-run/$base.ini" "$OUT/$base.bni"
done

if [ "$ZIP" = 1 ]; then
  rm -f "$OUT.zip"
  (cd "$(dirname "$OUT")" && cmake -E tar cf "$(basename "$OUT").zip" --format=zip "$(basename "$OUT")")
  echo "windows package: $OUT ($OUT.zip)"
else
  echo "windows package: $OUT"
fi
