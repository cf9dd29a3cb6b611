// List 3, the own aircraft: which parts each mode draws, the cross's size
// and the zoom that replaces 0, the range rings, the selected-heading marker
// against the rose, and the symbol following the stand-in's aircraft
// through the link library (position and heading in feedback).
#include "app/map/own_aircraft.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/link_api.h"
#include "app/program/link_poll.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "tests/map/layer_test_support.h"
#include "tests/support/standin_fixture.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/gfx_state.h"

namespace {

using layertest::SameColor;

constexpr double kDegPerRad = 180 / M_PI;

// Bearing of (dx, dy) clockwise from up, 0..360.
double Bearing(double dx, double dy) {
  double b = std::atan2(dx, dy) * kDegPerRad;
  return b < 0 ? b + 360 : b;
}
double AngleDiff(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

class OwnAircraft : public layertest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    Settings.Zoom = -200;
    Settings.ShowRose = true;
    FrameZoom = -200;
    AcftLat = 10;
    AcftLon = 20;
    ViewAt(AcftLat, AcftLon, 150);
  }

  // The parts of list 3 told apart by colour and by where they lie.
  struct Parts {
    int crossSegments = 0;  // light grey, within the cross's reach of the centre
    bool headingLine = false;
    bool rose = false, airplane = false;
    int ringSegments = 0;    // grey 0.5 at alpha 0.5
    int markerSegments = 0;  // purple
    int pointerSegments = 0;  // the target's pointer: grey 0.4 shaft, light grey head
  };
  Parts Draw() {
    glAircraft(AcftLat, AcftLon);
    EXPECT_EQ(MatrixDepth, 0);
    auto items = Replay(kOwnAircraftList);
    Parts p;
    const double r = std::fabs(Settings.Zoom) / 12000 * 590;
    const double x0 = AcftLon * 60, y0 = AcftLat * 60;
    for (const auto& s : Segments(items)) {
      const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
      const double reach =
          std::max(std::hypot(s.x1 - x0, s.y1 - y0), std::hypot(s.x2 - x0, s.y2 - y0));
      if (SameColor(s.color, 0.9f, 0.9f, 0.9f)) {
        if (reach < 1.01 * r) {
          ++p.crossSegments;
        } else if (std::fabs(len - 11 * r) < 0.05 * r) {
          p.headingLine = true;
        } else {
          ++p.pointerSegments;
        }
      } else if (SameColor(s.color, 0.5f, 0.5f, 0.5f, 0.5f)) {
        ++p.ringSegments;
      } else if (SameColor(s.color, 1, 0, 1)) {
        ++p.markerSegments;
      } else if (SameColor(s.color, 0.4f, 0.4f, 0.4f)) {
        ++p.pointerSegments;
      }
    }
    for (const auto& m : Marks(items)) {
      if (m.list == static_cast<int>(kRoseList)) p.rose = true;
      if (m.list == static_cast<int>(kAircraftTopList)) p.airplane = true;
      EXPECT_NEAR(m.x, x0, 0.01);
      EXPECT_NEAR(m.y, y0, 0.01);
    }
    return p;
  }
};

struct ModeCase {
  const char* name;
  bool panned, headingUp, target, rose, airplaneSymbol;
  int cross;
  bool headingLine, roseDrawn, airplane;
  int rings, marker, pointer;
};

// Segments of the two range rings: 37-point loops.
constexpr int kRing = 2 * 37;

TEST_F(OwnAircraft, EachModeDrawsItsParts) {
  const std::vector<ModeCase> cases = {
      {"north up, rose", false, false, false, true, false, 4, true, true, false, kRing, 5, 0},
      {"heading up, rose", false, true, false, true, false, 4, true, true, false, kRing, 5, 0},
      {"rose off: cross only", false, false, false, false, false, 4, false, false, false, 0, 0, 0},
      {"panned: cross only", true, true, false, true, false, 4, false, false, false, 0, 0, 0},
      {"airplane drawing and rose", false, false, false, true, true, 0, true, true, true, kRing, 5,
       0},
      {"airplane drawing, rose off", false, false, false, false, true, 0, false, false, true, 0, 0,
       0},
      {"target", false, false, true, true, false, 0, false, true, false, 0, 5, 3},
      {"target, rose off", false, false, true, false, false, 0, false, false, false, 0, 0, 0},
      {"target, panned", true, false, true, true, false, 0, false, false, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapPanned = c.panned;
    Settings.AircraftHeading = c.headingUp;
    Settings.AircraftTarget = c.target;
    Settings.ShowRose = c.rose;
    AircraftSymbol = c.airplaneSymbol;
    const Parts p = Draw();
    EXPECT_EQ(p.crossSegments, c.cross);
    EXPECT_EQ(p.headingLine, c.headingLine);
    EXPECT_EQ(p.rose, c.roseDrawn);
    EXPECT_EQ(p.airplane, c.airplane);
    EXPECT_EQ(p.ringSegments, c.rings);
    EXPECT_EQ(p.markerSegments, c.marker);
    EXPECT_EQ(p.pointerSegments, c.pointer);
  }
}

struct TurnCase {
  const char* name;
  bool panned, headingUp;
  double hdg, magVar, mapRotation;
  double arrowBearing;  // where the arrowhead points, clockwise from up
};

TEST_F(OwnAircraft, CrossTurnsWithTheHeadingUnlessTheMapIsHeadingUp) {
  Settings.ShowRose = false;
  const std::vector<TurnCase> cases = {
      {"north up", false, false, 30, 0, 0, 30},
      {"north up with variation", false, false, 30, 4, 0, 26},
      {"heading up: the map rotation", false, true, 30, 4, 30, 330},
      {"panned heading-up map turns by the heading", true, true, 30, 4, 30, 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapPanned = c.panned;
    Settings.AircraftHeading = c.headingUp;
    AcftHdg = c.hdg;
    AcftMagVar = c.magVar;
    MapRotation = c.mapRotation;
    glAircraft(AcftLat, AcftLon);
    // The arrowhead: the two short segments meet at the tip (0, r).
    const auto segs = Segments(Replay(kOwnAircraftList));
    ASSERT_EQ(segs.size(), 4u);
    const double x0 = AcftLon * 60, y0 = AcftLat * 60;
    EXPECT_NEAR(AngleDiff(Bearing(segs[1].x2 - x0, segs[1].y2 - y0), c.arrowBearing), 0, 0.05);
    EXPECT_NEAR(segs[2].x2, segs[3].x2, 1e-3);
    EXPECT_NEAR(segs[2].y2, segs[3].y2, 1e-3);
  }
}

TEST_F(OwnAircraft, ZeroZoomBecomesMinus200AndSizesTheCross) {
  Settings.Zoom = 0;
  Settings.ShowRose = false;
  glAircraft(AcftLat, AcftLon);
  EXPECT_EQ(Settings.Zoom, -200);
  const auto segs = Segments(Replay(kOwnAircraftList));
  ASSERT_FALSE(segs.empty());
  // The first bar runs (r, 0) to (-r, 0), r = 200 / 12000 x 590.
  EXPECT_NEAR(segs[0].x1 - AcftLon * 60, 200.0 / 12000 * 590, 0.01);
  EXPECT_NEAR(segs[0].x2 - AcftLon * 60, -200.0 / 12000 * 590, 0.01);
}

// The rings in list 3's own units: one spans MapViewExtent nautical miles
// of the map at the frame's zoom (the whole frame is measured in
// range_rings_test.cpp). Neither the set zoom nor full-screen mode, which
// size the rose, size them; a ring far beyond the view is left out.
struct RingCase {
  const char* name;
  double lat, zoom, frameZoom;
  bool fullScreen;
  bool drawn;
};

TEST_F(OwnAircraft, RangeRingsSpanTheirDistanceOnTheMap) {
  const std::vector<RingCase> cases = {
      {"10 N", 10, -200, -200, false, true},
      {"full screen", 10, -200, -200, true, true},
      {"a smooth zoom under way", 10, -500, -200, false, true},
      {"70 N", 70, -100, -100, false, true},
      {"89.9 N, the view 25 NM wide", 89.9, -15000, -15000, false, true},
      {"89.9 N, the view a few hundred feet wide", 89.9, -40, -40, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.Zoom = c.zoom;
    FrameZoom = c.frameZoom;
    FullScreenMode = c.fullScreen;
    MapScale = maptest::ExpectedMapScale(c.lat);
    AcftLat = c.lat;
    AcftLon = 20;
    const double r5 = 5 / MapScale, r10 = 10 / MapScale;  // list units
    ViewAt(AcftLat, AcftLon, 1.2 * r10);
    glAircraft(AcftLat, AcftLon);
    int at5 = 0, at10 = 0, elsewhere = 0;
    const double x0 = AcftLon * 60, y0 = AcftLat * 60;
    for (const auto& s : Segments(Replay(kOwnAircraftList))) {
      if (!SameColor(s.color, 0.5f, 0.5f, 0.5f, 0.5f)) continue;
      for (double rad : {std::hypot(s.x1 - x0, s.y1 - y0), std::hypot(s.x2 - x0, s.y2 - y0)}) {
        if (std::fabs(rad - r5) < 0.002 * r5) {
          ++at5;
        } else if (std::fabs(rad - r10) < 0.002 * r10) {
          ++at10;
        } else {
          ++elsewhere;
        }
      }
    }
    EXPECT_EQ(at5, c.drawn ? 74 : 0);
    EXPECT_EQ(at10, c.drawn ? 74 : 0);
    EXPECT_EQ(elsewhere, 0);
  }
  FullScreenMode = false;
}

TEST_F(OwnAircraft, SelectedHeadingMarkerIsTurnedInTheRosesFrame) {
  // A rose that turns as the frame's list 8 does on a north-up map (by the
  // aircraft heading) and marks its north with a blue tick.
  glNewList(kRoseTransformList, GL_COMPILE);
  glRotated(AcftHdg, 0, 0, 1);
  glEndList();
  glNewList(kRoseList, GL_COMPILE);
  glCallList(kRoseTransformList);
  glColor3f(0, 0, 1);
  glBegin(GL_LINES);
  glVertex2d(0, 0);
  glVertex2d(0, 40);
  glEnd();
  glEndList();
  for (double hdg : {0.0, 30.0, 250.0}) {
    for (double ap : {90.0, 200.0}) {
      SCOPED_TRACE(std::to_string(hdg) + " / " + std::to_string(ap));
      AcftHdg = hdg;
      ApHeading = ap;
      glNewList(kRoseTransformList, GL_COMPILE);
      glRotated(AcftHdg, 0, 0, 1);
      glEndList();
      glAircraft(AcftLat, AcftLon);
      double north = -1, marker = -1;
      const double x0 = AcftLon * 60, y0 = AcftLat * 60;
      for (const auto& s : Segments(Replay(kOwnAircraftList))) {
        if (SameColor(s.color, 0, 0, 1)) north = Bearing(s.x2 - x0, s.y2 - y0);
        if (SameColor(s.color, 1, 0, 1) && marker < 0) marker = Bearing(s.x2 - x0, s.y2 - y0);
      }
      ASSERT_GE(north, 0);
      ASSERT_GE(marker, 0);
      EXPECT_NEAR(AngleDiff(north, 0), 0, 0.05);  // a north-up rose
      EXPECT_NEAR(AngleDiff(marker - north, ap), 0, 0.05);
    }
  }
}

TEST_F(OwnAircraft, FollowsTheStandinsAircraft) {
  // The stand-in flies its demo square; the link library polls it as the
  // main cycle does, and the symbol is compiled where the poll put the map.
  vt_test::StandinFixture sim;
  sim.server().StartDemoFlight(47.45, 8.56, 10);
  setenv("VELTRANE_LINK_SLEEPS", "off", 1);
  std::string error;
  ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
  struct Unload {
    ~Unload() {
      UnloadLinkLibrary();
      ResetLinkState();
    }
  } unload;
  ResetLinkState();
  ASSERT_EQ(zq::fsInitialize(0.0), 0);
  ASSERT_EQ(zq::fsInitialize(1.0), 0);
  FsConnected = true;
  Settings.ShowRose = false;
  MapPanned = false;

  ViewAt(47.45, 8.56, 40);  // a fixed view over the demo square
  double lastX = 0, lastY = 0;
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    plat::AdvanceVirtualMs(40000);
    int16_t status = 0;
    ASSERT_TRUE(PollStep(status));
    ASSERT_EQ(status, 0);
    const auto truth = sim.server().AircraftState();
    ASSERT_NEAR(MapLat, truth.latDeg, 1e-4);
    ASSERT_NEAR(MapLon, truth.lonDeg, 1e-4);

    glAircraft(MapLat, MapLon);
    const auto segs = Segments(Replay(kOwnAircraftList));
    ASSERT_EQ(segs.size(), 4u);
    // The centre of the cross is the aircraft; the arrowhead points along
    // its heading (north-up map: heading less variation).
    const double cx = (segs[0].x1 + segs[0].x2) / 2, cy = (segs[0].y1 + segs[0].y2) / 2;
    EXPECT_NEAR(cx, truth.lonDeg * 60, 0.05);
    EXPECT_NEAR(cy, truth.latDeg * 60, 0.05);
    const double tip = Bearing(segs[1].x2 - cx, segs[1].y2 - cy);
    EXPECT_NEAR(AngleDiff(tip, AcftHdg - AcftMagVar), 0, 0.1);
    EXPECT_NEAR(AngleDiff(AcftHdg, truth.headingDeg), 0, 0.1);
    if (step > 0) {
      EXPECT_GT(std::hypot(cx - lastX, cy - lastY), 1.0);  // 2 NM in 40 s at 180 kt
    }
    lastX = cx;
    lastY = cy;
  }
}

}  // namespace
