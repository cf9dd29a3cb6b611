// The value-entry executor: the table of entry commands, which calls into
// the ui and the instructor pages, and the commands that only it runs.
#pragma once

// Runs the command named by EntryCommand with EntryText. True when the
// command opened a follow-up entry (no clean-up then).
bool ExecuteEntryCommand();
// Default speed (0 -> 220, then 100..390) to offset 0x0558 and the entered
// airspeed to the simulator's indicated airspeed at once.
bool SetDefaultSpeed();
bool SetDefaultSpeedIas();
// Forced speed (0 -> 220, then 100..390) to offset 0x0558.
bool ForceSpeed();
// Altitude 501..49999 ft: reposition at the stored position and heading.
bool SetAltitudeCommand();
// The position chain: altitude, heading (1..499, taken into (0, 360]),
// airspeed (51..499); the last step requests the reposition.
bool PositionChainAltitude();
bool PositionChainHeading();
bool PositionChainAirspeed();
