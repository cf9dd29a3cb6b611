// The own aircraft's range rings measure distance on the map: read from the
// drawn frame (feedback), the 5 and 10 NM rings against the map's own scale,
// taken from two navaids of known great-circle distance that the map draws,
// at latitudes from the equator to the pole, north-up, heading-up, on a
// display turned on its side, in full-screen mode and while a smooth zoom
// glides; the rose and its marker keep their size meanwhile.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/overlay_state.h"
#include "app/map/map_frame.h"
#include "app/map/world_layer.h"
#include "platform/clock.h"
#include "tests/map/overlay_test_support.h"

namespace {

using layertest::Rec;
using layertest::SameColor;
using vt::test::FeedbackItem;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;

struct Px {
  double x = 0, y = 0;  // window pixels, y up
};
double Dist(Px a, Px b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The point `nm` nautical miles from (lat, lon) on the initial great-circle
// course `course` (degrees true), on a sphere of 60 NM per degree.
void Destination(double lat, double lon, double course, double nm, double& outLat, double& outLon) {
  const double p1 = lat * kRad, d = nm / 60 * kRad, t = course * kRad;
  const double p2 =
      std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(t));
  const double dl = std::atan2(std::sin(t) * std::sin(d) * std::cos(p1),
                               std::cos(d) - std::sin(p1) * std::sin(p2));
  outLat = p2 / kRad;
  outLon = lon + dl / kRad;
}

// Navaids round the aircraft, course and great-circle distance from it: two
// on its meridian 10 NM apart (the map's scale, true at every latitude), one
// 10 NM east (on the 10 NM ring).
struct Place {
  const char* ident;
  double course, nm;
};
constexpr Place kSouth5{"SFV", 180, 5}, kSouth15{"SFT", 180, 15}, kEast10{"ETN", 90, 10};

// One way of showing the map.
struct View {
  const char* name;
  bool headingUp = false;
  double heading = 60, variation = 0;
  bool left = false, right = false;  // display turned a quarter left / right
  bool fullScreen = false;
  bool gliding = false;  // a smooth zoom under way towards the set zoom
};

class RangeRings : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    SetupDone = LogoDone = true;
    WorldReady = 1;
    FsConnected = true;
    Settings.FontSize = 1.2f;
    Settings.MapSize = 640;
    Settings.ShowVOR = true;
    Settings.ShowRose = true;
    Settings.AircraftTarget = false;  // airplane mode: the rings are drawn
    ApHeading = 90;
    crtWorld(1);  // the real rose (list 22), as the frames rebuild it
  }
  void TearDown() override {
    FullScreenMode = false;
    SmoothZoom = false;
    HoverNavaid = 0;
    OverlayTest::TearDown();
  }

  void Place(double lat, double lon, double zoom, const View& v) {
    AcftLat = MapLat = LastMapLat = RecentreLat = BuildLat = lat;
    AcftLon = MapLon = LastMapLon = RecentreLon = BuildLon = lon;
    MapCentreX = static_cast<float>(lon * 60);
    MapCentreY = static_cast<float>(lat * 60);
    Settings.Zoom = zoom;
    Settings.AircraftHeading = v.headingUp;
    Settings.ScaleFlag1 = v.left;
    Settings.ScaleFlag2 = v.right;
    FullScreenMode = v.fullScreen;
    AcftHdg = v.heading;
    AcftMagVar = v.variation;
    MapRotation = v.headingUp ? v.heading : 0;
    Picked.assign(1, NavaidRecord{});
    for (const auto* p : {&kSouth5, &kSouth15, &kEast10}) {
      double pLat = 0, pLon = 0;
      Destination(lat, lon, p->course, p->nm, pLat, pLon);
      Picked.push_back(Rec("VOR", p->ident, pLat, pLon, "", 114.0f));
    }
  }

  // One frame with Picked[hover] highlighted; a gliding zoom starts each
  // frame from the same point, 1.3 times as far out.
  std::vector<FeedbackItem> Frame(int hover, const View& v) {
    HoverNavaid = hover;
    SmoothZoom = v.gliding;
    FrameZoom = v.gliding ? 1.3 * Settings.Zoom : Settings.Zoom;
    // The VOR symbol as a marker and a point where it is drawn.
    glNewList(kVorList, GL_COMPILE);
    glPassThrough(static_cast<GLfloat>(kVorList));
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    glEndList();
    RadioSignature.clear();
    LastInputTime = plat::SecondsSinceMidnight();  // no layer rebuild in this frame
    return gl().CaptureFeedback(FormPaint);
  }

  static std::optional<Px> NavaidAt(const std::vector<FeedbackItem>& items) {
    bool pending = false;
    for (const auto& it : items) {
      if (it.kind == FeedbackItem::kPassThrough)
        pending = std::lround(it.passThrough) == static_cast<long>(kVorList);
      else if (it.kind == FeedbackItem::kPoint && pending)
        return Px{it.v[0].x, it.v[0].y};
    }
    return std::nullopt;
  }

  // The rings' vertices (grey 0.5 at alpha 0.5), their common centre and
  // each vertex's distance from it.
  struct Rings {
    std::vector<Px> points;
    Px centre;
    std::vector<double> radii;
  };
  static Rings RingsOf(const std::vector<FeedbackItem>& items) {
    Rings r;
    for (const auto& l : vt::test::LinesOf(items)) {
      if (!SameColor(l.v[0].color, 0.5f, 0.5f, 0.5f, 0.5f)) continue;
      for (const auto& v : l.v) r.points.push_back({v.x, v.y});
    }
    // The middle of their extent (each ring has points every 10 degrees,
    // so the outer one reaches its extreme in all four directions).
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Px& p : r.points) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    r.centre = {(x0 + x1) / 2, (y0 + y1) / 2};
    for (const Px& p : r.points) r.radii.push_back(Dist(p, r.centre));
    return r;
  }

  // The autopilot marker's stem (purple, from the rose's centre), pixels.
  static double MarkerStem(const std::vector<FeedbackItem>& items) {
    double longest = 0;
    for (const auto& l : vt::test::LinesOf(items))
      if (SameColor(l.v[0].color, 1, 0, 1))
        longest = std::max<double>(longest, std::hypot(l.v[1].x - l.v[0].x, l.v[1].y - l.v[0].y));
    return longest;
  }
};

TEST_F(RangeRings, FiveAndTenNauticalMilesOnTheMapsScale) {
  const View views[] = {
      {"north up"},
      {"heading up 060", true},
      {"heading up 135, variation 4", true, 135, -4},
      {"display turned left", false, 60, 0, true},
      {"display turned right", false, 60, 0, false, true},
      {"display turned left, heading up 060", true, 60, 0, true},
      {"full screen", false, 60, 0, false, false, true},
      {"full screen, heading up 060", true, 60, 0, false, false, true},
      {"smooth zoom gliding in", false, 60, 0, false, false, false, true},
  };
  const double centres[][2] = {{0, 10}, {43, 5}, {51.45, -0.45}, {70, 20}, {89.9, 0}};
  for (const auto& c : centres) {
    const double lat = c[0], lon = c[1];
    for (const View& v : views) {
      SCOPED_TRACE(std::string(v.name) + " at " + std::to_string(lat));
      // About 25 NM each way from the aircraft: the zoom counts minutes of
      // longitude on an upright display, nautical miles on one on its side.
      const double zoom = v.left != v.right ? -25 : -25 / std::cos(lat * kRad);
      Place(lat, lon, zoom, v);
      // The map's pixels per nautical mile: the two navaids on the meridian.
      const auto south5 = NavaidAt(Frame(1, v));
      const auto items = Frame(2, v);
      const auto south15 = NavaidAt(items);
      ASSERT_TRUE(south5 && south15) << "the navaids are drawn";
      const double pxPerNm = Dist(*south5, *south15) / 10;

      const Rings rings = RingsOf(items);
      ASSERT_GE(rings.points.size(), 2u * 2 * 36) << "both rings drawn whole";
      int at5 = 0, at10 = 0;
      for (double r : rings.radii) {
        if (std::fabs(r - 5 * pxPerNm) < 0.01 * 5 * pxPerNm) {
          ++at5;
        } else if (std::fabs(r - 10 * pxPerNm) < 0.01 * 10 * pxPerNm) {
          ++at10;
        } else {
          ADD_FAILURE() << "a ring point " << r << " px out, " << r / pxPerNm << " NM";
          break;
        }
      }
      EXPECT_GE(at5, 72);
      EXPECT_GE(at10, 72);
      // The rings are round the aircraft, 5 NM north of the first navaid.
      EXPECT_NEAR(Dist(rings.centre, *south5), 5 * pxPerNm, 0.01 * 5 * pxPerNm);
      if (lat < 80) {
        // The 10 NM ring passes through the navaid 10 NM east.
        const auto east10 = NavaidAt(Frame(3, v));
        ASSERT_TRUE(east10);
        EXPECT_NEAR(Dist(*east10, rings.centre), 10 * pxPerNm, 0.01 * 10 * pxPerNm);
      }
      // The rose and its marker keep their size: 84 rose units, the rose
      // scaled by the set zoom against the frame's (0.9 in full screen).
      const double roseUnitPx =
          std::fabs(Settings.Zoom) / 182 * 128 / std::fabs(FrameZoom) * (v.fullScreen ? 0.9 : 1);
      EXPECT_NEAR(MarkerStem(items), 84 * roseUnitPx, 0.5);
    }
  }
}

TEST_F(RangeRings, NearThePoleARingBeyondTheViewIsLeftOut) {
  // At 89.9 N a zoom of 40 shows a few hundred feet of the map: the rings
  // would lie far outside the window.
  const View northUp{"north up"};
  Place(89.9, 0, -40, northUp);
  const auto items = Frame(1, northUp);
  EXPECT_TRUE(RingsOf(items).points.empty());
  EXPECT_NEAR(MarkerStem(items), 84 * 40.0 / 182 * 128 / 40, 0.5) << "the rose is drawn";
  for (const auto& l : vt::test::LinesOf(items))
    for (const auto& p : l.v) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

}  // namespace
