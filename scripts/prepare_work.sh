#!/usr/bin/env bash
# Prepares a working folder as the program expects it, for one edition:
# the shipped files of data/ (not its build files), the databases, shapes
# and terrain the build made, and the edition's first-run settings. A file
# already there is never overwritten, so the folder can be kept between
# runs. ./run.sh and the end-to-end test (tests/e2e) both use it.
#
#   scripts/prepare_work.sh BUILD_DIR WORK_DIR BASE
#
# BASE is the edition's base name: Veltrane or zqInst. Relative paths are
# taken from the current folder.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: scripts/prepare_work.sh BUILD_DIR WORK_DIR BASE" >&2
  exit 2
fi
case "$1" in /*) BUILD_DIR=$1 ;; *) BUILD_DIR="$(pwd)/$1" ;; esac
case "$2" in /*) WORK=$2 ;; *) WORK="$(pwd)/$2" ;; esac
BASE=$3
cd "$(dirname "$0")/.."

# The working folder: the shipped files of data/ (not its build files) and
# the generated databases and shapes, each only where it is not there yet.
mkdir -p "$WORK/data" "$WORK/configs" "$WORK/reports" "$WORK/http"
if [ -d data ]; then
  (cd data && find . -mindepth 1 \
      \( -name CMakeLists.txt -o -name 'README*' -o -name .keep -o -path ./third_party \
         -o -path ./first-run -o -path ./gates \) -prune \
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

# First run of an edition: its settings file from data/first-run/, chosen
# for a readable map around the demo flight. The program rewrites the file
# at exit, so whatever the user changes later is kept.
if [ ! -e "$WORK/$BASE.ini" ] && [ ! -e "$WORK/$BASE.bni" ] && [ -f "data/first-run/$BASE.ini" ]; then
  cp "data/first-run/$BASE.ini" "$WORK/$BASE.ini"
fi
exit 0
