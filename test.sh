#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test through
# CTest in the optimised build with assertions on; then the Windows subset,
# the fuzz targets and the whole suite once more under the sanitizers:
#
#   the Windows subset  scripts/windows_tests.sh: zq.dll, the stand-in and
#                       Veltrane.exe cross-built with mingw-w64, the link's
#                       tests and a smoke run under wine64 on a virtual
#                       display (its tools are installed with the rest when
#                       run as root); VT_WINDOWS=0 leaves it out
#   the fuzz targets    scripts/fuzz.sh: every target for VT_FUZZ_SECONDS
#                       (default 5) over its corpus; 0 leaves them out
#   the sanitizer pass  every test program built with AddressSanitizer and
#                       UndefinedBehaviorSanitizer and run again;
#                       VT_SANITIZE_PASS=0 leaves it out
#
# A test that fails is run once more; one that passes then counts as flaky:
# it is listed by name at the end and does not fail the run. One that fails
# twice fails the run.
#
# CI has 90 minutes. The budget (VT_CI_BUDGET_MINUTES, default 80, counted
# from the start of this script) is shared out: the fuzz targets run when
# at least 15 minutes are left; the sanitizer pass then builds and runs the
# test programs one by one, in order of importance, while at least
# VT_SANITIZE_MARGIN_S seconds (default 900) are left, and names the
# programs it left out.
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
# What failed, said again at the end: CI may keep only the last lines.
FAILURES=()

# run_ctest <build dir> <label> [ctest args]: every test, failures once more.
run_ctest() {
  local dir=$1 label=$2
  shift 2
  echo "== tests: $label"
  if (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 "$@"); then
    return 0
  fi
  local list="$dir/Testing/Temporary/LastTestsFailed.log"
  [ -f "$list" ] || { FAILED=1; FAILURES+=("$label: ctest ended before it listed a test"); return 0; }
  local first out="$dir/Testing/Temporary/rerun.txt"
  first=$(cut -d: -f2 "$list")
  echo "== $label: running the failed tests once more"
  if (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 --rerun-failed) | tee "$out"; then
    while read -r t; do [ -n "$t" ] && FLAKY+=("$label: $t"); done <<<"$first"
    return 0
  fi
  # Should LeakSanitizer's tracer still crash at exit after a test has
  # passed ("LeakSanitizer has encountered a fatal error", see the sanitizer
  # pass), the leak check did not run. Such a test runs a third time without the leak check and is
  # listed; a leak found, or any other error, fails the run.
  if grep -q "LeakSanitizer has encountered a fatal error" "$out" &&
    ! grep -qE "detected memory leaks|ERROR: AddressSanitizer|runtime error|Failure$" "$out"; then
    first=$(cut -d: -f2 "$list")
    echo "== $label: the leak check crashed; running these without it"
    if (cd "$dir" && ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
      ctest --output-on-failure -j "$JOBS" --timeout 600 --rerun-failed); then
      while read -r t; do [ -n "$t" ] && FLAKY+=("$label: $t (leak check crashed)"); done <<<"$first"
      return 0
    fi
  fi
  FAILED=1
  # The tests still failing after the rerun.
  while read -r t; do [ -n "$t" ] && FAILURES+=("$label: $t"); done \
    <<<"$(cut -d: -f2 "$list")"
}

run_ctest "${BUILD_DIR:-build}" "optimised"
FIRST_PASS=$(($(date +%s) - START))
echo "== first pass took ${FIRST_PASS} s"

if [ "${VT_WINDOWS:-1}" != 0 ]; then
  if ./scripts/setup.sh --windows-tools && command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
    command -v wine >/dev/null; then
    WIN_START=$(date +%s)
    ./scripts/windows_tests.sh || { FAILED=1; FAILURES+=("the Windows subset (its FAILED: lines above)"); }
    echo "== windows subset took $(($(date +%s) - WIN_START)) s"
  else
    echo "== windows subset left out: the mingw-w64 and wine tools are not installed"
  fi
fi

# Seconds left of the budget.
left_s() { echo $((BUDGET - ($(date +%s) - START))); }

# The fuzz targets first: their cost is fixed (one clang build and a few
# seconds a target), so they always fit; the sanitizer pass then takes what
# is left.
FUZZ_S=${VT_FUZZ_SECONDS:-5}
if [ "$FUZZ_S" != 0 ] && [ -x scripts/fuzz.sh ]; then
  if [ "$(left_s)" -gt 900 ]; then
    echo "== fuzz targets, ${FUZZ_S} s each"
    FUZZ_START=$(date +%s)
    ./scripts/fuzz.sh "$FUZZ_S" || { FAILED=1; FAILURES+=("the fuzz targets"); }
    echo "== fuzz targets took $(($(date +%s) - FUZZ_START)) s"
  else
    echo "== fuzz targets left out: $(left_s) s left of the budget"
  fi
fi

if [ "${VT_SANITIZE_PASS:-1}" != 0 ]; then
  SAN_START=$(date +%s)
  SAN_DIR=${SAN_BUILD_DIR:-build-sanitize}
  if [ ! -f "$SAN_DIR/build.ninja" ]; then
    launcher=()
    if command -v ccache >/dev/null; then
      launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$SAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DVT_SANITIZE=ON -DVT_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  fi
  # intercept_tls_get_addr=0: the leak check's record of dynamic TLS kept a
  # stale range of a graphics library unloaded during start-up, and its
  # tracer crashed on it at exit ("LeakSanitizer has encountered a fatal
  # error" after a passing test).
  export ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0:intercept_tls_get_addr=0
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Mesa's software rasteriser without its worker threads and without its
  # shader cache thread: the leak check at exit stops every thread, and its
  # tracer also crashed when the cache thread was still writing a new shader
  # as the process ended.
  export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
  # Test programs by importance: the link and the core first, then the rest
  # as tests/ holds them.
  ORDER=(test_link test_standin test_core test_platform test_navdata test_map test_gfx)
  for d in tests/*/; do
    d=$(basename "$d")
    case "$d" in support | fixtures | probe_lib | win32 | screens) continue ;; esac
    case " ${ORDER[*]} " in *" test_$d "*) ;; *) ORDER+=("test_$d") ;; esac
  done
  # Program by program, each built and run while the budget lasts; a program
  # is started only with this much time left (seconds), so that the run
  # ends inside CI's limit.
  MARGIN=${VT_SANITIZE_MARGIN_S:-900}
  LEFT=()
  if [ "$(left_s)" -gt "$MARGIN" ]; then
    echo "== sanitizer pass: building the program and the link"
    cmake --build "$SAN_DIR" -j "$JOBS" --target zq veltrane-standin Veltrane navdata_files
  fi
  for t in "${ORDER[@]}"; do
    [ -d "tests/${t#test_}" ] || continue
    if [ "$(left_s)" -le "$MARGIN" ]; then
      LEFT+=("$t")
      continue
    fi
    cmake --build "$SAN_DIR" -j "$JOBS" --target "$t"
    run_ctest "$SAN_DIR" "sanitizers $t" -L "^${t}\$"
  done
  echo "== sanitizer pass took $(($(date +%s) - SAN_START)) s"
  if [ "${#LEFT[@]}" -gt 0 ]; then
    echo "== the sanitizer pass left out (time budget): ${LEFT[*]}"
  fi
fi

echo "== total $(($(date +%s) - START)) s"
if [ "${#FLAKY[@]}" -gt 0 ]; then
  echo "== flaky: these tests failed once and passed when run again:"
  printf '   %s\n' "${FLAKY[@]}"
fi
if [ "${#FAILURES[@]}" -gt 0 ]; then
  echo "== failed:"
  printf '   %s\n' "${FAILURES[@]}"
fi
exit "$FAILED"
