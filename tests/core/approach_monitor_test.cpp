// Approach monitoring: the ILS station from the stand-in, the capture
// geometry (inside 15 NM on the approach side only), the needles, the
// cross-track sign, the period and the conditions.
#include <gtest/gtest.h>

#include <cstring>

#include "app/core/approach_monitor.h"
#include "app/core/geodesy.h"
#include "tests/core/core_tasks_env.h"
#include "app/core/radio_state.h"

namespace {

using vt_test::CoreTasks;

class ApproachMonitor : public CoreTasks {
 protected:
  void SetUp() override {
    CoreTasks::SetUp();
    ConnectNow();
    // A localiser at 50 N 1 E with course 360: the approach comes from the
    // south.
    sim_.SeedValue<int32_t>(0x085C, vt_test::IlsLatWord(50.0));
    sim_.SeedValue<uint32_t>(0x0864, vt_test::IlsLonWord(1.0));
    sim_.SeedValue<uint16_t>(0x0870, 32768);  // 360 degrees
    Poll();
    NavsOut1 = 1;  // an ILS is tuned
    NavsOut7 = 0x80FF;
    // One run reads the station (nothing recorded: the aircraft is far).
    AcftLat = AcftLon = 0;
    ApproachMonitorStep();
    ASSERT_NEAR(IlsLat, 50.0, 1e-4);
    ASSERT_EQ(IlsCourse, 360.0);
    ApproachPoints.assign(1, ApproachPoint{});
  }
  // The aircraft dist NM from the station along the course (true), then
  // one run of the monitor 0.3 s later.
  void RunAt(double course, double dist) {
    AcftLat = IlsLat;
    AcftLon = IlsLon;
    LatLonToMap(AcftLat, AcftLon, course, dist);
    Advance(300);
    ApproachMonitorStep();
  }
  size_t Points() const { return ApproachPoints.size() - 1; }
};

TEST_F(ApproachMonitor, CaptureGeometry) {
  struct Row {
    const char* name;
    double course, dist;  // from the station to the aircraft
    bool recorded;
  } rows[] = {
      {"14.9 NM on the approach side", 180, 14.9, true},
      {"15.0 NM: outside", 180, 15.0, false},
      {"2 NM out", 180, 2.0, true},
      {"past the station, within 15 NM", 0, 5.0, false},
      {"abeam: the course to the station 89 degrees off", 269, 5.0, true},
      {"abeam: the course to the station 91 degrees off", 271, 5.0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ApproachPoints.assign(1, ApproachPoint{});
    RunAt(r.course, r.dist);
    EXPECT_EQ(Points(), r.recorded ? 1u : 0u);
  }
}

TEST_F(ApproachMonitor, APointAndItsCopyInElementZero) {
  AcftRadAlt = 1500;
  AcftTrueAlt = 1610;
  AcftAlt = 1600;
  AcftIAS = 140;
  AcftVS = -700;
  AcftHdg = 2;
  Control7 = 16383;
  Control1 = 8191.5;  // halves to even
  Control2 = 0;
  RunAt(180, 5);
  ASSERT_EQ(Points(), 1u);
  const ApproachPoint& p = ApproachPoints[1];
  EXPECT_NEAR(p.Distance, 5.0, 1e-3);
  EXPECT_EQ(p.Lat, AcftLat);
  EXPECT_EQ(p.Lon, AcftLon);
  EXPECT_EQ(p.RadAlt, 1500);
  EXPECT_EQ(p.TrueAlt, 1610);
  EXPECT_EQ(p.Alt, 1600);
  EXPECT_EQ(p.IAS, 140.0f);
  EXPECT_EQ(p.VS, -700);
  EXPECT_EQ(p.Hdg, 2);
  EXPECT_EQ(p.Gear, 16383);
  EXPECT_EQ(p.Flaps, 8192);
  EXPECT_EQ(p.Spoiler, 0);
  // Needle word 0x80FF: localiser -1, glide slope 0x80 = -128.
  EXPECT_NEAR(p.LocDev, 1.0 / 127, 1e-9);
  EXPECT_NEAR(p.GsDev, 128.0 / 127, 1e-9);
  EXPECT_NEAR(p.CrossTrack, 0.0, 1e-3) << "on the centreline";
  EXPECT_EQ(std::memcmp(&ApproachPoints[0], &p, sizeof p), 0);

  AcftIAS = 135;
  RunAt(180, 4.5);
  ASSERT_EQ(Points(), 2u);
  EXPECT_EQ(ApproachPoints[0].IAS, 135.0f) << "element 0 follows the newest";
}

TEST_F(ApproachMonitor, CrossTrackIsPositiveWhenTheCourseToTheStationIsBelowTheLocaliser) {
  // 10 NM south and 1 NM east: the course to the station is about 354.
  AcftLat = IlsLat - 10.0 / 60;
  AcftLon = IlsLon;
  LatLonToMap(AcftLat, AcftLon, 90, 1.0);
  Advance(300);
  ApproachMonitorStep();
  ASSERT_EQ(Points(), 1u);
  EXPECT_NEAR(ApproachPoints[1].CrossTrack, 1.0, 0.02);
  // And 1 NM west: negative.
  AcftLat = IlsLat - 10.0 / 60;
  AcftLon = IlsLon;
  LatLonToMap(AcftLat, AcftLon, 270, 1.0);
  Advance(300);
  ApproachMonitorStep();
  ASSERT_EQ(Points(), 2u);
  EXPECT_NEAR(ApproachPoints[2].CrossTrack, -1.0, 0.02);
}

TEST_F(ApproachMonitor, NothingRecordedWhenPausedUntunedOrUnlinked) {
  struct Row {
    const char* name;
    void (*set)();
    bool stamped;
  } rows[] = {
      {"simulator paused", [] { SimPauseState = 2; }, true},
      {"no ILS tuned", [] { NavsOut1 = 0; }, true},
      {"link down: skipped", [] { FsConnected = false; }, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    SimPauseState = 0;
    NavsOut1 = 1;
    FsConnected = true;
    r.set();
    float before = ApproachStamp;
    RunAt(180, 5);
    EXPECT_EQ(Points(), 0u);
    EXPECT_EQ(ApproachStamp != before, r.stamped);
  }
}

TEST_F(ApproachMonitor, FourPointsASecondAtMost) {
  AcftLat = IlsLat - 5.0 / 60;
  AcftLon = IlsLon;
  for (int t = 0; t < 1000; t += 15) {
    Advance(15);
    ApproachMonitorStep();
  }
  EXPECT_GE(Points(), 3u);
  EXPECT_LE(Points(), 4u);
}

TEST(ApproachNeedles, SignedBytesWithTheSignInverted) {
  EXPECT_NEAR(NeedleDeviation(0xFF), 1.0 / 127, 1e-12);
  EXPECT_NEAR(NeedleDeviation(0x80), 128.0 / 127, 1e-12);
  EXPECT_NEAR(NeedleDeviation(127), -1.0, 1e-12);
  EXPECT_EQ(NeedleDeviation(0), 0.0);
}

}  // namespace
