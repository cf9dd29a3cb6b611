// The mouse handlers: the pointer on the map in every orientation, the
// drag and follow modes, the press order (option list, editor, help, logo,
// command bar, menu, instructor pages, zoom, pick, drag, follow), the
// release and the double click.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/editor_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/map/map_frame.h"
#include "app/program/main_window.h"
#include "app/ui/dialog_open.h"
#include "app/ui/input_handlers.h"
#include "app/ui/list_choice.h"
#include "app/ui/map_pointer.h"
#include "app/gfx/menu_state.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/ui/mouse_state.h"
#include "platform/clock.h"
#include "tests/ui/dialog_fixture.h"
#include "tests/ui/navaid_fixture.h"

namespace {

using uitest::Nav;
using uitest::SetNavaids;

class MouseTest : public uitest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ClearListChoices();
    LogoDone = true;
    Settings.Zoom = -200;
    MapScale = 1;
    PlaceMapCentre(50, 8);
  }
  void TearDown() override {
    ClearListChoices();
    DialogTest::TearDown();
  }
  static void Press(int16_t button, int16_t shift, float x, float y) {
    Form_MouseMove(0, 0, x, y);
    Form_MouseDown(button, shift, x, y);
  }
};

// The window pixel at which the map frame draws the map point (lat, lon),
// through the painter's own transform and the viewport the resize handler
// sets for a w x h client area (y counted down from the window's top).
struct Pixel {
  double x = 0, y = 0;
};
Pixel DrawnAt(double lat, double lon, int w, int h) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  LoadMapLayerTransform();
  GLdouble model[16], proj[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  const Viewport v = SquareViewport(w, h);
  const GLint view[4] = {v.x, v.y, v.width, v.height};
  GLdouble x = 0, y = 0, z = 0;
  gluProject(lon * 60, lat * 60, 0, model, proj, view, &x, &y, &z);
  return {x, h - y};
}

// Wherever the pointer is, the map position it gives is the point the map
// frame draws under it: in every window shape, zoom, map rotation (heading
// up with the magnetic variation taken off) and with the display turned on
// its side.
TEST_F(MouseTest, ThePointerTakesTheMapPointDrawnUnderIt) {
  struct Row {
    const char* name;
    int w, h;
    double zoom, scale;
    void (*turn)();
  } rows[] = {
      {"landscape, north up", 1000, 600, -200, 0.68, [] {}},
      {"portrait, north up", 600, 1000, -40, 0.68, [] {}},
      {"square, nearest zoom", 700, 700, -1, 0.68, [] {}},
      {"map rotated", 1000, 600, -200, 0.68, [] { MapRotation = 30; }},
      {"heading up with variation", 600, 1000, -8, 0.68,
       [] {
         Settings.AircraftHeading = true;
         MapRotation = 200;
         AcftMagVar = -3;
       }},
      {"turned left, landscape", 1000, 600, -40, 1.47, [] { Settings.ScaleFlag1 = true; }},
      {"turned left, portrait", 600, 1000, -40, 1.47, [] { Settings.ScaleFlag1 = true; }},
      {"turned right, portrait, rotated", 600, 1000, -200, 1.47,
       [] {
         Settings.ScaleFlag2 = true;
         MapRotation = -75;
       }},
      {"turned both ways", 1000, 600, -200, 1.47,
       [] { Settings.ScaleFlag1 = Settings.ScaleFlag2 = true; }},
  };
  const Pixel points[] = {{500, 300}, {10, 20}, {590, 990}, {123.5, 456.25}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vt_test::ResetProgramState();
    ClientWidth = r.w;
    ClientHeight = r.h;
    Settings.Zoom = r.zoom;
    MapScale = r.scale;
    PlaceMapCentre(47.25, 8.5);
    r.turn();
    // What the frame draws (no glide of the centre or the zoom).
    FrameCentreX = MapCentreX;
    FrameCentreY = MapCentreY;
    FrameZoom = Settings.Zoom;
    // Within a tenth of a pixel: OpenGL keeps its matrices in single
    // precision.
    for (const Pixel& p : points) {
      Form_MouseMove(0, 0, static_cast<float>(p.x), static_cast<float>(p.y));
      const Pixel back = DrawnAt(MouseLat, MouseLon, r.w, r.h);
      EXPECT_NEAR(back.x, p.x, 0.1) << p.x << "," << p.y;
      EXPECT_NEAR(back.y, p.y, 0.1) << p.x << "," << p.y;
    }
  }
}

TEST_F(MouseTest, MovesWhileTheListIsShownKeepThePosition) {
  Form_MouseMove(0, 0, 450, 320);
  const double lat = MouseLat, lon = MouseLon;
  OpenMessageList("SETPOSITION", "A&B&");
  Form_MouseMove(0, 0, 100, 600);
  EXPECT_EQ(MouseLat, lat);
  EXPECT_EQ(MouseLon, lon);
}

TEST_F(MouseTest, DragKeepsTheGrabbedPointUnderThePointer) {
  struct Case {
    const char* name;
    double lat, lon;  // map centre
  } cases[] = {
      {"anywhere", 50, 8},
      // A point grabbed exactly on the prime meridian drags too.
      {"on longitude 0", 45.1, 0},
      {"across the date line", 10, 179.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceMapCentre(c.lat, c.lon);
    Press(2, 0, 350, 320);
    ASSERT_TRUE(MapDragged);
    EXPECT_TRUE(MapPanned);
    const double grabLat = DragLat, grabLon = DragLon;
    Form_MouseMove(0, 0, 520, 140);
    EXPECT_NE(MapLon, c.lon);
    PointerToMap(520, 140);
    EXPECT_NEAR(MouseLat, grabLat, 1e-9);
    EXPECT_NEAR(std::remainder(MouseLon - grabLon, 360), 0, 1e-9);
    EXPECT_NEAR(MapCentreX, MapLon * 60, 1e-9);
    EXPECT_NEAR(MapCentreY, MapLat * 60, 1e-9);
    Form_MouseUp(2, 0, 520, 140);
    EXPECT_FALSE(MapDragged);
    Form_MouseMove(0, 0, 100, 100);  // no drag after the release
    PointerToMap(520, 140);
    EXPECT_NEAR(MouseLat, grabLat, 1e-9);
  }
}

TEST_F(MouseTest, DragStopsShortOfThePole) {
  PlaceMapCentre(89.5, 0);
  Settings.Zoom = -3000;
  Press(2, 0, 350, 100);
  Form_MouseMove(0, 0, 350, 690);
  EXPECT_LE(MapLat, 89.9);
  EXPECT_TRUE(std::isfinite(MapCentreY));
}

TEST_F(MouseTest, FollowModeEasesAFourteenthOfTheWay) {
  Press(2, 4, 350, 320);  // Alt + right
  ASSERT_TRUE(MapFollowPointer);
  const double lat0 = MouseLat, lon0 = MouseLon;
  PointerToMap(490, 180);
  const double lat1 = MouseLat, lon1 = MouseLon;
  MouseLat = lat0;
  MouseLon = lon0;
  Form_MouseMove(0, 0, 490, 180);
  EXPECT_NEAR(MapLat, lat0 + (lat1 - lat0) / 14, 1e-9);
  EXPECT_NEAR(MapLon, lon0 + (lon1 - lon0) / 14, 1e-9);
  EXPECT_TRUE(MapPanned);
  Form_MouseUp(2, 4, 490, 180);
  EXPECT_FALSE(MapFollowPointer);
}

TEST_F(MouseTest, ZoomStepsStopAtBothEnds) {
  struct Case {
    const char* name;
    int16_t button, shift;
    double from, to;
  } cases[] = {
      {"ctrl left nearer", 1, 2, -200, -180},
      {"ctrl shift left nearer", 1, 3, -200, -180},
      {"nearest is -1", 1, 2, -1.05, -1},
      {"ctrl right farther", 2, 2, -180, -200},
      // The keys' farthest zoom holds for the mouse too.
      {"farthest is -7000", 2, 2, -6500, -7000},
      {"shift left does nothing", 1, 1, -200, -200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.Zoom = c.from;
    Press(c.button, c.shift, 350, 350);
    Form_MouseUp(c.button, c.shift, 350, 350);
    EXPECT_NEAR(Settings.Zoom, c.to, 1e-9);
  }
}

TEST_F(MouseTest, FirstPressOnlyEndsTheLogo) {
  SetNavaids(Nav("VOR", "ABC", 49.9, 8.1, 113.45f));
  LogoDone = false;
  HelpOpen = true;
  Press(1, 0, 350, 320);
  EXPECT_TRUE(LogoDone);
  EXPECT_FALSE(HelpOpen);  // the help closes before anything else
  EXPECT_EQ(PickedNavaid, 0);
  Press(1, 0, 350, 320);
  EXPECT_EQ(PickedNavaid, 1);
}

bool gChose = false;
bool Chose() {
  gChose = true;
  return true;
}

TEST_F(MouseTest, APressTakenByTheListIsNoMapClick) {
  SetNavaids(Nav("VOR", "ABC", 49.9, 8.1, 113.45f));
  RegisterListChoice({"SETPOSITION", false, Chose});
  gChose = false;
  Form_MouseMove(0, 0, 350, 320);
  OpenMessageList("SETPOSITION", "A&B&");
  MessageProc();
  // The first option's row, in the dialog's page units.
  PointAt(0, 100);
  Form_MouseDown(1, 0, MouseX, static_cast<float>(MouseY));
  EXPECT_TRUE(gChose);
  EXPECT_EQ(PickedNavaid, 0);
  Form_MouseUp(1, 0, 0, 0);
  // A right press on a list: no drag either.
  OpenMessageList("SETPOSITION", "A&B&");
  Form_MouseDown(2, 0, 10, 10);
  EXPECT_FALSE(MapDragged);
}

TEST_F(MouseTest, EditorPresses) {
  EditActive = true;
  EditLines.assign(101, "x");
  EditTopLine = 40;
  EditCursorLine = 30;
  struct Case {
    const char* name;
    int16_t button;
    int32_t col, line;
    int32_t cursorLine, topLine;
  } cases[] = {
      {"text moves the cursor", 1, 7, 52, 52, 40}, {"right press does nothing", 2, 7, 60, 52, 40},
      {"paging strip up", 1, 146, 15, 27, 15},     {"paging strip down", 1, 146, 60, 52, 40},
      {"beside the text", 1, 0, 60, 52, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditMouseCol = c.col;
    EditMouseLine = c.line;
    Form_MouseDown(c.button, 0, 10, 10);
    Form_MouseUp(c.button, 0, 10, 10);
    EXPECT_EQ(EditCursorLine, c.cursorLine);
    EXPECT_EQ(EditTopLine, c.topLine);
  }
}

int gInstructorPresses = 0;
bool gPageTakes = false;
bool InstructorPress(float, float, int16_t) {
  ++gInstructorPresses;
  return gPageTakes;
}

// The bar placed so that a bar unit is a client pixel: slot i's cell is
// hit at x = 28i + 16, y = 357.
constexpr float kBarRowY = 357;
float BarSlotX(int slot) {
  return 28.0f * static_cast<float>(slot) + 16;
}

TEST_F(MouseTest, PopupClickFlags) {
  MouseCallbacks().InstructorPageClick = InstructorPress;
  gInstructorPresses = 0;
  gPageTakes = false;
  CommandX = CommandY = 0;
  CommandZ = -350;
  // The command bar takes a press on one of its cells, for the repaint.
  CommandView = true;
  Form_MouseDown(1, 4, BarSlotX(5), kBarRowY);  // Alt: no map step
  EXPECT_TRUE(MenuClick);
  EXPECT_EQ(CommandHover, 0);
  Form_MouseUp(1, 4, BarSlotX(5), kBarRowY);
  EXPECT_FALSE(MenuClick);
  // Off the bar nothing is pending, though the last frame saw the pointer
  // on a cell (it moved off without a frame between).
  CommandHover = 5;
  Form_MouseDown(1, 4, 10, 10);
  EXPECT_FALSE(MenuClick);
  Form_MouseUp(1, 4, 10, 10);
  // The instructor pages' own click, with no bar drawn.
  CommandView = false;
  InstructorVisible = true;
  Form_MouseDown(1, 4, 10, 10);
  EXPECT_EQ(gInstructorPresses, 1);
  // With the bar drawn over the pages: a bar button keeps the press, a
  // press beside the buttons reaches the pages; an open menu keeps it.
  CommandView = true;
  Form_MouseDown(1, 4, BarSlotX(3), kBarRowY);
  EXPECT_EQ(gInstructorPresses, 1);
  Form_MouseDown(1, 4, 10, 10);
  EXPECT_EQ(gInstructorPresses, 2);
  MenuOpen = true;
  Form_MouseDown(1, 4, 10, 10);
  EXPECT_EQ(gInstructorPresses, 2);
  MenuOpen = false;
  CommandView = false;
  MouseCallbacks().InstructorPageClick = nullptr;
  Form_MouseDown(1, 4, 10, 10);  // unset seam: nothing happens
  EXPECT_EQ(gInstructorPresses, 2);
}

// A press that the bar, the menu or a page button takes is no map click:
// no pick (which would retune the radios), no steering reset, the previous
// pick kept; a press beside them on the map page picks.
TEST_F(MouseTest, APressTakenOverTheMapIsNoMapClick) {
  SetNavaids(Nav("VOR", "ABC", 49.9, 8.1, 113.45f));
  MouseCallbacks().InstructorPageClick = InstructorPress;
  CommandX = CommandY = 0;
  CommandZ = -350;
  struct Row {
    const char* name;
    bool bar, menu, pageTakes;
    float x, y;
    bool picks;
  } rows[] = {
      {"a bar button", true, false, false, BarSlotX(12), kBarRowY, false},
      {"the options menu", false, true, false, 350, 320, false},
      {"a page button", false, false, true, 350, 320, false},
      {"the map beside them", true, false, false, 350, 320, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CurrentPage = "MAP";
    InstructorVisible = true;
    CommandView = r.bar;
    MenuOpen = r.menu;
    gPageTakes = r.pageTakes;
    PickedNavaid = 0;
    PreviousPick = 7;
    SteerPhase = 2;
    Press(1, 0, r.x, r.y);
    Form_MouseUp(1, 0, r.x, r.y);
    EXPECT_EQ(PickedNavaid, r.picks ? 1 : 0);
    EXPECT_EQ(PreviousPick, r.picks ? 0 : 7);
    EXPECT_EQ(SteerPhase, r.picks ? 0 : 2);
  }
  MouseCallbacks().InstructorPageClick = nullptr;
}

TEST_F(MouseTest, RightDoubleClickDragsThenOpensSetPosition) {
  Press(2, 0, 350, 320);
  Form_MouseUp(2, 0, 350, 320);
  Form_DblClick();
  Form_MouseUp(2, 0, 350, 320);
  EXPECT_TRUE(MapPanned);
  EXPECT_TRUE(MessageActive);
  EXPECT_EQ(MessageId, "SETPOSITION");
  MessageActive = false;
  Press(1, 0, 350, 320);
  Form_MouseUp(1, 0, 350, 320);
  Form_DblClick();
  EXPECT_FALSE(MessageActive);
}

TEST_F(MouseTest, LeftReleaseEndsTheMeasureLineAfterASecond) {
  const float now = plat::SecondsSinceMidnight();
  struct Case {
    const char* name;
    float since;
    int16_t button;
    bool stays;
  } cases[] = {
      {"half a second", 0.5f, 1, true},
      {"a second and a half", 1.5f, 1, false},
      {"right release", 1.5f, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeasureActive = true;
    MapPanned = true;
    MeasureStart = now - c.since;
    Form_MouseUp(c.button, 0, 10, 10);
    EXPECT_EQ(MeasureActive, c.stays);
    EXPECT_EQ(MapPanned, c.stays);
  }
}

}  // namespace
