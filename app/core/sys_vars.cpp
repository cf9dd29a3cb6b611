#include "app/core/sys_vars.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/link_wrappers.h"
#include "app/core/run_log.h"
#include "app/core/sys_vars_state.h"
#include "app/core/sysvar_file.h"
#include "app/core/value_cache.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr float kLoadRetrySeconds = 30;
constexpr float kNotFoundWindowSeconds = 60;
constexpr size_t kNotFoundLogged = 20;  // names logged per window

bool IsBitCode(int32_t size) {
  return size >= 100;
}

std::string LowerName(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = plat::LowerCp1252(c);
  return key;
}

// Bit n of a whole number; false for bits a 64-bit number does not have.
bool BitOf(double v, int n) {
  if (n < 0 || n > 62 || !std::isfinite(v) || std::fabs(v) > 4e18) return false;
  auto whole = static_cast<int64_t>(RoundHalfEven(v));
  return ((whole >> n) & 1) != 0;
}

// Answers a lookup with an entry: remembers it and reads it from the cache.
VarValue Answer(const SysVarRecord& e) {
  LastVarOffset = e.Offset;
  LastVarSize = e.Size;
  if (e.Offset == 0) return {};
  bool bit = IsBitCode(e.Size);
  double v = CachedRead(e.Offset, bit ? int16_t{1} : e.Size);
  if (e.Factor != 0) v *= e.Factor;
  LastVarValue = v;
  if (bit) return VarValue(BitOf(v, e.Size - 100) ? 1.0 : 0.0);
  return VarValue(v);
}

// The write of an entry the last lookup found (LastVarOffset, LastVarSize).
void WriteFound(double value) {
  const int32_t offset = LastVarOffset;
  if (offset == 0) return;
  switch (LastVarSize) {
    case 1:
      if (auto v = CIntChecked(value)) LinkWriteB(offset, static_cast<uint8_t>(*v));
      return;
    case 2:
      if (auto v = CIntChecked(value)) LinkWriteI(offset, *v);
      return;
    case 4:
      if (auto v = CLngChecked(value)) LinkWriteL(offset, *v);
      return;
    case 8:
      LinkWriteD(offset, value);
      return;
    default:
      break;
  }
  if (LastVarSize < 100 || LastVarSize > 107) return;  // a byte has bits 0 to 7
  // The state comes from the raw byte, not from LastVarValue: with a factor
  // that would be the scaled byte, and flipping a bit of it would write a
  // different byte altogether.
  const int n = LastVarSize - 100;
  // The other bits go back as the simulator holds them now; a byte that
  // cannot be read now is not written at all.
  const std::optional<double> now = ReadNow(offset, 1);
  if (!now) return;
  const auto raw = static_cast<uint8_t>(*now);
  const double state = (raw >> n) & 1;
  if (state != value) {
    const auto changed = static_cast<uint8_t>(raw ^ (1u << n));
    LinkWriteB(offset, changed);
    // Another bit of the same byte may change before the cache fetches the
    // page again (two releases in one reset): it must start from this write.
    ShadowCachedByte(offset, changed);
  }
}

}  // namespace

VarValue FindVar(std::string_view name) {
  LastVarOffset = 0;
  LastVarSize = 1;
  std::string key = LowerName(name);
  if (auto hit = VarIndex.find(key); hit != VarIndex.end()) return Answer(SysVars[hit->second]);

  const float now = plat::SecondsSinceMidnight();
  if (SysVars.size() <= 1 && (!VarLoadTried || std::fabs(now - VarLoadTime) > kLoadRetrySeconds)) {
    VarLoadTried = true;
    VarLoadTime = now;
    LoadSysVarFile();
  }
  // The window of unknown names is renewed before the name is tested, so
  // that an unknown name is logged once per window, also in the very first
  // one (renewing afterwards would log it a second time at once).
  if (std::fabs(now - VarNotFoundTime) > kNotFoundWindowSeconds) {
    if (VarNotFound.size() > kNotFoundLogged && SysVars.size() > 1)
      WriteLog(std::to_string(VarNotFound.size() - kNotFoundLogged) +
               " further sysvar names not found in sysvar.txt");
    VarNotFound.clear();
    VarNotFoundTime = now;
  }
  if (VarNotFound.count(key) != 0) return {};

  // The first entry of that name in file order.
  if (auto first = SysVarFirst.find(key); first != SysVarFirst.end()) {
    VarIndex.emplace(key, first->second);
    return Answer(SysVars[first->second]);
  }
  // A damaged or binary definition file asks for thousands of names: the
  // first few of a window are named, the rest counted when it ends. Without
  // a usable sysvar.txt (an empty table) its loader has said so once, and
  // a line per name would only repeat it.
  if (VarNotFound.size() < kNotFoundLogged && SysVars.size() > 1)
    WriteLog("looking for sysvar, not found in sysvar.txt: " + std::string(name) +
             (VarNamedIn.empty() ? "" : ", named in " + VarNamedIn));
  VarNotFound.insert(std::move(key));
  return {};
}

void WriteVar(std::string_view name, double value) {
  FindVar(name);
  WriteFound(value);
}

void WriteLastFoundVar(double value) {
  WriteFound(value);
}

std::optional<VarValue> GetVarNow(std::string_view name) {
  if (!FsConnected) return FindVar(name);  // nothing can be written from it now
  FindVar(name);
  const int32_t offset = LastVarOffset;
  if (offset == 0) return VarValue{};  // unknown, or no address: no value
  const int32_t width = IsBitCode(LastVarSize) ? 1 : LastVarSize;
  if (width >= 1 && width <= 8 && !CacheNow(offset, width)) return std::nullopt;
  return FindVar(name);
}
