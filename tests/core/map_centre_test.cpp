// The map centre and rotation at the end of a main-cycle tick: the centre
// of the tick copied for the painter, the map following the aircraft in
// map units (minutes of arc), and the rotation of heading-up and north-up
// maps.
#include "app/core/map_centre.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "tests/program/main_cycle_env.h"

namespace {

struct CentreCase {
  const char* name;
  double mapLat;
  int16_t status;
  bool panned, headingUp;
  bool follows;     // MapCentreX/Y take the map centre
  double rotation;  // MapRotation afterwards
};

TEST(MapCentre, FollowsTheMapCentreAfterAGoodPoll) {
  const SettingsRecord saved = Settings;
  const std::vector<CentreCase> cases = {
      {"heading-up, following", 51.5, 0, false, true, true, 93},
      {"north-up: no rotation", 51.5, 0, false, false, true, 0},
      {"panned: the user's centre, no rotation", 51.5, 0, true, true, true, 0},
      {"no map centre yet", 0, 0, false, true, false, 17},
      {"the poll failed", 51.5, 33, false, true, false, 17},
      {"the poll failed, north-up", 51.5, 33, false, false, false, 0},
  };
  for (const CentreCase& c : cases) {
    SCOPED_TRACE(c.name);
    MapLat = c.mapLat;
    MapLon = -7.25;
    MapCentreX = MapCentreY = -1;
    LastMapLat = LastMapLon = -1;
    MapRotation = 17;  // as an earlier tick left it
    AcftHdg = 93;
    MapPanned = c.panned;
    Settings.AircraftHeading = c.headingUp;
    CopyCycleCentre();
    FollowAircraft(c.status);
    ResetMapRotation();
    EXPECT_EQ(LastMapLat, c.mapLat);
    EXPECT_EQ(LastMapLon, -7.25);
    EXPECT_EQ(MapCentreY, c.follows ? c.mapLat * 60 : -1);
    EXPECT_EQ(MapCentreX, c.follows ? -435 : -1);
    EXPECT_EQ(MapRotation, c.rotation);
  }
  Settings = saved;
  MapPanned = false;
  MapLat = MapLon = MapCentreX = MapCentreY = LastMapLat = LastMapLon = MapRotation = AcftHdg = 0;
}

class MapCentreCycle : public vt_test::MainCycle {
 protected:
  SettingsRecord saved_ = Settings;
  void SetUp() override {
    MainCycle::SetUp();
    LastMapLat = LastMapLon = 0;
    Settings.AircraftHeading = true;
  }
  void TearDown() override {
    Settings = saved_;
    LastMapLat = LastMapLon = 0;
    MainCycle::TearDown();
  }
};

TEST_F(MapCentreCycle, TheMapFollowsTheStandInsAircraft) {
  VT_REQUIRE_EXPORTS("fsReadData");
  const auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
  sim_.SeedValue<int64_t>(0x0560, fixed(51.5 * 10001750.0 / 90.0));
  sim_.SeedValue<int64_t>(0x0568, fixed(7.25 * 4294967296.0 / 360.0));
  sim_.SeedValue<uint32_t>(0x0580, 1u << 30);  // heading 90 degrees
  RunFor(5000);
  EXPECT_EQ(MapCentreX, 0);  // not connected: no centre yet
  ASSERT_TRUE(RunUntilConnected(1, 12000));
  RunFor(100);
  EXPECT_NEAR(MapCentreY, 51.5 * 60, 1e-3);
  EXPECT_NEAR(MapCentreX, 7.25 * 60, 1e-3);
  EXPECT_EQ(LastMapLat, MapLat);
  EXPECT_EQ(LastMapLon, MapLon);
  EXPECT_NEAR(MapRotation, 90, 1e-6);
  EXPECT_EQ(MapRotation, AcftHdg);

  // Panned: the centre stays where the user put it, north up.
  MapPanned = true;
  MapLat = 40;
  MapLon = 5;
  RunFor(100);
  EXPECT_EQ(MapCentreY, 2400);
  EXPECT_EQ(MapCentreX, 300);
  EXPECT_EQ(LastMapLat, 40);
  EXPECT_EQ(MapRotation, 0);
  EXPECT_NEAR(AcftLat, 51.5, 1e-7);  // the aircraft is still followed
}

}  // namespace
