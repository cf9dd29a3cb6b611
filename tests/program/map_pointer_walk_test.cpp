// The pointer on the map as a user meets it, in both editions: the navaid
// whose symbol the pointer is on is highlighted, and a click picks and tunes
// it; the measuring line ends at the crosshair; a right drag keeps the
// grabbed point under the pointer. Where a map point is drawn is worked out
// from the map's own drawing transform and the viewport the window set,
// never from the pointer conversion the program uses.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/map_centre.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/instructor/page_frame.h"
#include "app/map/map_frame.h"
#include "app/navdata/navdata_state.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::ClientPoint;
using vt_test::PushButton;
using vt_test::PushMove;
using vt_test::UserWalk;
using vt_test::EndIsAFault;
using vt_test::Drag;
using vt_test::EndHandler;
using vt_test::Vor;

struct Pixel {
  double x = 0, y = 0;
};

// ---- where the map draws ----------------------------------------------------

// The matrices with which the last frame drew the map's layers, and the
// viewport the window's resize handler set.
struct MapTransform {
  GLdouble model[16], proj[16];
  GLint view[4];
};
MapTransform DrawnTransform() {
  MapTransform t{};
  if (MainWindow()) MainWindow()->MakeCurrent();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  LoadMapLayerTransform();
  glGetDoublev(GL_MODELVIEW_MATRIX, t.model);
  glGetDoublev(GL_PROJECTION_MATRIX, t.proj);
  glGetIntegerv(GL_VIEWPORT, t.view);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return t;
}

// The window pixel (rows from the top) where the map draws (lat, lon).
Pixel DrawnAt(double lat, double lon) {
  const MapTransform t = DrawnTransform();
  GLdouble x = 0, y = 0, z = 0;
  gluProject(lon * 60, lat * 60, 0, t.model, t.proj, t.view, &x, &y, &z);
  return {x, ClientHeight - y};
}
ClientPoint Nearest(Pixel p) {
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// The map point (lat, lon) drawn at window pixel p: the map plane lies
// square to the view, so one depth holds for all of it.
struct LatLon {
  double lat = 0, lon = 0;
};
LatLon MapPointAt(Pixel p) {
  const MapTransform t = DrawnTransform();
  GLdouble x = 0, y = 0, z = 0;
  gluProject(MapCentreX, MapCentreY, 0, t.model, t.proj, t.view, &x, &y, &z);
  GLdouble mx = 0, my = 0, mz = 0;
  gluUnProject(p.x, ClientHeight - p.y, z, t.model, t.proj, t.view, &mx, &my, &mz);
  return {my / 60, mx / 60};
}

// Where the crosshair was drawn (in the pages' frame as fitted to the window).
Pixel Crosshair() {
  const ClientPoint c = UserWalk::ClientOf(PageFrameZ(), PageFrameX(), PageFrameY(), CrossX, CrossY);
  return {static_cast<double>(c.x), static_cast<double>(c.y)};
}

// The first line segment of a display list as it draws under the map's
// transform: window pixels (rows from the top) of its two ends.
std::optional<std::pair<Pixel, Pixel>> FirstLineOf(unsigned list) {
  const MapTransform t = DrawnTransform();
  std::vector<GLfloat> buf(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR, buf.data());
  glRenderMode(GL_FEEDBACK);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixd(t.proj);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixd(t.model);
  glCallList(list);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  const GLint n = glRenderMode(GL_RENDER);
  // Tokens: a line is its token and two vertices of 7 values (x, y, z, rgba).
  for (GLint i = 0; i < n;) {
    const auto token = static_cast<GLint>(buf[i]);
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      if (i + 14 >= n) break;
      return std::make_pair(Pixel{buf[i + 1], ClientHeight - buf[i + 2]},
                            Pixel{buf[i + 8], ClientHeight - buf[i + 9]});
    }
    if (token == GL_POLYGON_TOKEN) {
      i += 2 + 7 * static_cast<GLint>(buf[i + 1]);
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
               token == GL_COPY_PIXEL_TOKEN) {
      i += 8;
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      i += 2;
    } else {
      break;
    }
  }
  return std::nullopt;
}

double Distance(Pixel a, Pixel b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// ---- the walk ----------------------------------------------------------------

struct Target {
  const char* ident;
  double lat, lon;
  float mhz;
  uint16_t nav1;  // the NAV1 word it tunes (the frequency's digits as hex digits)
};
// Three VORs a few miles around the aircraft (47 N, 8 E), some ten pixels
// apart at the farthest zoom used here: a point 30 pixels off picks another
// or none.
const Target kTargets[] = {{"SUD", 46.95, 8.02, 113.10f, 0x1310},
                           {"MID", 47.0, 7.96, 114.20f, 0x1420},
                           {"NOR", 47.05, 8.03, 115.30f, 0x1530}};

UserWalk::Options Around(const char* exe) {
  UserWalk::Options o;
  o.exe = exe;
  for (const Target& t : kTargets) o.navaids.push_back(Vor(t.ident, t.lat, t.lon, t.mhz));
  return o;
}

// Ctrl and the keypad's + or - (two zoom steps) until |Zoom| is within two
// steps of magnitude.
void ZoomTo(UserWalk& walk, double magnitude) {
  for (int i = 0; i < 50 && std::fabs(Settings.Zoom) > magnitude / 0.81; ++i)
    walk.Key(SDLK_KP_PLUS, KMOD_LCTRL);
  for (int i = 0; i < 50 && std::fabs(Settings.Zoom) < magnitude * 0.81; ++i)
    walk.Key(SDLK_KP_MINUS, KMOD_LCTRL);
  // Ctrl let go: the next press is a plain one.
  vt_test::PushKey(walk.Window(), false, SDLK_LCTRL, 0);
  plat::PumpEventsOnce();
}

// The map has selected the navaids around it.
void WaitForTheNavaids(UserWalk& walk) {
  for (int i = 0; i < 100 && Picked.size() <= 1; ++i) walk.Ticks(1);
}

// The highlight of a hovered navaid: its label, ident, name and frequency,
// drawn in this frame where the navaid is (the map's layers draw theirs from
// lists, with no window position).
std::optional<Pixel> HighlightOf(const Target& t) {
  char text[64];
  std::snprintf(text, sizeof text, "   %s %s %.2f", t.ident, t.ident, t.mhz);
  for (const TextTraceEntry& e : TextTraceLog)
    if (e.proc == "glRotText" && e.text == text && !std::isnan(e.winX))
      return Pixel{e.winX, ClientHeight - e.winY};
  return std::nullopt;
}

void PointAndClick(UserWalk& walk, const Target& t) {
  const Pixel drawn = DrawnAt(t.lat, t.lon);
  SCOPED_TRACE(std::string(t.ident) + " drawn at " + std::to_string(drawn.x) + "," +
               std::to_string(drawn.y));
  ASSERT_GT(drawn.x, 0);
  ASSERT_LT(drawn.x, ClientWidth);
  ASSERT_GT(drawn.y, 0);
  ASSERT_LT(drawn.y, 0.8 * ClientHeight) << "above the MAP page's buttons";
  const ClientPoint at = Nearest(drawn);
  walk.MoveTo(at);
  TextTraceLog.clear();
  walk.Ticks(1);
  // The crosshair on the pointer, the navaid under both highlighted.
  EXPECT_LE(Distance(Crosshair(), drawn), 1.5);
  const std::optional<Pixel> label = HighlightOf(t);
  EXPECT_TRUE(label) << "no highlight";
  if (label) {
    EXPECT_LE(Distance(*label, drawn), 1.0);
  }
  for (const Target& other : kTargets) {
    if (&other == &t) continue;
    EXPECT_FALSE(HighlightOf(other)) << other.ident << " highlighted too";
  }
  // A click there picks it and tunes NAV1 to it.
  walk.Click(at);
  EXPECT_EQ(walk.sim().ReadValue<uint16_t>(0x0350), t.nav1);
}

struct Size {
  int w, h;
};

// Each edition (the instructor's in full screen, the map's in a window) at
// two window sizes (the first-run 1024 x 768 and a tall one, where the
// viewport overhangs left and right), three zooms, north up
// and heading up (the map turned by the heading less the magnetic
// variation). Consecutive clicks go to different navaids: a second click at
// one place takes the next nearest.
void HoverAndPickEverywhere(const char* exe, Size size) {
  SCOPED_TRACE(std::string(exe) + " " + std::to_string(size.w) + "x" + std::to_string(size.h));
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around(exe));
  TextTraceOn = true;
  // A variation of 3 degrees west (the simulator's word: -65536/360 a degree).
  walk.sim().SeedValue<uint16_t>(0x02A0, static_cast<uint16_t>(std::lround(65536 - 3 * 65536 / 360.0)));
  walk.Resize(size.w, size.h);
  if (InstructorVisible) {
    ASSERT_TRUE(walk.PressPageItem("MAP"));
  }
  WaitForTheNavaids(walk);
  int next = 0;
  for (bool headingUp : {false, true}) {
    if (headingUp) {
      auto a = walk.sim().server().AircraftState();
      a.headingDeg = 40;
      walk.sim().server().SetAircraftState(a);
      ASSERT_TRUE(walk.PressBar("AIRCR"));  // heading up
      walk.Ticks(5);
      ASSERT_TRUE(Settings.AircraftHeading);
      ASSERT_NE(MapRotation, 0);
      ASSERT_NE(AcftMagVar, 0);
    }
    // Out and back in again: the zooms in the order that needs no long
    // zoom between them.
    const double zooms[] = {200, 50, 20};
    for (int k = 0; k < 3; ++k) {
      const double zoom = zooms[headingUp ? 2 - k : k];
      SCOPED_TRACE((headingUp ? "heading up, zoom " : "north up, zoom ") + std::to_string(zoom));
      ZoomTo(walk, zoom);
      WaitForTheNavaids(walk);
      PointAndClick(walk, kTargets[next++ % 3]);
    }
  }
  TextTraceOn = false;
  TextTraceLog.clear();
  SetProgramEndHandler(nullptr);
}

TEST(MapPointerWalk, TheInstructorsMapHighlightsPicksAndTunesTheNavaidPointedAt) {
  for (Size s : {Size{1024, 768}, Size{800, 1000}}) HoverAndPickEverywhere("zqInst", s);
}

TEST(MapPointerWalk, TheMapEditionHighlightsPicksAndTunesTheNavaidPointedAt) {
  for (Size s : {Size{1024, 768}, Size{800, 1000}}) HoverAndPickEverywhere("Veltrane", s);
}

// The pointer's reach: a navaid is highlighted with the pointer 8 pixels
// from where it is drawn and not 30 pixels from it, the same at the equator
// as at 70 N (where a minute of longitude is a third of a nautical mile),
// at a near and a far zoom, heading up and on a display turned on its side.
TEST(MapPointerWalk, TheHighlightReachesTheSamePixelsAtEveryLatitudeAndTurn) {
  struct Row {
    const char* name;
    double lat;
    double zoom;
    bool headingUp;
    bool turnedRight;
  } rows[] = {
      {"0.1 N, north up", 0.1, 50, false, false},
      {"70 N, north up", 70, 50, false, false},
      {"70 N, north up, far", 70, 200, false, false},
      {"70 N, heading up 040, 3 W", 70, 50, true, false},
      {"70 N, display turned clockwise", 70, 50, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EndHandler ending;
    const Target t{"HOV", r.lat + 0.02, 8.05, 112.70f, 0x1270};
    UserWalk::Options o;
    o.exe = "Veltrane";
    o.lat = r.lat;
    o.navaids = {Vor(t.ident, t.lat, t.lon, t.mhz)};
    o.prepareFolder = [&](vt_test::TempFolder& d) {
      if (!r.turnedRight) return;
      // The display mounted on its side is a setting of the display record.
      SettingsRecord s;
      SetDisplayDefaults(s);
      s.ScaleFlag2 = true;
      d.write("Veltrane.Set", EncodeSettingsRecord(s));
    };
    o.prepareSimulator = [&](vt_test::StandinFixture& sim) {
      auto a = sim.server().AircraftState();
      a.headingDeg = 40;
      sim.server().SetAircraftState(a);
      // 3 degrees west (the simulator's word: 65536/360 a degree).
      sim.SeedValue<uint16_t>(0x02A0, static_cast<uint16_t>(std::lround(65536 - 3 * 65536 / 360.0)));
    };
    UserWalk walk(o);
    walk.Resize(1024, 768);
    TextTraceOn = true;
    if (r.headingUp) {
      ASSERT_TRUE(walk.PressBar("AIRCR"));
      walk.Ticks(5);
      ASSERT_TRUE(Settings.AircraftHeading);
      ASSERT_NE(DrawnMapRotation(), 0);
    }
    ASSERT_EQ(DisplayQuarterTurns(), r.turnedRight ? -1 : 0);
    ZoomTo(walk, r.zoom);
    WaitForTheNavaids(walk);
    const Pixel drawn = DrawnAt(t.lat, t.lon);
    ASSERT_GT(drawn.x, 40);
    ASSERT_LT(drawn.x, ClientWidth - 40);
    ASSERT_GT(drawn.y, 40);
    ASSERT_LT(drawn.y, ClientHeight - 40);
    struct Offset {
      int dx, dy;
      bool highlighted;
    } offsets[] = {{8, 0, true},   {0, -8, true},  {-6, 5, true},   {30, 0, false},
                   {0, 30, false}, {-21, -21, false}, {0, 0, true}};
    for (const Offset& d : offsets) {
      const ClientPoint at{static_cast<int>(std::lround(drawn.x)) + d.dx,
                           static_cast<int>(std::lround(drawn.y)) + d.dy};
      SCOPED_TRACE("pointer " + std::to_string(d.dx) + "," + std::to_string(d.dy) + " px from it");
      walk.MoveTo(at);
      TextTraceLog.clear();
      walk.Ticks(1);
      EXPECT_EQ(static_cast<bool>(HighlightOf(t)), d.highlighted);
    }
    TextTraceOn = false;
    TextTraceLog.clear();
  }
}

// A right double click at p: the list of what to do at that map position.
::testing::AssertionResult PositionList(UserWalk& walk, ClientPoint p) {
  walk.MoveTo(p);
  for (bool down : {true, false, true, false}) PushButton(walk.Window(), down, SDL_BUTTON_RIGHT, p.x, p.y);
  plat::PumpEventsOnce();
  walk.Ticks(2);
  if (MessageActive && MessageId == "SETPOSITION") return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no position list";
}

// "SET ACFT POSITION HERE": the simulator's aircraft goes to the map point
// that was under the crosshair.
TEST(MapPointerWalk, TheAircraftIsSetWhereThePointerWas) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("zqInst"));
  ASSERT_TRUE(walk.PressPageItem("MAP"));
  ZoomTo(walk, 50);
  walk.Ticks(2);
  const ClientPoint p{ClientWidth / 2 + 90, ClientHeight / 2 + 70};
  walk.MoveTo(p);
  const LatLon here = MapPointAt(Crosshair());
  ASSERT_TRUE(PositionList(walk, p));
  ASSERT_TRUE(walk.ChooseOption("SET ACFT POSITION HERE"));
  for (int i = 0; i < 100 && std::fabs(walk.sim().server().AircraftState().latDeg - 47) < 1e-9; ++i)
    walk.Ticks(1);
  // Within a pixel: at this zoom some 0.1 minute of arc.
  const auto a = walk.sim().server().AircraftState();
  EXPECT_NEAR(a.latDeg, here.lat, 0.1 / 60);
  EXPECT_NEAR(a.lonDeg, here.lon, 0.1 / 60);
  SetProgramEndHandler(nullptr);
}

// "MEASURE DISTANCE" from the right double click's list: the line runs from
// the aircraft to the point under the crosshair, wherever the pointer goes.
TEST(MapPointerWalk, TheMeasuringLineEndsAtTheCrosshair) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("Veltrane"));
  ZoomTo(walk, 50);
  walk.Ticks(2);
  ASSERT_TRUE(PositionList(walk, {ClientWidth / 2 + 60, ClientHeight / 2 - 40}));
  ASSERT_TRUE(walk.ChooseOption("MEASURE DISTANCE"));
  ASSERT_TRUE(MeasureLine);
  for (ClientPoint to : {ClientPoint{ClientWidth / 2 - 150, ClientHeight / 2 + 100},
                         ClientPoint{ClientWidth / 2 + 200, 120}}) {
    SCOPED_TRACE(std::to_string(to.x) + "," + std::to_string(to.y));
    walk.MoveTo(to);
    walk.Ticks(1);
    const auto line = FirstLineOf(kMeasureList);
    ASSERT_TRUE(line) << "no measuring line";
    const Pixel cross = Crosshair();
    EXPECT_LE(Distance(cross, {double(to.x), double(to.y)}), 1.5);
    // One end at the crosshair, the other at the aircraft.
    EXPECT_LE(Distance(line->first, cross), 1.5);
    EXPECT_LE(Distance(line->second, DrawnAt(AcftLat, AcftLon)), 1.0);
  }
  SetProgramEndHandler(nullptr);
}

// A right drag: the map point under the pointer at the press is under it
// again where the drag ends, and stays there.
TEST(MapPointerWalk, ARightDragKeepsTheGrabbedPointUnderThePointer) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("Veltrane"));
  ZoomTo(walk, 50);
  walk.Ticks(2);
  const ClientPoint from{ClientWidth / 2 + 100, ClientHeight / 2 + 80};
  const ClientPoint to{ClientWidth / 2 - 120, ClientHeight / 2 - 60};
  walk.MoveTo(from);
  const LatLon grabbed = MapPointAt({double(from.x), double(from.y)});
  Drag(walk, from, to, SDL_BUTTON_RIGHT);
  EXPECT_TRUE(MapPanned);
  EXPECT_LE(Distance(DrawnAt(grabbed.lat, grabbed.lon), {double(to.x), double(to.y)}), 1.0);
  SetProgramEndHandler(nullptr);
}

// The MAP page's PAN MODE: a left press on a navaid neither picks nor tunes
// it, and a left drag keeps the grabbed point under the pointer; SELECT
// MODE brings back the pick and the tuning of the same press.
TEST(MapPointerWalk, InPanModeALeftPressPicksNothingAndALeftDragPans) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("zqInst"));
  ASSERT_TRUE(walk.PressPageItem("MAP"));
  ZoomTo(walk, 50);
  WaitForTheNavaids(walk);
  ASSERT_TRUE(walk.PressPageItem("PAN MODE"));
  ASSERT_GE(UserWalk::SlotOf("SELECT MODE"), 0) << "the button offers the other mode";
  const Target& t = kTargets[1];
  const uint16_t nav1 = walk.sim().ReadValue<uint16_t>(0x0350);
  ASSERT_NE(nav1, t.nav1);

  walk.sim().ClearLog();
  walk.Click(Nearest(DrawnAt(t.lat, t.lon)));
  EXPECT_TRUE(walk.RadioWrites().empty());
  EXPECT_EQ(walk.sim().ReadValue<uint16_t>(0x0350), nav1);
  EXPECT_EQ(FoundNavaid, 0) << "nothing picked";

  const ClientPoint from{ClientWidth / 2 + 100, ClientHeight / 2 - 150};
  const ClientPoint to{ClientWidth / 2 - 120, ClientHeight / 2 - 60};
  walk.MoveTo(from);
  const LatLon grabbed = MapPointAt({double(from.x), double(from.y)});
  const double centreLat = MapLat, centreLon = MapLon;
  Drag(walk, from, to);
  EXPECT_TRUE(MapPanned);
  EXPECT_GT(std::hypot(MapLat - centreLat, MapLon - centreLon), 0.01) << "the map centre moved";
  EXPECT_LE(Distance(DrawnAt(grabbed.lat, grabbed.lon), {double(to.x), double(to.y)}), 1.0);
  EXPECT_TRUE(walk.RadioWrites().empty());

  ASSERT_TRUE(walk.PressPageItem("SELECT MODE"));
  ASSERT_GE(UserWalk::SlotOf("PAN MODE"), 0);
  walk.Click(Nearest(DrawnAt(t.lat, t.lon)));
  EXPECT_EQ(walk.sim().ReadValue<uint16_t>(0x0350), t.nav1);
  SetProgramEndHandler(nullptr);
}

}  // namespace
