// State of the named simulator variables (sysvar.txt): the table, the name
// caches of the lookup and what the last lookup found. Clock values are
// seconds since midnight, compared by absolute difference, so the wrap at
// midnight counts as a long interval.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One entry of sysvar.txt.
struct SysVarRecord {
  std::string Name;    // as written in the file; looked up without regard to case
  int32_t Offset = 0;  // 0x0000..0xFFFF; 0 = no address (the entry gives no value)
  int16_t Size = 0;    // 1, 2, 4, 8 bytes; 100 + n = bit n of the byte; 0 = length not a number
  double Factor = 0;   // multiplier of every value read; 0 = none
  bool operator==(const SysVarRecord&) const = default;
};

// Element 0 is an unused empty entry; entries start at 1 in file order,
// the six built-in entries after them. Grows only through AddVar, which
// keeps SysVarFirst with it.
extern std::vector<SysVarRecord> SysVars;
// Lower-cased name of every entry with the index of its first entry in
// SysVars, kept with the table: the search for a name not yet in VarIndex
// (the first entry of that name in file order) costs one probe, also in a
// table of many thousand entries.
extern std::unordered_map<std::string, int32_t> SysVarFirst;
// Lower-cased names resolved by a search, with their index in SysVars. Only grows.
extern std::unordered_map<std::string, int32_t> VarIndex;
// Lower-cased names looked for and not found since VarNotFoundTime.
extern std::unordered_set<std::string> VarNotFound;
extern float VarNotFoundTime;  // when VarNotFound was last emptied
extern float VarLoadTime;      // last attempt to load sysvar.txt
extern bool VarLoadTried;      // a load has been attempted at all
// What the last lookup found: offset (0 after an unknown name), size code
// (1 after an unknown name) and value read (the whole byte, factor
// applied, for a bit entry).
extern int32_t LastVarOffset;
extern int32_t LastVarSize;
extern double LastVarValue;
// While a page loader resolves the names of its lines: the file and line
// that name the variable ("/work/configs/control.txt line 12"), so that a
// name not found says where it was written; empty otherwise.
extern std::string VarNamedIn;
