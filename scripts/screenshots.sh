#!/usr/bin/env bash
# Writes a picture of every instructor page at 1024 x 768 and 1920 x 1080
# (or the sizes given) into a folder, as PNG files <page>-<w>x<h>.png, for a
# person to look at. The program draws each page with its own painter in a
# window of a private Xvfb server; no simulator is needed.
# usage: scripts/screenshots.sh [FOLDER [WxH...]]   (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$ROOT/$BUILD_DIR" ;; esac
OUT=${1:-$BUILD_DIR/screenshots}
shift || true
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1024x768 1920x1080)
case "$OUT" in /*) ;; *) OUT="$ROOT/$OUT" ;; esac

cmake --build "$BUILD_DIR" -j"${JOBS:-3}" --target page_shots Veltrane zq >/dev/null
BIN="$BUILD_DIR/bin"
ln -f "$BIN/Veltrane" "$BIN/zqInst" 2>/dev/null || cp -f "$BIN/Veltrane" "$BIN/zqInst"
mkdir -p "$OUT"

RUN=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-shots.XXXXXX")
XVFB=""
cleanup() {
  [ -z "$XVFB" ] || kill "$XVFB" 2>/dev/null || true
  rm -rf "$RUN"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 2048x1280x24 -nolisten tcp 3>"$RUN/display" >"$RUN/xvfb.txt" 2>&1 &
XVFB=$!
n=""
for _ in $(seq 1 100); do
  n=$(tr -dc 0-9 <"$RUN/display" 2>/dev/null || true)
  [ -n "$n" ] && break
  sleep 0.1
done
[ -n "$n" ] || { echo "Xvfb did not start" >&2; cat "$RUN/xvfb.txt" >&2; exit 1; }

DISPLAY=":$n" SDL_VIDEODRIVER=x11 "$BIN/page_shots" "$RUN" "${SIZES[@]}" >/dev/null
for f in "$RUN"/*.ppm; do
  convert "$f" "png:$OUT/$(basename "${f%.ppm}").png"
done
echo "pictures of every page in $OUT"
