// How a getter export is made: a row of data (link test, demand flags it
// raises, and one entry per output naming the cached value and its
// conversion), run by one function template. A getter never exchanges: it
// reads the state cache that the last poll filled, so its values are as fresh
// as that poll.
//
//   constexpr auto kThrottles = Getter(kNoLinkTest, Raise{kDemand0924},
//       D(U16(32, 0x0924), Lever), D(U16(32, 0x09BC), Lever), D(U16(32, 0x0A54), Lever));
//   ZQ_EXPORT int32_t fsThrottles(double* a, double* b, double* c) { return Run<kThrottles>(a, b,
//   c); }
//
// U16(32, 0x0924) is the unsigned word at 0x0924 in the slot of poll row 32
// (checked at compile time). An output's kind fixes the width written: D an
// 8-byte double, L a 32-bit integer, I a 16-bit integer; Run refuses at
// compile time a pointer of another width. Outputs are written in table order.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "link/link_state.h"
#include "link/poll_state.h"
#include "link/state_cache.h"

namespace zq::getters {

// ---- Where a value lies ------------------------------------------------------

enum class Type : uint8_t { None, U8, U16, S16, U32, S32, F64 };

struct Source {
  Slot slot = 0;
  uint16_t at = 0;  // byte offset inside the slot
  Type type = Type::None;
};

consteval uint32_t Width(Type t) {
  switch (t) {
    case Type::U8:
      return 1;
    case Type::U16:
    case Type::S16:
      return 2;
    case Type::U32:
    case Type::S32:
      return 4;
    case Type::F64:
      return 8;
    case Type::None:
      break;
  }
  return 0;
}

consteval Source At(Type type, int row, uint32_t offset) {
  const Slot s = SlotHolding(row, offset, Width(type));
  return {s, uint16_t(offset - kSlotDefs[s].offset), type};
}
consteval Source U8(int row, uint32_t offset) {
  return At(Type::U8, row, offset);
}
consteval Source U16(int row, uint32_t offset) {
  return At(Type::U16, row, offset);
}
consteval Source S16(int row, uint32_t offset) {
  return At(Type::S16, row, offset);
}
consteval Source U32(int row, uint32_t offset) {
  return At(Type::U32, row, offset);
}
consteval Source S32(int row, uint32_t offset) {
  return At(Type::S32, row, offset);
}
consteval Source F64(int row, uint32_t offset) {
  return At(Type::F64, row, offset);
}
// No cached source: the conversion computes the whole value.
inline constexpr Source kComputed{};

template <class T>
inline T Raw(Source s) {
  T v;
  std::memcpy(&v, SlotData(s.slot) + s.at, sizeof v);
  return v;
}

inline double Load(Source s) {
  switch (s.type) {
    case Type::U8:
      return Raw<uint8_t>(s);
    case Type::U16:
      return Raw<uint16_t>(s);
    case Type::S16:
      return Raw<int16_t>(s);
    case Type::U32:
      return Raw<uint32_t>(s);
    case Type::S32:
      return Raw<int32_t>(s);
    case Type::F64:
      return Raw<double>(s);
    case Type::None:
      break;
  }
  return 0.0;
}

// Cached values for conversions that combine several: u16<45, 0x09C8>() is
// the word at 0x09C8 as poll row 45 last fetched it.
template <int Row, uint32_t Offset>
double u8() {
  return CacheValue<uint8_t, Row, Offset>();
}
template <int Row, uint32_t Offset>
double u16() {
  return CacheValue<uint16_t, Row, Offset>();
}
template <int Row, uint32_t Offset>
double s16() {
  return CacheValue<int16_t, Row, Offset>();
}
template <int Row, uint32_t Offset>
double u32() {
  return CacheValue<uint32_t, Row, Offset>();
}
template <int Row, uint32_t Offset>
double s32() {
  return CacheValue<int32_t, Row, Offset>();
}
template <int Row, uint32_t Offset>
double f64() {
  return CacheValue<double, Row, Offset>();
}

// ---- Outputs ---------------------------------------------------------------------

enum class Kind : uint8_t { D, L, I };

using Conversion = double (*)(double);

struct Output {
  Kind kind;
  Source src;
  Conversion conv;  // nullptr: the cached value as it is
};

constexpr Output D(Source s, Conversion c = nullptr) {
  return {Kind::D, s, c};
}
constexpr Output L(Source s, Conversion c = nullptr) {
  return {Kind::L, s, c};
}
constexpr Output D(Conversion c) {
  return {Kind::D, kComputed, c};
}
constexpr Output L(Conversion c) {
  return {Kind::L, kComputed, c};
}

inline double Value(const Output& o) {
  const double v = Load(o.src);
  return o.conv ? o.conv(v) : v;
}

// A whole number into 32 or 16 bits, keeping the low bits as the unsigned
// value's pattern (so u32 0xFFFFFFFF gives -1). Every L or I output is a whole
// number of at most 32 bits; anything without an integer part gives 0.
inline int64_t Whole(double v) {
  const double t = std::trunc(v);
  return std::isfinite(t) && std::fabs(t) < 9.2e18 ? int64_t(t) : 0;
}
inline void Put(double* p, double v) {
  *p = v;
}
inline void Put(int32_t* p, double v) {
  *p = int32_t(uint32_t(Whole(v)));
}
inline void Put(int16_t* p, double v) {
  *p = int16_t(uint16_t(Whole(v)));
}

template <class P>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<P, double>)
    return Kind::D;
  else if constexpr (std::is_same_v<P, int32_t>)
    return Kind::L;
  else {
    static_assert(std::is_same_v<P, int16_t>,
                  "a getter output is a double, a 32-bit or a 16-bit integer");
    return Kind::I;
  }
}

// ---- The row -------------------------------------------------------------------------

enum LinkTest : bool { kNoLinkTest = false, kLinkTest = true };

// The demand flags a getter raises (set to 1) on every call.
struct Raise {
  std::array<Demand, 4> flags{};
  uint8_t count = 0;
  constexpr Raise() = default;
  template <class... F>
  constexpr Raise(F... f) : flags{f...}, count(sizeof...(F)) {}
};

inline int32_t Done() {
  return 0;
}

template <size_t N>
struct GetterRow {
  LinkTest link;
  Raise raise;
  std::array<Output, N> out;
  int32_t (*result)();
};

template <class... O>
constexpr GetterRow<sizeof...(O)> Getter(LinkTest link, Raise raise, O... out) {
  return {link, raise, {out...}, Done};
}
// The same row with a result other than 0.
template <size_t N>
constexpr GetterRow<N> Returning(GetterRow<N> row, int32_t (*result)()) {
  row.result = result;
  return row;
}

inline void RaiseDemands(const Raise& r) {
  for (uint8_t i = 0; i < r.count; ++i) demand[r.flags[i]] = 1;
}

template <const auto& G, class... P, size_t... I>
inline void StoreAll(std::index_sequence<I...>, P*... args) {
  static_assert(((KindOf<P>() == G.out[I].kind) && ...), "output width differs from the row");
  (Put(args, Value(G.out[I])), ...);  // left to right: table order
}

// Steps shared by every getter: link test (2 when marked and unlinked, with
// nothing written or raised), demands, outputs in order, result.
template <const auto& G, class... P>
inline int32_t Run(P*... args) {
  static_assert(sizeof...(P) == G.out.size(), "one argument per output");
  if (G.link && !fsLinked) return 2;
  RaiseDemands(G.raise);
  StoreAll<G>(std::index_sequence_for<P...>{}, args...);
  return G.result();
}

// ---- Constants shared by several families ------------------------------------------------

// Single-precision constants, widened: the values the conversions use.
inline constexpr double kFeetPerMetre = double(3.281f);     // 3.2809998989105225
inline constexpr double kInHgPerMb = double(0.000986972f);  // with 29.92: inches of mercury
inline constexpr double kRadial = 0.005493298176225006;     // degrees per unit, 1/182.04
inline constexpr double kAngleWord = 1.52587890625e-05;     // 2^-16 of a turn
static_assert(kFeetPerMetre == 3.2809998989105225);

// Millibars x 16 to inches of mercury.
inline double InchesOfMercury(double mb16) {
  return mb16 * 0.0625 * kInHgPerMb * 29.92;
}

// A flag of 0 or 1 from the integer part of a caller's Double: 0 withdraws, any
// other whole value raises (a value with no integer part counts as 0).
inline int32_t FlagFrom(double v) {
  return Whole(v) != 0 ? 1 : 0;
}

}  // namespace zq::getters
