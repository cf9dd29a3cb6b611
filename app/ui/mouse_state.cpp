#include "app/ui/mouse_state.h"

#include "app/core/state_registry.h"

VT_STATE(DragLat, 0);
VT_STATE(DragLon, 0);
VT_STATE(DragActive, false);
VT_STATE(CommandHover, 0);
VT_STATE(PreviousPick, 0);

// Wiring, not state: kept by the reset.
MouseCallbackSlots& MouseCallbacks() {
  static MouseCallbackSlots slots;
  return slots;
}
