// The rings round the reference airport as a user meets them: a first run
// (no settings record yet) with the shipped data, the aircraft standing
// 13 NM north of London Heathrow; the reference airport is chosen near it.
// The instructor edition's MAP page button ATC RINGS, and the map
// edition's options-menu item SHOW AIRPORT CIRCLE, both pressed through
// window events: lit, the frame must draw red rings round the airport whose
// vertices lie 5, 15 and 25 NM from it, read back from the window
// coordinates OpenGL feedback reports and measured on the sphere (a
// minute of arc a nautical mile), not through the program's own geodesy;
// pressed again, no ring.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/map_frame.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "tests/support/gl_harness.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;

constexpr double kPi = 3.14159265358979323846;
constexpr double kEgllLat = 51.4775, kEgllLon = -0.4614;

// Great-circle distance on the sphere whose minute of arc is a nautical
// mile (haversine), NM.
double SphereNm(double lat1, double lon1, double lat2, double lon2) {
  const double r = kPi / 180;
  const double a = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
  return 2 * std::asin(std::sqrt(a)) / r * 60;
}

// The rings of one frame: for each red line vertex, its distance from the
// reference airport (NM), found by taking its window point back through
// the map's transform. Keyed by the ring it lies on (radius in NM, within
// 1 %), with the screen quadrants (0..3, as seen from the airport) it
// reaches.
struct Ring {
  int vertices = 0;
  double worst = 0;  // the largest miss, fraction of the radius
  std::map<int, int> quadrants;
};

std::map<int, Ring> RingsDrawn() {
  if (!MainWindow() || !MainWindow()->MakeCurrent()) return {};
  const auto items = vt::test::CaptureFeedbackOnCurrentContext(FormPaint);
  // The map's transform as the frame left it.
  const UserWalk::MapTransform t = UserWalk::MapLayerTransform();
  GLdouble cx = 0, cy = 0, cz = 0;
  gluProject(RefLon * 60, RefLat * 60, 0, t.model, t.proj, t.view, &cx, &cy, &cz);

  std::map<int, Ring> rings;
  for (const auto& l : vt::test::LinesOf(items)) {
    for (const auto& v : l.v) {
      if (v.color.r < 0.99f || v.color.g > 0.01f || v.color.b > 0.01f) continue;
      GLdouble mx = 0, my = 0, mz = 0;
      if (gluUnProject(v.x, v.y, v.z, t.model, t.proj, t.view, &mx, &my, &mz) != GL_TRUE) continue;
      const double d = SphereNm(RefLat, RefLon, my / 60, mx / 60);
      for (int radius : {5, 15, 25, 50, 100}) {
        const double miss = std::fabs(d - radius) / radius;
        if (miss > 0.01) continue;
        Ring& ring = rings[radius];
        ++ring.vertices;
        ring.worst = std::max(ring.worst, miss);
        const int q = (v.x >= cx ? 0 : 1) + (v.y >= cy ? 0 : 2);
        ++ring.quadrants[q];
      }
    }
  }
  return rings;
}

// The 5, 15 and 25 NM rings drawn whole (all four quadrants) and true.
::testing::AssertionResult InnerRingsTrue(std::map<int, Ring> rings) {
  for (int radius : {5, 15, 25}) {
    auto it = rings.find(radius);
    if (it == rings.end())
      return ::testing::AssertionFailure() << "no red vertex " << radius << " NM from the airport";
    // A loop of 36 segments (its black edge is not red): at least a third
    // of their ends inside the window (at the first-run zoom the 25 NM ring
    // reaches past the window's edges, where feedback cuts it).
    if (it->second.vertices < 24)
      return ::testing::AssertionFailure()
             << it->second.vertices << " red vertices " << radius << " NM out, around "
             << RefAirport << " " << RefLat << " " << RefLon << ", quadrants "
             << it->second.quadrants[0] << " " << it->second.quadrants[1] << " "
             << it->second.quadrants[2] << " " << it->second.quadrants[3];
    if (it->second.quadrants.size() != 4)
      return ::testing::AssertionFailure()
             << "the " << radius << " NM ring reaches " << it->second.quadrants.size()
             << " quadrants";
    if (it->second.worst > 0.005)
      return ::testing::AssertionFailure()
             << "the " << radius << " NM ring misses by " << it->second.worst * 100 << " %";
  }
  return ::testing::AssertionSuccess();
}

UserWalk::Options NorthOfHeathrow(const char* exe) {
  UserWalk::Options o;
  o.exe = exe;
  o.builtData = true;
  o.lat = kEgllLat + 13.0 / 60;  // 13 NM north
  o.lon = kEgllLon;
  return o;
}

// Waits (bounded) for the reference airport the program chooses near the
// aircraft.
::testing::AssertionResult ReferenceAirportChosen(UserWalk& walk) {
  for (int i = 0; i < 300 && RefLat == 0; ++i) walk.Ticks(1);
  if (RefLat == 0) return ::testing::AssertionFailure() << "no reference airport chosen";
  const double away = SphereNm(AcftLat, AcftLon, RefLat, RefLon);
  if (away < 5 || away > 30)
    return ::testing::AssertionFailure() << "reference airport " << RefAirport << " " << away
                                         << " NM away";
  return ::testing::AssertionSuccess();
}

TEST(AirportCirclesWalk, AtcRingsLitDrawsTheRingsRoundTheReferenceAirport) {
  EndHandler ending;
  UserWalk walk(NorthOfHeathrow("zqInst"));
  ASSERT_TRUE(ReferenceAirportChosen(walk));
  ASSERT_TRUE(walk.PressPageItem("MAP"));
  ASSERT_EQ(CurrentPage, "MAP");
  for (const auto& size : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    walk.Resize(size.first, size.second);
    EXPECT_TRUE(RingsDrawn().empty()) << "ATC RINGS not pressed yet";

    ASSERT_TRUE(walk.PressPageItem("ATC RINGS"));
    const int slot = UserWalk::SlotOf("ATC RINGS");
    ASSERT_GE(slot, 0);
    EXPECT_NE(PageSlot[slot].find('$'), std::string::npos) << "lit: " << PageSlot[slot];
    EXPECT_TRUE(InnerRingsTrue(RingsDrawn()));

    ASSERT_TRUE(walk.PressPageItem("ATC RINGS"));
    EXPECT_TRUE(RingsDrawn().empty()) << "pressed again";
  }
}

TEST(AirportCirclesWalk, ShowAirportCircleTickedDrawsTheRings) {
  EndHandler ending;
  UserWalk walk(NorthOfHeathrow("Veltrane"));
  walk.Resize(1024, 768);
  ASSERT_TRUE(ReferenceAirportChosen(walk));
  EXPECT_TRUE(RingsDrawn().empty());
  ASSERT_TRUE(walk.PressBar("MENU"));
  ASSERT_EQ(UserWalk::Label(MenuItems[18]), "SHOW AIRPORT CIRCLE");
  ASSERT_TRUE(walk.PressMenuRow(18));
  EXPECT_TRUE(InnerRingsTrue(RingsDrawn()));
}

}  // namespace
