// Simulator state that the main cycle keeps from the poll's later steps
// (program settings, autopilot, extras). The logger, the housekeeping, the
// conflict traffic and the approach monitor read them.
#pragma once

// Slew-and-pause sum of fsProgSet: 1 slew, +2 paused, +8 frozen; 0 running.
extern double SimPauseState;
extern bool OnGround;         // bit 64 of the autopilot modes word
extern double AcftTrueAlt;    // altitude from the simulator's metres, ft
extern double ApSpeed;        // autopilot selected speed, kt
extern double ApVS;           // autopilot selected vertical speed, ft/min
