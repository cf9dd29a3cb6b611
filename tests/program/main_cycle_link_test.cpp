// The main cycle's link steps: connecting, one poll per cycle, the reads
// after it, the simulator identity, the zero-position test and the wind and
// track arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "app/program/link_poll.h"
#include "app/core/map_frame_state.h"
#include "tests/program/main_cycle_env.h"
#include "app/core/aircraft_state.h"

namespace {

using vt_test::MainCycle;

// Puts the aircraft at lat/lon in the stand-in's offset space, as the
// interface module keeps it (64-bit fixed point with 32 fractional bits).
void SeedPosition(vt_test::StandinFixture& sim, double lat, double lon) {
  auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
  sim.SeedValue<int64_t>(0x0560, fixed(lat * 10001750.0 / 90.0));
  sim.SeedValue<int64_t>(0x0568, fixed(lon * 4294967296.0 / 360.0));
}

TEST(LinkPollArithmetic, AxesBecomeSignedAndTheFifthIsRescaled) {
  struct Row {
    const char* name;
    double in1, in5, out1, out5;
  } rows[] = {
      {"65000 is negative", 65000, 0, -535, 8192},
      {"17000 is the threshold, kept", 17000, 65535, 17000, 8192},
      {"17001 is past it", 17001, 16384, 17001 - 65535, 16384},
      {"fifth: 16385 counts as negative", 0, 16385, 0, (16385 - 65535 + 16384) / 2.0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    AxisIn1 = AxisIn2 = AxisIn3 = r.in1;
    AxisIn4 = 65000;  // the fourth is left as it comes
    AxisIn5 = r.in5;
    ConvertAxes();
    EXPECT_EQ(AxisIn1, r.out1);
    EXPECT_EQ(AxisIn2, r.out1);
    EXPECT_EQ(AxisIn3, r.out1);
    EXPECT_EQ(AxisIn4, 65000);
    EXPECT_EQ(AxisIn5, r.out5);
  }
}

TEST(LinkPollArithmetic, InterfaceVersionIsTheHexDigitsReadAsDecimal) {
  EXPECT_DOUBLE_EQ(InterfaceVersionFromWord(0x3481), 3.481);
  EXPECT_DOUBLE_EQ(InterfaceVersionFromWord(0x0999), 0.999);
  EXPECT_DOUBLE_EQ(InterfaceVersionFromWord(0x34A1), 0.034);  // the number stops at "A"
  EXPECT_DOUBLE_EQ(InterfaceVersionFromWord(0), 0);
}

TEST(LinkPollArithmetic, WindDirectionAndGroundTrack) {
  struct Wind {
    const char* name;
    double raw, radAlt, top, magVar, dir;
  } winds[] = {
      {"inside the surface layer: as reported", 16384, 100, 2000, -3, 90},
      {"above it: variation added", 16384, 3000, 2000, -3, 87},
      {"at the layer top counts as above", 16384, 2000, 2000, 4, 94},
      {"north is 360", 0, 100, 2000, 0, 360},
      {"past 360 folds back", 65535, 3000, 2000, 5, 65535 / 65536.0 * 360.0 + 5 - 360},
  };
  for (const auto& w : winds) {
    SCOPED_TRACE(w.name);
    EXPECT_NEAR(WindDirection(w.raw, w.radAlt, w.top, w.magVar), w.dir, 1e-9);
  }
  struct Track {
    const char* name;
    double hdg, windDir, windSpeed, tas, magVar, track;
  } tracks[] = {
      {"wind from ahead: no drift", 90, 90, 20, 200, 2, 88},
      {"no wind, heading north", 0, 0, 0, 150, 0, 360},
      {"wind from the right pushes left", 0, 90, 100, 100, 0, 315},
      {"not folded after the variation", 359, 0, 0, 150, -2, 361},
  };
  for (const auto& t : tracks) {
    SCOPED_TRACE(t.name);
    EXPECT_NEAR(GroundTrack(t.hdg, t.windDir, t.windSpeed, t.tas, t.magVar), t.track, 1e-9);
  }
}

TEST_F(MainCycle, ConnectsOnlyTenSecondsAfterTheFirstCycle) {
  VT_REQUIRE_EXPORTS("fsReadData");
  SeedPosition(sim_, 51.5, 7.25);
  RunFor(9500);
  EXPECT_FALSE(FsConnected);
  EXPECT_EQ(CountSteps("connect"), 0u);
  EXPECT_EQ(AcftLat, 45.0);
  EXPECT_EQ(AcftLon, 10.0);
  EXPECT_EQ(sim_.ExchangeCount(), 0u);
  RunFor(1500);
  EXPECT_TRUE(FsConnected);
  EXPECT_EQ(CountSteps("connect"), 1u);
  EXPECT_EQ(LogLinesEnding(" connected to fs").size(), 1u);
  EXPECT_NEAR(AcftLat, 51.5, 1e-7);
  EXPECT_NEAR(AcftLon, 7.25, 1e-7);
  EXPECT_EQ(MapLat, AcftLat);
  EXPECT_EQ(AcftAltCopy, AcftAlt);
}

TEST_F(MainCycle, WithoutAnInterfaceModuleItTriesEveryTenSeconds) {
  sim_.Stop();
  RunFor(35000);
  EXPECT_EQ(CountSteps("connect"), 3u);  // at about 10, 20 and 30 s
  EXPECT_FALSE(FsConnected);
  EXPECT_EQ(AcftLat, 45.0);
  EXPECT_EQ(AcftLon, 10.0);
  EXPECT_TRUE(LogLinesEnding("connected to fs").empty());
}

TEST_F(MainCycle, ExactlyOnePollPerCycle) {
  VT_REQUIRE_EXPORTS("fsReadData");
  SeedPosition(sim_, 51.5, 7.25);
  // The simulator's folder is read (immediate exchanges) by the first
  // connected cycle; from then on a cycle makes its poll alone.
  sim_.Seed(0x3E00, {'C', ':', '\\', 'F', 'S', '\\', 0, 0});
  ASSERT_TRUE(RunUntilConnected(1, 12000));
  sim_.ClearLog();
  CycleTrace.clear();
  RunFor(1000);
  auto cycles = Cycles();
  auto exchanges = Exchanges();
  ASSERT_GT(cycles.size(), 20u);
  size_t complete = 0;
  for (const auto& c : cycles) {
    EXPECT_EQ(std::count(c.begin(), c.end(), std::string("poll")), 1);
    if (!c.empty() && c.back() == "end") ++complete;
  }
  EXPECT_EQ(complete, cycles.size());
  EXPECT_EQ(exchanges.size(), cycles.size());
  for (const auto& x : exchanges) EXPECT_TRUE(IsPoll(x));
}

TEST_F(MainCycle, OnlyAnAircraftAtZeroZeroCountsAsNoLink) {
  VT_REQUIRE_EXPORTS("fsReadData");
  struct Row {
    const char* name;
    double lat, lon;
    bool panned;
    double mapLat, mapLon;  // the user's map centre while panned
    bool connected;
  } rows[] = {
      {"aircraft at 0/0", 0, 0, false, 0, 0, false},
      {"aircraft at 10/-10", 10, -10, false, 0, 0, true},
      {"aircraft at 0/0 while the map is panned", 0, 0, true, 48, 11, false},
      {"map panned to 10/-10, aircraft elsewhere", 51.5, 7.25, true, 10, -10, true},
      {"map panned to 0/0, aircraft elsewhere", 51.5, 7.25, true, 0, 0, true},
  };
  ConnectNow();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    SeedPosition(sim_, r.lat, r.lon);
    FsConnected = true;
    MapPanned = r.panned;
    if (r.panned) {
      MapLat = r.mapLat;
      MapLon = r.mapLon;
    }
    CycleTrace.clear();
    const size_t lost = LogLinesEnding(" link to fs lost: aircraft at 0/0").size();
    GPS_Timer();
    EXPECT_EQ(FsConnected, r.connected);
    EXPECT_EQ(LogLinesEnding(" link to fs lost: aircraft at 0/0").size(), lost + !r.connected);
    EXPECT_NEAR(AcftLat, r.lat, 1e-7);
    EXPECT_NEAR(AcftLon, r.lon, 1e-7);
    if (r.panned) {
      // The map stays where the user moved it; the aircraft moves on.
      EXPECT_EQ(MapLat, r.mapLat);
      EXPECT_EQ(MapLon, r.mapLon);
      EXPECT_EQ(AcftReadLat, AcftLat);
    } else {
      EXPECT_EQ(MapLat, AcftLat);
      // Kept as read for a pan made after the link is lost.
      EXPECT_EQ(AcftReadLat, AcftLat);
      EXPECT_EQ(AcftReadLon, AcftLon);
    }
  }
  MapPanned = false;
}

TEST_F(MainCycle, InterfaceVersionKeepsItsValueWhileTheLibraryIsUnlinked) {
  VT_REQUIRE_EXPORTS("fsReadData", "getSimulator");
  SeedPosition(sim_, 51.5, 7.25);
  sim_.SeedValue<uint16_t>(0x3306, 0x3481);
  sim_.SeedValue<uint16_t>(0x6FFE, 0x0100);  // simulator mode bit
  ASSERT_TRUE(RunUntilConnected(1, 12000));
  RunFor(200);
  EXPECT_DOUBLE_EQ(InterfaceVersion, 3.481);
  EXPECT_EQ(InterfaceVersionWord, 0x3481);
  EXPECT_TRUE(SimModeBit);
  // The library lets go; the cycles that follow read nothing.
  ASSERT_EQ(zq::fsInitialize(0.0), 0);
  sim_.Stop();
  RunFor(1000);
  EXPECT_FALSE(FsConnected);
  EXPECT_DOUBLE_EQ(InterfaceVersion, 3.481);
}

}  // namespace
