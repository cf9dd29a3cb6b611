// The main window made offscreen, with keys pushed as SDL events and
// delivered by the event loop through the real key translation to the key
// handlers. Program state is back at its start values for every test, on
// virtual time, in a working folder of its own; the map's rebuild requests
// and exits are recorded instead of carried out.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/program/main_cycle.h"
#include "app/gfx/gfx_state.h"
#include "app/ui/keys/key_callbacks.h"
#include "platform/event_loop.h"
#include "tests/support/program_state.h"
#include "tests/support/window_events.h"

namespace uitest {

class KeyEvents : public vt_test::WindowEvents {
 protected:
  void SetUp() override {
    WindowEvents::SetUp();
    if (HasFatalFailure()) return;
    InstallRecorders();
  }
  void TearDown() override {
    KeyCallbacks() = {};
    GfxCallbacks().glData = nullptr;
    WindowEvents::TearDown();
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
    GfxCallbacks().glData = [](int16_t mode) { self->rebuilds_.push_back(mode); };
    KeyCallbacks() = {};
    KeyCallbacks().ExitProgram = [this] { ++exits_; };
  }

  // One key pressed and released with the modifiers held, delivered.
  void Key(SDL_Keycode sym, Uint16 mod = 0) {
    PushKey(true, sym, mod);
    PushKey(false, sym, mod);
    if (mod != 0) PushKey(false, SDLK_LCTRL, 0);  // the modifiers let go
    Deliver();
  }
  // Text as the window system types it (after the key-down of its key).
  void Type(const char* utf8) {
    PushText(utf8);
    Deliver();
  }
  // A letter key with the character it types.
  void Letter(char c, Uint16 mod = 0) {
    const auto sym = static_cast<SDL_Keycode>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    PushKey(true, sym, mod);
    const char text[2] = {c, 0};
    PushText(text);
    PushKey(false, sym, mod);
    if (mod != 0) PushKey(false, SDLK_LCTRL, 0);
    Deliver();
  }

  std::vector<int16_t> rebuilds_;
  int exits_ = 0;
};

}  // namespace uitest
