// The pointer as the main window's mouse handlers record it, for the
// dialogs, menus and pages that hit-test it. Definitions in
// pointer_state.cpp.
#pragma once

#include <cstdint>

#include "app/core/aircraft_state.h"

// Last pointer position in client pixels (y downwards); X keeps fractions,
// Y is rounded half to even.
extern float MouseX;
extern int32_t MouseY;
// The last press was made with the right button (a following double click
// opens the "SETPOSITION" list).
extern bool LastPressRight;
// A mouse button is held; the main cycle makes no connection attempt
// meanwhile. The program core keeps it as MouseHeld.
inline bool& MouseButtonDown = MouseHeld;
