#!/usr/bin/env bash
# Installs what is missing, builds what the demo runs, and starts it: the
# simulator interface-module stand-in flying its demo flight, and Veltrane
# beside it, in a working folder prepared from data/ and the data files made
# at build time. `./run.sh --help` prints the usage.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  cat <<'EOF'
usage: ./run.sh [--instructor] [-- ARGS...]
       ./run.sh --help

Builds the program, the link library, the stand-in and the data (not the
tests), prepares the working folder and starts the stand-in flying a demo
flight near London Heathrow with Veltrane beside it.

  --instructor   the instructor station (the program started as zqInst)
                 instead of the moving map
  --help, -h     this text
  -- ARGS        ARGS go to the program's command line (hardware, script,
                 objects, flightmodel, davazedede, hwnd=<X11 window id>)

The program connects about 10 s after it starts. Close its window (or press
Ctrl+C here) to end it; the stand-in ends with it.

Without a display ($DISPLAY empty) the demo runs under Xvfb: once the
program has connected and drawn the live aircraft, a screenshot of its
window is written to $BUILD_DIR/demo-map.png (or demo-instructor.png), and
the run ends by itself.

Environment (relative paths are taken from the folder of run.sh):
  VELTRANE_WORK          working folder (default ./work); kept between runs
  BUILD_DIR              build folder (default ./build)
  JOBS                   parallel build jobs (default: all cores)
  VELTRANE_IPC_DIR       the folder where the stand-in and the program meet
                         (default: a new folder for this run, removed at the
                         end)
  VELTRANE_DEMO_TIMEOUT  headless run: seconds to wait for live data before
                         giving up (default 180)
  VELTRANE_SCREENSHOT    headless run: where the screenshot goes (PNG)
  VELTRANE_NO_BUILD=1    use what is built already (no install, no build)
  VELTRANE_MOUNTS        Windows roots to local folders (default: the
                         simulator's C:\ is the working folder's demo-share/,
                         with the demo's flight plan in its fsplans folder)
EOF
}

BASE=Veltrane
ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --instructor) BASE=zqInst; shift ;;
    --) shift; ARGS=("$@"); break ;;
    *)
      echo "run.sh: unknown option: $1 (arguments for the program go after --)" >&2
      usage >&2
      exit 2
      ;;
  esac
done

# Only what the demo runs: the program, the link library it loads, the
# stand-in and the data files (./test.sh builds everything).
if [ "${VELTRANE_NO_BUILD:-0}" != 1 ]; then
  ./scripts/setup.sh Veltrane zq veltrane-standin navdata_files
fi

ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$ROOT/$BUILD_DIR" ;; esac
BIN="$BUILD_DIR/bin"
WORK=${VELTRANE_WORK:-$ROOT/work}
case "$WORK" in /*) ;; *) WORK="$ROOT/$WORK" ;; esac
EXE="$BIN/Veltrane"

for f in "$EXE" "$BIN/veltrane-standin" "$BIN/libzq.so"; do
  if [ ! -e "$f" ]; then
    echo "not built yet: $f" >&2
    exit 1
  fi
done

# The instructor edition is the same program under a name containing
# "inst", beside the link library (a hard link keeps the name it runs by).
# Each edition's main window has its own caption.
if [ "$BASE" = zqInst ]; then
  ln -f "$EXE" "$BIN/zqInst" 2>/dev/null || cp -f "$EXE" "$BIN/zqInst"
  EXE="$BIN/zqInst"
  CAPTION='^zuVizadoreva - Brelune'
  SHOT=${VELTRANE_SCREENSHOT:-$BUILD_DIR/demo-instructor.png}
else
  CAPTION='^Brelune Veltrane - Build'
  SHOT=${VELTRANE_SCREENSHOT:-$BUILD_DIR/demo-map.png}
fi

case "$SHOT" in /*) ;; *) SHOT="$ROOT/$SHOT" ;; esac

# The working folder, as scripts/prepare_work.sh fills it (the end-to-end
# test prepares its own the same way).
./scripts/prepare_work.sh "$BUILD_DIR" "$WORK" "$BASE"

# The simulator's drive C:\ is the working folder's demo-share/, whose
# fsplans folder holds the demo's flight plan (unless mounts are given).
export VELTRANE_MOUNTS="${VELTRANE_MOUNTS:-C:\\=$WORK/demo-share/}"

# The stand-in serves in a folder of this run only, unless VELTRANE_IPC_DIR
# names one.
if [ -n "${VELTRANE_IPC_DIR:-}" ]; then
  IPC=$VELTRANE_IPC_DIR
  case "$IPC" in /*) ;; *) IPC="$ROOT/$IPC" ;; esac
  mkdir -p "$IPC"
  OWN_IPC=0
else
  IPC=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-ipc.XXXXXX")
  OWN_IPC=1
fi
chmod 700 "$IPC"
RUN_FILES=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-run.XXXXXX")
STANDIN_OUT="$RUN_FILES/standin.txt"
HEADLESS=0
[ -n "${DISPLAY:-}" ] || HEADLESS=1
# A headless run counts the stand-in's exchanges as the program's cycles
# (each connected cycle polls once, then draws).
EXCHANGES="$RUN_FILES/exchanges.txt"
# Its radios are tuned to stations round the demo flight
# (scripts/demo_radios.seed), which the map rings.
STANDIN_ARGS=(--ipc-dir "$IPC" --demo-flight 51.4775,-0.4614,10 --seed "$ROOT/scripts/demo_radios.seed")
[ "$HEADLESS" = 0 ] || STANDIN_ARGS+=(--log "$EXCHANGES")

PROGRAM=""
STANDIN=""
XVFB=""
# The number of lines in a file, 0 while it is not there.
lines() { if [ -e "$1" ]; then wc -l <"$1"; else echo 0; fi; }
# Ends one child: TERM, then KILL if it is still there after $2 seconds.
stop() {
  local pid=$1 limit=$2 i
  kill "$pid" 2>/dev/null || return 0
  for ((i = 0; i < limit * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  # The program first, so that its exit procedure still reaches the
  # stand-in; X last.
  [ -z "$PROGRAM" ] || stop "$PROGRAM" 30
  [ -z "$STANDIN" ] || stop "$STANDIN" 5
  [ -z "$XVFB" ] || stop "$XVFB" 5
  [ "$OWN_IPC" = 0 ] || rm -rf "$IPC"
  rm -rf "$RUN_FILES"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$BIN/veltrane-standin" "${STANDIN_ARGS[@]}" </dev/null >"$STANDIN_OUT" 2>&1 &
STANDIN=$!
for _ in $(seq 1 100); do
  grep -q '^ready ' "$STANDIN_OUT" 2>/dev/null && break
  if ! kill -0 "$STANDIN" 2>/dev/null; then
    cat "$STANDIN_OUT" >&2
    exit 1
  fi
  sleep 0.1
done

LOG="$WORK/$(basename "$EXE").log"
echo "working folder: $WORK (run log $LOG)"
echo "stand-in (process $STANDIN): flying the demo flight, meeting the program in $IPC"
cd "$WORK"

if [ "$HEADLESS" = 1 ]; then
  TIMEOUT=${VELTRANE_DEMO_TIMEOUT:-180}
  # The X server picks a free display number itself and writes it to fd 3
  # once it takes connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$RUN_FILES/display" >"$RUN_FILES/xvfb.txt" 2>&1 &
  XVFB=$!
  n=""
  for _ in $(seq 1 200); do
    if [ "$(lines "$RUN_FILES/display")" -ge 1 ]; then
      n=$(tr -dc 0-9 <"$RUN_FILES/display")
      break
    fi
    if ! kill -0 "$XVFB" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "Xvfb did not start:" >&2
    cat "$RUN_FILES/xvfb.txt" >&2
    exit 1
  fi
  export DISPLAY=":$n"
  # The program's window must be an X window of this server, whatever video
  # driver the caller's environment names.
  export SDL_VIDEODRIVER=x11
  echo "no display (\$DISPLAY is empty): running the demo under Xvfb $DISPLAY until it shows live data"
fi

# The program starts its run log afresh; a headless run reads it, so the
# last run's lines must not be taken for this one's.
[ "$HEADLESS" = 0 ] || rm -f "$LOG"
VELTRANE_IPC_DIR="$IPC" "$EXE" ${ARGS[@]+"${ARGS[@]}"} &
PROGRAM=$!
echo "program started; it connects to the stand-in about 10 s from now"

# The main window: the largest visible window with the edition's caption
# (the loading screen has another). Prints "id width height".
main_window() {
  local best="" area=0 id WIDTH HEIGHT
  for id in $(xdotool search --onlyvisible --name "$CAPTION" 2>/dev/null); do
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
  for _ in $(seq 1 600); do
    kill -0 "$PROGRAM" 2>/dev/null || break
    WIN=$(main_window)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  read -r WIN_ID WIN_W WIN_H <<<"${WIN:-x 0 0}"
  # A settings record may hold a window too small to use (one saved by an
  # older build held 136 x 39): it is made 1024 x 768, which the program
  # keeps at exit.
  if [ -n "$WIN" ] && { [ "$WIN_W" -lt 640 ] || [ "$WIN_H" -lt 480 ]; }; then
    echo "the window was ${WIN_W} x ${WIN_H}; made 1024 x 768"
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

# Headless: wait for live data on the map, not for a time. The run log
# says when the link is up; from there the stand-in's exchange log counts
# the program's cycles, each of which draws the map with the new position.
deadline=$((SECONDS + TIMEOUT))
since=""
while :; do
  if ! kill -0 "$PROGRAM" 2>/dev/null; then
    echo "the program ended early; see its run log $LOG" >&2
    PROGRAM=""
    exit 1
  fi
  if [ -z "$since" ] && grep -q 'connected to fs' "$LOG" 2>/dev/null; then
    since=$(lines "$EXCHANGES")
  fi
  [ -n "$since" ] && [ "$(lines "$EXCHANGES")" -ge $((since + 40)) ] && break
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "no live data on the map after ${TIMEOUT} s; see the run log $LOG" >&2
    exit 1
  fi
  sleep 0.2
done
if [ -z "$WIN" ]; then WIN=$(main_window); read -r WIN_ID WIN_W WIN_H <<<"${WIN:-x 0 0}"; fi
if [ -n "$WIN" ]; then
  xwd -silent -id "$WIN_ID" >"$RUN_FILES/shot.xwd"
else
  xwd -silent -root >"$RUN_FILES/shot.xwd"
fi
convert "xwd:$RUN_FILES/shot.xwd" "png:$SHOT.tmp" && mv "$SHOT.tmp" "$SHOT"
echo "screenshot of the live map: $SHOT"

# The run ends by itself, in order: the exit procedure saves the settings
# and tells the simulator.
kill "$PROGRAM" 2>/dev/null || true
set +e
for _ in $(seq 1 300); do kill -0 "$PROGRAM" 2>/dev/null || break; sleep 0.1; done
kill -9 "$PROGRAM" 2>/dev/null || true
wait "$PROGRAM"
status=$?
set -e
PROGRAM=""
[ "$status" = 0 ] || echo "the program ended with status $status; see its run log $LOG" >&2
exit "$status"
