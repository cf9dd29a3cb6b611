# shellcheck shell=bash disable=SC2034  # WINE_HOST_WHY is read by the scripts that source this
# Sourced by setup.sh and windows_tests.sh: can this host run 32-bit
# programs, does 32-bit wine start here, and which loader runs 64-bit ones.
#
# Some kernels do not execute 32-bit programs at all (every i386 binary gives
# "Exec format error"), yet apt installs i386 packages there as anywhere.
# With wine32 installed, Debian's `wine` runs the 32-bit loader and so cannot
# start at all on such a host, while the 64-bit loader works. Every decision
# here therefore comes from running a 32-bit program once, never from the
# list of installed packages.
#
#   VT_LOADER32        the 32-bit program the probe runs: the i386 C
#                      library's loader (/lib/ld-linux.so.2); point it at a
#                      program that cannot run to see what such a host does
#   VT_WINE32_LOADER   wine's 32-bit loader (/usr/lib/wine/wine, Debian's)

# runs_32bit: status 0 when a 32-bit program runs here; else 1, with the
# reason in WINE_HOST_WHY.
runs_32bit() {
  local loader=${VT_LOADER32:-/lib/ld-linux.so.2} out
  if [ ! -e "$loader" ]; then
    WINE_HOST_WHY="no 32-bit C library ($loader is missing)"
    return 1
  fi
  if out=$("$loader" --version 2>&1 </dev/null); then
    return 0
  fi
  out=$(tail -n 1 <<<"$out")
  WINE_HOST_WHY="this host does not run 32-bit programs ($loader: ${out##*"$loader": })"
  return 1
}

# wine32_runs: status 0 when wine's 32-bit loader starts here; else 1, with
# the reason in WINE_HOST_WHY.
wine32_runs() {
  local loader=${VT_WINE32_LOADER:-/usr/lib/wine/wine} out
  runs_32bit || return 1
  if [ ! -x "$loader" ]; then
    WINE_HOST_WHY="wine32 is not installed (as root: dpkg --add-architecture i386; apt-get update; apt-get install wine32)"
    return 1
  fi
  if out=$("$loader" --version 2>&1 </dev/null); then
    return 0
  fi
  WINE_HOST_WHY="wine's 32-bit loader does not start ($loader: $(tail -n 1 <<<"$out"))"
  return 1
}

# wine64_loader: prints the loader of 64-bit programs. Debian installs it
# off the search path; plain `wine` is the last resort, since with wine32
# installed it runs the 32-bit loader.
wine64_loader() {
  local w
  for w in wine64 /usr/lib/wine/wine64 /usr/lib64/wine/wine64; do
    if command -v "$w" >/dev/null 2>&1; then
      command -v "$w"
      return
    fi
  done
  echo wine
}
