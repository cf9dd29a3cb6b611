/*
 * Defines the shared pointer record, starting at the client area's top-left corner.
 */
#include "app/ui/pointer_state.h"

#include "app/core/state_registry.h"

VT_STATE(MouseX, 0);
VT_STATE(MouseY, 0);
VT_STATE(LastPressRight, false);
