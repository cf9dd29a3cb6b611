/*
 * Passes the map's requests to the main window through optional hooks, each tested before its
 * call.
 */
#include "app/map/window_hooks.h"

#include "app/core/map_frame_state.h"

void SetMainMousePointer(int16_t pointer) {
  // Recorded even when no window is wired.
  MainMousePointer = pointer;
  if (WindowCallbacks().SetMousePointer) WindowCallbacks().SetMousePointer(pointer);
}

bool MainWindowVisible() {
  return WindowCallbacks().MainWindowVisible ? WindowCallbacks().MainWindowVisible() : true;
}

void HookMainWindowWheel() {
  if (WindowCallbacks().HookWheel) WindowCallbacks().HookWheel();
}
