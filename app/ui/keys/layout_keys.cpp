// Keys that move and reset the screen layout: the main window, the options
// menu, the instructor pages and the command bar. Positions are the
// settings' layout numbers (page units; Z is the depth).
#include "app/core/program_callbacks.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/overlay_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/gfx/menu_state.h"
#include "platform/window.h"

using namespace vk;

namespace {

// The window back to the top-left corner of the screen in its own state:
// a maximised one stays maximised, a minimised one comes back normal. The
// window system applies the changes in order; no events are handled in
// between (a handler run from inside the key chain could re-enter it).
void ResetWindow() {
  plat::Window* w = ProgramCallbacks().MainWindow();
  if (!w) return;
  const plat::WindowState was = w->State();
  w->SetState(plat::WindowState::Normal);
  w->Move(0, 0, w->WidthTwips(), w->HeightTwips());
  if (was != plat::WindowState::Minimised) w->SetState(was);
}

// A step of 5 page units, 10 with Ctrl alone.
double LayoutStep(int16_t shift) {
  return shift == kCtrl ? 10 : 5;
}

// Moves x, y and z by the cursor keys and the keypad's plus and minus;
// true when the key was one of them. z may be null (no depth key).
bool MoveBy(int16_t key, double step, double& x, double& y, double* z) {
  switch (key) {
    case kDown: y -= step; return true;
    case kUp: y += step; return true;
    case kLeft: x -= step; return true;
    case kRight: x += step; return true;
    case kKeypadPlus: if (z) *z += step; return z != nullptr;
    case kKeypadMinus: if (z) *z -= step; return z != nullptr;
    default: return false;
  }
}

}  // namespace

bool LayoutResetKey(int16_t& key, int16_t& shift) {
  if (key != 'R' || shift != kCtrlShift) return false;
  if (Settings.TitleHide) ProgramCallbacks().ToggleTitleBar();
  ResetWindow();
  CommandZ = -390;
  CommandY = -230;
  HideInstructorCommand = false;
  CommandbarY = 0;
  MenuZ = -390;
  MenuX = 0;
  MenuY = -10;
  iMenuZ = -390;
  iMenuX = 0;
  iMenuY = 0;
  iMenuZFull = -350;
  iMenuXFull = -20;
  iMenuYFull = -30;
  return false;
}

bool MenuMoveKeys(int16_t& key, int16_t& shift) {
  if (!MenuOpen) return false;
  if (key == kEsc) {
    MenuOpen = false;
    return true;
  }
  return MoveBy(key, LayoutStep(shift), MenuX, MenuY, &MenuZ);
}

bool CommandbarHeightKeys(int16_t& key, int16_t& shift) {
  if (!InstructorStation || !FullScreenMode || shift != kCtrlShift) return false;
  // On the MAP page only while the pages are drawn (the flag of the last
  // repaint).
  if (CurrentPage == "MAP" && !InstructorPageActive) return false;
  if (key == kDown) {
    CommandbarY -= 5;
    return true;
  }
  if (key == kUp) {
    CommandbarY += 5;
    if (CommandbarY > -10) CommandbarY = -10;
    return true;
  }
  return false;
}

bool PagePositionKeys(int16_t& key, int16_t& shift) {
  if (!InstructorVisible || CurrentPage == "MAP") return false;
  const double step = LayoutStep(shift);
  if (FullScreenMode) {
    if (key == kF11) iMenuZFull += step;
    if (key == kF12) iMenuZFull -= step;
    return key == kF11 || key == kF12 || MoveBy(key, step, iMenuXFull, iMenuYFull, &iMenuZFull);
  }
  if (key == kF11) iMenuZ += step;
  if (key == kF12) iMenuZ -= step;
  return key == kF11 || key == kF12 || MoveBy(key, step, iMenuX, iMenuY, nullptr);
}

bool CommandBarPositionKeys(int16_t& key, int16_t& shift) {
  if (shift != kCtrlShift || (CurrentPage != "MAP" && !CommandView)) return false;
  return MoveBy(key, 10, CommandX, CommandY, &CommandZ);
}
