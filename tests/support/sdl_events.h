// Input events pushed into SDL's queue for a window (by its id), as the
// window system would deliver them; plat::PumpEventsOnce hands them to the
// window's handlers. Key events carry no scancode unless one is given.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace vt_test {

void PushKey(uint32_t window, bool down, SDL_Keycode sym, Uint16 mod = 0,
             SDL_Scancode scan = SDL_SCANCODE_UNKNOWN);
void PushText(uint32_t window, const char* utf8);
void PushButton(uint32_t window, bool down, Uint8 button, int x, int y);
void PushMove(uint32_t window, int x, int y);
// The wheel turned by a number of notches (forward positive).
void PushWheel(uint32_t window, float notches);

}  // namespace vt_test
