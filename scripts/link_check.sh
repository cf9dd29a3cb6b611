#!/usr/bin/env bash
# Checks that an executable holds every object of the libraries it is built
# from, or that the object is listed as one the executable does not use.
#
#   scripts/link_check.sh NM EXECUTABLE LIST ARCHIVE...
#
# NM is the nm of the executable's tool chain (nm, x86_64-w64-mingw32-nm).
# LIST names the objects left out on purpose, one a line:
#   <archive file name> <object name>  <the reason>
# e.g. "libvt_platform.a server.cpp.o  the stand-in's side of the transport".
# Blank lines and lines starting with # are skipped.
#
# An object counts as linked when a symbol it defines for others (code or
# data, not a weak or shared inline one) is defined in the executable; an
# object that defines none is known by its static initializer, if it has
# one. Prints one line per archive and one per object missing; exits 1 when
# an object is missing and not listed, or a listed one is linked after all
# (the list must say what is true).
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: $0 NM EXECUTABLE LIST ARCHIVE..." >&2
  exit 2
fi
NM=$1 EXE=$2 LIST=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every symbol the executable defines, local ones too (a static initializer
# is local to its object).
"$NM" --defined-only "$EXE" | awk 'NF >= 3 { print $3 }' | LC_ALL=C sort -u >"$work/exe"

# The listed objects, as "<archive> <object>".
listed() { grep -vE '^[[:space:]]*(#|$)' "$LIST" | awk '{ print $1, $2 }'; }
# The reason a listed object gives: the rest of its line.
listed_reason() {
  grep -vE '^[[:space:]]*(#|$)' "$LIST" |
    awk -v a="$1" -v o="$2" '$1 == a && $2 == o { $1 = ""; $2 = ""; sub(/^ +/, ""); print " " $0 }'
}

status=0
for archive in "$@"; do
  name=$(basename "$archive")
  # "<object>:" heads each object's symbols; the type letter is field 2.
  # For each object: its first strong global symbol, else its static
  # initializer, else "-" (nothing to know it by).
  "$NM" --defined-only "$archive" 2>/dev/null | awk '
    function flush() { if (obj != "") print obj, (key != "" ? key : (init != "" ? init : "-")) }
    /^$/ { next }
    /:$/ { flush(); obj = substr($0, 1, length($0) - 1); key = ""; init = ""; next }
    NF >= 3 {
      # (".refptr." names are the Windows linker'"'"'s shared stubs, in any object.)
      if (key == "" && $2 ~ /^[TDBRG]$/ && $3 !~ /^\./) key = $3
      if (init == "" && $3 ~ /^_GLOBAL__sub_I_/) init = $3
    }
    END { flush() }
  ' >"$work/objects"
  count=0
  missing=0
  while read -r obj key; do
    count=$((count + 1))
    in_exe=0
    if [ "$key" != "-" ] && grep -qxF -- "$key" "$work/exe"; then in_exe=1; fi
    is_listed=0
    if listed | grep -qxF -- "$name $obj"; then is_listed=1; fi
    if [ "$key" = "-" ]; then
      # Nothing to know it by: only declarations or inline code, which
      # the linker takes with whatever uses them.
      continue
    fi
    if [ "$in_exe" = 0 ] && [ "$is_listed" = 0 ]; then
      echo "MISSING from $(basename "$EXE"): $name $obj (defines $key)"
      missing=$((missing + 1))
      status=1
    elif [ "$in_exe" = 1 ] && [ "$is_listed" = 1 ]; then
      echo "LISTED but linked: $name $obj: take it off $(basename "$LIST")"
      status=1
    elif [ "$is_listed" = 1 ]; then
      echo "left out, as listed: $name $obj:$(listed_reason "$name" "$obj")"
    fi
  done <"$work/objects"
  echo "$name: $count objects, $missing missing"
done
exit "$status"
