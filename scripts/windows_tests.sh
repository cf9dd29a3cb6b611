#!/usr/bin/env bash
# The Windows subset: cross-builds zq.dll (64- and 32-bit), the stand-in and
# the Windows test programs with mingw-w64, checks both DLLs' export tables
# against link/exports.txt, and runs the test programs under wine64 on a
# virtual X display. Installs its tools first (`scripts/setup.sh
# --windows-tools`, as root).
#
# Last, Veltrane.exe runs from start to shutdown beside the stand-in, from
# the Windows package (scripts/windows_package.sh) in a folder of its own.
# Between them a 32-bit client (tests/win32/client32) loads x86/zq.dll under
# 32-bit wine and talks to the 64-bit stand-in; where 32-bit wine does not
# start (not installed, or a host that does not run 32-bit programs: found
# out by running one, scripts/wine_host.sh) that check is skipped with one
# line. Every 64-bit program runs under wine's 64-bit loader, which works on
# both kinds of host.
#
#   WIN64_BUILD_DIR, WIN32_BUILD_DIR   build folders (build-win64, build-win32)
#   BUILD_DIR                          the Linux build that makes the data
#                                      files the smoke run needs (build)
#   JOBS                               parallel jobs
# Prints the time each phase took and a closing "N passed, N failed,
# N skipped" line; a skipped check says why.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
# shellcheck source=scripts/wine_host.sh
. scripts/wine_host.sh
JOBS=${JOBS:-$(nproc)}
W64=${WIN64_BUILD_DIR:-build-win64}
W32=${WIN32_BUILD_DIR:-build-win32}
T0=$(date +%s)
phase() { echo "== windows: $1 ($(($(date +%s) - T0)) s so far)"; }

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

./scripts/setup.sh --windows-tools
phase "cross-build"
configure "$W64" x86_64
configure "$W32" i686 -DVT_BUILD_TESTS=OFF -DVT_WIN_PROGRAM=OFF
cmake --build "$W64" -j "$JOBS" --target zq veltrane-standin Veltrane test_link test_win32
cmake --build "$W32" -j "$JOBS" --target zq link32_client
BUILD_S=$(($(date +%s) - T0))

PASSED=0
FAILED=0
SKIPPED=0
skip() {  # skip <why>
  SKIPPED=$((SKIPPED + 1))
  echo "SKIPPED: $1"
}
count() {  # count <ok?> <what>
  if [ "$1" = 0 ]; then PASSED=$((PASSED + 1)); else FAILED=$((FAILED + 1)); echo "FAILED: $2"; fi
}

# ---- export tables, read from the PE files -----------------------------------
phase "program link"
# Veltrane.exe holds every object of its libraries but those listed with
# their reason, as the Linux program does (tests/CMakeLists.txt).
if ./scripts/link_check.sh x86_64-w64-mingw32-nm "$W64/bin/Veltrane.exe" \
  cmake/library_only_objects.txt "$W64/libvt_app.a" "$W64/libvt_platform.a"; then ok=0; else ok=1; fi
count $ok "Veltrane.exe lacks objects of its libraries (scripts/link_check.sh)"

phase "export tables"
WANT=$(grep -E '^[A-Za-z_]' link/exports.txt | awk '{print $2, $1}' | sort)
for dll in "$W64/bin/zq.dll" "$W32/bin/zq.dll"; do
  table=$(objdump -p "$dll")
  # "[ord-base] name" rows of the name pointer table; the ordinal base is 1.
  got=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$table" |
    sed -n 's/^[[:space:]]*\[[[:space:]]*\([0-9]*\)\][[:space:]]*\([^[:space:]]*\)$/\1 \2/p' |
    awk '{print $1 + 1, $2}' | sort)
  if [ "$got" = "$WANT" ]; then ok=0; else ok=1; diff <(echo "$WANT") <(echo "$got") | head -20 || true; fi
  count $ok "$dll: export names and ordinals differ from link/exports.txt"
  grep -q 'Name[[:space:]].*TARVIK\.dll' <<<"$table"
  count $? "$dll: the export directory does not name TARVIK.dll"
done
# 32-bit: standard call, so every export removes its own arguments; the
# decorated names ("name@8") are not exported.
if grep -q '@' <<<"$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$(objdump -p "$W32/bin/zq.dll")")"; then
  count 1 "32-bit zq.dll exports a decorated name"
else
  count 0 ""
fi

# ---- the test programs under wine --------------------------------------------
phase "wine"
export WINEPREFIX=${WINEPREFIX:-$ROOT/$W64/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# With wine32 installed, plain `wine` is its 32-bit loader: it cannot start
# at all on a host that does not run 32-bit programs, and its taskkill does
# not see 64-bit processes. The 64-bit programs run under the 64-bit loader.
WINE64=$(wine64_loader)
echo "== windows: 64-bit programs run under $WINE64"
XVFB_PID=
# start_standin <dir>: the Windows stand-in flying the demo flight in <dir>,
# its control lines read from the fifo <dir>/standin.in, held open on
# descriptor 9 (the caller closes it, exec 9>&-, to end the stand-in); waits
# until it says ready (60 s at most) and leaves its process id in STANDIN_PID.
start_standin() {
  local dir=$1 i
  mkfifo "$dir/standin.in"
  (cd "$dir" && exec "$WINE64" ./veltrane-standin.exe --demo-flight 51.4775,-0.4614,10 \
    <standin.in >standin.out 2>&1) &
  STANDIN_PID=$!
  exec 9>"$dir/standin.in"
  for i in $(seq 1 120); do
    grep -q '^ready ' "$dir/standin.out" 2>/dev/null && break
    sleep 0.5
  done
}

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    break
  done
  sleep 1
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$WINE64" wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi
BOOT_S=$(($(date +%s) - T0 - BUILD_S))
for t in test_link test_win32; do
  exe="$W64/bin/$t.exe"
  [ -f "$exe" ] || continue
  echo "== windows: $t"
  log="$W64/$t.log"
  if (cd "$W64/bin" && timeout 900 "$WINE64" "./$t.exe" --gtest_brief=1) >"$log" 2>&1; then ok=0; else ok=1; fi
  grep -E '^\[  (FAILED|SKIPPED) |Failure|^\[  PASSED  \]|Skipped|tests? ran' "$log" || true
  count $ok "$t under wine (log: $log)"
done
RUN_S=$(($(date +%s) - T0 - BUILD_S - BOOT_S))

# ---- the 32-bit library from a 32-bit program -----------------------------------
# x86/zq.dll as the package ships it (stripped), beside the 32-bit client,
# in a prefix of its own that wine made with its 32-bit half installed (a
# prefix made by wine64 alone has no 32-bit system folder); the 64-bit
# stand-in flies its demo flight in the same prefix.
phase "32-bit client"
client32() {
  if ! wine32_runs; then
    skip "32-bit client: $WINE_HOST_WHY"
    return
  fi
  local wine32=${VT_WINE32_LOADER:-/usr/lib/wine/wine}
  local prefix="$ROOT/$W32/wineprefix" dir="$ROOT/$W32/client32" standin_pid i rc log
  if [ ! -f "$prefix/drive_c/windows/syswow64/kernel32.dll" ]; then
    rm -rf "$prefix"
    WINEPREFIX=$prefix "$wine32" wineboot -i >/dev/null 2>&1 || true
    WINEPREFIX=$prefix wineserver -w || true
  fi
  rm -rf "$dir"
  mkdir -p "$dir/x86"
  i686-w64-mingw32-strip -o "$dir/x86/zq.dll" "$W32/bin/zq.dll"
  cp "$W32/bin/link32_client.exe" link/exports.txt "$W64/bin/veltrane-standin.exe" "$dir/"
  log="$dir/client.log"
  WINEPREFIX=$prefix start_standin "$dir"
  standin_pid=$STANDIN_PID
  if (cd "$dir" && WINEPREFIX=$prefix timeout 300 "$wine32" ./link32_client.exe exports.txt) >"$log" 2>&1; then
    rc=0
  else
    rc=1
  fi
  grep -E '^FAILED|^link32:' "$log" || tail -5 "$log"
  echo quit >&9
  exec 9>&-
  wait "$standin_pid" 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  count $rc "32-bit client of x86/zq.dll under wine32 (log: $log)"
}
client32

# ---- Veltrane.exe from start to shutdown --------------------------------------
# The package in a fresh folder; the stand-in flies its demo flight; the
# program must connect over the Windows transport, run on, and end in order
# when its window is closed as a user closes it (taskkill without /f posts
# WM_CLOSE to the process's windows); then exit code 0 and the run log's
# start, connect and shutdown lines.
phase "program smoke"
SMOKE_T0=$(date +%s)
smoke() {
  local linux=${BUILD_DIR:-build} dir="$ROOT/$W64/smoke" log rc standin_pid program_pid i
  if [ ! -f "$linux/data/data/Veltrane.dat" ] && [ -f "$linux/build.ninja" ]; then
    cmake --build "$linux" -j "$JOBS" --target navdata_files >/dev/null
  fi
  if [ ! -f "$linux/data/data/Veltrane.dat" ]; then
    skip "Veltrane.exe smoke: the demo's data files are not built ($linux/data/data; ./test.sh or ./scripts/setup.sh navdata_files makes them)"
    return
  fi
  # The program ends with a fatal message (which waits for a click) when it
  # gets no OpenGL surface, so the layer's OpenGL is probed first.
  local probe
  probe=$(cd "$W64/bin" && timeout 120 "$WINE64" ./test_win32.exe \
    --gtest_filter=Win32WindowTest.TheContextDrawsIntoTheWindow 2>&1 || true)
  if grep -q '^\[  SKIPPED \]' <<<"$probe"; then
    skip "Veltrane.exe smoke: wine gives no OpenGL context on this X display (wine's opengl32 needs GLX; Xvfb with Mesa's llvmpipe gives it)"
    return
  fi
  BUILD_DIR=$linux ./scripts/windows_package.sh --no-build --no-zip --out "$dir" >/dev/null
  log="$dir/Veltrane.log"
  # A fresh prefix has an empty Fonts folder, so every face the program asks
  # for would fall back to whatever the host lends wine. Wine's own free
  # fonts (Tahoma, Courier, ...) go there; files already there are kept.
  local winefonts="" d wine_bin
  wine_bin=$(readlink -f "$(command -v wine)")
  for d in /usr/share/wine/fonts /usr/lib/wine/fonts "$(dirname "$wine_bin")/../share/wine/fonts"; do
    if [ -d "$d" ]; then winefonts=$(cd "$d" && pwd); break; fi
  done
  if [ -n "$winefonts" ]; then
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" f
    mkdir -p "$fonts"
    for f in "$winefonts"/*.ttf "$winefonts"/*.fon; do
      if [ -f "$f" ] && [ ! -e "$fonts/$(basename "$f")" ]; then cp "$f" "$fonts/"; fi
    done
  fi
  start_standin "$dir"
  standin_pid=$STANDIN_PID
  (cd "$dir" && "$WINE64" ./Veltrane.exe >program.out 2>&1; echo $? >program.rc) &
  program_pid=$!
  # It connects about 10 s after it starts; a few seconds more of flight.
  for i in $(seq 1 180); do
    grep -q 'connected to fs' "$log" 2>/dev/null && break
    [ -f "$dir/program.rc" ] && break
    sleep 1
  done
  sleep 5
  "$WINE64" taskkill /im Veltrane.exe >/dev/null 2>&1 || true
  for i in $(seq 1 60); do
    [ -f "$dir/program.rc" ] && break
    sleep 1
  done
  echo quit >&9
  exec 9>&-
  wait "$standin_pid" 2>/dev/null || true
  if [ ! -f "$dir/program.rc" ]; then
    "$WINE64" taskkill /f /im Veltrane.exe >/dev/null 2>&1 || true
    wait "$program_pid" 2>/dev/null || true
  fi
  rc=$(cat "$dir/program.rc" 2>/dev/null || echo "none (still running after the close)")
  local ok=1
  [ "$rc" != 0 ] || ok=0
  count $ok "Veltrane.exe ended with exit code $rc, not 0 (run log: $log)"
  # Tahoma is wine's own; with it in the prefix the program must find it.
  if [ -n "$winefonts" ] && [ -f "$winefonts/tahoma.ttf" ]; then
    if grep -q -F "Font Tahoma not available" "$log"; then ok=1; else ok=0; fi
    count $ok "Veltrane.exe fell back from Tahoma although wine's tahoma.ttf is in the prefix (log: $log)"
  else
    skip "Veltrane.exe Tahoma check: wine has no tahoma.ttf of its own here"
  fi
  # The run log's lines in their order: start, connect, orderly shutdown.
  local want=("program start" "setup done" "connected to fs" "program end" "close all"
    "context deleted") at=0 line n
  for line in "${want[@]}"; do
    n=$(grep -n -m1 -F "$line" <(tail -n +$((at + 1)) "$log" 2>/dev/null) | cut -d: -f1 || true)
    if [ -z "$n" ]; then
      count 1 "Veltrane.exe run log lacks \"$line\" (in order; log: $log)"
      return
    fi
    at=$((at + n))
  done
  count 0 ""
}
smoke
echo "== windows: program smoke $(($(date +%s) - SMOKE_T0)) s"
echo "== windows: build ${BUILD_S} s, wine start ${BOOT_S} s, tests ${RUN_S} s"
echo "windows: $PASSED passed, $FAILED failed, $SKIPPED skipped"
[ "$FAILED" = 0 ]
