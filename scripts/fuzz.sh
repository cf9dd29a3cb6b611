#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz and runs each for a budget of
# seconds over its checked-in corpus (fuzz/corpus/<target>/). Any crash,
# sanitizer report or failed check fails the script; the input that did it
# is kept in build-fuzz/fuzz-artifacts/.
#
#   scripts/fuzz.sh            5 s per target (what the tests run)
#   scripts/fuzz.sh 600        ten minutes per target
#
# The same build compiles the link library, the stand-in and the program
# with clang, so it also keeps them compiling with clang. It installs
# nothing beyond what scripts/setup.sh does (clang is in its list).
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-5}
if ! [[ "$SECONDS_PER_TARGET" =~ ^[0-9]+$ ]] || [ "$SECONDS_PER_TARGET" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
  exit 2
fi
BUILD=build-fuzz
JOBS=${JOBS:-$(nproc)}

# clang comes with the project's packages; only when it is missing does the
# setup script run (it installs them, as root).
command -v clang++ >/dev/null || ./scripts/setup.sh

if [ ! -f "$BUILD/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVT_BUILD_FUZZ=ON -DVT_BUILD_TESTS=OFF -DVT_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target fuzz_all zq veltrane-standin Veltrane

# Each target's own corpus in the source tree is read only; what the run
# finds goes to a scratch corpus in the build folder, read first next time.
# Targets run in a scratch working folder (the program's run log and files
# it makes land there), with absolute paths for everything else.
ROOT=$(pwd)
OUT=$ROOT/$BUILD
mkdir -p "$OUT/fuzz-corpus" "$OUT/fuzz-artifacts" "$OUT/fuzz-work"
failed=()
for exe in "$OUT"/bin/fuzz_*; do
  name=$(basename "$exe")
  target=${name#fuzz_}
  seeds=$ROOT/fuzz/corpus/$target
  work=$OUT/fuzz-corpus/$target
  log=$OUT/fuzz-artifacts/$target.log
  rm -rf "$OUT/fuzz-work/$target"
  mkdir -p "$work" "$OUT/fuzz-work/$target"
  [ -d "$seeds" ] || { echo "fuzz: $target has no corpus in $seeds" >&2; failed+=("$target"); continue; }
  echo "fuzz: $target for ${SECONDS_PER_TARGET} s"
  if ! (cd "$OUT/fuzz-work/$target" && export TMPDIR="$OUT/fuzz-work/$target" &&
        "$exe" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
          -artifact_prefix="$OUT/fuzz-artifacts/$target-" "$work" "$seeds") >"$log" 2>&1; then
    echo "fuzz: $target FAILED; see $log" >&2
    tail -n 40 "$log" >&2
    failed+=("$target")
  else
    grep -E "^Done [0-9]+ runs" "$log" | tail -n 1 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran its budget without a crash"
