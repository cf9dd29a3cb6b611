/*
 * Each function fills one zeroed SDL_Event and pushes it; SDL copies it into its queue, so the
 * local variable may go out of scope at once.
 */
#include "tests/support/sdl_events.h"

namespace vt_test {

void PushKey(uint32_t window, bool down, SDL_Keycode sym, Uint16 mod, SDL_Scancode scan) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.keysym.scancode = scan;
  SDL_PushEvent(&e);
}

void PushText(uint32_t window, const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = window;
  // The event holds the text in a fixed array: longer text is cut to fit, counted in bytes, and
  // still ends in a zero.
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void PushButton(uint32_t window, bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void PushMove(uint32_t window, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void PushWheel(uint32_t window, float notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = window;
  // The whole-number field drops the fraction: 0.5 notches give y 0 and preciseY 0.5.
  e.wheel.y = static_cast<Sint32>(notches);
  e.wheel.preciseY = notches;
  SDL_PushEvent(&e);
}

}  // namespace vt_test
