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

// ---- Hook: wiring set at start-up by the route's owner; not reset.
View3dCallbackSlots& View3dCallbacks() {
  static View3dCallbackSlots slots;
  return slots;
}
