// The course lines through the tuned VORs as a user meets them: the map
// edition beside the stand-in at London Heathrow, NAV1 on LON with course
// 270, NAV2 on OCK with course 180, both receiving, the simulator's
// magnetic variation set in its word (0x02A0, east positive). Each half of
// a course line must lie on the screen at its true course (the selected
// course plus the station's easterly variation) less the map's turn: read
// from the window coordinates of the dashed lines the frame draws, against
// angles worked out by hand. The working folder holds the grid the build
// ships (data\magvar.fms); the program learns its own as it flies.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/map/map_frame.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "tests/support/gl_harness.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;
using vt_test::Vor;

constexpr double kPi = 3.14159265358979323846;

// The stations and the aircraft as the public data places them.
constexpr double kLonLat = 51.4872, kLonLon = -0.4667;  // LON, 113.60
constexpr double kOckLat = 51.3050, kOckLon = -0.4472;  // OCK, 115.30
constexpr double kEgllLat = 51.4775, kEgllLon = -0.4614;

struct Row {
  const char* name;
  double east;       // the simulator's variation, degrees east
  bool headingUp;    // else north up
  bool turnedRight;  // the display turned a quarter clockwise
  double acftLon;    // the aircraft's longitude (Heathrow's cell, or the next one west)
  double angles[4];  // screen angles of the halves through each station, degrees
};

// Heading 060 true. Heading up, the map turns 060 counter-clockwise: a true
// course t is drawn at t - 060. Each tuned station draws both courses, so
// LON's halves and OCK's lie at the same four angles: NAV1's course 270 and
// NAV2's 180 and their reverses.
const Row kRows[] = {
    {"heading up, 0", 0, true, false, kEgllLon, {30, 210, 120, 300}},
    {"heading up, 10 E", 10, true, false, kEgllLon, {40, 220, 130, 310}},
    {"heading up, 15 W", -15, true, false, kEgllLon, {15, 195, 105, 285}},
    // North up on a display turned clockwise: t is drawn at t + 090.
    {"turned clockwise, 10 E", 10, false, true, kEgllLon, {10, 190, 100, 280}},
    // First flight near the stations: the aircraft one cell west of them
    // (longitude -0.56 rounds to -1), 10 E at the aircraft. The stations'
    // cell was never flown: it takes the public data's variation there, the
    // median of its nine stations, 2.146 W: 270 -> 267.85 true, 180 ->
    // 177.85, drawn 060 less.
    {"first flight", 10, true, false, -0.56, {27.85, 207.85, 117.85, 297.85}},
};

double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360);
  return std::min(d, 360 - d);
}

// The halves of the course lines in one frame's feedback, by their colour
// (NAV1's station olive, NAV2's a darker olive): screen bearings from the
// end near the station to the far end, degrees clockwise from up. The
// rings round the stations share NAV1's colour but are short segments.
void CourseHalves(const std::vector<vt::test::FeedbackItem>& items, std::vector<double>& nav1,
                  std::vector<double>& nav2) {
  for (const auto& l : vt::test::LinesOf(items)) {
    const vt::test::Rgba& c = l.v[0].color;
    if (std::fabs(c.r - c.g) > 0.02f || c.b > 0.02f) continue;
    const double dx = l.v[1].x - l.v[0].x, dy = l.v[1].y - l.v[0].y;
    if (std::hypot(dx, dy) < 40) continue;
    const double bearing = std::fmod(std::atan2(dx, dy) * 180 / kPi + 360, 360);
    if (std::fabs(c.r - 0.5f) < 0.02f) nav1.push_back(bearing);
    if (std::fabs(c.r - 0.3f) < 0.02f) nav2.push_back(bearing);
  }
}

// Each wanted angle met by exactly one half, and no half elsewhere.
::testing::AssertionResult Halves(std::vector<double> got, const double (&want)[4]) {
  std::sort(got.begin(), got.end());
  std::string text;
  for (double b : got) text += " " + std::to_string(b);
  if (got.size() != 4) return ::testing::AssertionFailure() << got.size() << " halves:" << text;
  for (double w : want) {
    const auto n = std::count_if(got.begin(), got.end(), [&](double b) { return Apart(b, w) < 1; });
    if (n != 1) return ::testing::AssertionFailure() << "none at " << w << "; drawn:" << text;
  }
  return ::testing::AssertionSuccess();
}

TEST(CourseLinesWalk, TheCourseLinesLieOnTheirTrueCoursesInEveryOrientation) {
  const std::string shippedGrid = std::string(VT_BIN_DIR) + "/../data/data/magvar.fms";
  ASSERT_TRUE(std::filesystem::exists(shippedGrid)) << "the build ships the grid";
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    EndHandler ending;
    UserWalk::Options o;
    o.exe = "Veltrane";
    o.lat = kEgllLat;
    o.lon = r.acftLon;
    o.navaids = {Vor("OCK", kOckLat, kOckLon, 115.30f), Vor("LON", kLonLat, kLonLon, 113.60f)};
    o.prepareFolder = [&](vt_test::TempFolder& d) {
      std::filesystem::copy_file(shippedGrid, d.at("data/magvar.fms"));
      if (r.turnedRight) {
        // The display mounted on its side is a setting of the display record.
        SettingsRecord s;
        SetDisplayDefaults(s);
        s.ScaleFlag2 = true;
        d.write("Veltrane.Set", EncodeSettingsRecord(s));
      }
    };
    // The simulator before the program connects: the aircraft standing on
    // heading 060 true, the variation, both radios tuned and receiving.
    o.prepareSimulator = [&](vt_test::StandinFixture& sim) {
      auto a = sim.server().AircraftState();
      a.headingDeg = 60;
      sim.server().SetAircraftState(a);
      sim.SeedValue<uint16_t>(
          0x02A0, static_cast<uint16_t>(static_cast<int16_t>(std::lround(r.east * 65536 / 360))));
      sim.SeedValue<uint16_t>(0x0350, 0x1360);  // NAV1 113.60
      sim.SeedValue<uint16_t>(0x0352, 0x1530);  // NAV2 115.30
      sim.SeedValue<uint16_t>(0x0C4E, 270);     // NAV1 course
      sim.SeedValue<uint16_t>(0x0C5E, 180);     // NAV2 course
      sim.SeedValue<uint16_t>(0x3300, 0x0006);  // both receive a VOR
    };
    UserWalk walk(o);
    walk.Resize(1024, 768);
    if (r.headingUp) {
      // The O key, heading up: its press, the character it types, its release.
      vt_test::PushKey(walk.Window(), true, SDLK_o);
      vt_test::PushText(walk.Window(), "o");
      vt_test::PushKey(walk.Window(), false, SDLK_o);
      plat::PumpEventsOnce();
    }
    // Time for the map to select its navaids again after the turn, and for
    // the aircraft's cell to be learned (a recording every 10 s).
    walk.Ticks(80);
    ASSERT_EQ(static_cast<bool>(Settings.AircraftHeading), r.headingUp);
    ASSERT_NEAR(AcftMagVar, -r.east, 0.01) << "the link's variation, negative east";

    ASSERT_TRUE(MainWindow() && MainWindow()->MakeCurrent());
    std::vector<double> nav1, nav2;
    CourseHalves(vt::test::CaptureFeedbackOnCurrentContext(FormPaint), nav1, nav2);
    EXPECT_TRUE(Halves(nav1, r.angles)) << "LON, on NAV1";
    EXPECT_TRUE(Halves(nav2, r.angles)) << "OCK, on NAV2";
  }
}

}  // namespace
