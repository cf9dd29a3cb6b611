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
//
// Then every control of the record's two 1-or-0 switches (the airport
// circles at byte 426, the aircraft drawn as a target at byte 428), each
// pressed once: the field stored (1 or 0) and what the next frame draws, from
// a first run and from a record an earlier run saved with -1 there.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/menu_state.h"
#include "app/map/map_frame.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "tests/program/startup_harness.h"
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

// ---- The 1-or-0 switches, each control pressed once -------------------------

// A user's control of a switch.
enum class Control {
  MenuCircle,  // the options menu's SHOW AIRPORT CIRCLE (row 18)
  MenuTarget,  // the options menu's SHOW AIRCRAFT AS TARGET (row 16)
  AtcRings,    // the instructor MAP page's ATC RINGS
};

// The options menu opened as the edition offers it (the map edition's bar
// MENU, the instructor's Esc), one row pressed, the menu closed with Esc.
::testing::AssertionResult PressMenuRow(UserWalk& walk, int row, const char* label) {
  if (InstructorStation) {
    walk.Key(SDLK_ESCAPE);
  } else if (auto opened = walk.PressBar("MENU"); !opened) {
    return opened;
  }
  walk.Ticks(1);
  if (!MenuOpen) return ::testing::AssertionFailure() << "the options menu did not open";
  if (UserWalk::Label(MenuItems[row]) != label)
    return ::testing::AssertionFailure() << "row " << row << " reads " << MenuItems[row];
  if (auto pressed = walk.PressMenuRow(row); !pressed) return pressed;
  walk.Key(SDLK_ESCAPE);
  walk.Ticks(1);
  if (MenuOpen) return ::testing::AssertionFailure() << "the options menu stayed open";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PressControl(UserWalk& walk, Control c) {
  switch (c) {
    case Control::MenuCircle:
      return PressMenuRow(walk, 18, "SHOW AIRPORT CIRCLE");
    case Control::MenuTarget:
      return PressMenuRow(walk, 16, "SHOW AIRCRAFT AS TARGET");
    case Control::AtcRings:
      if (CurrentPage != "MAP") {
        if (auto entered = walk.PressPageItem("MAP"); !entered) return entered;
      }
      return walk.PressPageItem("ATC RINGS");
  }
  return ::testing::AssertionFailure();
}

// The switch's two bytes in the record as the program saves it.
int16_t StoredField(int offset) {
  const std::string b = EncodeSettingsRecord(Settings);
  return static_cast<int16_t>(static_cast<uint8_t>(b[offset]) |
                              static_cast<uint8_t>(b[offset + 1]) << 8);
}

// What the next frame shows of the switch: the rings round the reference
// airport (and, on the MAP page, the ATC RINGS cell lit), or the own
// aircraft drawn as a traffic target with its "FS" label.
::testing::AssertionResult DrawnAs(UserWalk& walk, int offset, bool on) {
  if (offset == 426) {
    const auto rings = RingsDrawn();
    if (on) {
      if (auto whole = InnerRingsTrue(rings); !whole) return whole;
    } else if (!rings.empty()) {
      return ::testing::AssertionFailure() << "rings drawn while off";
    }
    if (CurrentPage == "MAP") {
      const int slot = UserWalk::SlotOf("ATC RINGS");
      const bool lit = slot >= 0 && PageSlot[slot].find('$') != std::string::npos;
      if (lit != on)
        return ::testing::AssertionFailure()
               << "the ATC RINGS cell " << (lit ? "lit" : "dark") << ": " << PageSlot[slot];
    }
    return ::testing::AssertionSuccess();
  }
  TextTraceOn = true;
  TextTraceLog.clear();
  walk.Ticks(1);
  bool target = false;
  for (const TextTraceEntry& t : TextTraceLog)
    target = target || (t.proc == "glTrafficSymbol" && t.text == "  FS ");
  TextTraceOn = false;
  if (target != on)
    return ::testing::AssertionFailure()
           << "the own aircraft " << (target ? "drawn" : "not drawn") << " as a target";
  return ::testing::AssertionSuccess();
}

struct Press {
  Control control;
  int16_t stored;  // the field afterwards: 1 on, 0 off
};

struct SwitchRow {
  const char* name;
  const char* exe;
  int offset;     // 426 airport circles, 428 aircraft as target
  int16_t saved;  // the field in the record an earlier run saved; 0: a first run
  std::vector<Press> presses;
};

TEST(AirportCirclesWalk, EverySwitchControlStoresOneOrZeroAndActsAtOnePress) {
  using C = Control;
  const SwitchRow rows[] = {
      {"instructor: the menu ticks the circles, ATC RINGS clears them", "zqInst", 426, 0,
       {{C::MenuCircle, 1}, {C::AtcRings, 0}, {C::AtcRings, 1}, {C::MenuCircle, 0}}},
      {"instructor: a saved -1 is on; ATC RINGS clears it", "zqInst", 426, -1,
       {{C::AtcRings, 0}}},
      {"instructor: a saved -1 is on; the menu clears it", "zqInst", 426, -1,
       {{C::MenuCircle, 0}}},
      {"map edition: the menu's circles, and a saved -1 cleared", "Veltrane", 426, -1,
       {{C::MenuCircle, 0}, {C::MenuCircle, 1}}},
      {"map edition: the aircraft as a target", "Veltrane", 428, 0,
       {{C::MenuTarget, 1}, {C::MenuTarget, 0}}},
  };
  for (const SwitchRow& r : rows) {
    SCOPED_TRACE(r.name);
    EndHandler ending;
    UserWalk::Options o = NorthOfHeathrow(r.exe);
    if (r.saved != 0) {
      o.prepareFolder = [&r](vt_test::TempFolder& d) {
        SettingsRecord s;
        SetDisplayDefaults(s);
        if (r.offset == 426) s.AirportCircle = Switch16::FromFile(r.saved);
        if (r.offset == 428) s.AircraftTarget = Switch16::FromFile(r.saved);
        d.write(std::string(r.exe) + ".Set", EncodeSettingsRecord(s));
      };
    }
    UserWalk walk(o);
    walk.Resize(1024, 768);
    ASSERT_TRUE(ReferenceAirportChosen(walk));
    EXPECT_EQ(StoredField(r.offset), r.saved) << "as saved";
    EXPECT_TRUE(DrawnAs(walk, r.offset, r.saved != 0)) << "as saved";
    for (const Press& p : r.presses) {
      SCOPED_TRACE("press " + std::to_string(&p - r.presses.data() + 1));
      ASSERT_TRUE(PressControl(walk, p.control));
      EXPECT_EQ(StoredField(r.offset), p.stored);
      EXPECT_TRUE(DrawnAs(walk, r.offset, p.stored != 0));
    }
  }
}

// The file the exit writes: a record saved with -1 for the circles, cleared
// by one press of the map edition's menu item, is saved with 0 there; the
// program ended by its bar's EXIT, QUIT - PROGRAM ONLY.
void CheckSavedCircleOff(int code) {
  // The walk's working folder is the current one.
  std::ifstream file("Veltrane.Set", std::ios::binary);
  const std::string set((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (code != 0 || set.size() < 430) _exit(40);
  _exit(set[426] == 0 && set[427] == 0 ? 0 : 41);
}

TEST(AirportCirclesWalk, ASavedMinusOneClearedByOnePressIsSavedOffAtExit) {
  const int code = startup_test::RunInChild([] {
    UserWalk::Options o = NorthOfHeathrow("Veltrane");
    o.prepareFolder = [](vt_test::TempFolder& d) {
      SettingsRecord s;
      SetDisplayDefaults(s);
      s.AirportCircle = Switch16::FromFile(-1);
      d.write("Veltrane.Set", EncodeSettingsRecord(s));
    };
    UserWalk walk(o);
    if (!Settings.AirportCircle) _exit(20);
    if (!PressMenuRow(walk, 18, "SHOW AIRPORT CIRCLE")) _exit(21);
    if (!walk.PressBar("EXIT")) _exit(22);
    SetProgramEndHandler(CheckSavedCircleOff);
    if (!walk.ChooseOption("QUIT - PROGRAM ONLY")) _exit(22);
    walk.Ticks(5);
    _exit(23);
  });
  EXPECT_NE(code, 20) << "the saved -1 did not read as on";
  EXPECT_NE(code, 21) << "no SHOW AIRPORT CIRCLE row";
  EXPECT_NE(code, 22) << "no EXIT, QUIT - PROGRAM ONLY";
  EXPECT_NE(code, 23) << "the program did not end";
  EXPECT_NE(code, 41) << "the file saved at exit does not hold 0 at byte 426";
  EXPECT_EQ(code, 0);
}

}  // namespace
