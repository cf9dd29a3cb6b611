// The main window made offscreen, with keys pushed as SDL events and
// delivered by the event loop through the real key translation to the key
// handlers. Program state is back at its start values for every test, on
// virtual time, in a working folder of its own; the map's rebuild requests
// and exits are recorded instead of carried out.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/main_window.h"
#include "app/core/main_cycle.h"
#include "app/gfx/gfx_state.h"
#include "app/ui/keys/key_seams.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "platform/window.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

namespace uitest {

class KeyEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    plat::SetVirtualClock({2026, 3, 2, 10, 0, 0, 0});
    vt_test::ResetProgramState();
    std::string error;
    ASSERT_TRUE(CreateMainWindow(&error)) << error;
    win_ = MainWindow();
    ASSERT_TRUE(win_->MakeCurrent());
    plat::PumpEventsOnce();  // what creating the window queued
    InstallRecorders();
  }
  void TearDown() override {
    KeyHooks() = {};
    glDataHook = nullptr;
    GpsTimer().SetEnabled(false);
    DestroyMainWindow();
    vt_test::ResetProgramState();
    plat::SetRealClock();
  }

  // Fresh state between the rows of a table (the window stays).
  void ResetBetweenRows() {
    vt_test::ResetProgramState();
    InstallRecorders();
  }

  void InstallRecorders() {
    rebuilds_.clear();
    exits_ = 0;
    static KeyEvents* self;
    self = this;
    glDataHook = [](int16_t mode) { self->rebuilds_.push_back(mode); };
    KeyHooks() = {};
    KeyHooks().ExitProgram = [this] { ++exits_; };
  }

  void PushKey(bool down, SDL_Keycode sym, Uint16 mod, SDL_Scancode scan = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = win_->Id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = scan;
    SDL_PushEvent(&e);
  }
  // One key pressed and released with the modifiers held, delivered.
  void Key(SDL_Keycode sym, Uint16 mod = 0) {
    PushKey(true, sym, mod);
    PushKey(false, sym, mod);
    if (mod != 0) PushKey(false, SDLK_LCTRL, 0);  // the modifiers let go
    plat::PumpEventsOnce();
  }
  // Text as the window system types it (after the key-down of its key).
  void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = win_->Id();
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
    plat::PumpEventsOnce();
  }
  // A letter key with the character it types.
  void Letter(char c, Uint16 mod = 0) {
    PushKey(true, static_cast<SDL_Keycode>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), mod);
    const char text[2] = {c, 0};
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = win_->Id();
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
    PushKey(false, static_cast<SDL_Keycode>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), mod);
    if (mod != 0) PushKey(false, SDLK_LCTRL, 0);
    plat::PumpEventsOnce();
  }

  plat::Window* win_ = nullptr;
  std::vector<int16_t> rebuilds_;
  int exits_ = 0;
  vt_test::TempFolder folder_{true};
};

}  // namespace uitest
