// The program's main window made offscreen for tests that drive it as a
// user does: SDL events pushed into the offscreen driver's queue and
// delivered by the event loop (Deliver) through the real translation to
// the input handlers. Program state is back at its start values for every
// test, on virtual time, in a working folder of its own.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window.h"
#include "tests/support/temp_folder.h"

namespace vt_test {

class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The window at its first size (640 x 480 client pixels, wider than high)
  // with the overlays' projection, as the frame sets it for the pop-ups and
  // the instructor pages.
  void UseOverlayProjection();

  // The pushers of sdl_events.h, for this window.
  void PushKey(bool down, SDL_Keycode sym, Uint16 mod = 0,
               SDL_Scancode scan = SDL_SCANCODE_UNKNOWN);
  void PushText(const char* utf8);
  void PushButton(bool down, Uint8 button, int x, int y);
  void PushMove(int x, int y);
  void PushWheel(float notches);
  // Everything pushed so far, handed to the handlers.
  static void Deliver();

  plat::Window* win_ = nullptr;
  TempFolder folder_{true};
};

}  // namespace vt_test
