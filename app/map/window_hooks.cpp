#include "app/map/window_hooks.h"

#include "app/core/map_frame_state.h"

void SetMainMousePointer(int16_t pointer) {
  MainMousePointer = pointer;
  if (MousePointerHook) MousePointerHook(pointer);
}

bool MainWindowVisible() {
  return MainWindowVisibleHook ? MainWindowVisibleHook() : true;
}

void HookMainWindowWheel() {
  if (HookWheelHook) HookWheelHook();
}
