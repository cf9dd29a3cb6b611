// Table-driven end-to-end checks of the getter exports: each row seeds the
// stand-in's offsets, loads the library afresh (every slot and flag zero),
// connects, sets the client mask, lets two polls serve the getter's demands
// and then calls it with every argument in a 16-byte cell full of a
// sentinel, so that the exact width written shows. The same call is then
// made with the link down: a getter that tests the link must return 2 and
// write nothing, any other must return the same cached values.
//
//   const Row rows[] = {
//       {"lever at full travel", "fsThrottles", {U16(0x0924, 16383)}, {100.0, 0.0, 0.0}},
//   };
//   RunRows(rows);
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "link/zq_exports.h"
#include "tests/link/zq_test_support.h"

namespace getters_test {

// ---- Arguments ------------------------------------------------------------------

enum class ArgKind : uint8_t { D, L, I, In };  // In: an input the getter only reads

inline constexpr uint8_t kSentinel = 0xA5;

struct Args {
  struct Cell {
    alignas(8) uint8_t bytes[16];
  };
  std::array<Cell, 20> cell;
  Args() {
    for (auto& c : cell) std::memset(c.bytes, kSentinel, sizeof c.bytes);
  }
  template <class T>
  void Set(size_t i, T v) {
    std::memcpy(cell[i].bytes, &v, sizeof v);
  }
  template <class T>
  T Get(size_t i) const {
    T v;
    std::memcpy(&v, cell[i].bytes, sizeof v);
    return v;
  }
};

template <class P>
constexpr ArgKind KindOfParam() {
  using T = std::remove_pointer_t<P>;
  if constexpr (std::is_const_v<T>)
    return ArgKind::In;
  else if constexpr (std::is_same_v<T, double>)
    return ArgKind::D;
  else if constexpr (std::is_same_v<T, int32_t>)
    return ArgKind::L;
  else {
    static_assert(std::is_same_v<T, int16_t>);
    return ArgKind::I;
  }
}
inline size_t WidthOf(ArgKind k) {
  return k == ArgKind::D ? 8 : k == ArgKind::L ? 4 : k == ArgKind::I ? 2 : 0;
}

// A getter bound by name with the signature its declaration gives.
struct Getter {
  std::string name;
  std::vector<ArgKind> kinds;
  std::function<int32_t(Args&)> call;
  explicit operator bool() const { return bool(call); }
};

template <class F>
struct Binder;
template <class... P>
struct Binder<int32_t (*)(P...)> {
  template <size_t... I>
  static int32_t Invoke(int32_t (*f)(P...), Args& a, std::index_sequence<I...>) {
    return f(static_cast<P>(static_cast<void*>(a.cell[I].bytes))...);
  }
  static Getter Make(vt_test::LinkLibrary& lib, const char* name) {
    auto* f = lib.fn<int32_t(P...)>(name);
    Getter g{name, {KindOfParam<P>()...}, nullptr};
    if (f) g.call = [f](Args& a) { return Invoke(f, a, std::index_sequence_for<P...>{}); };
    return g;
  }
};

#define GETTER_ENTRY(n) \
  { #n, &::getters_test::Binder < decltype(&::n)> ::Make }
using MakeFn = Getter (*)(vt_test::LinkLibrary&, const char*);
inline const std::map<std::string, MakeFn>& Registry() {
  static const std::map<std::string, MakeFn> m = {
      GETTER_ENTRY(fsThrottles),
      GETTER_ENTRY(fsGround),
      GETTER_ENTRY(fsControlsIn),
      GETTER_ENTRY(fsControls),
      GETTER_ENTRY(fsExtras),
      GETTER_ENTRY(fsExtrasEx),
      GETTER_ENTRY(fsSlipAoA),
      GETTER_ENTRY(fsAngles),
      GETTER_ENTRY(fsAnglesEx),
      GETTER_ENTRY(fsElectrical),
      GETTER_ENTRY(fsLEFlaps),
      GETTER_ENTRY(fsCheck),
      GETTER_ENTRY(fsWeights),
      GETTER_ENTRY(AirbusExtra),
      GETTER_ENTRY(AirbusExtraEx),
      GETTER_ENTRY(fsAxis),
      GETTER_ENTRY(fsInterOthers),
      GETTER_ENTRY(fsAxisExtra),
      GETTER_ENTRY(fsGPSData),
      GETTER_ENTRY(fsAccel),
      GETTER_ENTRY(fsTrimEx),
      GETTER_ENTRY(fsRealThrottles),
      GETTER_ENTRY(ExtThrottle),
      GETTER_ENTRY(fsAllGears),
      GETTER_ENTRY(fsCopilotAlt),
      GETTER_ENTRY(fsProgSet),
      GETTER_ENTRY(fsProgSetEx),
      GETTER_ENTRY(fsEngines),
      GETTER_ENTRY(fsEngines34),
      GETTER_ENTRY(fsEnginesFlags),
      GETTER_ENTRY(fsEnginesRJ),
      GETTER_ENTRY(fsEnginesRJ34),
      GETTER_ENTRY(fsEPR),
      GETTER_ENTRY(fsFuelEx),
      GETTER_ENTRY(fsFuelExEx),
      GETTER_ENTRY(fsFuelTanks),
      GETTER_ENTRY(fsGAStuff),
      GETTER_ENTRY(fsGAStuffEx),
      GETTER_ENTRY(fsGAStuffEx2),
      GETTER_ENTRY(fsHydraulics),
      GETTER_ENTRY(fsOils),
      GETTER_ENTRY(fsOilsExtra),
      GETTER_ENTRY(fsPropRpm),
      GETTER_ENTRY(fsPropRpmPct),
      GETTER_ENTRY(fsStarterFlags),
      GETTER_ENTRY(fsAdf2),
      GETTER_ENTRY(fsComXpdr),
      GETTER_ENTRY(fsComXpdrEx),
      GETTER_ENTRY(fsILS),
      GETTER_ENTRY(fsILS2Ex),
      GETTER_ENTRY(fsILSEx),
      GETTER_ENTRY(fsLoc2),
      GETTER_ENTRY(fsNavIDs),
      GETTER_ENTRY(fsNavs),
      GETTER_ENTRY(fsReadTime),
      GETTER_ENTRY(fsStandby),
      GETTER_ENTRY(fsTime),
      GETTER_ENTRY(fsWind),
      GETTER_ENTRY(fsWX),
      GETTER_ENTRY(fsWXCheck),
      GETTER_ENTRY(fsWXLayer),
      GETTER_ENTRY(LayerTop),
      GETTER_ENTRY(fsAPModesRead),
      GETTER_ENTRY(fsAutoPilotRead),
      GETTER_ENTRY(fsCDUData),
      GETTER_ENTRY(fsCDUExtras),
      GETTER_ENTRY(fsCDUModes),
      GETTER_ENTRY(fsCDUPath),
      GETTER_ENTRY(fsCheckMessage),
      GETTER_ENTRY(fsEnginesWarn),
      GETTER_ENTRY(fsMCPFlags),
      GETTER_ENTRY(fsMCPFlips),
      GETTER_ENTRY(fsMCPInputs),
      GETTER_ENTRY(fsMCPModes),
      GETTER_ENTRY(fsMCPSwitch),
      GETTER_ENTRY(fsModesRead),
      GETTER_ENTRY(fsPanelRead),
      GETTER_ENTRY(fsPanelReadEx),
      GETTER_ENTRY(fsRemoteCDU),
      GETTER_ENTRY(fsStandAlone),
      GETTER_ENTRY(fsStbyGauges),
      GETTER_ENTRY(fsThrust),
      GETTER_ENTRY(fsTick),
      GETTER_ENTRY(fsTickMenu),
      GETTER_ENTRY(fsZQSpeeds),
      GETTER_ENTRY(MCPFlow),
      GETTER_ENTRY(MCPFlowRead),
      GETTER_ENTRY(zqCDUValues),
      GETTER_ENTRY(zqKeyIn),
      GETTER_ENTRY(zqVersions),
      // Not of these families; rows call it to raise the group 0x5800.
      GETTER_ENTRY(fsOverrides),
  };
  return m;
}
#undef GETTER_ENTRY

inline Getter Bind(vt_test::LinkLibrary& lib, const std::string& name) {
  auto it = Registry().find(name);
  if (it == Registry().end()) return Getter{name, {}, nullptr};
  return it->second(lib, name.c_str());
}

// Exports marked as testing the link (2 with nothing written while it is down).
inline bool TestsTheLink(const std::string& name) {
  static const std::set<std::string> marked = {
      "fsAxis",          "fsInterOthers", "fsAxisExtra",   "fsAccel",      "fsTrimEx",
      "fsRealThrottles", "ExtThrottle",   "fsAllGears",    "fsCopilotAlt", "fsProgSet",
      "fsProgSetEx",     "fsGAStuff",     "fsGAStuffEx",   "fsGAStuffEx2", "fsNavs",
      "fsStandby",       "fsILS",         "fsAPModesRead", "fsMCPSwitch",  "fsPanelRead",
      "fsPanelReadEx",   "fsMCPFlips",    "fsMCPInputs",   "zqKeyIn",      "zqVersions",
      "fsRemoteCDU",     "fsZQSpeeds",    "zqCDUValues",   "fsStandAlone", "MCPFlowRead",
      "MCPFlow"};
  return marked.count(name) != 0;
}

// ---- Rows -----------------------------------------------------------------------------

struct Seed {
  uint32_t offset;
  std::vector<uint8_t> bytes;
};
template <class T>
Seed Val(uint32_t offset, T v) {
  std::vector<uint8_t> b(sizeof v);
  std::memcpy(b.data(), &v, sizeof v);
  return {offset, b};
}
inline Seed U8(uint32_t o, uint8_t v) {
  return Val(o, v);
}
inline Seed U16(uint32_t o, uint16_t v) {
  return Val(o, v);
}
inline Seed S16(uint32_t o, int16_t v) {
  return Val(o, v);
}
inline Seed U32(uint32_t o, uint32_t v) {
  return Val(o, v);
}
inline Seed S32(uint32_t o, int32_t v) {
  return Val(o, v);
}
inline Seed F64(uint32_t o, double v) {
  return Val(o, v);
}
inline Seed Bytes(uint32_t o, std::vector<uint8_t> b) {
  return {o, std::move(b)};
}

// An expected value meaning "the argument is left exactly as the caller had it".
inline const double U = std::numeric_limits<double>::quiet_NaN();

// The Double whose 8 bytes are these (identifier texts).
inline double Bits(std::array<uint8_t, 8> b) {
  double d;
  std::memcpy(&d, b.data(), 8);
  return d;
}

// Single-precision constants of the conversions, widened.
inline const double kFeet = double(3.281f);  // 3.2809998989105225
inline double InHg(double mb16) {
  return mb16 * 0.0625 * double(0.000986972f) * 29.92;
}

struct Input {
  int arg;       // 1-based
  double value;  // stored with the argument's kind (Double or 32-bit)
};

struct Row {
  const char* name;
  const char* getter;
  std::vector<Seed> seeds;
  std::vector<double> expect;  // one per argument, in order; U: untouched; inputs: U
  int32_t result = 0;
  uint16_t mask = 513;                 // the main program's client mask
  std::vector<Input> inputs = {};      // arguments the getter reads
  std::vector<const char*> also = {};  // getters called before it, to raise their groups
};

inline void ApplyInputs(const Getter& g, const Row& row, Args& a) {
  for (const Input& in : row.inputs) {
    size_t i = size_t(in.arg - 1);
    if (g.kinds.at(i) == ArgKind::L)
      a.Set<int32_t>(i, int32_t(in.value));
    else
      a.Set<double>(i, in.value);
  }
}

// Checks every argument against the row: value, and the bytes past its width untouched.
inline void CheckOutputs(const Getter& g, const Row& row, const Args& before, const Args& after) {
  ASSERT_EQ(row.expect.size(), g.kinds.size()) << "one expectation per argument";
  for (size_t i = 0; i < g.kinds.size(); ++i) {
    SCOPED_TRACE("argument " + std::to_string(i + 1));
    const ArgKind k = g.kinds[i];
    const double e = row.expect[i];
    if (k == ArgKind::In || std::isnan(e)) {
      EXPECT_EQ(std::memcmp(before.cell[i].bytes, after.cell[i].bytes, 16), 0) << "written";
      continue;
    }
    const size_t w = WidthOf(k);
    EXPECT_EQ(std::memcmp(before.cell[i].bytes + w, after.cell[i].bytes + w, 16 - w), 0)
        << "wrote past its " << w << " bytes";
    if (k == ArgKind::D) {
      const double got = after.Get<double>(i);
      if (std::memcmp(&got, &e, 8) != 0) {
        EXPECT_DOUBLE_EQ(got, e);
      }
    } else if (k == ArgKind::L) {
      EXPECT_EQ(after.Get<int32_t>(i), int32_t(int64_t(e)));
    } else {
      EXPECT_EQ(after.Get<int16_t>(i), int16_t(int64_t(e)));
    }
  }
}

inline int32_t SetMask(zq_test::Zq& zq, uint16_t mask) {
  Getter g = Bind(zq.lib, "fsProgSet");
  Args a;
  a.Set<double>(0, mask);
  return g.call(a);
}

inline void RunRow(vt_test::StandinFixture& sim, const Row& row) {
  SCOPED_TRACE(std::string(row.getter) + ": " + row.name);
  sim.Seed(0, std::vector<uint8_t>(0x20000, 0));
  zq_test::Zq zq;  // loaded afresh: every slot and flag zero
  Getter g = Bind(zq.lib, row.getter);
  ASSERT_TRUE(g) << "not exported";
  ASSERT_EQ(zq.Connect(), 0);
  ASSERT_EQ(SetMask(zq, row.mask), 0);
  for (const Seed& s : row.seeds) sim.Seed(s.offset, s.bytes);
  std::vector<Getter> also;
  for (const char* name : row.also) {
    also.push_back(Bind(zq.lib, name));
    ASSERT_TRUE(also.back()) << name << " not exported";
  }
  // Two rounds: a one-shot demand is raised again before the second poll,
  // and a poll condition on a cached value sees the first poll's answer.
  for (int round = 0; round < 2; ++round) {
    for (Getter& a : also) {
      Args scratch;
      a.call(scratch);
    }
    Args scratch;
    ApplyInputs(g, row, scratch);
    g.call(scratch);
    ASSERT_EQ(zq.Poll(), 0);
  }
  Args linked;
  ApplyInputs(g, row, linked);
  const Args linkedBefore = linked;
  EXPECT_EQ(g.call(linked), row.result) << "linked";
  CheckOutputs(g, row, linkedBefore, linked);

  // The link down: the cache stays.
  const double zero = 0.0;
  zq.fsInitialize(&zero);
  Args unlinked;
  ApplyInputs(g, row, unlinked);
  const Args unlinkedBefore = unlinked;
  const int32_t r = g.call(unlinked);
  if (TestsTheLink(row.getter)) {
    EXPECT_EQ(r, 2) << "unlinked";
    for (size_t i = 0; i < g.kinds.size(); ++i)
      EXPECT_EQ(std::memcmp(unlinkedBefore.cell[i].bytes, unlinked.cell[i].bytes, 16), 0)
          << "unlinked, argument " << i + 1 << " written";
  } else {
    EXPECT_EQ(r, row.result) << "unlinked";
    for (size_t i = 0; i < g.kinds.size(); ++i)
      EXPECT_EQ(std::memcmp(linked.cell[i].bytes, unlinked.cell[i].bytes, 16), 0)
          << "unlinked, argument " << i + 1 << " differs from the linked call";
  }
}

template <size_t N>
void RunRows(const Row (&rows)[N]) {
  vt_test::StandinFixture::Options options;
  options.logBytes = false;
  vt_test::StandinFixture sim(options);
  for (const Row& row : rows) RunRow(sim, row);
}

}  // namespace getters_test
