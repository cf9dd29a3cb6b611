/*
 * Defines the start-up and main-window variables through VT_STATE and puts them back to their
 * start values with one call, so there is no reset list to keep in step by hand.
 */
#include "app/core/startup_state.h"

#include "app/core/state_registry.h"

// ---- Start-up: command line, edition and loading screen.
VT_STATE(CommandLine);
VT_STATE(CommandLinePage);
VT_STATE(PresetDC, 0);
VT_STATE(HostWnd, 0);
VT_STATE(HostEmbedded, false);
VT_STATE(InstructorProgram, false);
VT_STATE(RepositionSpeed, 0);
VT_STATE(PresetSpeed, 0);
VT_STATE(WorldShapesFound, false);
VT_STATE(LoggerActive, 0);

// ---- Main window: start-up sequence, surface, wheel hook and shutdown.
VT_STATE(SetupDone, false);
VT_STATE(ProgramEnding, false);
VT_STATE(WorldReady, 0);
VT_STATE(HostParented, false);
VT_STATE(WindowPlaced, false);
VT_STATE(InstructorAtStart, false);
VT_STATE(TcasChanges, 0);
VT_STATE(ExpPitch, 0);
VT_STATE(ExpYaw, 0);
VT_STATE(MapRotation, 0);
VT_STATE(MapCentreX, 0);
VT_STATE(MapCentreY, 0);
VT_STATE(CurrentPage);
VT_STATE(PrivateFontFile);
VT_STATE(PaletteHandle, 0);
VT_STATE(InfoText);
VT_STATE(WheelHooked, false);
VT_STATE(HookedWnd, 0);
VT_STATE(CduMode6, 0);
VT_STATE(NetDir);

void ResetStartupState() {
  // __FILE__ names this source, so the call has to stay in the same file as the definitions it
  // resets.
  ResetStateFile(__FILE__);
}
