#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program: the simulator
# interface-module stand-in flying its demo flight, and Veltrane beside it,
# in a working folder prepared from data/ and the data files made at build
# time.
#
#   ./run.sh                  the moving map
#   ./run.sh --instructor     the instructor station (zqInst)
#   ./run.sh [--instructor] -- ARGS   ARGS go to the program's command line
#
# The working folder (./work unless VELTRANE_WORK names another) is kept
# between runs, so the settings files, logs and moved databases stay; files
# already there are never overwritten. Closing the window (or Ctrl+C) ends
# the program in order, then the stand-in.
#
# Without a display ($DISPLAY empty) the same demo runs under Xvfb for a
# short while (VELTRANE_DEMO_SECONDS, default 20), a screenshot of the map
# window is written to $BUILD_DIR/demo-map.png and its path printed.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
BIN="$ROOT/$BUILD_DIR/bin"
WORK=${VELTRANE_WORK:-$ROOT/work}
EXE="$BIN/Veltrane"
BASE=Veltrane
ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --instructor) BASE=zqInst; shift ;;
    --) shift; ARGS=("$@"); break ;;
    *) ARGS+=("$1"); shift ;;
  esac
done

for f in "$EXE" "$BIN/veltrane-standin" "$BIN/libzq.so"; do
  if [ ! -e "$f" ]; then
    echo "not built yet: $f" >&2
    exit 1
  fi
done

# The instructor edition is the same program under a name containing
# "inst", beside the link library (a hard link keeps the name it runs by).
if [ "$BASE" = zqInst ]; then
  ln -f "$EXE" "$BIN/zqInst" 2>/dev/null || cp -f "$EXE" "$BIN/zqInst"
  EXE="$BIN/zqInst"
fi

# The working folder: the shipped files of data/ (not its build files) and
# the generated databases and shapes, each only where it is not there yet.
mkdir -p "$WORK/data" "$WORK/configs" "$WORK/reports" "$WORK/http"
if [ -d data ]; then
  (cd data && find . -mindepth 1 \
      \( -name CMakeLists.txt -o -name 'README*' -o -name .keep -o -path ./third_party \) -prune \
      -o -type f -print) | while read -r f; do
    mkdir -p "$WORK/$(dirname "$f")"
    cp -n "data/$f" "$WORK/$f"
  done
fi
if [ -d "$BUILD_DIR/data/data" ]; then
  for f in "$BUILD_DIR"/data/data/*; do
    [ -f "$f" ] && cp -n "$f" "$WORK/data/"
  done
fi
# The world outline (<base>.wrl) lies in the working folder itself.
if [ -d "$BUILD_DIR/data/work" ]; then
  for f in "$BUILD_DIR"/data/work/*; do
    [ -f "$f" ] && cp -n "$f" "$WORK/"
  done
fi
# The demo's terrain tiles go where the program looks for tiles.
if [ -d "$BUILD_DIR/data/terrain" ]; then
  mkdir -p "$WORK/terrain"
  for f in "$BUILD_DIR"/data/terrain/*; do
    [ -f "$f" ] && cp -n "$f" "$WORK/terrain/"
  done
fi

# First run of the demo: a settings file that shows the layers around the
# demo flight, north up at 60 NM, without the start-up logo ("kasmoor" as the
# location skips it). The program rewrites the file at exit, so whatever the
# user changes later is kept.
if [ ! -e "$WORK/$BASE.ini" ] && [ ! -e "$WORK/$BASE.bni" ]; then
  printf '%s\r\n' "[$BASE INI file]" "[Instructor]" "LocationName=kasmoor" "[Display]" \
    "ShowVOR=On" "ShowNDB=On" "ShowILS=On" "ShowAirp=On" "ShowRwy=On" "ShowID=On" \
    "AircraftHeading=Off" "Zoom=-60" >"$WORK/$BASE.ini"
fi

# The stand-in serves in a runtime folder of this run only.
IPC=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-ipc.XXXXXX")
chmod 700 "$IPC"
STANDIN_OUT="$IPC/standin.txt"
"$BIN/veltrane-standin" --ipc-dir "$IPC" --demo-flight 51.4775,-0.4614,10 \
  </dev/null >"$STANDIN_OUT" 2>&1 &
STANDIN=$!
PROGRAM=""
XVFB=""
cleanup() {
  for pid in "$PROGRAM" "$STANDIN" "$XVFB"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$IPC"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
  grep -q '^ready ' "$STANDIN_OUT" 2>/dev/null && break
  if ! kill -0 "$STANDIN" 2>/dev/null; then
    cat "$STANDIN_OUT" >&2
    exit 1
  fi
  sleep 0.1
done

echo "working folder: $WORK (run log $WORK/$(basename "$EXE").log)"
cd "$WORK"

# Without a display the demo runs under Xvfb for a while, then a screenshot.
HEADLESS=0
if [ -z "${DISPLAY:-}" ]; then
  HEADLESS=1
  SECONDS_TO_RUN=${VELTRANE_DEMO_SECONDS:-20}
  n=99
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  echo "No display (\$DISPLAY is empty): running the demo under Xvfb :$n for ${SECONDS_TO_RUN} s"
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$IPC/xvfb.txt" 2>&1 &
  XVFB=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  export DISPLAY=":$n"
fi

VELTRANE_IPC_DIR="$IPC" "$EXE" ${ARGS[@]+"${ARGS[@]}"} &
PROGRAM=$!

# The map window: the largest visible window whose name holds the edition's
# title (the loading screen is smaller, and hidden by then). A first run
# has no window size in its settings yet and opens a tiny window: it is
# made 1024 x 768 (the program keeps the size at exit).
map_window() {
  local best="" area=0 id WIDTH HEIGHT
  for id in $(xdotool search --onlyvisible --name "Veltrane - Build|zuVizadoreva - Build" 2>/dev/null); do
    WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
    if [ $((WIDTH * HEIGHT)) -gt "$area" ]; then
      area=$((WIDTH * HEIGHT))
      best="$id $WIDTH $HEIGHT"
    fi
  done
  echo "$best"
}
WIN=""
if command -v xdotool >/dev/null; then
  for _ in $(seq 1 300); do
    kill -0 "$PROGRAM" 2>/dev/null || break
    WIN=$(map_window)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  read -r WIN_ID WIN_W WIN_H <<<"${WIN:-x 0 0}"
  if [ -n "$WIN" ] && { [ "$WIN_W" -lt 640 ] || [ "$WIN_H" -lt 480 ]; }; then
    xdotool windowsize "$WIN_ID" 1024 768 || true
  fi
fi

if [ "$HEADLESS" = 0 ]; then
  set +e
  wait "$PROGRAM"
  status=$?
  set -e
  PROGRAM=""
  exit $status
fi

SHOT="$ROOT/$BUILD_DIR/demo-map.png"
sleep "$SECONDS_TO_RUN"
if ! kill -0 "$PROGRAM" 2>/dev/null; then
  echo "the program ended early; see its run log in $WORK" >&2
  exit 1
fi
if [ -n "$WIN" ]; then xwd -silent -id "$WIN_ID" >"$IPC/map.xwd"; else xwd -silent -root >"$IPC/map.xwd"; fi
convert "xwd:$IPC/map.xwd" "png:$SHOT.tmp" && mv "$SHOT.tmp" "$SHOT"
echo "screenshot of the map: $SHOT"
