// The perspective 3-D view and its runway, drawn for real: the first calls
// and the wait for runways, a known runway seen from a known eye, the
// smoothing of the eye's attitude, the lists it builds and calls (airport
// diagram, route, plot trail, the aircraft when the eye is detached).
#include "app/gfx/view3d.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/link_api.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/core/state_registry.h"
#include "app/gfx/dxf_model.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/view3d_state.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/core/geodesy.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::Segment;

constexpr double kRefLat = 50, kRefLon = 8;
constexpr double kFeetPerMetre = 3.28084;

int gRebuilds = 0;
void CountRebuild(int16_t mode) {
  if (mode == 2) ++gRebuilds;
}

int32_t FakeIls(double* lat, double*, double*, double*, double*, double*, double*) {
  *lat = 1;
  return 1;
}

std::vector<ViewRouteLeg> gRoute;
int gRouteReads = 0;
std::vector<ViewRouteLeg> RouteSource() {
  ++gRouteReads;
  return gRoute;
}

bool Is(const vt::test::Rgba& c, float r, float g, float b) {
  return std::fabs(c.r - r) < 1e-3 && std::fabs(c.g - g) < 1e-3 && std::fabs(c.b - b) < 1e-3;
}

std::vector<Segment> SegmentsIn(const std::vector<FeedbackItem>& items, float r, float g, float b) {
  std::vector<Segment> out;
  for (const Segment& s : vt::test::SegmentsOf(items))
    if (Is(s.color, r, g, b)) out.push_back(s);
  return out;
}

const unsigned kLists[] = {kViewGroundList, kViewRouteList, kViewDiagramMark, kDiagram3dList,
                           kDxfList};

class View3d : public vt::test::GlTest {
 protected:
  void SetUp() override {
    ResetProcessState();
    GlTest::SetUp();
    for (unsigned l : kLists) glDeleteLists(l, 1);
    savedHook_ = glDataHook;
    savedIls_ = Zq.fsILSEx;
    glDataHook = CountRebuild;
    Zq.fsILSEx = FakeIls;
    ViewRouteSource = RouteSource;
    gRebuilds = gRouteReads = 0;
    gRoute.clear();
    RefLat = kRefLat;
    RefLon = kRefLon;
    NearRunways.assign(2, NearRunway{});
    // The aircraft 0.05 degrees south of the airport, level, heading north,
    // 1000 ft up; the eye already at its height above it.
    AcftLat = kRefLat - 0.05;
    AcftLon = kRefLon;
    AcftHdg = AcftPitch = AcftBank = AcftMagVar = 0;
    AcftTrueAlt = 1000;
    ViewEyeAlt = 1020;
  }
  void TearDown() override {
    for (unsigned l : kLists) glDeleteLists(l, 1);
    glDataHook = savedHook_;
    Zq.fsILSEx = savedIls_;
    ViewRouteSource = nullptr;
    ResetProcessState();
    gl().SetPixelOrtho();
  }
  // Calls past the first four, which put the inputs back to 0.
  static void PastStart() { ViewCalls = 5; }

  void (*savedHook_)(int16_t) = nullptr;
  decltype(Zq.fsILSEx) savedIls_ = nullptr;
};

// Window position of a point (x, y, z) of the view's frame seen from an
// eye at (0, -eyeHeight, eyeZ) looking north, level: east right, up top.
struct Pixel {
  double x, y;
};
Pixel Seen(double x, double y, double z, double eyeHeight, double eyeZ) {
  const double depth = eyeZ - z;
  return {128 * (1 - x / depth), 128 * (1 - (y + eyeHeight) / depth)};
}

TEST_F(View3d, FirstCallsStartThePageAndWaitForRunways) {
  NearRunways.assign(1, NearRunway{});
  ViewTargetLat = 51;
  ViewHeading = 30;
  ViewAltOffset = 500;
  const auto items = gl().CaptureFeedback(ShowView);
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(Settings.ShowRwy);  // the next full rebuild collects them
  EXPECT_EQ(CurrentPage, "VIEW");
  EXPECT_EQ(gRebuilds, 1);
  EXPECT_EQ(ViewTargetLat, 0);
  EXPECT_EQ(ViewHeading, 0);
  EXPECT_EQ(ViewAltOffset, 0);
  EXPECT_EQ(ViewEyeLat, 0);  // nothing moved

  NearRunways.assign(2, NearRunway{});
  for (int call = 2; call <= 6; ++call) {
    ViewAltOffset = 500;
    CurrentPage = "MAIN";
    ShowView();
    SCOPED_TRACE(call);
    EXPECT_EQ(ViewAltOffset, call <= 4 ? 0 : 500);
    EXPECT_EQ(CurrentPage, call <= 4 ? "VIEW" : "MAIN");
  }
  EXPECT_EQ(gRebuilds, 4);
  EXPECT_EQ(MatrixDepth, 0);
}

TEST_F(View3d, KnownRunwaySeenFromTheAircraft) {
  TextTraceOn = true;
  const int depth = vt::test::GlModelviewDepth();
  const auto items = gl().CaptureFeedback([] {
    ShowView();
    ShowRunway(kRefLat, kRefLon, 0, 0, 3000, 60, "36L  ");
  });
  EXPECT_EQ(ViewEyeLat, AcftLat);  // placed on the aircraft at once
  EXPECT_EQ(ViewLat, kRefLat);
  EXPECT_EQ(ViewScale, 1852);
  const double eyeZ =
      DistanceNM(AcftLat, kRefLon, kRefLat + 0.0000000001, kRefLon) * 1852;  // south: +z
  const double eyeHeight = 1020 / kFeetPerMetre;
  // The two long edges, green, 1500 m long and 15 m apart.
  const auto green = SegmentsIn(items, 0, 1, 0);
  ASSERT_EQ(green.size(), 2u);
  const double zs[] = {-15, 0};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Pixel a = Seen(-750, 0, zs[i], eyeHeight, eyeZ), b = Seen(750, 0, zs[i], eyeHeight, eyeZ);
    EXPECT_NEAR(green[i].x1, a.x, 0.01);
    EXPECT_NEAR(green[i].y1, a.y, 0.01);
    EXPECT_NEAR(green[i].x2, b.x, 0.01);
    EXPECT_NEAR(green[i].y2, b.y, 0.01);
  }
  EXPECT_GT(green[0].x1, green[0].x2);  // frame x is west: -750 lies east, on the right
  EXPECT_LT(green[0].y1, 128);          // below the horizon
  // Its outline (four sides and the middle line) and the label.
  EXPECT_EQ(SegmentsIn(items, 0.8f, 0.8f, 0.8f).size(), 5u);
  ASSERT_FALSE(TextTraceLog.empty());  // once per pass of the feedback capture
  EXPECT_EQ(TextTraceLog.back().text, "36L");
  EXPECT_EQ(TextTraceLog.back().size, 750);
  EXPECT_EQ(MatrixDepth, 0);
  EXPECT_EQ(vt::test::GlModelviewDepth(), depth);
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());

  // Ground below, sky above; a runway east of the airport lies right.
  gl().Clear();
  ShowView();
  const vt::test::Rgba ground = gl().ReadPixel(128, 20), sky = gl().ReadPixel(128, 240);
  EXPECT_GT(ground.r, ground.g);
  EXPECT_EQ(ground.b, 0);
  EXPECT_GT(sky.b, sky.r);
  const auto east = SegmentsIn(gl().CaptureFeedback([] {
    ShowView();
    ShowRunway(kRefLat, kRefLon + 0.01, 0, 90, 3000, 60, "09");
  }),
                               0, 1, 0);
  ASSERT_EQ(east.size(), 2u);
  // Turned by 90 its long edges run along the view; the first, at x = -e
  // - 15 (e its distance east), from 750 m south of the airport to 750 m north.
  const double e = DistanceNM(kRefLat, kRefLon, kRefLat + 0.0000000001, kRefLon + 0.01) * 1852;
  const Pixel a = Seen(-e - 15, 0, 750, eyeHeight, eyeZ),
              b = Seen(-e - 15, 0, -750, eyeHeight, eyeZ);
  EXPECT_NEAR(east[0].x1, a.x, 0.01);
  EXPECT_NEAR(east[0].y1, a.y, 0.01);
  EXPECT_NEAR(east[0].x2, b.x, 0.01);
  EXPECT_NEAR(east[0].y2, b.y, 0.01);
  EXPECT_GT(b.x, 128);  // east lies right
}

// The reference runway in the view, at its true size: the near runway end
// that stands at the reference point, laid north from its threshold.
TEST_F(View3d, ReferenceRunwayDrawnFromItsThreshold) {
  PastStart();
  TextTraceOn = true;
  NearRunway r;
  r.Lat = kRefLat;
  r.Lon = kRefLon;
  r.Direction = 0;
  r.Length = 3000;  // feet
  r.Width = 150;
  r.Name = "36 ";
  NearRunways.push_back(r);
  const auto items = gl().CaptureFeedback([] { ShowView(); });
  ASSERT_FALSE(TextTraceLog.empty());
  EXPECT_EQ(TextTraceLog.back().text, "36");
  const double eyeZ = DistanceNM(AcftLat, kRefLon, kRefLat + 0.0000000001, kRefLon) * 1852;
  const double eyeHeight = 1020 / kFeetPerMetre;
  const double length = 3000 / kFeetPerMetre, width = 150 / kFeetPerMetre;
  const auto green = SegmentsIn(items, 0, 1, 0);
  ASSERT_EQ(green.size(), 2u);
  const double xs[] = {-width, 0};  // the edges, from the threshold (z 0) to the far end
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Pixel nearEnd = Seen(xs[i], 0, 0, eyeHeight, eyeZ);
    const Pixel farEnd = Seen(xs[i], 0, -length, eyeHeight, eyeZ);
    const bool firstNear = green[i].y1 < green[i].y2;
    const double nx = firstNear ? green[i].x1 : green[i].x2, ny = firstNear ? green[i].y1 : green[i].y2;
    const double fx = firstNear ? green[i].x2 : green[i].x1, fy = firstNear ? green[i].y2 : green[i].y1;
    const bool match = std::fabs(nx - nearEnd.x) < 0.05 && std::fabs(ny - nearEnd.y) < 0.05 &&
                       std::fabs(fx - farEnd.x) < 0.05 && std::fabs(fy - farEnd.y) < 0.05;
    const Pixel n2 = Seen(xs[1 - i], 0, 0, eyeHeight, eyeZ), f2 = Seen(xs[1 - i], 0, -length, eyeHeight, eyeZ);
    const bool other = std::fabs(nx - n2.x) < 0.05 && std::fabs(ny - n2.y) < 0.05 &&
                       std::fabs(fx - f2.x) < 0.05 && std::fabs(fy - f2.y) < 0.05;
    EXPECT_TRUE(match || other) << nx << "," << ny << " " << fx << "," << fy << " want " << nearEnd.x
                                << "," << nearEnd.y << " " << farEnd.x << "," << farEnd.y;
  }
  EXPECT_EQ(MatrixDepth, 0);

  // Another runway end near the aircraft is not the reference one.
  NearRunways.back().Lat = kRefLat + 0.01;
  TextTraceLog.clear();
  EXPECT_TRUE(SegmentsIn(gl().CaptureFeedback([] { ShowView(); }), 0, 1, 0).empty());
}

struct AttitudeCase {
  const char* name;
  double yaw0, hdg, viewHeading, pitch, bank;
  bool detached;
  int calls;
  double yaw, viewPitch, viewBank;
};

TEST_F(View3d, AttitudeGlidesATenthPerCall) {
  const std::vector<AttitudeCase> cases = {
      {"towards the heading", 0, 90, 0, 0, 0, false, 2, 17.1, 0, 0},
      {"the short way across north", 350, 10, 0, 0, 0, false, 1, 352, 0, 0},
      {"pitch and bank follow", 0, 0, 0, 10, 20, false, 1, 360, 1, 2},
      {"-180 looks back, mirrored", 180, 0, -180, 10, 20, false, 1, 180, -1, -2},
      {"-179 is not mirrored", 181, 0, -179, 10, 20, false, 1, 181, 1, 2},
      {"detached: level along the view heading", 0, 0, 45, 10, 20, true, 1, 45, 0, 0},
  };
  for (const AttitudeCase& c : cases) {
    SCOPED_TRACE(c.name);
    PastStart();
    ViewYaw = c.yaw0;
    ViewPitch = ViewBank = 0;
    AcftHdg = c.hdg;
    ViewHeading = c.viewHeading;
    AcftPitch = c.pitch;
    AcftBank = c.bank;
    ViewTargetLat = c.detached ? kRefLat : 0;
    ViewTargetLon = c.detached ? kRefLon : 0;
    for (int i = 0; i < c.calls; ++i) ShowView();
    EXPECT_NEAR(ViewYaw, c.yaw, 1e-4);
    EXPECT_NEAR(ViewPitch, c.viewPitch, 1e-9);
    EXPECT_NEAR(ViewBank, c.viewBank, 1e-9);
  }
}

TEST_F(View3d, EyeGlidesTowardsTheAircraftOrTheDetachedPosition) {
  PastStart();
  ShowView();  // placed on the aircraft
  AcftLat += 0.015;
  AcftLon += 0.015;
  ShowView();
  EXPECT_NEAR(ViewEyeLat, kRefLat - 0.05 + 0.001, 1e-12);
  EXPECT_NEAR(ViewEyeLon, kRefLon + 0.001, 1e-12);

  // Detached with no heading: the aircraft's of that moment (heading plus
  // variation), kept while the aircraft turns; the camera then turns by the
  // aircraft's heading of that moment.
  const double lat0 = ViewEyeLat, lon0 = ViewEyeLon;
  ViewTargetLat = lat0 + 0.15;
  ViewTargetLon = lon0 + 0.2;
  AcftHdg = 40;
  AcftMagVar = -3;
  ShowView();
  EXPECT_NEAR(ViewEyeLat, lat0 + 0.01, 1e-12);  // a fifteenth
  EXPECT_NEAR(ViewEyeLon, lon0 + 0.01, 1e-12);  // a twentieth
  EXPECT_EQ(ViewHeading, 37);
  AcftHdg = 80;
  ShowView();
  EXPECT_EQ(ViewHeading, 37);
  EXPECT_EQ(ViewYaw, 37);
  EXPECT_EQ(ViewEyeAlt, 1020);  // 20 ft above the aircraft
}

TEST_F(View3d, AirportDiagramIsDrawnInEveryFrame) {
  // A stand-in for the map's 3-D diagram: one red line ahead of the eye.
  glNewList(kDiagram3dList, GL_COMPILE);
  glColor3f(1, 0, 0);
  glBegin(GL_LINES);
  glVertex3d(-100, 0, -1000);
  glVertex3d(100, 0, -1000);
  glEnd();
  glEndList();
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(SegmentsIn(gl().CaptureFeedback(ShowView), 1, 0, 0).size(), 1u);
    EXPECT_TRUE(glIsList(kViewDiagramMark));
  }
  EXPECT_TRUE(glIsList(kViewGroundList));
}

ViewRouteLeg Leg(const std::string& ident, double dLat, double dLon, float alt) {
  return {ident, kRefLat + dLat, kRefLon + dLon, alt};
}

TEST_F(View3d, RouteThroughTheMapsWaypointsDrawnInEveryFrame) {
  const ViewRouteLeg blank{std::string(8, '\0'), 0, 0, 0};
  gRoute = {blank,
            Leg("WPT1    ", 0.01, 0, 3000),
            Leg("        ", 0.02, 0.01, 3000),      // an unnamed path point: not a waypoint
            Leg(std::string(8, '\0'), 0.02, 0, 0),  // the blank tail of a record
            Leg("WPT4    ", 45, 0, 3000),           // latitude 95
            {"WPT5    ", kRefLat + 0.02, 0, 3000},  // longitude exactly 0
            Leg(std::string("\x08") + "       ", 0.02, 0, 0),  // a strip break
            Leg("  BLANK ", 0.02, 0, 0),                       // starts with a blank
            Leg("WPT8    ", 0.03, -0.01, 4000),
            Leg("        ", 0.03, 0, 0),
            Leg("WPT10   ", 0.04, 0.005, 5000),  // every tenth: a drop line
            blank};
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    const auto pink = SegmentsIn(gl().CaptureFeedback(ShowView), 1, 0.5f, 1);
    // Up from the ground at WPT1, to WPT8, to WPT10, down to the ground and
    // back up.
    ASSERT_EQ(pink.size(), 5u);
    EXPECT_NEAR(pink[0].x1, pink[0].x2, 1e-3);
    EXPECT_LT(pink[0].y1, pink[0].y2);
    EXPECT_LT(pink[1].x2, pink[1].x1);  // WPT8 lies west of WPT1: to the left
    EXPECT_NEAR(pink[3].x1, pink[3].x2, 1e-3);
    EXPECT_GT(pink[3].y1, pink[3].y2);
    EXPECT_NEAR(pink[4].y2, pink[3].y1, 1e-3);
  }
  EXPECT_EQ(gRouteReads, 1);  // compiled once, called every frame
  EXPECT_TRUE(glIsList(kViewRouteList));

  // No route: element 0 alone, no list.
  glDeleteLists(kViewRouteList, 1);
  gRoute = {blank};
  EXPECT_TRUE(SegmentsIn(gl().CaptureFeedback(ShowView), 1, 0.5f, 1).empty());
  EXPECT_FALSE(glIsList(kViewRouteList));
}

TEST_F(View3d, PlotTrailLeavesOutTheNewestTenSamples) {
  ViewShowPlot = true;
  PlotLat.assign(5001, 0);
  PlotLon.assign(5001, 0);
  PlotAlt.assign(5001, 0);
  for (int i = 1; i <= 40; ++i) {
    PlotLat[i] = kRefLat - 0.04 + i * 0.001;
    PlotLon[i] = kRefLon + 0.001 * (i % 3);
    PlotAlt[i] = 1000 + 10 * i;
  }
  const struct {
    int32_t index;
    bool show;
    size_t segments;
  } cases[] = {{40, true, 30 + 3 * 2}, {10, true, 0}, {40, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    PlotIndex = c.index;
    ViewShowPlot = c.show;
    const auto items = gl().CaptureFeedback(ShowView);
    std::vector<Segment> trail;
    for (const Segment& s : vt::test::SegmentsOf(items))
      if (s.color.g == 1 && s.color.r == 0 && s.color.b == 0) trail.push_back(s);
    ASSERT_EQ(trail.size(), c.segments);
    if (c.segments == 0) continue;
    EXPECT_NEAR(trail[0].color.a, 0.2 + 1 / 5000.0, 1e-6);
    // After the tenth sample a drop line to the ground and back.
    EXPECT_NEAR(trail[10].x1, trail[10].x2, 1e-3);
    EXPECT_GT(trail[10].y1, trail[10].y2);
    EXPECT_NEAR(trail[11].y2, trail[10].y1, 1e-3);
  }
}

TEST_F(View3d, DetachedEyeShowsTheAircraftWithItsAxes) {
  // The model: one small face.
  glNewList(kDxfList, GL_COMPILE);
  glColor3f(0, 1, 0);
  glBegin(GL_TRIANGLES);
  glVertex3d(-5, -5, 0);
  glVertex3d(5, -5, 0);
  glVertex3d(0, 5, 0);
  glEnd();
  glEndList();
  PastStart();
  ShowView();  // the eye on the aircraft
  // The eye steps back 2 km to the south and looks north at the aircraft.
  ViewTargetLat = ViewEyeLat - 0.02;
  ViewTargetLon = ViewEyeLon;
  ViewHeading = 360;
  ViewMarkerLat = AcftLat;
  ViewMarkerLon = AcftLon;
  const auto items = gl().CaptureFeedback(ShowView);
  EXPECT_EQ(ViewMarkerLat, AcftLat);
  EXPECT_FALSE(vt::test::PolygonsOf(items).empty());
  EXPECT_EQ(SegmentsIn(items, 0.9f, 0.9f, 0.9f).size(), 2u);
  EXPECT_EQ(SegmentsIn(items, 1, 1, 0).size(), 1u);
  GLint mode[2];
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
  EXPECT_EQ(MatrixDepth, 0);

  // The marker glides a fifteenth of the way while the eye is detached.
  AcftLat += 0.015;
  ShowView();
  EXPECT_NEAR(ViewMarkerLat, AcftLat - 0.014, 1e-12);
  ViewTargetLat = 0;
  ShowView();
  EXPECT_NEAR(ViewMarkerLat, AcftLat - 0.014, 1e-12);
}

TEST_F(View3d, RunwayRectangleInTheFrame) {
  ViewLat = kRefLat;
  ViewLon = kRefLon;
  ViewScale = 1852;
  // Looking down on the frame: x to the right, z up the screen, 10 m a pixel.
  const auto draw = [](double heading) {
    return [heading] {
      glPushMatrix();
      glTranslatef(128, 128, 0);
      glScalef(0.1f, 0.1f, 0.1f);
      glRotatef(-90, 1, 0, 0);
      ShowRunway(kRefLat, kRefLon, 500, heading, 3000, 60, "09");
      glPopMatrix();
    };
  };
  auto green = SegmentsIn(gl().CaptureFeedback(draw(0)), 0, 1, 0);
  ASSERT_EQ(green.size(), 2u);
  EXPECT_NEAR(green[0].x1, 53, 1e-3);
  EXPECT_NEAR(green[0].x2, 203, 1e-3);
  EXPECT_NEAR(green[0].y1, 126.5, 1e-3);
  EXPECT_NEAR(green[1].y1, 128, 1e-3);
  const auto surface = vt::test::PolygonsOf(gl().CaptureFeedback(draw(0)));
  ASSERT_FALSE(surface.empty());
  green = SegmentsIn(gl().CaptureFeedback(draw(90)), 0, 1, 0);
  ASSERT_EQ(green.size(), 2u);
  EXPECT_NEAR(green[1].x1, 128, 1e-3);
  EXPECT_NEAR(std::fabs(green[1].y1 - green[1].y2), 150, 1e-3);
  EXPECT_EQ(MatrixDepth, 0);
}

}  // namespace
