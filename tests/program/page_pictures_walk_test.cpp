// Pages as a user reads them, walked with the mouse from MAIN against the
// stand-in: the OBJECTS view of the shipped airfield inside the page area
// and framed (pixels), the SCRATCHPAD's prompt and its MAIN (text trace),
// and LOAD/FUEL's weights, never a 0 before they are read.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/page_placement.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_registry.h"
#include "app/instructor/pages/objects_page.h"
#include "app/navdata/page_grid_state.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::UserWalk;
using vt_test::EndIsAFault;
using vt_test::EndHandler;

// ---- OBJECTS: the 3-D view inside the page area ------------------------------------

struct Box {
  double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
  void Grow(double x, double y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  bool Empty() const { return x2 < x1; }
};

// What the object view drew, in window pixels: every lit pixel, and those
// in the model's own colours (sky-blue labels, yellow outlines).
struct ViewPicture {
  Box page;  // the page area
  int lit = 0, outside = 0;
  Box model;
  int modelPixels = 0;
};

// One more drawing of the OBJECTS page alone, on black, in the page frame
// of the painter (the overlay projection, the page placement, the viewport
// the window set), read back. (Its display lists cannot be fed back: Mesa's
// feedback mode fails on them.)
ViewPicture ObjectViewPixels() {
  ViewPicture pic;
  if (MainWindow()) MainWindow()->MakeCurrent();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 20000);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslated(PageFrameX(), PageFrameY(), PageFrameZ());
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  for (const double x : {kPageAreaLeft, kPageAreaRight})
    for (const double y : {kPageAreaBottom, kPageAreaTop}) {
      GLdouble wx = 0, wy = 0, wz = 0;
      gluProject(x, y, 0, mv, pr, vp, &wx, &wy, &wz);
      pic.page.Grow(wx, wy);
    }
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ObjectsPage();
  glFinish();
  const int w = ClientWidth, h = ClientHeight;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (std::max({p[0], p[1], p[2]}) < 24) continue;
      ++pic.lit;
      const double cx = x + 0.5, cy = y + 0.5;
      // A pixel's width of give for the rounding of the clip.
      if (cx < pic.page.x1 - 1 || cx > pic.page.x2 + 1 || cy < pic.page.y1 - 1 || cy > pic.page.y2 + 1)
        ++pic.outside;
      const bool skyBlue = p[0] < 60 && p[1] > 120 && p[2] > 160;
      const bool yellow = p[0] > 160 && p[1] > 160 && p[2] < 60;
      if (skyBlue || yellow) {
        ++pic.modelPixels;
        pic.model.Grow(cx, cy);
      }
    }
  return pic;
}

// The shipped airfield (placements and outlines in degrees, drawn in metres)
// opened from the page's file list: its first view shows the whole field
// inside the page area at a useful size, and neither E (fit) nor R (the
// view's origin at scale 1) draws anything outside the page area.
TEST(PagePictures, TheObjectViewFramesTheAirfieldInsideThePage) {
  EndHandler end;
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("OBJECTS"));
  walk.Ticks(2);  // the file list shows from the frame after the first
  ASSERT_TRUE(walk.PressPageItem("airfield.txt"));
  ASSERT_EQ(ObjectFile, "airfield.txt");
  walk.Ticks(120);  // the view glides a twentieth of the way each frame

  // The offscreen surface keeps its first size: the picture is read there.
  walk.Resize(640, 480);
  struct Step {
    const char* name;
    SDL_Keycode key;
    bool framed;  // the field fills a good part of the page
  };
  const Step steps[] = {{"first view", 0, true}, {"E fits all", SDLK_e, true}, {"R: scale 1", SDLK_r, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.key != 0) {
      walk.Key(step.key);
      walk.Ticks(120);
    }
    const ViewPicture pic = ObjectViewPixels();
    ASSERT_FALSE(pic.page.Empty());
    EXPECT_GT(pic.modelPixels, 0) << "the labels and outlines are drawn";
    EXPECT_EQ(pic.outside, 0) << "of " << pic.lit << " pixels lit; page area " << pic.page.x1 << ".."
                              << pic.page.x2 << " x " << pic.page.y1 << ".." << pic.page.y2;
    if (!step.framed || pic.model.Empty()) continue;
    const double pageW = pic.page.x2 - pic.page.x1, pageH = pic.page.y2 - pic.page.y1;
    const double w = pic.model.x2 - pic.model.x1, h = pic.model.y2 - pic.model.y1;
    EXPECT_GT(std::max(w / pageW, h / pageH), 0.3)
        << "the field spans " << w << " x " << h << " of " << pageW << " x " << pageH;
    // Whole: not cut at the page area's edges.
    EXPECT_LT(pic.model.x2, pic.page.x2 - 2);
    EXPECT_GT(pic.model.x1, pic.page.x1 + 2);
    EXPECT_LT(pic.model.y2, pic.page.y2 - 2);
    EXPECT_GT(pic.model.y1, pic.page.y1 + 2);
  }
}

// ---- SCRATCHPAD: what is being asked, and MAIN ------------------------------------

bool DrawnText(const std::string& text) {
  for (const TextTraceEntry& e : TextTraceLog)
    if (e.text == text) return true;
  return false;
}

void TraceNextFrame(UserWalk& walk) {
  TextTraceLog.clear();
  TextTraceOn = true;
  walk.Ticks(1);
  TextTraceOn = false;
}

// With the value entry as a page of its own, SAVE POSITION shows its
// question and the name as it is typed; MAIN then cancels the entry (as ESC
// does: nothing is saved) and shows the main page, which stays.
TEST(PagePictures, TheScratchpadShowsThePromptAndMainCancelsTheEntry) {
  EndHandler end;
  UserWalk::Options o;
  o.iniLines = {"[Instructor]", "ScratchPadFull=On"};
  UserWalk walk(o);
  ASSERT_TRUE(walk.PressPageItem("POSITION"));
  ASSERT_TRUE(walk.PressPageItem("SAVE/POSITION"));
  walk.Ticks(2);
  ASSERT_EQ(CurrentPage, "SCRATCHPAD");
  walk.Key(SDLK_h);
  walk.Key(SDLK_o);
  TraceNextFrame(walk);
  EXPECT_TRUE(DrawnText("SAVE POSITION NAME"));
  EXPECT_TRUE(DrawnText("HO "));  // the typed text, before the cursor mark

  ASSERT_TRUE(walk.PressPageItem("MAIN"));
  walk.Ticks(5);
  EXPECT_TRUE(IsMainPage(CurrentPage)) << CurrentPage;
  EXPECT_FALSE(EntryOpen);
  EXPECT_EQ(EntryText, "");
  TraceNextFrame(walk);
  EXPECT_FALSE(DrawnText("SAVE POSITION NAME"));
  EXPECT_FALSE(std::filesystem::exists(walk.folder().path() + "/positions.txt"));
}

// ---- LOAD/FUEL: weights once read ---------------------------------------------------

// From the press that opens the page, each frame shows the stand-in
// aircraft's weights or a dash: never a 0 taken from a page of values not
// yet fetched. The zero-fuel and empty weights come with the first fetch of
// their page, well before the page's 5-second refresh.
TEST(PagePictures, LoadFuelShowsADashThenTheWeightsNeverAZero) {
  EndHandler end;
  UserWalk walk;
  // The press by hand, so that every frame from it on is seen.
  const auto item = UserWalk::PageItemAt("LOAD/FUEL");
  ASSERT_TRUE(item);
  walk.MoveTo(*item);
  vt_test::PushButton(walk.Window(), true, SDL_BUTTON_LEFT, item->x, item->y);
  plat::PumpEventsOnce();
  vt_test::PushButton(walk.Window(), false, SDL_BUTTON_LEFT, item->x, item->y);
  plat::PumpEventsOnce();
  // Empty 4200 lb, payload 760 lb: zero fuel 4960 lb (pounds or kilograms).
  const double f = WeightKG ? 0.4536 : 1;
  const auto shown = [&](double lb) { return std::to_string(static_cast<long>(std::floor(lb * f))); };
  int dashes = 0, frames = 0;
  bool shownOnce = false;
  for (; frames < 40 && !shownOnce; ++frames) {
    SCOPED_TRACE(frames);
    walk.Ticks(1);
    if (CurrentPage != "LOAD/FUEL") continue;
    const std::string zfw = PageSlot[116], empty = PageSlot[114];
    ASSERT_TRUE(zfw == "-" || zfw == shown(4960)) << zfw;
    ASSERT_TRUE(empty == "-&" || empty == shown(4200) + "&") << empty;
    if (zfw == "-") ++dashes;
    shownOnce = zfw == shown(4960) && empty == shown(4200) + "&";
  }
  EXPECT_TRUE(shownOnce) << "the weights came within " << frames << " frames";
  EXPECT_GT(dashes, 0);
  EXPECT_LT(frames, 40);
}

}  // namespace
