// An interface module that stops, hangs or restarts: the cycles go on, the
// link comes back by itself ("connected to fs" again), and a command staged
// for the poll before the failure still reaches the simulator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/program/main_cycle_env.h"
#include "app/core/aircraft_state.h"

namespace {

using vt_test::MainCycle;
using vt_test::StandinFixture;

void SeedAircraft(StandinFixture& sim) {
  auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
  sim.SeedValue<int64_t>(0x0560, fixed(51.5 * 10001750.0 / 90.0));
  sim.SeedValue<int64_t>(0x0568, fixed(7.25 * 4294967296.0 / 360.0));
}

struct Outage {
  const char* name;
  std::function<void(StandinFixture&)> fail;     // while connected
  std::function<void(StandinFixture&)> recover;  // a few seconds later
  const char* reason;                            // in the run log's line
};

const Outage kOutages[] = {
    {"the interface module stops and comes back", [](StandinFixture& s) { s.Stop(); },
     [](StandinFixture& s) { s.Start(); }, "server gone"},
    {"it hangs in one exchange", [](StandinFixture& s) { s.Fault("timeout 1"); },
     [](StandinFixture&) {}, "time-out (500 ms)"},
    {"it restarts, dropping its connections", [](StandinFixture& s) { s.DropConnections(); },
     [](StandinFixture&) {}, "server gone"},
    {"it answers with a failure", [](StandinFixture& s) { s.Fault("reply 0"); },
     [](StandinFixture&) {}, "reply 0"},
};

TEST_F(MainCycle, TheLinkComesBackAfterAnOutage) {
  VT_REQUIRE_EXPORTS("fsReadData");
  SeedAircraft(sim_);
  for (const auto& o : kOutages) {
    SCOPED_TRACE(o.name);
    ASSERT_TRUE(RunUntilConnected(1, 12000));
    size_t before = LogLinesEnding(" connected to fs").size();
    const std::string lost = std::string(" link to fs lost: ") + o.reason;
    size_t lostBefore = LogLinesEnding(lost).size();
    RunFor(1000);
    o.fail(sim_);
    CycleTrace.clear();
    RunFor(3000);
    EXPECT_FALSE(FsConnected);
    EXPECT_EQ(CountSteps("poll failed"), 1u);
    // Said once, with its reason, however many cycles find the link down.
    EXPECT_EQ(LogLinesEnding(lost).size(), lostBefore + 1);
    EXPECT_EQ(AcftLat, 45.0);  // the place holder while the link is down
    o.recover(sim_);
    ASSERT_TRUE(RunUntilConnected(before + 1, 30000));
    EXPECT_EQ(LogLinesEnding(" connected to fs").size(), before + 1);
    EXPECT_EQ(LogLinesEnding(lost).size(), lostBefore + 1);
    // The cycles never stopped, and the aircraft is back on the map.
    EXPECT_GT(CountSteps("start"), 300u);
    RunFor(100);
    EXPECT_NEAR(AcftLat, 51.5, 1e-7);
    EXPECT_NEAR(AcftLon, 7.25, 1e-7);
    EXPECT_TRUE(GpsTimer().Enabled());
  }
}

TEST_F(MainCycle, ACommandStagedBeforeAFailedPollIsSentAfterReconnecting) {
  VT_REQUIRE_EXPORTS("fsReadData", "setAPHdg");
  SeedAircraft(sim_);
  for (const auto& o : kOutages) {
    SCOPED_TRACE(o.name);
    ASSERT_TRUE(RunUntilConnected(1, 12000));
    size_t before = LogLinesEnding(" connected to fs").size();
    GpsTimer().SetEnabled(false);  // one cycle by hand
    o.fail(sim_);
    ASSERT_EQ(zq::setAPHdg(90.0), 0);  // staged for the next poll, which fails
    CycleTrace.clear();
    GPS_Timer();
    ASSERT_TRUE(Has(Cycles().back(), "poll failed"));
    // Whatever a failed exchange may have applied is wiped: only a resend
    // after the reconnection can bring the heading back.
    sim_.SeedValue<uint32_t>(0x07CC, 0);
    o.recover(sim_);
    GpsTimer().SetEnabled(true);
    ASSERT_TRUE(RunUntilConnected(before + 1, 30000));
    RunFor(100);
    EXPECT_EQ(sim_.ReadValue<uint32_t>(0x07CC), 16379u);  // 90 degrees in autopilot units
  }
}

}  // namespace
