// Shared set-up of the traffic, plot and trace tests: the layer fixture
// (offscreen GL, glyph markers, replay view, virtual time) with the traffic
// and ring state reset, and a variant linked through libzq.so to an
// in-process stand-in whose traffic table the test writes slot by slot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/link_api.h"
#include "app/program/link_poll.h"
#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/map/traffic_reader.h"
#include "app/map/traffic_state.h"
#include "tests/map/layer_test_support.h"
#include "tests/support/standin_fixture.h"

namespace traffictest {

// One slot of the simulator's traffic table as the interface module keeps
// it at 0xF080 + 40 k. The label's bytes are copied as given, up to 18.
struct Slot {
  uint32_t id = 0;
  float lat = 0, lon = 0, alt = 0;
  uint16_t heading = 0;  // 65536 = 360 degrees
  uint16_t speed = 0;    // knots
  int16_t vs = 0;        // feet per minute
  std::string label;
};

inline std::vector<uint8_t> SlotBytes(const Slot& s) {
  std::vector<uint8_t> b(40, 0);
  std::memcpy(&b[0], &s.id, 4);
  std::memcpy(&b[4], &s.lat, 4);
  std::memcpy(&b[8], &s.lon, 4);
  std::memcpy(&b[12], &s.alt, 4);
  std::memcpy(&b[16], &s.heading, 2);
  std::memcpy(&b[18], &s.speed, 2);
  std::memcpy(&b[20], &s.vs, 2);
  std::memcpy(&b[22], s.label.data(), std::min<size_t>(s.label.size(), 18));
  return b;
}

// A table entry as the reader leaves it, for tests that fill the table
// themselves.
inline TrafficRecord Entry(int32_t id, double lat, double lon, int32_t alt = 5000, float gs = 250,
                           float lastSeen = 0, const char* callsign = "TEST") {
  TrafficRecord e;
  e.Id = id;
  e.Lat = lat;
  e.Lon = lon;
  e.Alt = alt;
  e.GroundSpeed = gs;
  e.LastSeen = lastSeen;
  e.Callsign = TrafficCallsign(callsign);
  return e;
}

class TrafficTest : public layertest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    ResetTrafficState();
    ResetPlotTraceState();
    TrafficCallbacks().Form_KeyDown = nullptr;
    TcasChanges = -1;  // as the start-up leaves it
  }
  void TearDown() override {
    TrafficCallbacks().Form_KeyDown = nullptr;
    ResetTrafficState();
    ResetPlotTraceState();
    LayerTest::TearDown();
  }
};

// The reader against the stand-in: the library connected, the client mask
// asking every poll for the traffic header (as the main cycle's program
// settings do), and one Cycle() being what a main-cycle tick does for the
// traffic: the poll, then the reader.
class LinkedTrafficTest : public TrafficTest {
 protected:
  vt_test::StandinFixture sim_;

  void SetUp() override {
    TrafficTest::SetUp();
    setenv("VELTRANE_LINK_SLEEPS", "off", 1);
    std::string error;
    ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
    ASSERT_EQ(zq::fsInitialize(0.0), 0);
    ASSERT_EQ(zq::fsInitialize(1.0), 0);
    FsConnected = true;
    double pause = 0, gs = 0;
    ASSERT_EQ(zq::fsProgSet(513, pause, gs), 0);
  }
  void TearDown() override {
    UnloadLinkLibrary();
    ResetLinkState();
    TrafficTest::TearDown();
  }

  void Header(uint16_t count, uint16_t change = 1) {
    sim_.SeedValue<uint16_t>(0xF004, count);
    sim_.SeedValue<uint16_t>(0x5520, change);
  }
  void PutSlot(int k, const Slot& s) {
    sim_.Seed(0xF080 + 40 * static_cast<uint32_t>(k), SlotBytes(s));
  }

  void Cycle() {
    int16_t status = 0;
    ASSERT_TRUE(PollStep(status));
    ASSERT_EQ(status, 0);
    ReadTraffic();
  }
  void Cycles(int n) {
    for (int i = 0; i < n; ++i) Cycle();
  }

  // The entry holding the identifier, or nullptr.
  static const TrafficRecord* Find(int32_t id) {
    for (size_t i = 1; i < Traffic.size(); ++i)
      if (Traffic[i].Id == id) return &Traffic[i];
    return nullptr;
  }
};

}  // namespace traffictest
