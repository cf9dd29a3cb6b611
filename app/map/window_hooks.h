// The few things the map asks of the main window: its mouse pointer, whether
// it is visible, and hooking its mouse wheel. The start-up wires the hooks
// (state.h); without them the map still runs (tests, benchmarks).
#pragma once

#include <cstdint>

inline constexpr int16_t kPointerDefault = 0;
inline constexpr int16_t kPointerCrosshair = 2;
inline constexpr int16_t kPointerHourglass = 11;

// Records the pointer in MainMousePointer and hands it to the window.
void SetMainMousePointer(int16_t pointer);
// True while the main window is shown (true when no window is wired).
bool MainWindowVisible();
// Asks the window to deliver its mouse-wheel messages (HookWheel); the
// window sets WheelHooked once it has.
void HookMainWindowWheel();
