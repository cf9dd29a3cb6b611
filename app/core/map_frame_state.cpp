#include "app/core/map_frame_state.h"

#include "app/core/program_callbacks.h"
#include "app/core/state_registry.h"

// ---- Map values read by the graphics toolkit (symbols, globe list) ---------
VT_STATE(MapScale, 0);
VT_STATE(MapPanned, false);
VT_STATE(LastInputTime, 0);
VT_STATE(WorldPoints, 1);
VT_STATE(WorldCount, 0);

// ---- Map frame, display-list builder and world layer ------------------------
VT_STATE(FrameCentreX, 0);
VT_STATE(FrameCentreY, 0);
VT_STATE(FrameZoom, 0);
VT_STATE(FrameCount, 0);
VT_STATE(InstructorStartDone, false);
VT_STATE(MenuOpenTime, 0);
VT_STATE(LastZoom, 0);
VT_STATE(RadioSignature);
VT_STATE(TextScale, 0);
VT_STATE(RecentreLat, 0);
VT_STATE(RecentreLon, 0);
VT_STATE(BuildLat, 0);
VT_STATE(BuildLon, 0);
VT_STATE(FirstBuildTime, 0);
VT_STATE(PlotPointName, 1);
VT_STATE(PlotPointLat, 1);
VT_STATE(PlotPointLon, 1);
VT_STATE(SmoothLatLon, false);
VT_STATE(SmoothZoom, false);
VT_STATE(MainMousePointer, 0);
VT_STATE(LastMapLat, 0);
VT_STATE(LastMapLon, 0);
VT_STATE(ApAltitude, 0);
VT_STATE(MapDragged, false);
VT_STATE(AltKeyDown, false);
VT_STATE(LogoDone, false);
VT_STATE(LogoStart, 0);
VT_STATE(LogoUnusable, false);
VT_STATE(ShowTaxiways, false);
namespace {
// The world layer's once-only log lines (map/world_layer.cpp), reached
// through the program's slot.
void ResetWorldLayerLogs() {
  if (ProgramCallbacks().ResetWorldLayerLogs) ProgramCallbacks().ResetWorldLayerLogs();
}
}  // namespace
VT_STATE_RESET(ResetWorldLayerLogs);

// Wiring to the main window, set by the start-up; not reset.
WindowCallbackSlots& WindowCallbacks() {
  static WindowCallbackSlots slots;
  return slots;
}

void ResetMapFrameState() {
  ResetStateFile(__FILE__);
}
