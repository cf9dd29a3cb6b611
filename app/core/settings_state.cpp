/*
 * Defines the settings variables that the rest of the core shares, with flags starting false and
 * numbers 0. The row table in settings_keys.cpp holds their addresses, and the record code reads
 * and fills Settings directly, so a value set in one place is seen in the others at once.
 */
#include "app/core/settings_state.h"

#include "app/core/state_registry.h"

// ---- Settings.
VT_STATE(BaseName);
VT_STATE(InstructorStation, false);
// Starts from the member initialisers of SettingsRecord, with flags off and texts blank. The
// display defaults are a separate step, SetDisplayDefaults, which is needed again after a reset.
VT_STATE(Settings);

VT_STATE(SimulatorName);
VT_STATE(LocationName);
VT_STATE(zqVideoServer);
VT_STATE(LastScreen);
VT_STATE(ForceFlightFreeze, false);
VT_STATE(FullScreenMode, false);
VT_STATE(InstBlack, false);
VT_STATE(iMenuXFull, 0);
VT_STATE(iMenuYFull, 0);
VT_STATE(iMenuZFull, 0);
VT_STATE(AllowEdit, false);
VT_STATE(ThreeDButton, false);
VT_STATE(ScratchPadFull, false);
VT_STATE(WeightKG, false);
VT_STATE(FillRate, 0);
VT_STATE(FillSequence, 0);
VT_STATE(UnlimitedDots, false);
VT_STATE(AllowSetFrq, false);
VT_STATE(RemoveEngStart, false);
VT_STATE(RemoveEngStop, false);
VT_STATE(DisableTCAS, false);
VT_STATE(DisableTCASCallSigns, false);
VT_STATE(MinRwyLen, 0);
VT_STATE(ShowTraceDots, false);
VT_STATE(AircraftSymbol, false);
VT_STATE(LogChannel);
VT_STATE(FirstRun, 0);
VT_STATE(PhaseMonitor, false);
VT_STATE(DisableCrosshair, false);
VT_STATE(InhibitMenus);
VT_STATE(DisableMenu, false);
VT_STATE(DisableExit, false);
VT_STATE(DisableSimRate, false);
VT_STATE(DisableView, false);
VT_STATE(HideInstructorCommand, false);
VT_STATE(CommandbarFactor, 0);
VT_STATE(CommandbarY, 0);
VT_STATE(FSPlansCheck, false);
VT_STATE(DAVAzedede, false);
VT_STATE(ShowOffsets, false);
VT_STATE(ConfirmReposition, false);
VT_STATE(AtaType);
VT_STATE(ScreenSelect, 0);
VT_STATE(MenuX, 0);
VT_STATE(MenuY, 0);
VT_STATE(MenuZ, 0);
VT_STATE(iMenuX, 0);
VT_STATE(iMenuY, 0);
VT_STATE(iMenuZ, 0);
VT_STATE(CommandView, false);
VT_STATE(AutohideCommand, false);
VT_STATE(CommandX, 0);
VT_STATE(CommandY, 0);
VT_STATE(CommandZ, 0);
VT_STATE(BackGroundWhite, false);
VT_STATE(BackGroundBlue, false);
VT_STATE(BackGroundWorld, false);
VT_STATE(DisableFKeyPositioning, false);
VT_STATE(FontName);
VT_STATE(DisableVoice, false);

void ResetSettingsState() {
  // __FILE__ names this source file, so the call has to stay beside the definitions it resets.
  ResetStateFile(__FILE__);
}
