#include "app/gfx/view3d_state.h"

#include "app/core/state_registry.h"

// ---- Written by the VIEW page's keys ----------------------------------------
VT_STATE(ViewTargetLat, 0);
VT_STATE(ViewTargetLon, 0);
VT_STATE(ViewHeading, 0);
VT_STATE(ViewAltOffset, 0);
VT_STATE(ViewShowPlot, false);

// ---- Kept by the view ---------------------------------------------------------
VT_STATE(ViewEyeLat, 0);
VT_STATE(ViewEyeLon, 0);
VT_STATE(ViewEyeAlt, 0);
VT_STATE(ViewYaw, 0);
VT_STATE(ViewPitch, 0);
VT_STATE(ViewBank, 0);
VT_STATE(ViewCalls, 0);
VT_STATE(ViewMarkerLat, 0);
VT_STATE(ViewMarkerLon, 0);

// ---- Hook: filled by the route's owner when it first builds its lists.
// Emptied with the rest of the state, so that a program started afresh in
// the same process finds it as a new process does.
View3dCallbackSlots& View3dCallbacks() {
  static View3dCallbackSlots slots;
  return slots;
}
namespace {
void ForgetRouteSource() { View3dCallbacks().ViewRouteLegs = nullptr; }
}  // namespace
VT_STATE_RESET(ForgetRouteSource);
