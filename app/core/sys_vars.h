// Named simulator variables: sysvar.txt in the working folder maps a name to
// an offset of the simulator's offset space, a size (1, 2, 4, 8 bytes, or a
// bit of a byte) and an optional factor. The page loaders resolve names once
// when they load; the failure pages and the simulated-systems rules read,
// write and fail variables by name on every main cycle.
//
// The table is loaded by the first lookup that finds it empty (again at most
// every 30 s while sysvar.txt is missing) and then kept for the run: a
// changed file takes effect at the next start. A name is searched linearly
// once; later lookups come from a name index. An unknown name is logged as
// "looking for sysvar, not found in sysvar.txt: <name>" once per 60 s window,
// followed by ", named in <file> line <n>" when a page file named it.
//
// Reads come from the offset-page cache (no exchange; a page is fetched a
// few cycles after its first read). Writes go through the guarded link
// wrappers: nothing while the link is down, queued for the next exchange
// otherwise. No factor is applied on writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A value read by name: empty ("no value": unknown name, or an entry
// without address) or a number. An empty value counts as 0 in arithmetic,
// as the rules that read variables expect.
class VarValue {
 public:
  VarValue() = default;
  explicit VarValue(double v) : has_(true), v_(v) {}
  bool Empty() const { return !has_; }
  operator double() const { return has_ ? v_ : 0.0; }

 private:
  bool has_ = false;
  double v_ = 0;
};

// The variable's current value: a whole value from the cache times its
// factor, or 1/0 for a bit entry. Sets LastVarOffset and LastVarSize (0 and
// 1 for an unknown name) and, after a read, LastVarValue.
VarValue FindVar(std::string_view name);
inline VarValue GetVar(std::string_view name) {
  return FindVar(name);
}
// The same for an action that decides a write from the variable: its value
// of the moment (CacheNow), or nullopt when the exchange that fetches it
// failed; an unknown name is the empty value as above. While the link is
// down it is the last cached value, as GetVar gives it: every write is
// dropped then, and a new connection fetches every page afresh.
std::optional<VarValue> GetVarNow(std::string_view name);

// Writes value into the variable, by its size: 1 one byte and 2 a 16-bit
// word (the value rounded to 16 bits; its low byte for 1), 4 a 32-bit word,
// 8 a Double. A bit entry: when the bit's state (1 or 0) differs from value,
// the cached byte is written with the bit flipped (so 1 sets, 0 clears, 2
// flips). Unknown names, entries without address and other sizes write
// nothing; so does a value that does not fit the size.
void WriteVar(std::string_view name, double value);
inline void SetVar(std::string_view name, double value) {
  WriteVar(name, value);
}

// The write of WriteVar for the entry the last lookup found, without a new
// lookup (SetFault writes right after recording the fault).
void WriteLastFoundVar(double value);
