// The command, writer and family-getter exports bound by name, on top of the
// connected library of zq_test::Zq, and what their tests compare: the write
// records of the last exchange with their bytes, expected bytes written out
// from values worked by hand, and a getter's outputs as Doubles.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "tests/link/zq_test_support.h"

namespace zq_test {

#define ZQ_BIND_EXPORT(name) \
  decltype(&::name) name = lib.fn<std::remove_pointer_t<decltype(&::name)>>(#name)

struct ZqCommands : Zq {
  // Commands.
  ZQ_BIND_EXPORT(setAPHdg);
  ZQ_BIND_EXPORT(setAPAlt);
  ZQ_BIND_EXPORT(setAPVS);
  ZQ_BIND_EXPORT(setAPIAS);
  ZQ_BIND_EXPORT(setAPMach);
  ZQ_BIND_EXPORT(setAPFlags);
  ZQ_BIND_EXPORT(myAPHdgControls);
  ZQ_BIND_EXPORT(myAPAltControls);
  ZQ_BIND_EXPORT(fsAPModesSet);
  ZQ_BIND_EXPORT(fsN1LimitsSet);
  ZQ_BIND_EXPORT(fsThrottleSet);
  ZQ_BIND_EXPORT(zqSetFix);
  ZQ_BIND_EXPORT(setQVTRWaypoint);
  ZQ_BIND_EXPORT(zqSimOverride);
  ZQ_BIND_EXPORT(setAPAltHold);
  ZQ_BIND_EXPORT(setAPHdgHold);
  ZQ_BIND_EXPORT(setAPMaster);
  ZQ_BIND_EXPORT(setAPAT);
  ZQ_BIND_EXPORT(setAPTOGA);
  ZQ_BIND_EXPORT(setAPATMode);
  ZQ_BIND_EXPORT(setNDCaptain);
  ZQ_BIND_EXPORT(setNDCopilot);
  ZQ_BIND_EXPORT(fsModesSet);
  ZQ_BIND_EXPORT(fsAutoPilotSet);
  ZQ_BIND_EXPORT(setPage);
  ZQ_BIND_EXPORT(fsAPAltSet);
  ZQ_BIND_EXPORT(fsAPHdgSet);
  ZQ_BIND_EXPORT(fsAPSpeedSet);
  ZQ_BIND_EXPORT(fsAPVSSet);
  // Writers.
  ZQ_BIND_EXPORT(fsWriteLatLon);
  ZQ_BIND_EXPORT(fsWritePos);
  ZQ_BIND_EXPORT(fsWriteData);
  ZQ_BIND_EXPORT(fsWriteEngines);
  ZQ_BIND_EXPORT(fsWriteEngines34);
  ZQ_BIND_EXPORT(setElevAxis);
  ZQ_BIND_EXPORT(setElevAxisEx);
  ZQ_BIND_EXPORT(setAileAxis);
  // Family getters.
  ZQ_BIND_EXPORT(zqGetFix);
  ZQ_BIND_EXPORT(zqFBW);
  ZQ_BIND_EXPORT(zqMip);
  ZQ_BIND_EXPORT(zqMipFBW);
  ZQ_BIND_EXPORT(zqTempQNH);
  ZQ_BIND_EXPORT(zqSoundsData);
  ZQ_BIND_EXPORT(zqSystemsData);
  ZQ_BIND_EXPORT(zqInstData);
  ZQ_BIND_EXPORT(zqDimmer);
  ZQ_BIND_EXPORT(zqDimmer2);
  ZQ_BIND_EXPORT(fsOverrides);
  ZQ_BIND_EXPORT(zqSelex);
  ZQ_BIND_EXPORT(zqBrakes);
  ZQ_BIND_EXPORT(zqAutopilot);
  ZQ_BIND_EXPORT(zqFDValues);
  ZQ_BIND_EXPORT(zqFailures);
  ZQ_BIND_EXPORT(zqFailFlags);
  ZQ_BIND_EXPORT(getSimulator);
  ZQ_BIND_EXPORT(getQVTRWaypoint);
  ZQ_BIND_EXPORT(getQVTRSettings);
  ZQ_BIND_EXPORT(getQVTRFlags);
  ZQ_BIND_EXPORT(fsxNew);
  ZQ_BIND_EXPORT(fsExtendXP);
  ZQ_BIND_EXPORT(xpAutopilot);
  ZQ_BIND_EXPORT(xpAI);
  ZQ_BIND_EXPORT(gaTest);
  // Getters of other families that show values the writers put into the cache,
  // and the client mask.
  ZQ_BIND_EXPORT(fsProgSet);
  ZQ_BIND_EXPORT(fsExtras);
  ZQ_BIND_EXPORT(fsEngines);

  int32_t SetMask(double mask) {
    double slewPause = 0, groundSpeed = 0;
    return fsProgSet(&mask, &slewPause, &groundSpeed);
  }
  int32_t SetKind(double kind) { return setFS(&kind); }
};

#undef ZQ_BIND_EXPORT

// The write records of the last exchange, with their bytes: "W 07CC/4=FB3F0000".
inline std::vector<std::string> Writes(const vt_test::StandinFixture& sim) {
  std::vector<std::string> out;
  for (const std::string& r : Records(sim, true))
    if (r[0] == 'W') out.push_back(r);
  return out;
}

// The little-endian bytes of the values, in order, as hex: Le(uint16_t(1),
// 1.5) is "0100" then the Double's eight bytes.
template <class... T>
std::string Le(T... values) {
  std::string s;
  auto one = [&s](const auto& v) {
    uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    s += standin::HexBytes(b, sizeof b);
  };
  (one(values), ...);
  return s;
}

// Calls a getter whose arguments are all outputs, each set to `preset` first,
// and returns its result and the outputs as Doubles (32-bit outputs widened).
template <class... P>
std::pair<int32_t, std::vector<double>> Outputs(int32_t (*getter)(P*...), double preset = -7) {
  std::tuple<P...> out{P(preset)...};
  int32_t rc = std::apply([&](auto&... x) { return getter(&x...); }, out);
  return {rc, std::apply([](auto&... x) { return std::vector<double>{double(x)...}; }, out)};
}

}  // namespace zq_test
