// The wheel's three actions and the blink phase; the heading steering one
// tick at a time, and closed loop with the stand-in's aircraft flying the
// headings it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/core/aircraft_state.h"
#include "app/core/editor_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/heading_steering.h"
#include "app/ui/reposition_state.h"
#include "app/ui/steering_state.h"
#include "app/core/geodesy.h"
#include "app/ui/mouse_state.h"
#include "app/ui/wheel_actions.h"
#include "standin/aircraft.h"
#include "standin/offset_space.h"
#include "tests/support/program_state.h"
#include "tests/ui/navaid_fixture.h"

namespace {

using uitest::Nav;
using uitest::SetNavaids;

class Wheel : public ::testing::Test {
 protected:
  void SetUp() override { vt_test::ResetProgramState(); }
  void TearDown() override { vt_test::ResetProgramState(); }
  static void Roll(int32_t delta, int32_t low = 0) {
    int32_t pointer = 0;
    int32_t w = delta * 65536 + low;
    MouseWheelRolled(pointer, w);
  }
};

TEST_F(Wheel, EditorScrollsWholeLinesWithinTheText) {
  struct Case {
    const char* name;
    int32_t from, delta, to;
  } cases[] = {
      {"one notch forward", 20, 120, 15},
      {"one notch back", 20, -120, 25},
      {"two notches forward", 20, 240, 10},
      {"two notches back", 20, -240, 30},
      // Half a line rounds to none: a fine delta does not creep upwards.
      {"fine delta forward", 20, 12, 20},
      {"fine delta back", 20, -12, 20},
      {"stops at the first line", 3, 120, 1},
      {"stops at the last line", 48, -120, 50},
  };
  EditActive = true;
  EditLines.assign(51, "x");  // lines 1 to 50
  AltDragMode = true;         // the editor comes first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditCursorLine = c.from;
    Roll(c.delta);
    EXPECT_EQ(EditCursorLine, c.to);
  }
  EXPECT_EQ(PickAlt, 0);
}

TEST_F(Wheel, AltitudeModeAndZoom) {
  struct Case {
    const char* name;
    bool altMode;
    int32_t delta, low;
    int32_t altFrom, altTo;
    double zoomFrom, zoomTo;
  } cases[] = {
      {"altitude down", true, 120, 0, 5000, 4800, -200, -200},
      {"altitude up", true, -120, 0, 5000, 5200, -200, -200},
      {"several notches, one step", true, 360, 0, 5000, 4800, -200, -200},
      {"altitude stays at 0 or above", true, 120, 0, 100, 0, -200, -200},
      {"zoom nearer", false, 120, 0, 0, 0, -200, -180},
      {"zoom farther", false, -120, 0, 0, 0, -200, -200 / 0.9},
      {"buttons held change nothing", false, 120, 0x0008, 0, 0, -200, -180},
      {"nearest is -1", false, 120, 0, 0, 0, -1.05, -1},
      {"farthest is -7000", false, -120, 0, 0, 0, -6800, -7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AltDragMode = c.altMode;
    PickAlt = c.altFrom;
    Settings.Zoom = c.zoomFrom;
    Roll(c.delta, c.low);
    EXPECT_EQ(PickAlt, c.altTo);
    EXPECT_NEAR(Settings.Zoom, c.zoomTo, 1e-9);
  }
}

TEST_F(Wheel, BlinkFlipsEveryTick) {
  EXPECT_FALSE(BlinkOn);
  Blink_Timer();
  EXPECT_TRUE(BlinkOn);
  Blink_Timer();
  EXPECT_FALSE(BlinkOn);
}

// ---- Steering ---------------------------------------------------------------------

class Steering : public ::testing::Test {
 protected:
  void SetUp() override {
    vt_test::ResetProgramState();
    SteerArmed = true;
    SteerWaiting = false;
    FsConnected = true;
    AcftLat = 50;
    AcftLon = 8;
    // The map looks far away: the steering flies from the aircraft.
    MapPanned = true;
    MapLat = 30;
    MapLon = -20;
    AcftIAS = 160;
    AcftHdg = AcftTrack = 90;
  }
  void TearDown() override { vt_test::ResetProgramState(); }
  // The aircraft where a course and distance from the navaid put it.
  static void AircraftFrom(const NavaidRecord& n, double course, double nm) {
    AcftLat = n.Lat;
    AcftLon = n.Lon;
    LatLonToMap(AcftLat, AcftLon, course, nm);
  }
  static double CourseTo(double lat, double lon) { return RhumbCourse(AcftLat, AcftLon, lat, lon); }
};

TEST_F(Steering, DirectToANavaidWithTheWindCorrection) {
  SetNavaids(Nav("VOR", "V", 50.5, 8));
  PickedNavaid = 1;
  // Heading 10 degrees left of the track.
  AcftHdg = 80;
  AcftTrack = 90;
  const std::optional<double> h = SteerHeading();
  ASSERT_TRUE(h);
  EXPECT_NEAR(*h, CourseTo(50.5, 8) - 10, 1e-9);
  // Within a mile the steering stops and waits.
  AcftLat = 50.49;
  EXPECT_FALSE(SteerHeading());
  EXPECT_TRUE(SteerWaiting);
}

TEST_F(Steering, NothingWithoutAnArmedPickOrARecord) {
  SetNavaids(Nav("VOR", "V", 50.5, 8));
  // Switched on with no pick: it waits for one, as the info line says.
  PickedNavaid = 0;
  EXPECT_FALSE(SteerHeading());
  EXPECT_TRUE(SteerWaiting);
  SteerWaiting = false;
  PickedNavaid = 1;
  SteerArmed = false;
  EXPECT_FALSE(SteerHeading());
  SteerArmed = true;
  // A new link whose poll has not read the aircraft yet: the position the
  // program holds is no simulator's now.
  LinkSession = AircraftReadSession + 1;
  EXPECT_FALSE(SteerHeading());
  AircraftReadSession = LinkSession;
  // A pick left over from a longer table: no heading, the steering waits.
  PickedNavaid = 5;
  EXPECT_FALSE(SteerHeading());
  EXPECT_TRUE(SteerWaiting);
}

TEST_F(Steering, ReloadingTheTableDropsThePick) {
  PickedNavaid = 3;
  ForgetPickAfterReload();
  EXPECT_EQ(PickedNavaid, 0);
  EXPECT_TRUE(SteerWaiting);
}

TEST_F(Steering, IlsSingleTicks) {
  const NavaidRecord ils = Nav("ILS", "I", 50, 8, 110.1f, 0, 270);  // localizer course 270
  const double l = 270;
  struct Point {
    double course, nm;
  };
  struct Case {
    const char* name;
    double ias;
    int16_t phaseBefore;
    Point acft;                   // from the ILS
    std::optional<Point> target;  // from the ILS; none = nothing sent
    int16_t phaseAfter;
  } cases[] = {
      {"beyond 50 NM: direct", 160, 0, {200, 60}, Point{0, 0}, 0},
      // 40 NM out, bearing to the ILS 45 degrees greater than L.
      {"intercept from the right", 160, 0, {315 - 180, 40}, Point{l - 160, 19}, 0},
      {"intercept from the left", 160, 0, {225 - 180, 40}, Point{l - 200, 19}, 0},
      // Bearing 15 degrees off L: inside the cone, not aligned for the fix.
      {"straight in", 160, 0, {l - 180 + 15, 40}, Point{l - 180, 15}, 0},
      {"80 kt: factor 0.8, not 0.5", 80, 0, {315 - 180, 40}, Point{l - 160, 15.2}, 0},
      {"80 kt straight in", 80, 0, {l - 180 + 15, 40}, Point{l - 180, 12}, 0},
      {"aligned: IAF at once", 160, 0, {l - 180 + 5, 40}, Point{l - 180, 11}, 1},
      {"intercept reached: on to the fix", 160, 0, {l - 160, 19}, Point{l - 180, 11}, 1},
      {"80 kt fix", 80, 1, {l - 180, 20}, Point{l - 180, 8.8}, 1},
      {"within 10 NM before FINAL: back to DIRECT", 160, 1, {l - 160, 9}, Point{l - 160, 19}, 0},
      {"fix reached: nothing this tick", 160, 1, {l - 180, 11}, std::nullopt, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNavaids(ils);
    PickedNavaid = 1;
    AcftIAS = c.ias;
    SteerPhase = c.phaseBefore;
    AircraftFrom(ils, c.acft.course, c.acft.nm);
    AcftHdg = AcftTrack = Norm360(c.acft.course + 180);  // towards the ILS
    const std::optional<double> h = SteerHeading();
    EXPECT_EQ(SteerPhase, c.phaseAfter);
    ASSERT_EQ(h.has_value(), c.target.has_value());
    if (!h) continue;
    double lat = ils.Lat, lon = ils.Lon;
    LatLonToMap(lat, lon, c.target->course, c.target->nm);
    EXPECT_NEAR(*h, CourseTo(lat, lon), 1e-6);
  }
}

TEST_F(Steering, FinalHoldsTheCentreline) {
  SetNavaids(Nav("ILS", "I", 50, 8, 110.1f, 0, 270));
  PickedNavaid = 1;
  SteerPhase = 2;
  AircraftFrom(Navaids[1], 92, 8);  // 2 degrees south of the centreline
  AcftHdg = 272;
  AcftTrack = 270;
  const double b = CourseTo(50, 8);
  const std::optional<double> h = SteerHeading();
  ASSERT_TRUE(h);
  EXPECT_NEAR(*h, Norm360(b + 4 * HeadingDiff2(b, 270)) + 2, 1e-4);
  EXPECT_GT(*h, b);  // turned right of the bearing, back towards the line
}

// The stand-in's aircraft flies the headings the steering hands the
// autopilot, once a second, from the side of an ILS 40 NM out.
TEST_F(Steering, ClosedLoopReachesTheFinalApproachCourse) {
  SetNavaids(Nav("ILS", "I", 50, 8, 110.1f, 0, 270));
  PickedNavaid = 1;
  standin::OffsetSpace space;
  standin::ScriptedAircraft acft;
  auto& s = acft.state();
  s.onGround = false;
  s.altFt = 4000;
  s.iasKt = 160;
  double lat = 50, lon = 8;
  LatLonToMap(lat, lon, 40, 40);  // north-east of the ILS, well off the centreline
  s.latDeg = lat;
  s.lonDeg = lon;
  s.headingDeg = 180;
  int phases[3] = {-1, -1, -1};
  double crossTrack = 1e9;
  for (int t = 0; t < 3600 && !SteerWaiting; ++t) {
    AcftLat = s.latDeg;
    AcftLon = s.lonDeg;
    AcftHdg = AcftTrack = s.headingDeg;  // no wind
    AcftIAS = s.iasKt;
    if (const std::optional<double> h = SteerHeading()) {
      space.Put<uint16_t>(0x07CC,
                          static_cast<uint16_t>(std::lround(Norm360(*h) * 65536 / 360) & 0xFFFF));
      acft.OnWrite(space, 0x07CC, 2);
    }
    if (phases[SteerPhase] < 0) phases[SteerPhase] = t;
    if (SteerPhase == 2) {
      // Distance from the extended centreline (NM).
      const double d = DistanceNM(50, 8, s.latDeg, s.lonDeg);
      const double off = HeadingDiff2(RhumbCourse(50, 8, s.latDeg, s.lonDeg), 90);
      crossTrack = std::fabs(d * std::sin(off * M_PI / 180));
    }
    acft.Advance(1);
  }
  EXPECT_EQ(phases[0], 0);
  EXPECT_GT(phases[1], phases[0]);
  EXPECT_GT(phases[2], phases[1]);
  EXPECT_TRUE(SteerWaiting);  // reached the ILS itself
  EXPECT_LT(crossTrack, 0.3);
}

}  // namespace
