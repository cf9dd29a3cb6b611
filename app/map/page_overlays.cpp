#include "app/map/page_overlays.h"

#include <GL/gl.h>

#include "app/core/editor_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/core/trig.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/menu_panel_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/page_views.h"
#include "app/map/window_hooks.h"
#include "platform/clock.h"

namespace {

// Half the length of a crosshair line, page units.
constexpr float kCrossHalf = 20;

// One overlay procedure in a counted push and pop (popped also when it
// fails, so the frame ends at the depth it started).
void Wrapped(void (*proc)()) {
  if (!proc) return;
  RunStep(PushMatrix);
  RunStep(proc);
  RunStep(PopMatrix);
}

void Plain(void (*proc)()) {
  if (proc) RunStep(proc);
}

}  // namespace

void DrawCrosshair() {
  glPushMatrix();
  struct Pop {
    ~Pop() { glPopMatrix(); }
  } pop;
  // In the pages' frame as they are drawn (the user's placement fitted to
  // the window), where the move handler put the pointer.
  const PagePlacement at = FittedPagePlacement();
  glTranslated(at.x, at.y, at.z);
  ColorLightGrey();
  glLineWidth(2);
  SetMainMousePointer(kPointerCrosshair);
  glColor3f(1, 0.6f, 0);
  // On the pointer as the move handler placed it in this frame's units (the
  // procedures drawn before left MouseGLX/MouseGLY in theirs).
  CrossX = PointerGLX;
  CrossY = PointerGLY;
  if (MessageActive) return;  // the option list draws its own
  if (MenuOpen) {
    CrossX = static_cast<float>(MouseGLX - iMenuXFull);
    CrossY = static_cast<float>(MouseGLY + iMenuYFull);
  }
  if (DisableCrosshair || MenuOpen || EditActive) return;
  glBegin(GL_LINES);
  glVertex2f(CrossX, CrossY - kCrossHalf);
  glVertex2f(CrossX, CrossY + kCrossHalf);
  glVertex2f(CrossX - kCrossHalf, CrossY);
  glVertex2f(CrossX + kCrossHalf, CrossY);
  glEnd();
}

void DrawPageOverlays() {
  const OverlayProcs& p = MapOverlayProcs;
  if (CurrentPage == "MAP" && FullScreenMode) {
    Wrapped(p.CommandProc);
  } else if (CommandView) {
    Wrapped(p.CommandProc);
  }
  // The instructor edition opens its pages on the first frame that gets here.
  if (InstructorAtStart && !InstructorStartDone) {
    InstructorVisible = true;
    InstructorStartDone = true;
  }
  // The option list restarts its paging when it is opened again.
  if (!MessageActive) MessageLastId.clear();
  if (FullScreenMode) {
    InstructorVisible = true;
  } else if (InstructorStation) {
    AltKeyDown = false;
    CommandView = true;
  }
  if (InstructorVisible && InstructorProgram) {
    Wrapped(p.InstructorProcExtra);
    RunStep(DrawPageViews);
    // The editor leaves its panel's translation (460 units deep) applied;
    // restored after it, so that what follows is drawn in the overlay
    // frame: drawn under it, the status line came out at 0.43 of its size.
    if (EditActive) Wrapped(p.glEditProc);
    if (MenuOpen) Wrapped(p.MenuProc);
    if (HelpOpen) Wrapped(p.HelpProc);
  } else if (MenuOpen) {
    // Without the instructor pages neither the editor nor the help pop-up.
    if (MenuOpenTime == 0) MenuOpenTime = plat::SecondsSinceMidnight();
    Wrapped(p.MenuProc);
  } else {
    MenuOpenTime = 0;
  }
  // The next opening fits the panel to the command bar as it is then.
  if (!MenuOpen) MenuPanelKept = false;
  RunStep(CheckError);
  Plain(p.MessageProc);
  RunStep(CheckError);
  RunStep(DrawCrosshair);
}
