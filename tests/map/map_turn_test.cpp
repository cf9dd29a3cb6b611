// A turned map is the north-up map turned, nothing else: heading-up at any
// heading, and a display turned on its side, keep every bearing and
// distance of the north-up picture. Read from the drawn picture (feedback):
// where the navaids and airports are drawn, which way their symbols face,
// where the course lines through a tuned VOR point, the own aircraft's
// vector and altitude-capture line; and the pointer on a drawn navaid takes
// that navaid's position and highlights it.
#include <GL/gl.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/radio_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/overlay_state.h"
#include "app/map/map_frame.h"
#include "app/ui/map_pointer.h"
#include "platform/clock.h"
#include "tests/map/overlay_test_support.h"

namespace {

using layertest::Rec;
using vt::test::FeedbackItem;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;
// Half the window's side, nautical miles (the zoom is chosen per latitude).
constexpr double kHalfViewNm = 40;

struct Px {
  double x = 0, y = 0;  // window pixels, y up
};
Px operator-(Px a, Px b) {
  return {a.x - b.x, a.y - b.y};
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

// Screen bearing of v, degrees clockwise from up, 0..360.
double BearingOf(Px v) {
  return std::fmod(std::atan2(v.x, v.y) / kRad + 360, 360);
}
double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360);
  return std::min(d, 360 - d);
}
// v turned counter-clockwise by deg on the screen.
Px Turned(Px v, double deg) {
  const double c = std::cos(deg * kRad), s = std::sin(deg * kRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
double Length(Px v) {
  return std::hypot(v.x, v.y);
}

// The navaids round the aircraft: course and distance from it.
struct Place {
  const char* kind;
  const char* ident;
  double course, nm;
};
constexpr Place kPlaces[] = {
    {"VOR", "VNN", 0, 30},   {"VOR", "VNE", 20, 12},  {"NDB", "BEA", 100, 16},
    {"ICA", "ASS", 200, 8},  {"ICA", "AWS", 250, 15}, {"VOR", "VNW", 320, 16},
    {"NDB", "BSO", 180, 24},
};
constexpr int kStation = 2;  // Picked index of VNE, tuned on both radios

// One orientation of the map.
struct Orientation {
  const char* name;
  bool headingUp;
  double heading, variation;  // the aircraft's, degrees
  bool left, right;           // display turned a quarter left / right
  double MapTurn() const {    // counter-clockwise, degrees
    return (headingUp ? heading - variation : 0) + (left ? 90 : 0) - (right ? 90 : 0);
  }
  // The part of the turn that belongs to the display (symbols turn with it).
  double DisplayTurn() const { return (left ? 90 : 0) - (right ? 90 : 0); }
};

class MapTurn : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    SetupDone = LogoDone = true;
    WorldReady = 1;
    FsConnected = true;
    Settings.FontSize = 1.2f;
    Settings.MapSize = 640;
    Settings.ShowVOR = Settings.ShowNDB = Settings.ShowAirp = true;
    Settings.AircraftTarget = true;  // the own aircraft with its track vector
    Settings.CircleStep = 4;
    Settings.AltCapturePoint = true;
  }

  void PlaceAircraft(double lat, double lon, const Orientation& o) {
    AcftLat = MapLat = LastMapLat = RecentreLat = BuildLat = lat;
    AcftLon = MapLon = LastMapLon = RecentreLon = BuildLon = lon;
    MapCentreX = lon * 60;
    MapCentreY = lat * 60;
    // About kHalfViewNm each way from the aircraft.
    Settings.Zoom = -kHalfViewNm / std::cos(lat * kRad);
    Settings.AircraftHeading = o.headingUp;
    Settings.ScaleFlag1 = o.left;
    Settings.ScaleFlag2 = o.right;
    AcftHdg = o.heading;
    AcftMagVar = o.variation;
    MapRotation = o.headingUp ? o.heading : 0;
    AcftTrack = 35;
    AcftTAS = AcftIAS = 120;
    AcftVS = 1000;
    AcftAlt = 5000;
    ApAltitude = 10000;  // 10 NM to the captured altitude
  }

  std::vector<FeedbackItem> Frame() {
    // The symbols as three points: the position, one unit right, one up;
    // and the ring round a tuned station as a marker. (Without an outline
    // every frame builds the world layer's shapes afresh: marked again
    // before each.)
    for (unsigned l : {kVorList, kTriangleList, kAirportCircleList}) {
      glNewList(l, GL_COMPILE);
      glPassThrough(static_cast<GLfloat>(l));
      glBegin(GL_POINTS);
      glVertex2f(0, 0);
      glVertex2f(1, 0);
      glVertex2f(0, 1);
      glEnd();
      glEndList();
    }
    maptest::MarkerLists({kCircle12List});
    RadioSignature.clear();  // list 26 is compiled in this frame
    // No rebuild of the layers in this frame (it would compile the symbol
    // lists afresh, over their markers).
    LastInputTime = plat::SecondsSinceMidnight();
    return gl().CaptureFeedback(FormPaint);
  }

  // The points that followed the pass-through of list `list`.
  static std::vector<Px> PointsAfter(const std::vector<FeedbackItem>& items, unsigned list) {
    std::vector<Px> out;
    bool pending = false;
    for (const auto& it : items) {
      if (it.kind == FeedbackItem::kPassThrough) {
        pending = std::lround(it.passThrough) == static_cast<long>(list);
        if (pending) out.clear();
      }
      if (it.kind == FeedbackItem::kPoint && pending) out.push_back({it.v[0].x, it.v[0].y});
    }
    return out;
  }
};

// What one row's frames showed.
struct Picture {
  std::vector<Px> at, right, up;  // per place: symbol position and axes
  std::vector<double> courseLines;
  std::optional<double> track;
  std::optional<Px> capture;
};

TEST_F(MapTurn, ATurnedMapIsTheNorthUpMapTurned) {
  const Orientation orientations[] = {
      {"north up", false, 60, 0, false, false},
      {"heading up 000", true, 0, 0, false, false},
      {"heading up 060", true, 60, 0, false, false},
      {"heading up 135, variation 4 E", true, 135, -4, false, false},
      {"heading up 270", true, 270, 0, false, false},
      {"display turned left", false, 60, 0, true, false},
      {"display turned right", false, 60, 0, false, true},
      {"display turned left, heading up 060", true, 60, 0, true, false},
  };
  const double centres[][2] = {{0, 10}, {51.5, -0.45}, {70, 20}};
  for (const auto& centre : centres) {
    const double lat = centre[0], lon = centre[1];
    Picked.assign(1, NavaidRecord{});
    for (const Place& p : kPlaces) {
      double pLat = 0, pLon = 0;
      Destination(lat, lon, p.course, p.nm, pLat, pLon);
      // Only VNE on the radios' frequency; the NDBs off the ADF's.
      const float freq = p.kind[0] == 'N' ? 350.0f : p.kind[0] == 'V' ? 114.0f : 0.0f;
      Picked.push_back(Rec(p.kind, p.ident, pLat, pLon, "", freq));
    }
    Picked[kStation].Freq = 113.1f;
    // Nautical miles per minute of longitude here: an upright display is
    // 2 |Zoom| minutes of longitude wide, one turned on its side 2 |Zoom|
    // nautical miles (as it always was).
    const double lonScale = maptest::ExpectedMapScale(lat);
    Picture northUp;
    for (const Orientation& o : orientations) {
      SCOPED_TRACE(std::string(o.name) + " at " + std::to_string(lat));
      PlaceAircraft(lat, lon, o);
      // Both radios on the VOR NE of the aircraft, receiving it; their
      // courses 270 and 180.
      NavsOut2 = NavsOut10 = 0x1310;
      NavsOut1 = NavsOut9 = 128;
      NavsOut4 = 270;
      NavsOut12 = 180;
      const double extent = o.left != o.right ? 1 : lonScale;
      const double pxPerNm = 128 / (std::fabs(Settings.Zoom) * extent);
      Picture pic;
      for (size_t i = 1; i < Picked.size(); ++i) {
        SCOPED_TRACE(kPlaces[i - 1].ident);
        HoverNavaid = static_cast<int32_t>(i);
        const auto items = Frame();
        const unsigned list = Picked[i].Kind == "VOR"   ? kVorList
                              : Picked[i].Kind == "NDB" ? kTriangleList
                                                        : kAirportCircleList;
        const auto pts = PointsAfter(items, list);
        ASSERT_EQ(pts.size(), 3u) << "the symbol is drawn on the screen";
        pic.at.push_back(pts[0]);
        pic.right.push_back(pts[1] - pts[0]);
        pic.up.push_back(pts[2] - pts[0]);
        if (static_cast<int>(i) == kStation) {
          // The olive halves of the course lines, by their bearing from the
          // station (the ring, list 25, is drawn at it).
          const auto ring = PointsAfter(items, kCircle12List);
          ASSERT_FALSE(ring.empty());
          for (const auto& l : vt::test::LinesOf(items)) {
            const vt::test::Rgba& c = l.v[0].color;
            if (!(std::fabs(c.r - c.g) < 0.02f && c.b < 0.02f && c.r > 0.25f && c.r < 0.55f))
              continue;
            const Px a = Px{l.v[0].x, l.v[0].y} - ring[0], b = Px{l.v[1].x, l.v[1].y} - ring[0];
            EXPECT_LT(Apart(BearingOf(a), BearingOf(b)), 0.5) << "a half points from the station";
            pic.courseLines.push_back(BearingOf(b));
          }
        }
        // The own aircraft's track vector (the yellow segment that leaves
        // its ring) and the first point of the altitude-capture line.
        const Px centrePx{128, 128};
        for (const auto& l : vt::test::LinesOf(items)) {
          const vt::test::Rgba& c = l.v[0].color;
          const Px a = Px{l.v[0].x, l.v[0].y} - centrePx, b = Px{l.v[1].x, l.v[1].y} - centrePx;
          if (layertest::SameColor(c, 1, 1, 0) && Length(b) > Length(a) + 5)
            pic.track = BearingOf(b);
          if (layertest::SameColor(c, 0, 1, 0) && !pic.capture) pic.capture = a;
        }
        // The pointer on the drawn symbol takes the navaid's position and
        // highlights that navaid (client pixels count down from the top).
        PointerToMap(pts[0].x, ClientHeight - pts[0].y);
        PointerToPageAndNavaid(pts[0].x, ClientHeight - pts[0].y);
        EXPECT_EQ(HoverNavaid, static_cast<int32_t>(i));
        const double nmPerPx = 1 / pxPerNm;
        const double north = (MouseLat - Picked[i].Lat) * 60;
        const double east = (MouseLon - Picked[i].Lon) * 60 * std::cos(lat * kRad);
        EXPECT_LT(std::hypot(north, east) / nmPerPx, 1.0) << "the pointer's position, pixels off";
      }

      const double turn = o.MapTurn();
      // Course lines at their true course less the turn, and their reverse,
      // each drawn by both radios. No grid is in the folder: the station
      // takes the simulator's variation, the row's (AcftMagVar's sign,
      // negative east), so a selected course c lies at c + east true.
      const double east = -o.variation;
      std::map<long, int> wanted;
      for (double course : {270.0, 180.0})
        for (double back : {0.0, 180.0})
          wanted[std::lround(std::fmod(course + back + 720, 360))] = 0;
      for (double b : pic.courseLines) {
        bool matched = false;
        for (auto& [course, hits] : wanted)
          if (Apart(b, course + east - turn) < 0.5) ++hits, matched = true;
        EXPECT_TRUE(matched) << "a course line at " << b;
      }
      for (const auto& [course, hits] : wanted) EXPECT_EQ(hits, 2) << "course " << course;
      // The own aircraft's vector along its track; the altitude is reached
      // 10 NM out, the line starting behind the aircraft.
      ASSERT_TRUE(pic.track && pic.capture);
      EXPECT_LT(Apart(*pic.track, AcftTrack - turn), 0.5);
      EXPECT_NEAR(Length(*pic.capture), 10 * pxPerNm, 1.0);
      EXPECT_LT(Apart(BearingOf(*pic.capture), o.heading - o.variation + 180 - turn), 0.5);

      if (!o.headingUp && !o.left && !o.right) {
        // North up: each place at its great-circle course and distance
        // from the aircraft, the symbols upright and as wide as tall.
        for (size_t k = 0; k < pic.at.size(); ++k) {
          SCOPED_TRACE(kPlaces[k].ident);
          const Px v = pic.at[k] - Px{128, 128};
          EXPECT_LT(Apart(BearingOf(v), kPlaces[k].course), 0.5);
          EXPECT_NEAR(Length(v) / pxPerNm, kPlaces[k].nm, kPlaces[k].nm * 0.01);
          EXPECT_NEAR(pic.right[k].y, 0, 1e-3);
          EXPECT_NEAR(pic.up[k].x, 0, 1e-3);
          EXPECT_NEAR(pic.right[k].x, pic.up[k].y, 1e-3);
          EXPECT_GT(pic.right[k].x, 0);
        }
        northUp = pic;
        continue;
      }
      // Turned: the north-up position turned about the aircraft (on a
      // display turned on its side, at that display's scale); the symbol of
      // today's size, upright on the display.
      ASSERT_EQ(northUp.at.size(), pic.at.size());
      const double size = Length(northUp.right[0]);
      for (size_t k = 0; k < pic.at.size(); ++k) {
        SCOPED_TRACE(kPlaces[k].ident);
        Px want = Turned(northUp.at[k] - Px{128, 128}, turn);
        want = {want.x * lonScale / extent, want.y * lonScale / extent};
        const Px got = pic.at[k] - Px{128, 128};
        EXPECT_NEAR(got.x, want.x, 1.0);
        EXPECT_NEAR(got.y, want.y, 1.0);
        const Px right = Turned({size, 0}, o.DisplayTurn()),
                 up = Turned({0, size}, o.DisplayTurn());
        EXPECT_NEAR(pic.right[k].x, right.x, 0.01);
        EXPECT_NEAR(pic.right[k].y, right.y, 0.01);
        EXPECT_NEAR(pic.up[k].x, up.x, 0.01);
        EXPECT_NEAR(pic.up[k].y, up.y, 0.01);
      }
    }
  }
  HoverNavaid = 0;
}

}  // namespace
