// The scripted aircraft on virtual time: it answers writes as a simulator
// would and moves by the simulation rate, not while paused or slewing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "standin/control.h"
#include "standin/standin.h"

namespace {

// Position block at 0x0560 as the simulator's encoding gives it: latitude
// 51.5 (high 5723223, low 2624702240), longitude 0, altitude 1000 ft (high
// 304, low 3372132912), pitch and bank 0, heading 90 (1073741824).
const uint32_t kPosition[9] = {2624702240u, 5723223u, 0, 0, 3372132912u, 304u, 0, 0, 1073741824u};

double Fixed(standin::Standin& s, uint32_t offset) {
  return s.GetValue<int32_t>(offset + 4) + s.GetValue<uint32_t>(offset) / 4294967296.0;
}
double LatDeg(standin::Standin& s) { return Fixed(s, 0x0560) * 90.0 / 10001750.0; }
double LonDeg(standin::Standin& s) { return Fixed(s, 0x0568) * 360.0 / 4294967296.0; }

class AircraftTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetVirtualClock({2026, 6, 1, 12, 0, 0, 0}); }
  void TearDown() override { plat::SetRealClock(); }
};

TEST_F(AircraftTest, RepositionWritesAreTakenAsTheSimulatorTakesThem) {
  standin::Standin s;
  s.EnableAircraft(true);
  s.Set(0x0560, kPosition, sizeof kPosition);
  auto st = s.AircraftState();
  EXPECT_NEAR(st.latDeg, 51.5, 1e-7);
  EXPECT_NEAR(st.lonDeg, 0.0, 1e-9);
  EXPECT_NEAR(st.altFt, 1000.0, 1e-3);
  EXPECT_NEAR(st.headingDeg, 90.0, 1e-7);
  EXPECT_FALSE(st.onGround);
  // Put on the ground through the on-ground word of the reposition block.
  s.SetValue<uint32_t>(0x055C, 1);
  EXPECT_TRUE(s.AircraftState().onGround);
  EXPECT_EQ(s.GetValue<uint16_t>(0x0366), 1);
}

TEST_F(AircraftTest, MovesByTheSimulationRateAndStandsWhilePausedOrSlewing) {
  struct Case {
    const char* name;
    uint32_t offset;
    uint16_t value;
    double factor;  // distance against the plain flight
  };
  const Case cases[] = {
      {"plain", 0x0C1A, 256, 1.0},
      {"rate 2x", 0x0C1A, 512, 2.0},
      {"rate 1/2x", 0x0C1A, 128, 0.5},
      {"paused", 0x0262, 1, 0.0},
      {"slewing", 0x05DC, 1, 0.0},
  };
  double plain = 0;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    standin::Standin s;
    s.EnableAircraft(true);
    s.Set(0x0560, kPosition, sizeof kPosition);
    s.SetValue<uint32_t>(0x02BC, 120 * 128);  // 120 kt
    s.SetValue<uint16_t>(t.offset, t.value);
    double lon0 = LonDeg(s);
    plat::AdvanceVirtualMs(60000);
    double moved = LonDeg(s) - lon0;  // heading east
    EXPECT_NEAR(LatDeg(s), 51.5, 1e-6);
    if (plain == 0) plain = moved;
    EXPECT_NEAR(moved, plain * t.factor, 1e-9);
    if (t.offset == 0x0262) {
      EXPECT_EQ(s.GetValue<uint16_t>(0x0264), 1);  // pause indicator
    }
  }
  // 120 kt indicated at 1000 ft for a minute: about 2 NM east.
  EXPECT_NEAR(plain * 60.0 * std::cos(51.5 * M_PI / 180), 2.04, 0.01);
}

TEST_F(AircraftTest, DemoFlightStaysOverItsAreaAndBurnsFuel) {
  standin::Standin s;
  s.StartDemoFlight(47.0, 8.0, 10.0);
  uint32_t fuel0 = s.GetValue<uint32_t>(0x0B7C);  // left main level
  uint16_t tick0 = s.GetValue<uint16_t>(0x337E);
  bool headings[4] = {};
  for (int i = 0; i < 180; ++i) {  // half an hour in 10 s steps
    plat::AdvanceVirtualMs(10000);
    double dN = (LatDeg(s) - 47.0) * 60, dE = (LonDeg(s) - 8.0) * 60 * std::cos(47.0 * M_PI / 180);
    ASSERT_LT(std::hypot(dN, dE), 20.0) << "after " << (i + 1) * 10 << " s";
    double alt = Fixed(s, 0x0570) * 3.281;
    ASSERT_GT(alt, 2900.0);
    ASSERT_LT(alt, 5100.0);
    headings[int(s.GetValue<uint32_t>(0x0580) / 1073741824.0) % 4] = true;
  }
  EXPECT_TRUE(headings[0] && headings[1] && headings[2] && headings[3]);  // went round
  EXPECT_LT(s.GetValue<uint32_t>(0x0B7C), fuel0);
  EXPECT_NE(s.GetValue<uint16_t>(0x337E), tick0);
  EXPECT_EQ(s.GetValue<uint16_t>(0x0366), 0);  // airborne
}

// Each engine runs on its own: started through the control line, its start
// flag, N2 and N1 (16384 to 100 %) are published, the other engines' words
// stay as they were (an engine never started keeps what was seeded).
TEST_F(AircraftTest, EachEngineStartsAndStopsOnItsOwn) {
  standin::Standin s;
  s.EnableAircraft(true);
  s.SetValue<uint16_t>(0x09C6, 777);  // engine 3's N2, seeded
  bool quit = false;
  auto words = [&](int n) {
    const uint32_t at = 0x0890 + 152 * (n - 1);
    return std::vector<int>{s.GetValue<uint16_t>(at + 4), s.GetValue<uint16_t>(at + 6),
                            s.GetValue<uint16_t>(at + 8)};
  };
  const std::vector<int> running = {1, 9994, 3604}, stopped = {0, 0, 0};
  ASSERT_EQ(standin::HandleControlLine(s, "engine 2 on", &quit).back(), "ok");
  EXPECT_EQ(words(2), running);
  EXPECT_EQ(words(1), stopped);
  plat::AdvanceVirtualMs(1000);
  s.GetValue<uint16_t>(0);  // the aircraft publishes on a read as on an exchange
  EXPECT_EQ(words(2), running) << "kept running";
  ASSERT_EQ(standin::HandleControlLine(s, "engine 1 on", &quit).back(), "ok");
  ASSERT_EQ(standin::HandleControlLine(s, "engine 2 off", &quit).back(), "ok");
  EXPECT_EQ(words(1), running);
  EXPECT_EQ(words(2), stopped);
  EXPECT_EQ(s.GetValue<uint16_t>(0x09C6), 777) << "engine 3 left as seeded";
  for (const char* bad : {"engine 5 on", "engine 0 off", "engine 1", "engine 1 run", "engine 1 on x"})
    EXPECT_EQ(standin::HandleControlLine(s, bad, &quit).back(), "error usage: engine <1..4> on|off")
        << bad;
}

}  // namespace

namespace {

// A client may write any speed and altitude: the aircraft flies on with them
// and publishes every field at its limit rather than wrapped or undefined
// (the fuzz build runs the same writes under UBSan, fuzz/corpus/standin_aircraft).
TEST_F(AircraftTest, HugeWrittenValuesSaturateThePublishedFields) {
  const uint32_t kHugeAltitude[2] = {0xFFFFFFFFu, 0x7FFFFFFFu};  // 2^31 m, high word last
  struct Case {
    const char* name;
    uint32_t ias128;        // 0x02BC, knots x 128
    const uint32_t* alt;    // 0x0570 fixed point, metres
  };
  const Case cases[] = {
      {"huge airspeed", 0xFFFFFFFFu, nullptr},
      {"huge altitude", 1000 * 128, kHugeAltitude},
      {"both", 0xFFFFFFFFu, kHugeAltitude},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    standin::Standin s;
    s.EnableAircraft(true);
    s.Set(0x0560, kPosition, sizeof kPosition);
    if (t.alt) s.Set(0x0570, t.alt, 8);
    s.SetValue<uint32_t>(0x02BC, t.ias128);
    plat::AdvanceVirtualMs(10000);
    // True airspeed grows with altitude: past the 32-bit field either way.
    EXPECT_EQ(s.GetValue<uint32_t>(0x02B8), 0xFFFFFFFFu);  // true airspeed
    EXPECT_EQ(s.GetValue<uint32_t>(0x02B4), 0xFFFFFFFFu);  // ground speed
    EXPECT_EQ(s.GetValue<uint16_t>(0x11C6), 0xFFFF);       // Mach
    EXPECT_EQ(s.GetValue<uint32_t>(0x02BC), t.ias128);      // indicated, as written
    if (t.alt) {
      EXPECT_EQ(s.GetValue<int32_t>(0x3324), INT32_MAX);     // whole feet
      EXPECT_EQ(s.GetValue<uint32_t>(0x31E4), 0xFFFFFFFFu);  // radio altitude
    }
    double lat = LatDeg(s), lon = LonDeg(s);
    EXPECT_TRUE(lat >= -90 && lat <= 90) << lat;
    EXPECT_TRUE(lon >= -180 && lon <= 180) << lon;
  }
}

}  // namespace
