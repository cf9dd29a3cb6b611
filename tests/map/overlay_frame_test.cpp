// The overlay steps inside the map frame: the hovered navaid before the
// layers, list 26 after them, the measuring line, the info box, then the
// page overlays and the crosshair last; the Alt path draws only the
// overlays and leaves the info box; the frame reads the radios and the ILS
// from the stand-in (the ILS not while the map is panned).
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/geodesy.h"
#include "app/core/link_api.h"
#include "app/core/map_frame_state.h"
#include "app/core/radio_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/map/map_frame.h"
#include "app/navdata/magvar.h"
#include "app/program/link_poll.h"
#include "platform/clock.h"
#include "tests/map/overlay_test_support.h"
#include "tests/support/standin_fixture.h"

namespace {

using layertest::Rec;

constexpr double kLat = 47.5, kLon = 8.5;
constexpr float kMessageMarker = 9001;

class OverlayFrame : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    SetupDone = LogoDone = true;
    WorldReady = 1;  // past the first frame
    FsConnected = true;
    Settings.Zoom = -100;
    iMenuZ = -390;  // the page plane, as the start-up sets it
    Settings.FontSize = 1.2f;
    Settings.MapSize = 640;
    Settings.ShowVOR = true;
    Settings.ShowInfo = true;
    AcftLat = MapLat = LastMapLat = RecentreLat = BuildLat = kLat;
    AcftLon = MapLon = LastMapLon = RecentreLon = BuildLon = kLon;
    MapCentreX = kLon * 60;
    MapCentreY = kLat * 60;
    AcftIAS = 180;
    AcftHdg = 90;
    AcftAlt = 5000;
    Picked.assign(1, NavaidRecord{});
    Picked.push_back(Rec("VOR", "ZUE", 47.59, 8.82, "ZURICH EAST", 113.1f, 0, 0, 200));
    maptest::MarkerLists({kVorClassList});
    MapOverlayProcs.MessageProc = [] { glPassThrough(kMessageMarker); };
  }
  static int Index(const std::vector<int>& v, int value) {
    const auto at = std::find(v.begin(), v.end(), value);
    return at == v.end() ? -1 : static_cast<int>(at - v.begin());
  }
};

TEST_F(OverlayFrame, StepsRunInTheFramesOrder) {
  HoverNavaid = 1;
  NavsOut2 = 0x1310;  // NAV1 on ZUE
  MeasureLine = true;
  MouseLat = 47.6;
  MouseLon = 8.6;
  PointerGLX = 10;
  PointerGLY = 20;
  const auto items = gl().CaptureFeedback(FormPaint);
  const auto markers = maptest::Markers(items);
  const int hovered = Index(markers, kVorList);
  const int layer = Index(markers, kVorClassList);
  const int ring = Index(markers, kCircle12List);
  const int message = Index(markers, static_cast<int>(kMessageMarker));
  ASSERT_GE(hovered, 0);
  EXPECT_LT(hovered, layer) << "the hovered navaid before the layer lists";
  EXPECT_GT(ring, layer) << "the radio overlay after them";
  EXPECT_GT(message, ring) << "the page overlays after the map";
  // The crosshair is the last thing drawn: two amber lines.
  const auto lines = vt::test::LinesOf(items);
  ASSERT_GE(lines.size(), 2u);
  for (size_t i = lines.size() - 2; i < lines.size(); ++i)
    EXPECT_TRUE(layertest::SameColor(lines[i].v[0].color, 1, 0.6f, 0));
  EXPECT_EQ(CrossX, 10);
  // The measuring line (white) is drawn.
  bool white = false;
  for (const auto& l : lines) white |= layertest::SameColor(l.v[0].color, 1, 1, 1);
  EXPECT_TRUE(white);
  EXPECT_EQ(InfoText.text, " \r\n \r\nIAS 180 HDG 090.0\xB0 ALT 5000 ft\r\n");
  EXPECT_EQ(MatrixDepth, 0);
}

TEST_F(OverlayFrame, WhileAltIsHeldOnlyTheOverlaysAreDrawnAndTheInfoBoxStays) {
  InfoText.text = "before";
  HoverNavaid = 1;
  AltKeyDown = true;
  const auto markers = maptest::Markers(gl().CaptureFeedback(FormPaint));
  EXPECT_EQ(Index(markers, kVorList), -1);
  EXPECT_GE(Index(markers, static_cast<int>(kMessageMarker)), 0);
  EXPECT_EQ(InfoText.text, "before");
}

TEST_F(OverlayFrame, ReadsTheRadiosEveryFrameAndTheIlsWhileFollowingTheAircraft) {
  vt_test::StandinFixture sim;
  standin::ScriptedAircraft::State st;
  st.latDeg = kLat;
  st.lonDeg = kLon;
  st.altFt = 5000;
  st.onGround = false;
  sim.server().SetAircraftState(st);
  sim.server().EnableAircraft(true);
  sim.SeedValue<uint16_t>(0x0350, 0x1310);
  // The tuned ILS at 47.45 N 8.55 E, as the simulator encodes it.
  sim.SeedValue<int32_t>(0x085C,
                         static_cast<int32_t>(std::lround(47.45 / (0.5 * 1.7996850691729345e-05))));
  sim.SeedValue<uint32_t>(
      0x0864, static_cast<uint32_t>(std::lround(8.55 / (0.00390625 * 2.1457671599556263e-05))));
  std::string error;
  ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
  struct Unload {
    ~Unload() { UnloadLinkLibrary(); }
  } unload;
  ASSERT_EQ(zq::fsInitialize(0.0), 0);
  ASSERT_EQ(zq::fsInitialize(1.0), 0);
  int16_t status = 0;
  const auto tick = [&] {
    PollStep(status);
    FormPaint();
  };
  tick();
  tick();
  EXPECT_EQ(NavsOut2, 0x1310);
  EXPECT_NEAR(IlsLat, 47.45, 1e-4);
  EXPECT_NEAR(IlsLon, 8.55, 1e-4);

  // Panned: the radios still follow, the ILS keeps its last reading.
  MapPanned = true;
  sim.SeedValue<uint16_t>(0x0350, 0x1150);
  sim.SeedValue<int32_t>(0x085C, 0);
  tick();
  tick();
  EXPECT_EQ(NavsOut2, 0x1150);
  EXPECT_NEAR(IlsLat, 47.45, 1e-4);
}

// The selected courses through a tuned VOR keep their true direction on the
// map when the map turns: on the screen each course line runs at the
// course's true direction (the course less the station's variation in
// AcftMagVar's sign) less the map's turn, north up and heading up
// alike (an angle measured on the picture, not against another symbol drawn
// through the same transform).
TEST_F(OverlayFrame, CourseLinesTurnWithTheMap) {
  using vt::test::FeedbackItem;
  using vt::test::FeedbackVertex;
  constexpr double kStaLat = 47.59, kStaLon = 8.82;
  NavsOut2 = NavsOut10 = 0x1310;  // both radios on ZUE, both receiving it
  NavsOut1 = NavsOut9 = 128;
  NavsOut4 = 270;
  NavsOut12 = 180;
  AcftMagVar = 0;
  const double v = MagVar(kStaLat, kStaLon);

  // Bearing on the screen, degrees clockwise from up, from a to b.
  const auto bearing = [](const FeedbackVertex& a, double bx, double by) {
    return std::fmod(std::atan2(bx - a.x, by - a.y) * 180 / M_PI + 360, 360);
  };
  const auto apart = [](double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360);
    return std::min(d, 360 - d);
  };
  // Where the marker list `list` was called in a feedback stream.
  const auto markerAt = [](const std::vector<FeedbackItem>& items, unsigned list) {
    bool pending = false;
    for (const auto& it : items) {
      if (it.kind == FeedbackItem::kPassThrough) pending = std::lround(it.passThrough) == list;
      if (it.kind == FeedbackItem::kPoint && pending) return std::optional(it.v[0]);
    }
    return std::optional<FeedbackVertex>();
  };
  struct Row {
    const char* name;
    bool headingUp;
    double heading;
  } rows[] = {
      {"north up", false, 60}, {"heading up, 060", true, 60}, {"heading up, 300", true, 300}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Settings.AircraftHeading = r.headingUp;
    AcftHdg = MapRotation = r.headingUp ? r.heading : 0;
    const double turn = r.headingUp ? r.heading : 0;  // counter-clockwise
    RadioSignature.clear();                           // the list is compiled in this frame
    // No rebuild of the layers in this frame (it would compile the symbol
    // lists afresh, over their markers).
    LastInputTime = plat::SecondsSinceMidnight();
    maptest::MarkerLists({kCircle12List});
    const auto items = gl().CaptureFeedback(FormPaint);
    const auto station = markerAt(items, kCircle12List);
    ASSERT_TRUE(station);
    // The olive segments of list 26: each half of a course line starts off
    // the ring and runs to the window's edge, away from the station.
    int halves = 0;
    int hits[4] = {};  // 270, 090, 180, 000, each as a true course
    const double courses[4] = {270, 90, 180, 0};
    for (const auto& l : vt::test::LinesOf(items)) {
      const vt::test::Rgba& c = l.v[0].color;
      if (!(std::fabs(c.r - c.g) < 0.02f && c.b < 0.02f && c.r > 0.25f && c.r < 0.55f)) continue;
      ++halves;
      const double near = bearing(*station, l.v[0].x, l.v[0].y);
      const double far = bearing(*station, l.v[1].x, l.v[1].y);
      EXPECT_LT(apart(near, far), 0.5) << "the half runs straight out from the station";
      for (int k = 0; k < 4; ++k) hits[k] += apart(far, courses[k] - v - turn) < 0.5;
    }
    EXPECT_EQ(halves, 8) << "two courses of two radios, each in two halves";
    for (int k = 0; k < 4; ++k) EXPECT_EQ(hits[k], 2) << "a half along " << courses[k];
  }
}

}  // namespace
