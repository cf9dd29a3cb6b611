/*
 * Queues SDL events under the main window's id; the handlers see them only once Deliver pumps the
 * loop. SetUp must have made the window first, since each pusher reads win_.
 */
#include "tests/support/window_events.h"

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/gfx/gfx_state.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "tests/support/program_state.h"
#include "tests/support/sdl_events.h"

namespace vt_test {

void WindowEvents::SetUp() {
  // The final 0 keeps a driver already named in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  plat::SetVirtualClock({2026, 3, 2, 10, 0, 0, 0});
  ResetProgramState();
  std::string error;
  ASSERT_TRUE(CreateMainWindow(&error)) << error;
  win_ = MainWindow();
  ASSERT_TRUE(win_->MakeCurrent());
  Deliver();  // what creating the window queued
}

// GoogleTest runs this even after a failed assertion in SetUp, so win_ may still be null here.
void WindowEvents::TearDown() {
  GpsTimer().SetEnabled(false);
  DestroyMainWindow();
  ResetProgramState();
  plat::SetRealClock();
}

void WindowEvents::UseOverlayProjection() {
  Form_Resize();
  ASSERT_EQ(ClientWidth, 640);
  ASSERT_EQ(ClientHeight, 480);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // With the near plane at 1, half the view's width equals the depth: at depth 350, x and y run
  // from -350 to 350.
  glFrustum(-1, 1, -1, 1, 1, 20000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void WindowEvents::PushKey(bool down, SDL_Keycode sym, Uint16 mod, SDL_Scancode scan) {
  // Qualified because the member of the same name hides the free function.
  vt_test::PushKey(win_->Id(), down, sym, mod, scan);
}
void WindowEvents::PushText(const char* utf8) {
  vt_test::PushText(win_->Id(), utf8);
}
void WindowEvents::PushButton(bool down, Uint8 button, int x, int y) {
  vt_test::PushButton(win_->Id(), down, button, x, y);
}
void WindowEvents::PushMove(int x, int y) {
  vt_test::PushMove(win_->Id(), x, y);
}
void WindowEvents::PushWheel(float notches) {
  vt_test::PushWheel(win_->Id(), notches);
}

void WindowEvents::Deliver() {
  plat::PumpEventsOnce();
}

}  // namespace vt_test
