// The navigation radios at the in-process stand-in: a receiver's tuned
// frequency, reception, station identifier, DME reading and radial seeded
// into the offsets the interface module keeps them in, and polls through
// the real link library.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/link_api.h"
#include "app/core/state_registry.h"
#include "app/core/radio_state.h"
#include "app/navdata/page_slot_state.h"
#include "app/navdata/radio_state.h"
#include "app/navdata/scan_state.h"
#include "tests/core/link_test_env.h"

namespace vt_test {

// What the simulator reports of one NAV receiver.
struct NavSeed {
  uint16_t freqWord = 0;  // BCD, 0x1310 = 113.10 MHz
  bool receiving = false;
  std::string ident;  // up to 8 bytes; 8 bytes are stored without a NUL
  std::string dme;    // up to 4 characters
  double radialDeg = 0;
};

// Offsets of NAV1 and NAV2.
struct NavOffsets {
  uint32_t freq, toFrom, dme, radial, ident;
};
inline constexpr NavOffsets kNav1At{0x0350, 0x0C4B, 0x0C29, 0x0C50, 0x3000};
inline constexpr NavOffsets kNav2At{0x0352, 0x0C5B, 0x0C33, 0x0C60, 0x301F};

// Radio status word bits (offset 0x3300).
inline constexpr uint16_t kNav1Works = 2, kNav2Works = 4, kAdf1Works = 8, kAdf2Works = 2048;
inline constexpr uint16_t kNav1Dme = 16, kNav2Dme = 32, kNav1Ils = 64, kNav2Ils = 4096;

inline void SeedNav(StandinFixture& sim, const NavOffsets& at, const NavSeed& s) {
  sim.SeedValue<uint16_t>(at.freq, s.freqWord);
  sim.SeedValue<uint8_t>(at.toFrom, s.receiving ? 1 : 0);
  std::vector<uint8_t> dme(4, 0), ident(8, 0);
  std::memcpy(dme.data(), s.dme.data(), std::min<size_t>(4, s.dme.size()));
  std::memcpy(ident.data(), s.ident.data(), std::min<size_t>(8, s.ident.size()));
  sim.Seed(at.dme, dme);
  sim.Seed(at.ident, ident);
  sim.SeedValue<uint16_t>(at.radial, static_cast<uint16_t>(std::lround(s.radialDeg * 65536 / 360)));
}

// The values of the 2-byte writes to an offset that the stand-in logged
// since its last ClearLog, in order ("W 0350/2=1013" gives 0x1310).
inline std::vector<uint16_t> WordsWritten(const StandinFixture& sim, uint32_t offset) {
  char head[16];
  std::snprintf(head, sizeof head, "W %04X/2=", offset);
  std::vector<uint16_t> out;
  for (const auto& x : sim.Log()) {
    for (const auto& r : StandinFixture::Records(x, true)) {
      if (r.rfind(head, 0) != 0) continue;
      unsigned lo = 0, hi = 0;
      std::sscanf(r.c_str() + std::strlen(head), "%2x%2x", &lo, &hi);
      out.push_back(static_cast<uint16_t>(lo | hi << 8));
    }
  }
  return out;
}

class RadioLink : public LinkedCore {
 protected:
  void SetUp() override {
    ResetProcessState();  // radios, scan and page slots as at program start
    LinkedCore::SetUp();
    ConnectNow();
  }
  void TearDown() override {
    LinkedCore::TearDown();
    ResetProcessState();
  }

  // One poll, as the main cycle makes it: sends the queued writes and
  // fetches the demanded groups.
  // Returns its status (0 done, 44 not linked).
  int32_t Poll() {
    double v[13] = {};
    return zq::fsReadData(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                          v[12]);
  }
  std::vector<uint16_t> WordsWritten(uint32_t offset) const {
    return vt_test::WordsWritten(sim_, offset);
  }
};

}  // namespace vt_test
