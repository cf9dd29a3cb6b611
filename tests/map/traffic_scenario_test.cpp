// Traffic end to end: the stand-in's demo traffic (its table, the aircraft
// coming and going with the change word), the main cycle against the
// stand-in drawing the demo's traffic with labels and the own plot line,
// and the header change word moving faster than the map's 2 s rebuild
// quiet time without holding the rebuild off.
#include <GL/gl.h>

#include <set>
#include <string>
#include <vector>

#include "app/program/main_cycle.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/list_numbers.h"
#include "app/map/map_lists.h"
#include "app/map/map_timers.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "standin/demo_traffic.h"
#include "tests/map/traffic_test_support.h"

namespace {

using maptest::CountLog;

constexpr double kDemoLat = 51.4775, kDemoLon = -0.4614;

TEST(DemoTraffic, FiveAircraftMoveAndOneComesAndGoes) {
  standin::ScriptedAircraft aircraft;
  standin::DemoTraffic traffic;
  traffic.Start(kDemoLat, kDemoLon);
  standin::OffsetSpace space;
  traffic.Publish(space);
  EXPECT_EQ(space.Get<uint16_t>(0xF004), 5);
  EXPECT_EQ(space.Get<uint16_t>(0x5520), 1);
  std::set<uint32_t> ids;
  for (uint32_t k = 0; k < 5; ++k) ids.insert(space.Get<uint32_t>(0xF080 + 40 * k));
  EXPECT_EQ(ids.size(), 5u);
  char label[19] = {};
  space.Read(0xF080 + 22, 18, reinterpret_cast<uint8_t*>(label));
  EXPECT_STREQ(label, "BAW217");

  const float lat0 = space.Get<float>(0xF080 + 4);
  traffic.Advance(aircraft, 60);
  traffic.Publish(space);
  EXPECT_NE(space.Get<float>(0xF080 + 4), lat0);  // it flies
  for (const auto& t : traffic.targets()) {
    SCOPED_TRACE(t.label);
    // Every aircraft stays within 30 NM of the demo flight.
    EXPECT_LT(std::hypot(t.latDeg - kDemoLat, (t.lonDeg - kDemoLon) * 0.62) * 60, 30);
  }

  // The fifth leaves after 2 minutes (its slot empties, the word counts) and
  // comes back a minute later.
  traffic.Advance(aircraft, 61);
  traffic.Publish(space);
  EXPECT_EQ(space.Get<uint32_t>(0xF080 + 4 * 40), 0u);
  EXPECT_EQ(space.Get<uint16_t>(0x5520), 2);
  EXPECT_EQ(space.Get<uint16_t>(0xF004), 5);
  traffic.Advance(aircraft, 60);
  traffic.Publish(space);
  EXPECT_NE(space.Get<uint32_t>(0xF080 + 4 * 40), 0u);
  EXPECT_EQ(space.Get<uint16_t>(0x5520), 3);

  // Paused, nothing moves.
  aircraft.state().paused = true;
  const float lat1 = space.Get<float>(0xF080 + 4);
  traffic.Advance(aircraft, 30);
  traffic.Publish(space);
  EXPECT_EQ(space.Get<float>(0xF080 + 4), lat1);
}

// The main cycle on virtual time against the stand-in, with the map
// frame, the traffic step and the Plot and Trace timers.
class TrafficEndToEnd : public traffictest::TrafficTest {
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
    GfxCallbacks().glData = &glData;
    SetupDone = true;
    WorldReady = 1;
    LogoDone = true;
    Settings.Zoom = -60;
    Settings.ShowTrace = true;
    GpsTimer().SetInterval(15);
    GpsTimer().SetEnabled(true);
    StartPlotAndTraceTimers();
  }
  void TearDown() override {
    GpsTimer().SetEnabled(false);
    StopPlotAndTraceTimers();
    UnloadLinkLibrary();
    ResetLinkState();
    TrafficTest::TearDown();
  }
  // Lets the timers run for ms of virtual time.
  static void RunFor(uint32_t ms) {
    const uint32_t until = plat::TickMs() + ms;
    for (;;) {
      auto next = plat::MsUntilNextTimer();
      if (!next || static_cast<int32_t>(until - (plat::TickMs() + *next)) < 0) break;
      plat::AdvanceVirtualMs(*next);
      plat::RunDueTimers();
    }
    const int32_t rest = static_cast<int32_t>(until - plat::TickMs());
    if (rest > 0) plat::AdvanceVirtualMs(static_cast<uint32_t>(rest));
  }
};

TEST_F(TrafficEndToEnd, DemoTrafficIsDrawnWithLabelsBesideTheOwnPlot) {
  sim_.server().StartDemoFlight(kDemoLat, kDemoLon, 10);
  RunFor(20000);
  ASSERT_TRUE(FsConnected);
  std::set<std::string> callsigns;
  for (size_t i = 1; i < Traffic.size(); ++i)
    if (Traffic[i].Id != 0) callsigns.insert(Traffic[i].Callsign.substr(0, 7));
  EXPECT_EQ(callsigns,
            (std::set<std::string>{"BAW217 ", "DLH4YT ", "EZY82K ", "N172SP ", "KLM1023"}));
  // Each aircraft's two label lines, e.g. "BAW217 +0  " and "  21/40".
  ViewAt(kDemoLat, kDemoLon, 60);
  const auto texts = layertest::Texts(Replay(kTrafficList));
  std::set<std::string> labels;
  for (const auto& t : texts) labels.insert(t.substr(0, 6));
  for (const char* c : {"BAW217", "DLH4YT", "EZY82K", "N172SP", "KLM102"}) {
    EXPECT_TRUE(labels.count(c)) << c;
  }
  // The own aircraft's plot line: 20 s of flight at 400 ms.
  EXPECT_GT(PlotIndex, 40);
  EXPECT_GT(Segments(Replay(kPlotLineList)).size(), 30u);
  // The trace timer took the centre and the five aircraft once (at 6 s).
  EXPECT_EQ(TraceIndex, 6);

  // The aircraft move between walks of the table.
  const double lat = Traffic[1].Lat;
  const int32_t id = Traffic[1].Id;
  RunFor(5000);
  const TrafficRecord* e = nullptr;
  for (size_t i = 1; i < Traffic.size(); ++i)
    if (Traffic[i].Id == id) e = &Traffic[i];
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->Lat, lat);
}

// A traffic header whose change word moves every second: each change
// reaches the key handler, whose stamp the map's full rebuild waits 2 s of
// quiet for. The rebuild still comes about every 2 s.
TEST_F(TrafficEndToEnd, HeaderChangingFasterThanTheRebuildQuietDoesNotStarveIt) {
  sim_.server().EnableAircraft(true);
  auto state = sim_.server().AircraftState();
  state.latDeg = kDemoLat;
  state.lonDeg = kDemoLon;
  state.altFt = 3000;
  state.onGround = false;
  state.iasKt = 150;
  sim_.server().SetAircraftState(state);
  static int keys;
  keys = 0;
  TrafficCallbacks().Form_KeyDown = [](int16_t, int16_t) {
    ++keys;
    LastInputTime = plat::SecondsSinceMidnight();  // as the key handler does first
  };
  const struct {
    const char* name;
    uint32_t everyMs;
  } rows[] = {{"every 1 s", 1000}, {"every 3 s", 3000}};
  uint16_t word = 1;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    keys = 0;
    const int before = CountLog("opt done 2");
    for (uint32_t t = 0; t < 30000; t += r.everyMs) {
      sim_.SeedValue<uint16_t>(0xF004, 3);
      sim_.SeedValue<uint16_t>(0x5520, ++word);
      RunFor(r.everyMs);
    }
    EXPECT_GE(keys, static_cast<int>(30000 / r.everyMs) - 1);
    // 30 s of idle map: a rebuild every 2 s and a little.
    EXPECT_GE(CountLog("opt done 2") - before, 10);
  }
}

}  // namespace
