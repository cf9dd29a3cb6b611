#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test through
# CTest in the optimised build with assertions on. Two further passes are
# switched on by the environment:
#
#   VT_SANITIZE_PASS=1 ./test.sh   the same tests built with AddressSanitizer
#                                  and UndefinedBehaviorSanitizer
#   VT_FUZZ_SECONDS=5 ./test.sh    every fuzz target for 5 s over its corpus
#
# The Windows subset (scripts/windows_tests.sh: zq.dll and the stand-in
# cross-built with mingw-w64, the link's tests run under wine64 on a virtual
# display) runs after the first pass; its tools are installed with the rest
# when run as root. VT_WINDOWS=0 leaves it out.
#
# A test that fails is run once more; one that passes then counts as flaky:
# it is listed by name at the end and does not fail the run. One that fails
# twice fails the run.
#
# CI has 90 minutes: when the time left after the first pass
# (VT_CI_BUDGET_MINUTES, default 80, counted from the start of this script)
# looks too short for the whole sanitizer pass, that pass covers the test
# programs it has time for, in order of importance, and says which it left
# out.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
START=$(date +%s)
BUDGET=$((${VT_CI_BUDGET_MINUTES:-80} * 60))
JOBS=${JOBS:-$(nproc)}
export SDL_VIDEODRIVER=offscreen

./scripts/setup.sh

FLAKY=()
FAILED=0

# run_ctest <build dir> <label> [ctest args]: every test, failures once more.
run_ctest() {
  local dir=$1 label=$2
  shift 2
  echo "== tests: $label"
  if (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 "$@"); then
    return 0
  fi
  local list="$dir/Testing/Temporary/LastTestsFailed.log"
  [ -f "$list" ] || { FAILED=1; return 0; }
  local first
  first=$(cut -d: -f2 "$list")
  echo "== $label: running the failed tests once more"
  if (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 --rerun-failed); then
    while read -r t; do [ -n "$t" ] && FLAKY+=("$label: $t"); done <<<"$first"
  else
    FAILED=1
  fi
}

run_ctest "${BUILD_DIR:-build}" "optimised"
FIRST_PASS=$(($(date +%s) - START))
echo "== first pass took ${FIRST_PASS} s"

if [ "${VT_WINDOWS:-1}" != 0 ]; then
  if ./scripts/setup.sh --windows-tools && command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
    command -v wine >/dev/null; then
    WIN_START=$(date +%s)
    ./scripts/windows_tests.sh || FAILED=1
    echo "== windows subset took $(($(date +%s) - WIN_START)) s"
  else
    echo "== windows subset left out: the mingw-w64 and wine tools are not installed"
  fi
fi

if [ "${VT_SANITIZE_PASS:-0}" != 0 ]; then
  SAN_DIR=${SAN_BUILD_DIR:-build-sanitize}
  if [ ! -f "$SAN_DIR/build.ninja" ]; then
    cmake -S . -B "$SAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DVT_SANITIZE=ON -DVT_BUILD_BENCH=OFF >/dev/null
  fi
  export ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Test programs by importance: the link and the core first, then the rest
  # as tests/ holds them.
  ORDER=(test_link test_standin test_core test_platform test_navdata test_map test_gfx)
  for d in tests/*/; do
    d=$(basename "$d")
    case "$d" in support | fixtures | probe_lib) continue ;; esac
    case " ${ORDER[*]} " in *" test_$d "*) ;; *) ORDER+=("test_$d") ;; esac
  done
  TARGETS=()
  for t in "${ORDER[@]}"; do [ -d "tests/${t#test_}" ] && TARGETS+=("$t"); done
  LEFT=()
  # A sanitizer build and run costs about twice the first pass; share what
  # is left of the budget accordingly.
  LEFT_S=$((BUDGET - ($(date +%s) - START)))
  NEED=$((FIRST_PASS * 2))
  if [ "$LEFT_S" -lt "$NEED" ] && [ "${#TARGETS[@]}" -gt 1 ]; then
    KEEP=$((${#TARGETS[@]} * LEFT_S / NEED))
    [ "$KEEP" -ge 1 ] || KEEP=1
    LEFT=("${TARGETS[@]:KEEP}")
    TARGETS=("${TARGETS[@]:0:KEEP}")
    echo "== sanitizer pass: ${LEFT_S} s left of the budget, about ${NEED} s wanted; left out: ${LEFT[*]}"
  fi
  cmake --build "$SAN_DIR" -j "$JOBS" --target zq veltrane-standin Veltrane navdata_files "${TARGETS[@]}"
  # Tests of programs left out are not there to run.
  run_ctest "$SAN_DIR" "sanitizers" -E "_NOT_BUILT$"
  if [ "${#LEFT[@]}" -gt 0 ]; then
    echo "== the sanitizer pass left out (time budget): ${LEFT[*]}"
  fi
fi

if [ "${VT_FUZZ_SECONDS:-0}" != 0 ] && [ -x scripts/fuzz.sh ]; then
  echo "== fuzz targets, ${VT_FUZZ_SECONDS} s each"
  ./scripts/fuzz.sh "${VT_FUZZ_SECONDS}" || FAILED=1
fi

echo "== total $(($(date +%s) - START)) s"
if [ "${#FLAKY[@]}" -gt 0 ]; then
  echo "== flaky: these tests failed once and passed when run again:"
  printf '   %s\n' "${FLAKY[@]}"
fi
exit "$FAILED"
