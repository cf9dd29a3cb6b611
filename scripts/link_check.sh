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
# Blank lines and lines starting with # are skipped. A line is for the
# build whose objects end as its object does (".o" here, ".obj" in the
# Windows build); the other build's lines are not checked by this run.
#
# An object counts as linked when a symbol it defines for others (code or
# data, not a weak or shared inline one) is defined in the executable; an
# object that defines none is known by its static initializer, if it has
# one. Prints one line per archive and one per object missing; exits 1 when
# an object is missing and not listed, or the list is not true: a listed
# object is linked after all, a line names no object of the archives
# checked, or a line names two members of one name (an archive keeps only
# an object's file name, not its folder, so sources of one name in two
# folders of one library must be renamed to be listed).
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

# The objects of every archive, in order, as "<archive> <object> <key>": the
# key is the object's first strong global symbol, else its static
# initializer, else "-" (nothing to know it by).
: >"$work/objects"
for archive in "$@"; do
  # "<object>:" heads each object's symbols; the type letter is field 2.
  "$NM" --defined-only "$archive" 2>/dev/null | awk -v a="$(basename "$archive")" '
    function flush() { if (obj != "") print a, obj, (key != "" ? key : (init != "" ? init : "-")) }
    /^$/ { next }
    /:$/ { flush(); obj = substr($0, 1, length($0) - 1); key = ""; init = ""; next }
    NF >= 3 {
      # (".refptr." names are the Windows linker'"'"'s shared stubs, in any object.)
      if (key == "" && $2 ~ /^[TDBRG]$/ && $3 !~ /^\./) key = $3
      if (init == "" && $3 ~ /^_GLOBAL__sub_I_/) init = $3
    }
    END { flush() }
  ' >>"$work/objects"
done

# The list's lines, as "<archive> <object> <reason>".
grep -vE '^[[:space:]]*(#|$)' "$LIST" >"$work/list" || true

awk -v exe="$(basename "$EXE")" -v list="$(basename "$LIST")" '
  # Which list a file is: the executable symbols, the list, the objects.
  FILENAME == ARGV[1] { defined[$0] = 1; next }
  FILENAME == ARGV[2] {
    k = $1 " " $2
    line[++lines] = k
    r = $0; sub(/^[[:space:]]*[^[:space:]]+[[:space:]]+[^[:space:]]+[[:space:]]*/, "", r)
    reason[k] = r
    next
  }
  {
    n = ++objects
    arch[n] = $1; obj[n] = $2; key[n] = $3
    members[$1 " " $2]++
    if (!($1 in seen)) { seen[$1] = 1; order[++archives] = $1 }
    # This build'"'"'s objects end as ".o" or ".obj": the part after the last dot.
    if (ending == "") { ending = $2; sub(/.*\./, "", ending) }
  }
  END {
    status = 0
    for (i = 1; i <= lines; i++) {
      k = line[i]
      split(k, f, " ")
      e = f[2]; sub(/.*\./, "", e)
      if (e != ending) { other++; continue }
      listed[k] = 1
      if (!(k in members)) {
        print "LISTED but no such object in the archives checked: " k ": take it off " list
        status = 1
      } else if (members[k] > 1) {
        print "LISTED but " members[k] " members have that name: " k \
          ": a line cannot tell them apart; give one source another name"
        status = 1
      }
    }
    for (j = 1; j <= archives; j++) {
      a = order[j]; count = 0; missing = 0
      for (n = 1; n <= objects; n++) {
        if (arch[n] != a) continue
        count++
        k = a " " obj[n]
        # Nothing to know it by: only declarations or inline code, which
        # the linker takes with whatever uses them.
        if (key[n] == "-") continue
        in_exe = (key[n] in defined)
        # A line naming two members has failed above; each is then checked
        # as if unlisted, known by its own symbol.
        one = (k in listed) && members[k] == 1
        if (!in_exe && !one) {
          print "MISSING from " exe ": " k " (defines " key[n] ")"
          missing++; status = 1
        } else if (in_exe && one) {
          print "LISTED but linked: " k ": take it off " list
          status = 1
        } else if (one) {
          print "left out, as listed: " k ": " reason[k]
        }
      }
      print a ": " count " objects, " missing " missing"
    }
    if (other > 0)
      print other (other == 1 ? " line of " list " is" : " lines of " list " are") \
        " for the other build'"'"'s objects, not checked here"
    exit status
  }
' "$work/exe" "$work/list" "$work/objects"
