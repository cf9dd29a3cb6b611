// State of the autopilot heading steering towards the navaid picked on the
// map. The map's info box reads it under its own names (ApLock, ApStandby,
// SteerPhase in app/gfx/overlay_state.h); these are the steering's names
// for the same variables (no definitions of its own).
#pragma once

#include "app/gfx/overlay_state.h"

// The steering is switched on (the command bar's "A/P").
inline bool& SteerArmed = ApLock;
// It waits for a pick: set when switched on and when the target is reached.
inline bool& SteerWaiting = ApStandby;
// SteerPhase (overlay_state.h): ILS phase, 0 DIRECT (to the intercept
// point), 1 IAF (to the initial approach fix), 2 FINAL (on the localizer).
