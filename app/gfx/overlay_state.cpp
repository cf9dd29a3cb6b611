/*
 * Defines the overlay variables with their start values and the reset that restores them.
 * MapOverlayProcs is a plain definition outside VT_STATE, so its wiring survives a reset.
 */
#include "app/gfx/overlay_state.h"

#include "app/core/state_registry.h"

VT_STATE(InfoLine1);
VT_STATE(InfoLine2);
VT_STATE(InfoLine3);
VT_STATE(ApproachCompiled);
VT_STATE(AirportCirclesCompiled);

VT_STATE(HoverNavaid, 0);
VT_STATE(PointerGLX, 0);
VT_STATE(PointerGLY, 0);
VT_STATE(MouseLat, 0);
VT_STATE(MouseLon, 0);
VT_STATE(PickLat, 0);
VT_STATE(PickLon, 0);
VT_STATE(MeasureLine, false);
VT_STATE(MeasureMode, false);
VT_STATE(AltDragMode, false);
VT_STATE(HelpOpen, false);
VT_STATE(InstructorVisible, false);
VT_SIM_WORK(ApLock, false);
VT_STATE(ApStandby, false);
VT_STATE(SteerLink, 0);
VT_STATE(SteerPhase, 0);
VT_STATE(RefLat, 0);
VT_STATE(RefLon, 0);

// Wiring to the input and instructor subsystems, set by their owners; not
// reset.
OverlayProcs MapOverlayProcs;

void ResetOverlayState() {
  // __FILE__ selects the variables to reset, so this call must stay in the file that defines them.
  ResetStateFile(__FILE__);
}
