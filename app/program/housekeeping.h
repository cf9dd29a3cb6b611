// The housekeeping steps that open every main cycle, before its set-up and
// drag checks (so they also run before set-up is done and in direct runs
// during a map drag). The cycle calls them one by one, in this order; each
// decides from flags and time stamps (housekeeping_state.h) whether it has
// work. Clock values are seconds since midnight.
#pragma once

#include <array>
#include <cstdint>

// While AltitudeLock is on and the simulator runs: the last poll's altitude
// less 27 ft is written on every cycle (SetAltitude). The aircraft thus
// steps down 27 ft a cycle while the lock stays on; near the ground
// SetAltitude puts it on the ground.
void AltitudeLockStep();
// A page fixed by the command line is imposed on every cycle (upper case).
void CommandLinePageStep();
// A current page whose lower-case name occurs anywhere in the lower-cased
// InhibitMenus (a plain substring test) goes back to the previous page.
void InhibitedPageStep();
// The simulated systems tick while SystemsWanted is set and for 3 s after
// it is cleared, and after that for as long as they still have a failure
// to undo (AtaSystemsResetPending).
void SystemsTickStep();
// The map's full list rebuild, 2 s after the last request (MapRebuildAt).
void DeferredMapRebuildStep();
// While connected: a logbook line "Positioning: ..." when the reposition
// target changes (once no request waits or is under way) and "Aircraft:
// ..." when the aircraft title changes.
void FlightLogLinesStep();
// Font smoothing is never left off (FontSmooth 0 becomes 1).
void FontSmoothStep();
// CommandKeys unless the executable's base name is exactly "veltrane"
// (case-sensitive), which shows the command bar instead.
void CommandKeysStep();
// The non-zero fault codes moved to the front of FaultBlock in their
// order, the free (0) entries to its end.
void CompactFaultBlock();
// Every 100 s (and on the first cycle): the aircraft type's failure pages
// rebuilt from a newer table (AtaPagesCheck hook), then the control and
// failure page definitions reloaded when their file's modification time
// changed since their last load here.
void ConfigReloadStep();
// Every 2 s while the LOAD/FUEL page mode is on: the eleven tank levels
// written from TankPercent.
void TankLevelsStep();
// While the simulator reports slew (bit 0 of SimPauseState) and its
// identity word has the mode bit: pause it, sent at once.
void PauseWhileSlewingStep();
// Every 10 s: the magnetic-variation grid kept current at the map centre.
void MagVarGridStep();

// The simulator's tank level for a percentage (100 % = 8388608): rounded,
// halves to even. Throws StepFailed beyond 32 bits (above 25,599 %).
int32_t TankLevelWord(int32_t percent);
// The simulator offsets of the eleven tank levels, element i for
// TankPercent element i + 1.
extern const std::array<int32_t, 11> kTankLevelOffsets;
